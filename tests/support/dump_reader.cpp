// The state dump reader: a strict recursive-descent JSON parser and the
// lookups the end-to-end tests share.
#include "support/dump_reader.h"

#include "support/temp_device.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace karvo_test {

// Works through s_ with one cursor, i_. A parsing method leaves i_ just behind what it has read;
// on a fault it returns false and the callers pass that up without trying anything else. The class
// stays outside the unnamed namespace because JsonValue names karvo_test::JsonParser as its
// friend, which is what lets it fill the private fields.
class JsonParser {
public:
    // Keeps a view and no copy, so the text must outlive the parser.
    explicit JsonParser(std::string_view text) : s_(text) {}

    // The text may hold one value with white space around it. Thus "{} x" fails at offset 3,
    // although the object itself was read and stays in out.
    bool Document(JsonValue& out, std::string& error) {
        SkipSpace();
        if (!Value(out, 0)) {
            error = error_;
            return false;
        }
        SkipSpace();
        if (i_ != s_.size()) {
            error = "text after the value at offset " + std::to_string(i_);
            return false;
        }
        return true;
    }

private:
    // Keeps the first message, which belongs to the place where the fault was met, and returns
    // false so that a caller can report and leave in one statement.
    bool Fail(const std::string& what) {
        if (error_.empty()) error_ = what + " at offset " + std::to_string(i_);
        return false;
    }
    void SkipSpace() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t')) ++i_;
    }
    // Near the end of the text substr yields fewer characters, so a cut-off "tru" is a bad literal
    // and nothing is read past the end.
    bool Literal(std::string_view word) {
        if (s_.substr(i_, word.size()) != word) return Fail("bad literal");
        i_ += word.size();
        return true;
    }
    // Chooses by the first character. It expects a fresh value in out: the branches for false and
    // null do not set bool_ or the null kind but rely on the defaults.
    bool Value(JsonValue& out, int depth) {
        // Arrays and objects recurse through here, so the limit bounds the use of the stack. The
        // outermost value has depth 0, and one at depth 201 is refused.
        if (depth > 200) return Fail("nesting too deep");
        if (i_ >= s_.size()) return Fail("value expected");
        switch (s_[i_]) {
            case '{': return Object(out, depth);
            case '[': return Array(out, depth);
            case '"': out.kind_ = JsonValue::Kind::kString; return String(out.text_);
            case 't':
                out.kind_ = JsonValue::Kind::kBool;
                out.bool_ = true;
                return Literal("true");
            case 'f': out.kind_ = JsonValue::Kind::kBool; return Literal("false");
            case 'n': return Literal("null");
            default: return NumberValue(out);
        }
    }
    // Gathers the characters that can occur in a number and lets strtod judge their order. For 1-2
    // the run is three characters long but strtod stops after the 1, so end falls short and the
    // number is bad.
    bool NumberValue(JsonValue& out) {
        const size_t start = i_;
        if (i_ < s_.size() && s_[i_] == '-') ++i_;
        if (i_ >= s_.size() || !std::isdigit(static_cast<unsigned char>(s_[i_]))) return Fail("value expected");
        const size_t digits = i_;
        while (i_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '.' || s_[i_] == 'e' ||
                                  s_[i_] == 'E' || s_[i_] == '+' || s_[i_] == '-'))
            ++i_;
        if (i_ == digits) return Fail("value expected");
        // strtod needs a terminated string, which a view does not promise.
        const std::string number(s_.substr(start, i_ - start));
        char* end = nullptr;
        out.number_ = std::strtod(number.c_str(), &end);
        if (end != number.c_str() + number.size()) return Fail("bad number");
        out.kind_ = JsonValue::Kind::kNumber;
        return true;
    }
    // The length is tested once for all four digits, so the loop reads without further checks.
    // Each digit moves the unit up one hex place: 00e9 gives 0, 0, 14 and then 14 * 16 + 9 = 233.
    bool Hex4(char16_t& unit) {
        if (i_ + 4 > s_.size()) return Fail("short \\u escape");
        unit = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = s_[i_++];
            int v;
            if (c >= '0' && c <= '9') v = c - '0';
            else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
            else return Fail("bad \\u escape");
            unit = static_cast<char16_t>(unit * 16 + v);
        }
        return true;
    }
    // A string literal; raw bytes are UTF-8, escapes are UTF-16 units.
    bool String(std::u16string& out) {
        ++i_;  // the opening quote
        std::string raw;
        const auto flush = [&] {
            out += Utf16(raw);
            raw.clear();
        };
        while (i_ < s_.size() && s_[i_] != '"') {
            const char c = s_[i_++];
            if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in a string");
            if (c != '\\') {
                raw.push_back(c);
                continue;
            }
            // A backslash as the last character leaves the loop and is reported below as an
            // unterminated string.
            if (i_ >= s_.size()) break;
            const char e = s_[i_++];
            char16_t unit = 0;
            switch (e) {
                case '"': unit = u'"'; break;
                case '\\': unit = u'\\'; break;
                case '/': unit = u'/'; break;
                case 'b': unit = u'\b'; break;
                case 'f': unit = u'\f'; break;
                case 'n': unit = u'\n'; break;
                case 'r': unit = u'\r'; break;
                case 't': unit = u'\t'; break;
                case 'u':
                    if (!Hex4(unit)) return false;
                    break;
                default: return Fail("bad escape");
            }
            flush();
            out.push_back(unit);
        }
        if (i_ >= s_.size()) return Fail("unterminated string");
        ++i_;  // the closing quote
        flush();
        return true;
    }
    bool Array(JsonValue& out, int depth) {
        out.kind_ = JsonValue::Kind::kArray;
        ++i_;
        SkipSpace();
        // An array may close without a value only here. After a comma the loop demands one, so
        // [1,] fails with "value expected".
        if (i_ < s_.size() && s_[i_] == ']') {
            ++i_;
            return true;
        }
        for (;;) {
            SkipSpace();
            // The element is created in place and filled through the reference. Deeper values grow
            // their own vectors, not this one, so the reference holds during the call.
            if (!Value(out.elements_.emplace_back(), depth + 1)) return false;
            SkipSpace();
            if (i_ < s_.size() && s_[i_] == ',') {
                ++i_;
                continue;
            }
            if (i_ < s_.size() && s_[i_] == ']') {
                ++i_;
                return true;
            }
            return Fail("',' or ']' expected");
        }
    }
    bool Object(JsonValue& out, int depth) {
        out.kind_ = JsonValue::Kind::kObject;
        ++i_;
        SkipSpace();
        if (i_ < s_.size() && s_[i_] == '}') {
            ++i_;
            return true;
        }
        for (;;) {
            SkipSpace();
            // Also met after a comma, so an object with a comma before its closing brace is
            // refused.
            if (i_ >= s_.size() || s_[i_] != '"') return Fail("member name expected");
            std::u16string key;
            if (!String(key)) return false;
            SkipSpace();
            if (i_ >= s_.size() || s_[i_] != ':') return Fail("':' expected");
            ++i_;
            SkipSpace();
            // Names are stored as UTF-8 to compare with the callers' keys. A repeated name is
            // added again, and Find then answers the first.
            auto& member = out.members_.emplace_back(Utf8(key), JsonValue{});
            if (!Value(member.second, depth + 1)) return false;
            SkipSpace();
            if (i_ < s_.size() && s_[i_] == ',') {
                ++i_;
                continue;
            }
            if (i_ < s_.size() && s_[i_] == '}') {
                ++i_;
                return true;
            }
            return Fail("',' or '}' expected");
        }
    }

    std::string_view s_;
    size_t i_ = 0;
    std::string error_;
};

namespace {

// One shared value that lives until the program ends, so a failed lookup can return a reference
// and a chain such as dump["panes"][5]["name"] needs no checks on the way.
const JsonValue& Null() {
    static const JsonValue null;
    return null;
}

// A window comes before its children, and they come before its next sibling. The pointers lead
// into the tree, so they must not outlive the dump.
void Collect(const JsonValue& windows, std::vector<const JsonValue*>& out) {
    for (const JsonValue& w : windows.Elements()) {
        out.push_back(&w);
        Collect(w["children"], out);
    }
}

}  // namespace

std::string JsonValue::Utf8() const { return karvo_test::Utf8(text_); }

DumpRect JsonValue::Rect() const {
    if (kind_ != Kind::kArray || elements_.size() != 4) return {};
    return {static_cast<int>(elements_[0].Int()), static_cast<int>(elements_[1].Int()),
            static_cast<int>(elements_[2].Int()), static_cast<int>(elements_[3].Int())};
}

// A value that is not an object has no members and so answers null without a test of its kind.
const JsonValue* JsonValue::Find(std::string_view key) const {
    for (const auto& [name, value] : members_)
        if (name == key) return &value;
    return nullptr;
}

const JsonValue& JsonValue::operator[](std::string_view key) const {
    const JsonValue* v = Find(key);
    return v ? *v : Null();
}

const JsonValue& JsonValue::operator[](size_t index) const {
    return kind_ == Kind::kArray && index < elements_.size() ? elements_[index] : Null();
}

bool JsonValue::Parse(std::string_view json, JsonValue& out, std::string& error) {
    // Clears what an earlier parse left, since the parser appends to the vectors and relies on the
    // default fields.
    out = JsonValue{};
    return JsonParser(json).Document(out, error);
}

StateDump StateDump::Parse(std::string_view json) {
    StateDump d;
    // Ok looks at the error text alone, so a failed parse must not leave it empty.
    if (!JsonValue::Parse(json, d.root_, d.error_) && d.error_.empty()) d.error_ = "not JSON";
    if (d.Ok() && !d.root_.IsObject()) d.error_ = "the dump is not an object";
    return d;
}

StateDump StateDump::ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are, so the offsets in messages match the file. An empty
    // file opens normally and fails in the parser with "value expected at offset 0".
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        StateDump d;
        d.error_ = "cannot read " + path.string();
        return d;
    }
    std::ostringstream text;
    text << in.rdbuf();
    StateDump d = Parse(text.str());
    if (!d.Ok()) d.error_ = path.string() + ": " + d.error_;
    return d;
}

std::vector<const JsonValue*> StateDump::AllWindows() const {
    std::vector<const JsonValue*> out;
    Collect(root_["windows"], out);
    return out;
}

const JsonValue* StateDump::FrontWindow() const {
    const JsonValue& windows = root_["windows"];
    return windows.Size() > 0 ? &windows[0] : nullptr;
}

const JsonValue* StateDump::FindWindow(std::string_view cls) const {
    for (const JsonValue* w : AllWindows())
        if ((*w)["class"].Utf8() == cls) return w;
    return nullptr;
}

const JsonValue* StateDump::FindWindow(std::string_view cls, std::string_view textUtf8) const {
    for (const JsonValue* w : AllWindows())
        if ((*w)["class"].Utf8() == cls && (*w)["text"].Utf8() == textUtf8) return w;
    return nullptr;
}

// Answers the window that holds the item; ItemWithId on that window then gives the item itself.
const JsonValue* StateDump::FindItem(int id) const {
    for (const JsonValue* w : AllWindows())
        if (ItemWithId(*w, id)) return w;
    return nullptr;
}

StateDump DumpOf(std::string_view json) {
    StateDump dump = StateDump::Parse(json);
    // EXPECT, because ASSERT cannot be used in a function that returns a value. The test is marked
    // as failed but goes on with the dump it gets.
    EXPECT_TRUE(dump.Ok()) << dump.Error();
    return dump;
}

StateDump DumpFile(const std::filesystem::path& path) {
    StateDump dump = StateDump::ReadFile(path);
    EXPECT_TRUE(dump.Ok()) << dump.Error();
    return dump;
}

const JsonValue* FindControl(const JsonValue& window, int id) {
    if (window["id"].Int() == id) return &window;
    for (const JsonValue& child : window["children"].Elements())
        if (const JsonValue* found = FindControl(child, id)) return found;
    return nullptr;
}

const JsonValue* ItemWithId(const JsonValue& window, int id) {
    for (const JsonValue& item : window["items"].Elements())
        if (item["id"].Int() == id) return &item;
    return nullptr;
}

const JsonValue* ItemWithText(const JsonValue& window, std::string_view textUtf8) {
    for (const JsonValue& item : window["items"].Elements())
        if (item["text"].Utf8() == textUtf8) return &item;
    return nullptr;
}

// Whole-number division drops a half: {0, 26, 240, 295} gives 240 / 2 = 120 and 321 / 2 = 160, so
// "120 160".
std::string ScriptPoint(const DumpRect& r) {
    return std::to_string((r[0] + r[2]) / 2) + " " + std::to_string((r[1] + r[3]) / 2);
}

}  // namespace karvo_test
