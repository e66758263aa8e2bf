/*
 * Moves values between bound variables and a file of assignments. items_ owns the items in written
 * order, while variables_ and byName_ only point to them for access by position and by key. Load
 * remembers the path and fills the variables, Save writes the text of all items to that path, and
 * readInPart_ carries from one to the other whether the old file must be kept.
 */
#include "settings/saved_var_file.h"

#include "base/safe_file.h"
#include "base/text_writer.h"
#include "settings/saved_var_kinds.h"
#include "settings/tokenizer.h"

void SavedVarFile_c::AddComment(std::u16string_view text) {
    items_.push_back(std::make_unique<SavedVar_Comment_c>(text));
}

// The plain pointers are taken before the move empties `item`. With a repeated key, byName_ leads
// to the last item added, though both are written.
void SavedVarFile_c::AddVariable(std::unique_ptr<SavedVar_c> item) {
    variables_.push_back(item.get());
    byName_[item->Name()] = item.get();
    items_.push_back(std::move(item));
}

void SavedVarFile_c::AddInt(std::u16string_view name, int32_t* variable) {
    AddVariable(std::make_unique<SavedVar_Int_c>(name, variable));
}

void SavedVarFile_c::AddString(std::u16string_view name, std::u16string* variable) {
    AddVariable(std::make_unique<SavedVar_String_c>(name, variable));
}

void SavedVarFile_c::AddPath(std::u16string_view name, std::u16string* variable) {
    AddVariable(std::make_unique<SavedVar_String_c>(name, variable, SavedVar_String_c::Unreadable::ParentFolder));
}

void SavedVarFile_c::AddBool(std::u16string_view name, bool* variable) {
    AddVariable(std::make_unique<SavedVar_Bool_c>(name, variable));
}

void SavedVarFile_c::AddDword(std::u16string_view name, uint32_t* variable) {
    AddVariable(std::make_unique<SavedVar_Dword_c>(name, variable));
}

bool SavedVarFile_c::Load(Tokenizer_c& tokenizer, std::u16string_view path) {
    path_.assign(path);
    const bool whole = tokenizer.Open(path) && LoadOpened(tokenizer);
    // Stays false when the file does not exist, as there is then nothing to keep.
    readInPart_ = !whole && tokenizer.FileFound();
    return whole;
}

bool SavedVarFile_c::LoadOpened(Tokenizer_c& tokenizer) {
    bool ok = true;
    for (;;) {
        TokenKind kind = tokenizer.NextToken();
        if (kind == TOKEN_EOF) break;
        if (kind != TOKEN_IDENT) {
            ok = false;
            break;
        }
        // Looked up before the next token replaces the key. An unknown key does not stop the
        // reading, but Save writes only the schema, so the key is gone after the next save.
        SavedVar_c* item = Find(tokenizer.TokenText());
        tokenizer.NextToken();
        if (!tokenizer.IsPunct(u'=')) {
            ok = false;
            break;
        }
        if (item) {
            if (!item->Parse(tokenizer)) {
                ok = false;
                break;
            }
        } else {
            tokenizer.NextToken();  // an unknown key's one value token
        }
        tokenizer.NextToken();
        if (!tokenizer.IsPunct(u';')) {
            ok = false;
            break;
        }
    }
    tokenizer.Reset();
    return ok;
}

std::u16string SavedVarFile_c::Text() const {
    TextWriter_c out;
    for (const auto& item : items_) item->Write(out);
    return out.Get();
}

bool SavedVarFile_c::Save() {
    if (path_.empty()) return false;
    if (!WriteTextFileSafely(path_, Text(), readInPart_ ? OldFile::KeepBad : OldFile::Replace)) return false;
    // Stays set when the write fails, so that the next Save still keeps the old file.
    readInPart_ = false;
    return true;
}

SavedVar_c* SavedVarFile_c::VarAt(size_t position) const {
    return position < variables_.size() ? variables_[position] : nullptr;
}

SavedVar_c* SavedVarFile_c::Find(std::u16string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

// Destroys the items, so pointers from VarAt and Find end here; the bound variables keep their
// values.
void SavedVarFile_c::Clear() {
    byName_.clear();
    variables_.clear();
    items_.clear();
    path_.clear();
    readInPart_ = false;
}
