/*
 * Converts a number token to signed 32 bits and writes it back in decimal; another token leaves
 * the variable unchanged.
 */
#include "settings/saved_var_int.h"

#include "base/text_writer.h"
#include "settings/tokenizer.h"
#include "base/wide_number.h"

bool SavedVar_Int_c::Parse(Tokenizer_c& tokenizer) {
    if (tokenizer.NextToken() != TOKEN_NUMBER) return false;
    *target_ = wide::DoubleToInt32(tokenizer.TokenNumber());
    return true;
}

void SavedVar_Int_c::Write(TextWriter_c& out) const { out.Text(Name()).Ascii(" = ").Int(*target_).Ascii(";\n"); }
