/*
 * Writes its name as a "# " line and refuses to parse.
 */
#include "settings/saved_var_comment.h"

#include "base/text_writer.h"

bool SavedVar_Comment_c::Parse(Tokenizer_c&) { return false; }

void SavedVar_Comment_c::Write(TextWriter_c& out) const { out.Ascii("# ").Text(Name()).Ascii("\n"); }
