// One settings file ("config.ini", "buttons.ini", "colors.ini"): its schema
// of items in written order, read as "key = value;" assignments into the
// bound variables and written back line by line.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "settings/saved_var_kinds.h"

class Tokenizer_c;

class SavedVarFile_c {
public:
    void AddComment(std::u16string_view text);
    void AddInt(std::u16string_view name, int32_t* variable);
    void AddString(std::u16string_view name, std::u16string* variable);
    // A folder path: a value that cannot be read back is saved as the nearest
    // folder above it that can.
    void AddPath(std::u16string_view name, std::u16string* variable);
    void AddBool(std::u16string_view name, bool* variable);
    void AddDword(std::u16string_view name, uint32_t* variable);

    // Remembers `path` for Save and reads the file with `tokenizer`. True when
    // the file was read to its end without error; assignments before an error
    // stay, the rest of the file is not read.
    bool Load(Tokenizer_c& tokenizer, std::u16string_view path);
    // Reads what `tokenizer` holds now (already opened) and resets it.
    bool LoadOpened(Tokenizer_c& tokenizer);
    // Writes the whole schema to the remembered path, replacing the file only
    // once the new one is complete. When the last Load found the file but
    // could not read it to its end, the old file is kept as "<name>.bad".
    // False when it could not be written.
    bool Save();
    // The file's text as Save writes it, after the byte-order mark.
    std::u16string Text() const;

    // The position-th variable item (comments not counted), or null.
    SavedVar_c* VarAt(size_t position) const;
    SavedVar_c* Find(std::u16string_view name) const;
    size_t VarCount() const { return variables_.size(); }
    const std::u16string& Path() const { return path_; }
    void Clear();

private:
    void AddVariable(std::unique_ptr<SavedVar_c> item);

    std::u16string path_;
    bool readInPart_ = false;
    std::vector<std::unique_ptr<SavedVar_c>> items_;
    std::vector<SavedVar_c*> variables_;
    std::map<std::u16string, SavedVar_c*, std::less<>> byName_;
};
