// Character classes and case mapping of UTF-16 units.
#include <platform/wide.h>

#include <array>
#include <memory>

namespace {

// One direct lookup per direction for each 16-bit unit. Later calls in the constructor overwrite
// earlier entries, so exceptions must follow the ranges they change.
struct CaseTables {
    std::array<char16_t, 65536> lower;
    std::array<char16_t, 65536> upper;

    CaseTables() {
        // Units start out mapped to themselves, so "differs from c" means that a mapping exists.
        // IsLetter and iswctype rely on this.
        for (size_t i = 0; i < 65536; ++i) lower[i] = upper[i] = static_cast<char16_t>(i);
        Offset(0x0041, 0x005A, 0x20);
        // 0x00D7, the multiplication sign, lies between this range and the next and keeps mapping
        // to itself.
        Offset(0x00C0, 0x00D6, 0x20);
        Offset(0x00D8, 0x00DE, 0x20);
        Pair(0x0178, 0x00FF);
        // Latin Extended-A.
        Pairs(0x0100, 0x012F);
        Pair(0x0130, 0x0069, /*reverse=*/false);
        Pair(0x0049, 0x0131, /*reverse=*/true, /*forward=*/false);
        Pairs(0x0132, 0x0137);
        // 0x0138 has no partner. The run therefore restarts at an odd value, and from here to
        // 0x0148 the upper-case letters are the odd ones.
        Pairs(0x0139, 0x0148);
        Pairs(0x014A, 0x0177);
        Pairs(0x0179, 0x017E);
        // The long s gets the upper form S, but S still lowers to s.
        Pair(0x0053, 0x017F, true, false);
        // Latin Extended-B: the regular runs and the single pairs.
        static constexpr char16_t kSingles[][2] = {
            {0x0181, 0x0253}, {0x0182, 0x0183}, {0x0184, 0x0185}, {0x0186, 0x0254}, {0x0187, 0x0188}, {0x0189, 0x0256},
            {0x018A, 0x0257}, {0x018B, 0x018C}, {0x018E, 0x01DD}, {0x018F, 0x0259}, {0x0190, 0x025B}, {0x0191, 0x0192},
            {0x0193, 0x0260}, {0x0194, 0x0263}, {0x0196, 0x0269}, {0x0197, 0x0268}, {0x0198, 0x0199}, {0x019C, 0x026F},
            {0x019D, 0x0272}, {0x019F, 0x0275}, {0x01A7, 0x01A8}, {0x01A9, 0x0283}, {0x01AC, 0x01AD}, {0x01AE, 0x0288},
            {0x01AF, 0x01B0}, {0x01B1, 0x028A}, {0x01B2, 0x028B}, {0x01B3, 0x01B4}, {0x01B5, 0x01B6}, {0x01B7, 0x0292},
            {0x01B8, 0x01B9}, {0x01BC, 0x01BD}, {0x01C4, 0x01C6}, {0x01C7, 0x01C9}, {0x01CA, 0x01CC}, {0x01F1, 0x01F3},
            {0x01F4, 0x01F5}, {0x01F6, 0x0195}, {0x01F7, 0x01BF}, {0x0220, 0x019E}, {0x023A, 0x2C65}, {0x023B, 0x023C},
            {0x023D, 0x019A}, {0x023E, 0x2C66}, {0x0241, 0x0242}, {0x0243, 0x0180}, {0x0244, 0x0289}, {0x0245, 0x028C},
            {0x1E9E, 0x00DF},
        };
        // Each entry is {upper, lower} and is set in both directions. These partners are too far
        // apart or too irregular for a run.
        for (const auto& p : kSingles) Pair(p[0], p[1]);
        // Title-case digraphs fold to their lower form.
        lower[0x01C5] = 0x01C6, lower[0x01C8] = 0x01C9, lower[0x01CB] = 0x01CC, lower[0x01F2] = 0x01F3;
        Pairs(0x01A0, 0x01A5);
        Pairs(0x01CD, 0x01DC);
        Pairs(0x01DE, 0x01EF);
        Pairs(0x01F8, 0x021F);
        Pairs(0x0222, 0x0233);
        Pairs(0x0246, 0x024F);
        Pairs(0x1E00, 0x1E95);
        Pairs(0x1EA0, 0x1EFF);
        // Greek.
        Pair(0x0386, 0x03AC);
        Offset(0x0388, 0x038A, 0x25);
        Pair(0x038C, 0x03CC);
        Offset(0x038E, 0x038F, 0x3F);
        Offset(0x0391, 0x03A1, 0x20);
        // 0x03A2 is left out of both ranges: with the offset it would claim 0x03C2, which is set
        // on the next line.
        Offset(0x03A3, 0x03AB, 0x20);
        // Final sigma gets the same upper form as 0x03C3, but 0x03A3 still lowers to 0x03C3.
        // Comparing lower forms therefore keeps the two small sigmas apart.
        upper[0x03C2] = 0x03A3;
        Pairs(0x03D8, 0x03EF);
        // Cyrillic.
        Offset(0x0400, 0x040F, 0x50);
        Offset(0x0410, 0x042F, 0x20);
        Pairs(0x0460, 0x0481);
        Pairs(0x048A, 0x04BF);
        // These two enclose the run below, which is why that run starts at an odd value and stops
        // at 0x04CE.
        Pair(0x04C0, 0x04CF);
        Pairs(0x04C1, 0x04CE);
        Pairs(0x04D0, 0x052F);
        // Armenian, Georgian capitals, full-width Latin.
        Offset(0x0531, 0x0556, 0x30);
        Offset(0x10A0, 0x10C5, 0x1C60);
        Offset(0xFF21, 0xFF3A, 0x20);
    }

    // reverse = false leaves the lower letter's upper form alone, and forward = false leaves the
    // upper letter's lower form alone. This allows several letters to share one partner.
    void Pair(char16_t up, char16_t low, bool reverse = true, bool forward = true) {
        if (forward) lower[up] = low;
        if (reverse) upper[low] = up;
    }
    // Maps a block whose lower-case letters lie a fixed distance above: with 0x20, 0x0041 pairs
    // with 0x0061. Both ends are included.
    void Offset(char16_t first, char16_t last, int delta) {
        for (int c = first; c <= last; ++c) Pair(static_cast<char16_t>(c), static_cast<char16_t>(c + delta));
    }
    // Alternating upper/lower pairs starting with an upper-case letter.
    void Pairs(char16_t first, char16_t last) {
        // Steps over both members of a pair: 0x0100 with 0x0101, then 0x0102 with 0x0103.
        for (int c = first; c + 1 <= last; c += 2) Pair(static_cast<char16_t>(c), static_cast<char16_t>(c + 1));
    }
};

const CaseTables& Tables() {
    // Filled on the first call, so lookups from other static initialisers work too. C++ guarantees
    // a single construction even when threads race for it.
    static const auto tables = std::make_unique<CaseTables>();
    return *tables;
}

bool In(char16_t c, char16_t lo, char16_t hi) { return c >= lo && c <= hi; }

bool IsSpace(char16_t c) {
    return In(c, 0x09, 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || In(c, 0x2000, 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Unlike IsSpace, this leaves out the line and page breaks: 0x0A to 0x0D, 0x85, 0x2028 and 0x2029.
bool IsBlank(char16_t c) {
    return c == 0x09 || c == 0x20 || c == 0xA0 || c == 0x1680 || In(c, 0x2000, 0x200A) || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

bool IsControl(char16_t c) { return c < 0x20 || In(c, 0x7F, 0x9F); }

bool IsDigit(char16_t c) { return In(c, u'0', u'9'); }

bool IsLetter(char16_t c) {
    const auto& t = Tables();
    // A unit with a case mapping counts as a letter even outside the ranges below, such as 0x2C65.
    // The ranges add letters without case.
    if (t.lower[c] != c || t.upper[c] != c) return true;
    return In(c, u'a', u'z') || In(c, u'A', u'Z') || c == 0xAA || c == 0xB5 || c == 0xBA || c == 0xDF ||
           In(c, 0x0100, 0x02AF) || In(c, 0x0370, 0x03FF) || In(c, 0x0400, 0x052F) || In(c, 0x0531, 0x0587) ||
           In(c, 0x05D0, 0x05EA) || In(c, 0x0620, 0x064A) || In(c, 0x0E01, 0x0E30) || In(c, 0x10A0, 0x10FF) ||
           In(c, 0x1E00, 0x1FFF) || In(c, 0x3041, 0x30FF) || In(c, 0x3400, 0x4DBF) || In(c, 0x4E00, 0x9FFF) ||
           In(c, 0xAC00, 0xD7A3) || In(c, 0xF900, 0xFAFF) || In(c, 0xFF21, 0xFF3A) || In(c, 0xFF41, 0xFF5A);
}

bool IsPunct(char16_t c) {
    if (c < 0x80) return In(c, 0x21, 0x2F) || In(c, 0x3A, 0x40) || In(c, 0x5B, 0x60) || In(c, 0x7B, 0x7E);
    // 0xAA, 0xB5 and 0xBA are excluded because IsLetter claims them.
    return (In(c, 0xA1, 0xBF) && c != 0xAA && c != 0xB5 && c != 0xBA) || c == 0xD7 || c == 0xF7 ||
           In(c, 0x2010, 0x2027) || In(c, 0x2030, 0x205E) || In(c, 0x20A0, 0x20CF) || In(c, 0x3001, 0x3003) ||
           In(c, 0x3008, 0x3011) || In(c, 0xFF01, 0xFF0F) || In(c, 0xFF1A, 0xFF20);
}

}  // namespace

// Works on single units. Surrogate halves have no mapping and come back unchanged, so characters
// stored as pairs are not case mapped.
char16_t towlower(char16_t c) { return Tables().lower[c]; }
char16_t towupper(char16_t c) { return Tables().upper[c]; }

// Collects all the classes of c as bits and masks them with `type`. The result is non-zero for a
// match, not necessarily 1, and `type` may combine several classes.
int iswctype(char16_t c, unsigned short type) {
    int result = 0;
    const auto& t = Tables();
    const bool letter = IsLetter(c);
    if (t.lower[c] != c) result |= _UPPER;
    // A letter without an upper form is lower case only if listed here. 0x4E00, for example, is a
    // letter but neither upper nor lower.
    if (letter && t.lower[c] == c &&
        (t.upper[c] != c || In(c, u'a', u'z') || c == 0xDF || c == 0xAA || c == 0xBA || c == 0xB5))
        result |= _LOWER;
    if (letter) result |= 0x0100;
    if (IsDigit(c)) result |= _DIGIT;
    if (IsSpace(c)) result |= _SPACE;
    if (IsPunct(c)) result |= _PUNCT;
    if (IsControl(c)) result |= _CONTROL;
    if (IsBlank(c)) result |= _BLANK;
    if (IsDigit(c) || In(c, u'a', u'f') || In(c, u'A', u'F')) result |= _HEX;
    return result & type;
}

int iswspace(char16_t c) { return iswctype(c, _SPACE); }
int iswdigit(char16_t c) { return iswctype(c, _DIGIT); }
int iswxdigit(char16_t c) { return iswctype(c, _HEX); }
int iswalpha(char16_t c) { return iswctype(c, _ALPHA); }
int iswalnum(char16_t c) { return iswctype(c, _ALPHA | _DIGIT); }
int iswupper(char16_t c) { return iswctype(c, _UPPER); }
int iswlower(char16_t c) { return iswctype(c, _LOWER); }
int iswpunct(char16_t c) { return iswctype(c, _PUNCT); }
int iswcntrl(char16_t c) { return iswctype(c, _CONTROL); }
// Does not use the class bits: apart from controls, surrogate halves and the two values at the
// very end, everything counts as printable, unassigned units included.
int iswprint(char16_t c) { return !IsControl(c) && !In(c, 0xD800, 0xDFFF) && c != 0xFFFF && c != 0xFFFE; }
