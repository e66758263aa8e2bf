/*
 * Converts a number token to unsigned 32 bits and writes it back in hexadecimal; another token
 * leaves the variable unchanged.
 */
#include "settings/saved_var_dword.h"

#include "base/text_writer.h"
#include "settings/tokenizer.h"
#include "base/wide_number.h"

bool SavedVar_Dword_c::Parse(Tokenizer_c& tokenizer) {
    if (tokenizer.NextToken() != TOKEN_NUMBER) return false;
    *target_ = wide::DoubleToUint32(tokenizer.TokenNumber());
    return true;
}

void SavedVar_Dword_c::Write(TextWriter_c& out) const { out.Text(Name()).Ascii(" = 0x").Hex(*target_).Ascii(";\n"); }
