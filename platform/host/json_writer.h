// A small streaming JSON writer. Strings are written with every character
// outside printable ASCII as a \uXXXX UTF-16 unit, so that any device name
// (including unpaired surrogates) survives unchanged.
#pragma once

#include <platform/state_dump.h>
#include <platform/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);
    JsonWriter& String(std::u16string_view s);
    JsonWriter& Int(int64_t v);
    JsonWriter& Uint(uint64_t v);
    JsonWriter& Bool(bool v);
    // [left, top, right, bottom]
    JsonWriter& Rect(const RECT& r);
    // A value the program handed over, with all it holds.
    JsonWriter& Value(const platform::DumpValue& v);
    // The members of an object value, each written as a key and its value
    // into the object open now.
    JsonWriter& Members(const platform::DumpValue& object);

    const std::string& Text() const { return out_; }

private:
    void BeforeValue();
    std::string out_;
    std::vector<bool> first_;  // per open container: nothing written yet
    bool afterKey_ = false;
};

// A JSON string literal of a UTF-16 text, quotes included.
std::string JsonQuote(std::u16string_view s);

}  // namespace host
