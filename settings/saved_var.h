// One line of a settings file's schema: a comment, or a key bound to a
// process-wide settings variable. Reading parses the value token after the
// key's '='; writing produces the key's line.
#pragma once

#include <string>
#include <string_view>

class TextWriter_c;
class Tokenizer_c;

class SavedVar_c {
public:
    explicit SavedVar_c(std::u16string_view name) : name_(name) {}
    virtual ~SavedVar_c() = default;
    SavedVar_c(const SavedVar_c&) = delete;
    SavedVar_c& operator=(const SavedVar_c&) = delete;

    // Reads the value token from `tokenizer` into the variable; false when the
    // token does not fit the variable's type.
    virtual bool Parse(Tokenizer_c& tokenizer) = 0;
    // Appends the item's line, line feed included.
    virtual void Write(TextWriter_c& out) const = 0;

    const std::u16string& Name() const { return name_; }

private:
    std::u16string name_;
};
