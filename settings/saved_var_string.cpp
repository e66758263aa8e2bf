#include "settings/saved_var_string.h"

#include "base/text_writer.h"
#include "settings/tokenizer.h"

bool SavedVar_String_c::Parse(Tokenizer_c& tokenizer) {
    if (tokenizer.NextToken() != TOKEN_STRING) return false;
    target_->assign(tokenizer.TokenText());
    return true;
}

void SavedVar_String_c::Write(TextWriter_c& out) const {
    out.Text(Name()).Ascii(" = \"");
    if (WritableAsString(*target_))
        out.Text(*target_);
    else if (unreadable_ == Unreadable::ParentFolder)
        out.Text(ReadableFolder(*target_));
    else
        out.Text(default_);
    out.Ascii("\";\n");
}

std::u16string ReadableFolder(std::u16string_view path) {
    std::u16string folder(path);
    while (!WritableAsString(folder)) {
        // Drop the last component together with the backslash that ends it.
        size_t end = folder.size();
        if (end > 0 && folder[end - 1] == u'\\') --end;
        const size_t slash = folder.rfind(u'\\', end == 0 ? 0 : end - 1);
        if (slash == std::u16string::npos || slash == 0) return u"\\";
        folder.resize(slash + 1);
    }
    return folder;
}
