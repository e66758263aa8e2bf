/*
 * Turns setting values into lines of text and back. Each Parse takes one token and checks its kind
 * before touching the variable, so a value of the wrong kind leaves the old one in place. Write
 * emits the form that Parse accepts, and for strings it first replaces a value that would not read
 * back.
 */
#include "settings/saved_var_kinds.h"

#include "base/text_writer.h"
#include "base/wide_text.h"
#include "settings/tokenizer.h"

// No token is taken: a comment has no value to receive.
bool SavedVar_Comment_c::Parse(Tokenizer_c&) { return false; }

void SavedVar_Comment_c::Write(TextWriter_c& out) const { out.Ascii("# ").Text(Name()).Ascii("\n"); }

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

bool SavedVar_Int_c::Parse(Tokenizer_c& tokenizer) {
    if (tokenizer.NextToken() != TOKEN_NUMBER) return false;
    *target_ = range_.Clamp(wide::DoubleToInt32(tokenizer.TokenNumber()));
    return true;
}

void SavedVar_Int_c::Write(TextWriter_c& out) const { out.Text(Name()).Ascii(" = ").Int(*target_).Ascii(";\n"); }

bool SavedVar_Dword_c::Parse(Tokenizer_c& tokenizer) {
    if (tokenizer.NextToken() != TOKEN_NUMBER) return false;
    const double value = tokenizer.TokenNumber();
    // The bounds are tested on the double, before the conversion can wrap: with a highest of
    // 0xFFFFFF, 4294967301 gives 0xFFFFFF and not 5.
    if (!highest_) *target_ = wide::DoubleToUint32(value);
    else *target_ = !(value > 0) ? 0 : value >= double(*highest_) ? *highest_ : wide::DoubleToUint32(value);
    return true;
}

void SavedVar_Dword_c::Write(TextWriter_c& out) const { out.Text(Name()).Ascii(" = 0x").Hex(*target_).Ascii(";\n"); }

bool SavedVar_String_c::Parse(Tokenizer_c& tokenizer) {
    if (tokenizer.NextToken() != TOKEN_STRING) return false;
    target_->assign(tokenizer.TokenText());
    return true;
}

void SavedVar_String_c::Write(TextWriter_c& out) const {
    out.Text(Name()).Ascii(" = \"");
    if (WritableAsString(*target_)) out.Text(*target_);
    else if (unreadable_ == Unreadable::ParentFolder) out.Text(ReadableFolder(*target_));
    else out.Text(default_);
    out.Ascii("\";\n");
}

std::u16string ReadableFolder(std::u16string_view path) {
    std::u16string folder(path);
    while (!WritableAsString(folder)) {
        // Drop the last component together with the backslash that ends it.
        size_t end = folder.size();
        if (end > 0 && folder[end - 1] == u'\\') --end;
        // The search starts before the trailing backslash, so each pass shortens the path and the
        // loop ends. "\a\bad\" becomes "\a\"; if that fails too, the backslash found is at 0 and
        // the root is returned.
        const size_t slash = folder.rfind(u'\\', end == 0 ? 0 : end - 1);
        if (slash == std::u16string::npos || slash == 0) return u"\\";
        folder.resize(slash + 1);
    }
    return folder;
}
