// A yes/no setting: "key = true;" or "key = false;", in lower case only.
#pragma once

#include "settings/saved_var.h"

class SavedVar_Bool_c : public SavedVar_c {
public:
    SavedVar_Bool_c(std::u16string_view name, bool* target) : SavedVar_c(name), target_(target) {}
    bool Parse(Tokenizer_c& tokenizer) override;
    void Write(TextWriter_c& out) const override;

private:
    bool* target_;
};
