// An unsigned 32-bit setting, a colour reference: "key = 0x707000;".
#pragma once

#include <cstdint>

#include "settings/saved_var.h"

class SavedVar_Dword_c : public SavedVar_c {
public:
    SavedVar_Dword_c(std::u16string_view name, uint32_t* target) : SavedVar_c(name), target_(target) {}
    bool Parse(Tokenizer_c& tokenizer) override;
    void Write(TextWriter_c& out) const override;

private:
    uint32_t* target_;
};
