// A signed 32-bit setting: "key = -12;". A number's fraction is dropped.
#pragma once

#include <cstdint>

#include "settings/saved_var.h"

class SavedVar_Int_c : public SavedVar_c {
public:
    SavedVar_Int_c(std::u16string_view name, int32_t* target) : SavedVar_c(name), target_(target) {}
    bool Parse(Tokenizer_c& tokenizer) override;
    void Write(TextWriter_c& out) const override;
    int32_t* Target() const { return target_; }

private:
    int32_t* target_;
};
