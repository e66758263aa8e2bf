// Name masks: the one wildcard syntax for selecting by mask, the find dialog's
// name masks and the colour groups' extension masks.
//
// A mask text is a list of masks separated by ',' or ';'; a leading '-'
// negates a mask and leading white space is skipped. A filter holds the list
// and decides whether a name passes; Filter_c matches whole names,
// ExtFilter_c extensions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct FilterMask {
    bool negated = false;
    std::u16string text;  // lower-cased, leading white space removed

    bool operator==(const FilterMask&) const = default;
};

// The text that masks are matched against, prepared on the stack so that
// matching a name allocates nothing. Only the first `length` units are set.
struct PreparedName {
    static constexpr size_t kCapacity = 256;
    std::array<char16_t, kCapacity> units;
    size_t length = 0;

    std::u16string_view View() const { return {units.data(), length}; }
};

class BaseFilter_c {
public:
    // Names and extensions this long or longer never pass a filter with masks;
    // mask pieces this long or longer end the mask list.
    static constexpr size_t kTooLong = 256;

    virtual ~BaseFilter_c() = default;

    // Fills `out` with the text the masks see; false when the name cannot be
    // matched (the text would be kTooLong units or more).
    virtual bool PrepareName(std::u16string_view name, PreparedName& out) const = 0;
    // Whether one lower-cased mask matches the prepared text.
    virtual bool MatchMask(std::u16string_view prepared, std::u16string_view mask) const = 0;

    // Replaces the masks by those of `text`: pieces separated by ',' or ';',
    // a leading '-' negating a piece, leading white space skipped.
    void SetMasks(std::u16string_view text);
    // No masks: every name passes. Otherwise the first mask that says yes
    // (matches, or does not match and is negated) lets the name pass.
    bool Matches(std::u16string_view name) const;
    // Matches for a text this filter's PrepareName already produced, so that
    // a caller testing one name against many filters prepares it once.
    bool MatchesPrepared(std::u16string_view prepared) const;

    const std::vector<FilterMask>& Masks() const { return masks_; }

protected:
    BaseFilter_c() = default;
    BaseFilter_c(const BaseFilter_c&) = default;
    BaseFilter_c& operator=(const BaseFilter_c&) = default;

    // Lower-cases `text` into `out`; false when it is kTooLong units or more.
    static bool PrepareLower(std::u16string_view text, PreparedName& out);

private:
    std::vector<FilterMask> masks_;
};

inline void SetMasks(BaseFilter_c& filter, std::u16string_view text) { filter.SetMasks(text); }
inline bool Matches(const BaseFilter_c& filter, std::u16string_view name) { return filter.Matches(name); }

// Matches whole file names: '*' any run, '?' one character, "[...]" a class.
// A name without a dot is matched as if it ended in one, so "*.*" matches
// every name and "*." the names without an extension.
class Filter_c : public BaseFilter_c {
public:
    bool PrepareName(std::u16string_view name, PreparedName& out) const override;
    bool MatchMask(std::u16string_view prepared, std::u16string_view mask) const override;
};

// Matches file extensions (the text after the name's last dot that is not its
// first character): '?' one character, "[...]" a class, every other character
// itself, '*' included; extension and mask end together.
class ExtFilter_c : public BaseFilter_c {
public:
    bool PrepareName(std::u16string_view name, PreparedName& out) const override;
    bool MatchMask(std::u16string_view prepared, std::u16string_view mask) const override;
};

// One element of a mask that matches a single character ('?', a character
// class "[...]" or a literal character), starting at `pos`: how many mask
// units it spans and whether it matches `c`. A class is either one range
// "[x-y]" or a list of characters closed by ']'; an empty or unclosed class
// matches nothing (and spans the rest of the mask).
struct MaskElement {
    size_t span;
    bool matches;
};
MaskElement MatchMaskElement(std::u16string_view mask, size_t pos, char16_t c);

// The matching step of marking by mask: which entries of a pane a mask text
// selects (or clears). The pane applies the marks and redraws its header.
struct MaskCandidate {
    uint32_t attributes = 0;  // file attributes; 0x10 marks a folder
    bool parent = false;      // the ".." entry, which is never marked
    std::u16string_view name;
};

// True when MarkByMask changes this entry's mark: a file, or a folder when
// `includeFolders` is set, whose name passes `filter` (already given the mask
// text with SetMasks). The parent entry is never selected.
bool SelectedByMask(const Filter_c& filter, const MaskCandidate& entry, bool includeFolders);
