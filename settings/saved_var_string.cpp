/*
 * Stores a string token in the item's variable, leaving it unchanged on any other token, and
 * writes that variable back as a line.
 */
#include "settings/saved_var_string.h"

#include "base/text_writer.h"
#include "settings/tokenizer.h"

bool SavedVar_String_c::Parse(Tokenizer_c& tokenizer) {
    if (tokenizer.NextToken() != TOKEN_STRING) return false;
    target_->assign(tokenizer.TokenText());
    return true;
}

void SavedVar_String_c::Write(TextWriter_c& out) const {
    out.Text(Name()).Ascii(" = \"").Text(*target_).Ascii("\";\n");
}
