// A text setting: key = "text";
#pragma once

#include <string>

#include "settings/saved_var.h"

class SavedVar_String_c : public SavedVar_c {
public:
    SavedVar_String_c(std::u16string_view name, std::u16string* target) : SavedVar_c(name), target_(target) {}
    bool Parse(Tokenizer_c& tokenizer) override;
    void Write(TextWriter_c& out) const override;

private:
    // Not owned: Parse and Write go through this pointer, so the variable must exist for as long
    // as the item is used.
    std::u16string* target_;
};
