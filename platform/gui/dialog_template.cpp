// Dialog templates: the builder that writes resource bytes and the reader
// that turns them back into values.
#include "gui/dialog_template.h"

#include <cstring>

namespace {

// Low byte first, whatever the host's byte order: 0x1234 becomes 34 12. Reader::Word undoes
// exactly this.
void PutWord(std::vector<BYTE>& out, WORD w) {
    out.push_back(static_cast<BYTE>(w & 0xff));
    out.push_back(static_cast<BYTE>(w >> 8));
}
void PutDword(std::vector<BYTE>& out, DWORD d) {
    PutWord(out, static_cast<WORD>(d & 0xffff));
    PutWord(out, static_cast<WORD>(d >> 16));
}
// The terminating zero is always written, so an empty string still takes one word.
void PutString(std::vector<BYTE>& out, std::u16string_view s) {
    for (char16_t c : s) PutWord(out, c);
    PutWord(out, 0);
}
// Padding counts from the start of the buffer, as Reader::Align does, so both sides agree on where
// an item begins.
void Align(std::vector<BYTE>& out, size_t to) {
    while (out.size() % to) out.push_back(0);
}

// Reads little-endian values; any read past the end marks the reader bad.
class Reader {
public:
    // Holds only a view, so the bytes must outlive the reader. Callers can read several fields in
    // a row and test ok() once, because `ok_` never returns to true and failed reads give 0.
    explicit Reader(std::span<const BYTE> b) : b_(b) {}
    bool ok() const { return ok_; }
    WORD Word() {
        if (pos_ + 2 > b_.size()) {
            ok_ = false;
            return 0;
        }
        const WORD w = static_cast<WORD>(b_[pos_] | (b_[pos_ + 1] << 8));
        pos_ += 2;
        return w;
    }
    DWORD Dword() {
        // Read in its own statement, since the order of two Word() calls within one expression is
        // not fixed.
        const WORD lo = Word();
        return lo | (static_cast<DWORD>(Word()) << 16);
    }
    short Short() { return static_cast<short>(Word()); }
    std::u16string String() {
        std::u16string s;
        for (;;) {
            const WORD c = Word();
            // The ok_ test ends the loop when the bytes run out before a terminator; what was read
            // so far is returned, but the reader is bad.
            if (!ok_ || c == 0) return s;
            s += static_cast<char16_t>(c);
        }
    }
    // A name or, after 0xFFFF, an ordinal.
    std::u16string NameOrOrdinal(WORD& ordinal) {
        ordinal = 0;
        // Peeks without moving, so that an ordinary string is still read from its first character.
        // A single zero word reads as an empty name with ordinal 0.
        if (pos_ + 2 <= b_.size() && b_[pos_] == 0xff && b_[pos_ + 1] == 0xff) {
            Word();
            ordinal = Word();
            return {};
        }
        return String();
    }
    void Align(size_t to) {
        while (pos_ % to) ++pos_;
        if (pos_ > b_.size()) ok_ = false;
    }
    void Skip(size_t n) {
        pos_ += n;
        // The position may now lie past the end; Word() compares before it reads, so nothing is
        // fetched from there.
        if (pos_ > b_.size()) ok_ = false;
    }

private:
    std::span<const BYTE> b_;
    size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace

namespace gui {

// An empty result means an unknown atom, which makes ParseDialogTemplate reject the whole
// template.
std::u16string PredefinedClassName(WORD atom) {
    switch (atom) {
        case 0x0080: return u"BUTTON";
        case 0x0081: return u"EDIT";
        case 0x0082: return u"STATIC";
        case 0x0083: return u"LISTBOX";
        case 0x0084: return u"SCROLLBAR";
        case 0x0085: return u"COMBOBOX";
        default: return {};
    }
}

// Reads the fields in exactly the order DialogTemplateBuilder::Bytes writes them. There are no
// field markers, so a read added, dropped or moved here shifts everything after it.
std::optional<DialogDef> ParseDialogTemplate(std::span<const BYTE> bytes) {
    Reader r(bytes);
    DialogDef d;
    d.style = r.Dword();
    d.exStyle = r.Dword();
    const WORD count = r.Word();
    d.x = r.Short();
    d.y = r.Short();
    d.cx = r.Short();
    d.cy = r.Short();
    WORD ordinal = 0;
    // The value is dropped, but it has to be read to reach the class name.
    r.NameOrOrdinal(ordinal);  // menu: dialogs here get theirs from the shell
    d.className = r.NameOrOrdinal(ordinal);
    d.title = r.String();
    // The font fields exist only when this style bit is set; reading them without it would consume
    // the start of the first item.
    if (d.style & DS_SETFONT) {
        d.pointSize = r.Word();
        d.face = r.String();
    }
    // Checked before the loop, so an item count from a truncated header is not used.
    if (!r.ok()) return std::nullopt;
    for (WORD i = 0; i < count; ++i) {
        // Items start on 4-byte boundaries: a header ending at offset 30 puts the first one at 32.
        r.Align(4);
        DialogItemDef it;
        it.style = r.Dword();
        it.exStyle = r.Dword();
        it.x = r.Short();
        it.y = r.Short();
        it.cx = r.Short();
        it.cy = r.Short();
        it.id = r.Word();
        WORD atom = 0;
        it.className = r.NameOrOrdinal(atom);
        if (atom) {
            it.className = PredefinedClassName(atom);
            if (it.className.empty()) return std::nullopt;
        }
        // An ordinal leaves the text empty and sets textOrdinal; a string leaves textOrdinal at 0.
        it.text = r.NameOrOrdinal(it.textOrdinal);
        r.Skip(r.Word());  // creation data
        // Checked for each item, so a large count with few bytes behind it stops at the first
        // incomplete item.
        if (!r.ok()) return std::nullopt;
        d.items.push_back(std::move(it));
    }
    return d;
}

}  // namespace gui

namespace platform {

DialogTemplateBuilder::DialogTemplateBuilder(DWORD style, short x, short y, short cx, short cy,
                                             std::u16string_view title)
    : style_(style), x_(x), y_(y), cx_(cx), cy_(cy), title_(title) {}

DialogTemplateBuilder& DialogTemplateBuilder::Font(WORD pointSize, std::u16string_view face) {
    // Sets the bit that makes Bytes write the font and the parser expect it.
    style_ |= DS_SETFONT;
    pointSize_ = pointSize;
    face_ = face;
    return *this;
}

DialogTemplateBuilder& DialogTemplateBuilder::ExStyle(DWORD exStyle) {
    exStyle_ = exStyle;
    return *this;
}

DialogTemplateBuilder& DialogTemplateBuilder::Item(WORD classAtom, WORD id, std::u16string_view text, DWORD style,
                                                   short x, short y, short cx, short cy, DWORD exStyle) {
    // The text is copied, so the caller's view need not outlive the call. The empty class name
    // goes with a nonzero atom.
    items_.push_back(ItemDef{classAtom, {}, id, std::u16string(text), style, exStyle, x, y, cx, cy});
    return *this;
}

DialogTemplateBuilder& DialogTemplateBuilder::Item(std::u16string_view className, WORD id, std::u16string_view text,
                                                   DWORD style, short x, short y, short cx, short cy, DWORD exStyle) {
    // Atom 0 tells Bytes to write the class by name.
    items_.push_back(ItemDef{0, std::u16string(className), id, std::u16string(text), style, exStyle, x, y, cx, cy});
    return *this;
}

// Leaves the builder unchanged, so it can be called again after more items are added.
std::vector<BYTE> DialogTemplateBuilder::Bytes() const {
    std::vector<BYTE> out;
    PutDword(out, style_);
    PutDword(out, exStyle_);
    PutWord(out, static_cast<WORD>(items_.size()));
    // The cast keeps the bit pattern of negative values: -1 is stored as 0xFFFF and Reader::Short
    // turns it back into -1.
    PutWord(out, static_cast<WORD>(x_));
    PutWord(out, static_cast<WORD>(y_));
    PutWord(out, static_cast<WORD>(cx_));
    PutWord(out, static_cast<WORD>(cy_));
    PutWord(out, 0);  // no menu
    PutWord(out, 0);  // the dialog class
    PutString(out, title_);
    if (style_ & DS_SETFONT) {
        PutWord(out, pointSize_);
        PutString(out, face_);
    }
    for (const ItemDef& it : items_) {
        // The fixed fields take 18 bytes and the empty menu and class 4. Without a font, the title
        // "Hey" adds 8, giving 30, so two zero bytes follow.
        Align(out, 4);
        PutDword(out, it.style);
        PutDword(out, it.exStyle);
        PutWord(out, static_cast<WORD>(it.x));
        PutWord(out, static_cast<WORD>(it.y));
        PutWord(out, static_cast<WORD>(it.cx));
        PutWord(out, static_cast<WORD>(it.cy));
        PutWord(out, it.id);
        if (it.atom) {
            // This marker is what tells NameOrOrdinal that an atom follows instead of characters.
            PutWord(out, 0xffff);
            PutWord(out, it.atom);
        } else {
            PutString(out, it.className);
        }
        PutString(out, it.text);
        PutWord(out, 0);  // no creation data
    }
    return out;
}

}  // namespace platform
