// A comment line of a settings file: "# text".
#pragma once

#include "settings/saved_var.h"

class SavedVar_Comment_c : public SavedVar_c {
public:
    using SavedVar_c::SavedVar_c;
    bool Parse(Tokenizer_c& tokenizer) override;
    void Write(TextWriter_c& out) const override;
};
