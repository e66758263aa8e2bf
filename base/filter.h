// Matches whole file names: '*' any run, '?' one character, "[...]" a class.
// A name without a dot is matched as if it ended in one, so "*.*" matches
// every name and "*." the names without an extension.
#pragma once

#include "base/base_filter.h"

class Filter_c : public BaseFilter_c {
public:
    bool PrepareName(std::u16string_view name, PreparedName& out) const override;
    bool MatchMask(std::u16string_view prepared, std::u16string_view mask) const override;
};
