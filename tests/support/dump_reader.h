// Reads the host's state dump: a small JSON parser into a tree of values,
// and lookups of what scripts tap and check (windows by class, id or text,
// their items, the panes and their entries, rectangles).
//
//   const StateDump dump = DumpFile(dir / "d.json");  // a fault fails the test
//   const JsonValue* box = dump.FindWindow("#32770");
//   EXPECT_EQ(dump.Pane(0)["entries"][1]["name"].Utf8(), "Work");
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace karvo_test {

// [left, top, right, bottom], as the dump writes a rectangle.
using DumpRect = std::array<int, 4>;

class JsonValue {
public:
    enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::kNull; }
    bool IsArray() const { return kind_ == Kind::kArray; }
    bool IsObject() const { return kind_ == Kind::kObject; }

    // The value as that kind; a value of another kind answers false, 0 or
    // an empty text. Numbers are kept as doubles: exact up to 2^53.
    bool Bool() const { return kind_ == Kind::kBool && bool_; }
    int64_t Int() const { return kind_ == Kind::kNumber ? static_cast<int64_t>(number_) : 0; }
    double Number() const { return kind_ == Kind::kNumber ? number_ : 0; }
    // A string as the UTF-16 units it stands for ("\uXXXX" decoded), or as UTF-8.
    const std::u16string& Text() const { return text_; }
    std::string Utf8() const;
    // [l, t, r, b] of an array of four numbers; zeros otherwise.
    DumpRect Rect() const;

    // Members of an object in their order, elements of an array.
    size_t Size() const { return kind_ == Kind::kObject ? members_.size() : elements_.size(); }
    const std::vector<JsonValue>& Elements() const { return elements_; }
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    const JsonValue* Find(std::string_view key) const;
    // A missing member or element answers a null value.
    const JsonValue& operator[](std::string_view key) const;
    const JsonValue& operator[](size_t index) const;

    // Parses one JSON text; false with a message naming the offset on a fault.
    static bool Parse(std::string_view json, JsonValue& out, std::string& error);

private:
    friend class JsonParser;
    Kind kind_ = Kind::kNull;
    bool bool_ = false;
    double number_ = 0;
    std::u16string text_;
    std::vector<JsonValue> elements_;
    std::vector<std::pair<std::string, JsonValue>> members_;
};

// One dump of the host's state.
class StateDump {
public:
    static StateDump Parse(std::string_view json);
    static StateDump ReadFile(const std::filesystem::path& path);

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    const JsonValue& Root() const { return root_; }
    const JsonValue& operator[](std::string_view key) const { return root_[key]; }

    // Every window, front first, each followed by its children (depth first).
    std::vector<const JsonValue*> AllWindows() const;
    // The top-level window in front, or null.
    const JsonValue* FrontWindow() const;
    // The first window of `cls` (and, when given, of text `text`), depth first.
    const JsonValue* FindWindow(std::string_view cls) const;
    const JsonValue* FindWindow(std::string_view cls, std::string_view textUtf8) const;
    // The first window anywhere whose items hold one with command `id`.
    const JsonValue* FindItem(int id) const;

    size_t PaneCount() const { return root_["panes"].Size(); }
    const JsonValue& Pane(size_t index) const { return root_["panes"][index]; }

private:
    JsonValue root_;
    std::string error_;
};

// Parse and ReadFile that also fail the running test when the text is not
// a dump (the error in the message).
StateDump DumpOf(std::string_view json);
StateDump DumpFile(const std::filesystem::path& path);

// Lookups inside one window of a dump.
// The window itself or a descendant with control id `id`, depth first.
const JsonValue* FindControl(const JsonValue& window, int id);
// The window's own items: the first with command `id`, or with text `textUtf8`.
const JsonValue* ItemWithId(const JsonValue& window, int id);
const JsonValue* ItemWithText(const JsonValue& window, std::string_view textUtf8);

// The centre of a rectangle as "X Y", as a script writes a point.
std::string ScriptPoint(const DumpRect& r);

}  // namespace karvo_test
