/*
 * Reads one word token and accepts exactly true or false, leaving the bound variable unchanged on
 * anything else; writing gives the same two words back.
 */
#include "settings/saved_var_bool.h"

#include "base/text_writer.h"
#include "settings/tokenizer.h"

bool SavedVar_Bool_c::Parse(Tokenizer_c& tokenizer) {
    if (tokenizer.NextToken() != TOKEN_IDENT) return false;
    if (tokenizer.TokenText() == u"true") {
        *target_ = true;
        return true;
    }
    if (tokenizer.TokenText() == u"false") {
        *target_ = false;
        return true;
    }
    return false;
}

void SavedVar_Bool_c::Write(TextWriter_c& out) const {
    out.Text(Name()).Ascii(" = ").Ascii(*target_ ? "true" : "false").Ascii(";\n");
}
