// A signed 32-bit setting: "key = -12;". A number's fraction is dropped.
#pragma once

#include <cstdint>
#include <limits>

#include "settings/saved_var.h"

// The values a number setting may take; a value read outside them is
// clamped to the nearer end. With `notSet`, -1 ("not set") is kept as well.
struct IntRange {
    int32_t lowest = std::numeric_limits<int32_t>::min();
    int32_t highest = std::numeric_limits<int32_t>::max();
    bool notSet = false;

    int32_t Clamp(int32_t value) const {
        if (notSet && value == -1) return value;
        return value < lowest ? lowest : value > highest ? highest : value;
    }
};

class SavedVar_Int_c : public SavedVar_c {
public:
    SavedVar_Int_c(std::u16string_view name, int32_t* target) : SavedVar_c(name), target_(target) {}
    bool Parse(Tokenizer_c& tokenizer) override;
    void Write(TextWriter_c& out) const override;
    int32_t* Target() const { return target_; }
    void SetRange(IntRange range) { range_ = range; }

private:
    int32_t* target_;
    IntRange range_;
};
