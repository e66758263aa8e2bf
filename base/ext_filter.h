// Matches file extensions (the text after the name's last dot that is not its
// first character): '?' one character, "[...]" a class, every other character
// itself, '*' included; extension and mask end together.
#pragma once

#include "base/base_filter.h"

class ExtFilter_c : public BaseFilter_c {
public:
    bool PrepareName(std::u16string_view name, PreparedName& out) const override;
    bool MatchMask(std::u16string_view prepared, std::u16string_view mask) const override;
};
