/*
 * Holds one line of text with a caret and an anchor, the selection being what lies between them.
 * Typed and pasted text enters through Insert, which filters it, fits it to the limit and replaces
 * the selection. Edits leave caret and anchor together, and moves clamp to the text length, so
 * both stay valid positions.
 */
#include "controls/edit/edit_buffer.h"

#include <platform/wide.h>

#include <algorithm>

namespace controls {

std::u16string EditBuffer::Filter(std::u16string_view text) const {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (c == u'\r' || c == u'\n') continue;  // one line only
        if (digitsOnly_ && (c < u'0' || c > u'9')) continue;
        if (case_ == Case::Upper) c = static_cast<char16_t>(towupper(c));
        if (case_ == Case::Lower) c = static_cast<char16_t>(towlower(c));
        out.push_back(c);
    }
    return out;
}

bool EditBuffer::SetText(std::u16string_view text) {
    const bool cut = text.size() > limit_;
    text_.assign(text.substr(0, std::min(text.size(), limit_)));
    caret_ = anchor_ = 0;
    return cut;
}

// With limit 5, text "abcd" and "bc" selected, 2 characters are kept and 3 fit: inserting "wxyz"
// gives "awxyd", caret at 4, and sets `cut`.
bool EditBuffer::Insert(std::u16string_view text, bool* cut) {
    if (cut) *cut = false;
    std::u16string add = Filter(text);
    const size_t kept = text_.size() - (SelEnd() - SelStart());
    // SetLimit can leave the text longer than the limit, and the unsigned subtraction would then
    // wrap to a huge room.
    const size_t room = kept >= limit_ ? 0 : limit_ - kept;
    if (add.size() > room) {
        add.resize(room);
        if (cut) *cut = true;
    }
    // Nothing of a non-empty text is allowed: leave the selection alone.
    if (add.empty()) return text.empty() ? DeleteSelection() : false;
    const size_t start = SelStart();
    text_.replace(start, SelEnd() - start, add);
    caret_ = anchor_ = start + add.size();
    return true;
}

bool EditBuffer::DeleteSelection() {
    if (!HasSelection()) return false;
    const size_t start = SelStart();
    text_.erase(start, SelEnd() - start);
    caret_ = anchor_ = start;
    return true;
}

bool EditBuffer::Backspace() {
    if (HasSelection()) return DeleteSelection();
    if (caret_ == 0) return false;
    text_.erase(caret_ - 1, 1);
    caret_ = anchor_ = caret_ - 1;
    return true;
}

bool EditBuffer::DeleteForward() {
    if (HasSelection()) return DeleteSelection();
    if (caret_ >= text_.size()) return false;
    text_.erase(caret_, 1);
    return true;
}

void EditBuffer::MoveTo(size_t pos, bool extend) {
    // The clamp lets callers pass one past the end, as the right arrow does.
    caret_ = std::min(pos, text_.size());
    if (!extend) anchor_ = caret_;
}

void EditBuffer::Select(size_t start, size_t end) {
    // The order is kept, so a start after the end leaves the caret on the left.
    anchor_ = std::min(start, text_.size());
    caret_ = std::min(end, text_.size());
}

}  // namespace controls
