// The items of a settings file's schema: the item every line is, and its
// kinds, a comment line and the four value types, each reading its value
// token and writing its line.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

class TextWriter_c;
class Tokenizer_c;

// One line of a settings file's schema: a comment, or a key bound to a
// process-wide settings variable. Reading parses the value token after the
// key's '='; writing produces the key's line.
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

// A comment line of a settings file: "# text".
class SavedVar_Comment_c : public SavedVar_c {
public:
    using SavedVar_c::SavedVar_c;
    bool Parse(Tokenizer_c& tokenizer) override;
    void Write(TextWriter_c& out) const override;
};

// A yes/no setting: "key = true;" or "key = false;", in lower case only.
class SavedVar_Bool_c : public SavedVar_c {
public:
    SavedVar_Bool_c(std::u16string_view name, bool* target) : SavedVar_c(name), target_(target) {}
    bool Parse(Tokenizer_c& tokenizer) override;
    void Write(TextWriter_c& out) const override;

private:
    bool* target_;
};

// The values a number setting may take; a value read outside them is
// clamped to the nearer end. With `notSet`, -1 ("not set") is kept as well.
struct IntRange {
    int32_t lowest = std::numeric_limits<int32_t>::min();
    int32_t highest = std::numeric_limits<int32_t>::max();
    bool notSet = false;

    int32_t Clamp(int32_t value) const {
        if (notSet && value == -1) return value;
        return value < lowest ? lowest : value > highest ? highest : value;
    }
};

// A signed 32-bit setting: "key = -12;". A number's fraction is dropped.
class SavedVar_Int_c : public SavedVar_c {
public:
    SavedVar_Int_c(std::u16string_view name, int32_t* target) : SavedVar_c(name), target_(target) {}
    bool Parse(Tokenizer_c& tokenizer) override;
    void Write(TextWriter_c& out) const override;
    int32_t* Target() const { return target_; }
    void SetRange(IntRange range) { range_ = range; }

private:
    int32_t* target_;
    IntRange range_;
};

// An unsigned 32-bit setting, a colour reference: "key = 0x707000;".
class SavedVar_Dword_c : public SavedVar_c {
public:
    SavedVar_Dword_c(std::u16string_view name, uint32_t* target) : SavedVar_c(name), target_(target) {}
    bool Parse(Tokenizer_c& tokenizer) override;
    void Write(TextWriter_c& out) const override;
    // Values read are clamped to 0..highest from then on; without it they
    // wrap modulo 2^32 (so -1 is 0xFFFFFFFF).
    void SetHighest(uint32_t highest) { highest_ = highest; }

private:
    uint32_t* target_;
    std::optional<uint32_t> highest_;
};

// A text setting: key = "text";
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
