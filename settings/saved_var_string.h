// A text setting: key = "text";
#pragma once

#include <string>

#include "settings/saved_var.h"

class SavedVar_String_c : public SavedVar_c {
public:
    // What is written in place of a value the reader could not take back
    // (see WritableAsString).
    enum class Unreadable {
        Default,       // the value the variable held when the item was made
        ParentFolder,  // a folder path: the nearest folder above it that reads back
    };

    SavedVar_String_c(std::u16string_view name, std::u16string* target, Unreadable unreadable = Unreadable::Default)
        : SavedVar_c(name), target_(target), default_(*target), unreadable_(unreadable) {}
    bool Parse(Tokenizer_c& tokenizer) override;
    void Write(TextWriter_c& out) const override;

private:
    std::u16string* target_;
    std::u16string default_;
    Unreadable unreadable_;
};

// `path` itself when it reads back as a string, else the nearest folder above
// it that does; the root "\" at worst.
std::u16string ReadableFolder(std::u16string_view path);
