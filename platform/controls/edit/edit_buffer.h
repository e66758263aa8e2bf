// The text of a single-line edit field with its caret and selection: every
// change goes through here, so the limit, the digits-only rule and the
// letter case hold whatever the input (keys, the input panel, messages).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace controls {

class EditBuffer {
public:
    static constexpr size_t kDefaultLimit = 0x7FFFFFFE;

    enum class Case { Keep, Upper, Lower };

    const std::u16string& Text() const { return text_; }
    size_t Caret() const { return caret_; }
    size_t Anchor() const { return anchor_; }
    size_t SelStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    size_t SelEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    bool HasSelection() const { return caret_ != anchor_; }
    size_t Limit() const { return limit_; }

    // 0 means the default (largest) limit. Text already longer stays.
    void SetLimit(size_t limit) { limit_ = limit ? limit : kDefaultLimit; }
    void SetDigitsOnly(bool on) { digitsOnly_ = on; }
    void SetCase(Case c) { case_ = c; }

    // Replaces the whole text, cut at the limit; the caret goes to the start.
    // True when something was cut.
    bool SetText(std::u16string_view text);
    // Replaces the selection with `text` (filtered, cut to what the limit
    // leaves room for). Returns whether the text changed; `cut` tells
    // whether some of it did not fit. Digits-only refuses other characters.
    bool Insert(std::u16string_view text, bool* cut = nullptr);
    bool Backspace();
    bool DeleteForward();
    bool DeleteSelection();

    // Moves the caret; `extend` keeps the anchor (a growing selection).
    void MoveTo(size_t pos, bool extend);
    // Selects from `start` to `end` (clamped); the caret ends at `end`.
    void Select(size_t start, size_t end);

private:
    std::u16string Filter(std::u16string_view text) const;

    std::u16string text_;
    size_t caret_ = 0;
    size_t anchor_ = 0;
    size_t limit_ = kDefaultLimit;
    bool digitsOnly_ = false;
    Case case_ = Case::Keep;
};

}  // namespace controls
