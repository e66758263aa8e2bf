/*
 * Builds JSON text by appending to a single string in call order. A stack with one flag per open
 * container decides where commas go, and a flag set by Key ties the next value to its key. An End
 * call pops the innermost flag, so it must match an earlier Begin. Nested values recurse through
 * the same public calls.
 */
#include "host/json_writer.h"

#include <cstdio>

namespace host {

std::string JsonQuote(std::u16string_view s) {
    std::string out = "\"";
    for (char16_t c : s) {
        if (c == u'"') {
            out += "\\\"";
        } else if (c == u'\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c < 0x7F) {
            out.push_back(static_cast<char>(c));
        } else {
            // Six characters and the terminator fit, as a UTF-16 unit needs at most four hex
            // digits.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
            out += buf;
        }
    }
    out.push_back('"');
    return out;
}

// Runs before a key or value is appended. For Key("a").Int(1).Key("b") the first key clears the
// container's flag, the 1 uses up afterKey_ and gets no comma, and the second key gets one. At top
// level the stack is empty and nothing is added.
void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) out_ += ", ";
        first_.back() = false;
    }
}

JsonWriter& JsonWriter::BeginObject() {
    BeforeValue();
    out_.push_back('{');
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    out_.push_back('}');
    first_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    BeforeValue();
    out_.push_back('[');
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    out_.push_back(']');
    first_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    BeforeValue();
    // Widens byte by byte without decoding UTF-8, so keys are expected to be ASCII.
    out_ += JsonQuote(std::u16string(key.begin(), key.end()));
    out_ += ": ";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::u16string_view s) {
    BeforeValue();
    out_ += JsonQuote(s);
    return *this;
}

JsonWriter& JsonWriter::Int(int64_t v) {
    BeforeValue();
    out_ += std::to_string(v);
    return *this;
}

JsonWriter& JsonWriter::Uint(uint64_t v) {
    BeforeValue();
    out_ += std::to_string(v);
    return *this;
}

JsonWriter& JsonWriter::Bool(bool v) {
    BeforeValue();
    out_ += v ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Rect(const RECT& r) {
    BeginArray();
    Int(r.left).Int(r.top).Int(r.right).Int(r.bottom);
    return EndArray();
}

JsonWriter& JsonWriter::Value(const platform::DumpValue& v) {
    using Kind = platform::DumpValue::Kind;
    switch (v.GetKind()) {
        case Kind::kObject: return BeginObject().Members(v).EndObject();
        case Kind::kArray:
            BeginArray();
            for (size_t i = 0; i < v.Size(); ++i) Value(v.At(i));
            return EndArray();
        case Kind::kString: return String(v.Text());
        case Kind::kSigned: return Int(v.Signed());
        case Kind::kUnsigned: return Uint(v.Unsigned());
        case Kind::kBool: return Bool(v.Bool());
    }
    return *this;
}

// A value of another kind adds nothing, which leaves the open object well formed.
JsonWriter& JsonWriter::Members(const platform::DumpValue& object) {
    if (object.GetKind() != platform::DumpValue::Kind::kObject) return *this;
    for (size_t i = 0; i < object.Size(); ++i) Key(object.KeyAt(i)).Value(object.At(i));
    return *this;
}

}  // namespace host
