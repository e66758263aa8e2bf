// Name filters: a list of wildcard masks and the decision whether a file name
// passes them. Subclasses decide what part of a name the masks see (the whole
// name or its extension) and how one mask matches it.
#pragma once

#include <array>
#include <cstddef>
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
