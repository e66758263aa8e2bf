// The device's state as the host dumps it for scripts and tests. The
// program and the controls add what only they know through these hooks;
// the host writes everything as JSON.
#pragma once

#include <platform/types.h>

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

// One thing a list, combo box, menu, tool bar or menu bar holds.
struct DumpItem {
    std::u16string text;
    int id = 0;
    bool checked = false;
    bool enabled = true;
    bool selected = false;
    std::optional<RECT> rect;  // screen pixels, while it is shown
};

// What a window class adds to each of its windows' entries.
struct WindowDumpDetails {
    int checked = 0;
    std::vector<DumpItem> items;
};
using WindowDumpHook = std::function<void(HWND, WindowDumpDetails&)>;
// Registers (or, with an empty hook, removes) the hook of a window class.
void SetWindowDumpHook(std::u16string_view className, WindowDumpHook hook);

// A value the program adds to the dump: an object (named members, in the
// order they were set), an array, a string, a whole number or a boolean.
class DumpValue {
public:
    enum class Kind { kObject, kArray, kString, kSigned, kUnsigned, kBool };

    // An empty object.
    DumpValue() = default;
    static DumpValue Object() { return DumpValue(); }
    static DumpValue Array() {
        DumpValue v;
        v.kind_ = Kind::kArray;
        return v;
    }
    DumpValue(std::u16string_view text) : kind_(Kind::kString), text_(text) {}
    DumpValue(const std::u16string& text) : DumpValue(std::u16string_view(text)) {}
    DumpValue(const char16_t* text) : DumpValue(std::u16string_view(text)) {}
    template <std::integral T>
    DumpValue(T v) {
        if constexpr (std::is_same_v<T, bool>) {
            kind_ = Kind::kBool;
            unsigned_ = v ? 1 : 0;
        } else if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::kSigned;
            signed_ = v;
        } else {
            kind_ = Kind::kUnsigned;
            unsigned_ = v;
        }
    }
    // [left, top, right, bottom]
    static DumpValue Rect(const RECT& r) {
        DumpValue v = Array();
        v.Append(r.left).Append(r.top).Append(r.right).Append(r.bottom);
        return v;
    }

    // Adds a member to an object, after those set before.
    DumpValue& Set(std::string_view key, DumpValue value) {
        keys_.emplace_back(key);
        values_.push_back(std::move(value));
        return *this;
    }
    // Adds an item to the end of an array.
    DumpValue& Append(DumpValue value) {
        values_.push_back(std::move(value));
        return *this;
    }

    Kind GetKind() const { return kind_; }
    bool Bool() const { return unsigned_ != 0; }
    int64_t Signed() const { return signed_; }
    uint64_t Unsigned() const { return unsigned_; }
    const std::u16string& Text() const { return text_; }
    // An object's members or an array's items.
    size_t Size() const { return values_.size(); }
    const std::string& KeyAt(size_t i) const { return keys_[i]; }
    const DumpValue& At(size_t i) const { return values_[i]; }

private:
    Kind kind_ = Kind::kObject;
    int64_t signed_ = 0;
    uint64_t unsigned_ = 0;
    std::u16string text_;
    std::vector<std::string> keys_;  // an object's, one per value
    std::vector<DumpValue> values_;
};
// What the program adds to the dump: the members of the object it returns
// follow the device's own at the top level. An empty provider adds nothing.
using ProgramDumpProvider = std::function<DumpValue()>;
void SetProgramDumpProvider(ProgramDumpProvider provider);

// The handheld shell's part: full-screen mode and the input panel.
struct ShellDumpState {
    bool fullscreen = false;
    bool inputPanelVisible = false;
};
void SetShellDumpProvider(std::function<ShellDumpState()> provider);

}  // namespace platform
