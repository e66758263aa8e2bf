// Builds the UTF-16 text of a settings file before it is written out whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TextWriter_c {
public:
    TextWriter_c& Text(std::u16string_view text) {
        text_.append(text);
        return *this;
    }
    // ASCII text given as a narrow literal.
    TextWriter_c& Ascii(std::string_view text);
    // "%d"
    TextWriter_c& Int(int32_t value);
    // "%X": upper-case hexadecimal digits, no leading zeros.
    TextWriter_c& Hex(uint32_t value);

    const std::u16string& Get() const { return text_; }
    void Clear() { text_.clear(); }

private:
    std::u16string text_;
};
