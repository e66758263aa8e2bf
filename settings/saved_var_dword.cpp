#include "settings/saved_var_dword.h"

#include "base/text_writer.h"
#include "settings/tokenizer.h"
#include "base/wide_number.h"

bool SavedVar_Dword_c::Parse(Tokenizer_c& tokenizer) {
    if (tokenizer.NextToken() != TOKEN_NUMBER) return false;
    const double value = tokenizer.TokenNumber();
    if (!highest_)
        *target_ = wide::DoubleToUint32(value);
    else
        *target_ = !(value > 0) ? 0 : value >= double(*highest_) ? *highest_ : wide::DoubleToUint32(value);
    return true;
}

void SavedVar_Dword_c::Write(TextWriter_c& out) const { out.Text(Name()).Ascii(" = 0x").Hex(*target_).Ascii(";\n"); }
