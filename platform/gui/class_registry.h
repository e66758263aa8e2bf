// Registered window classes, found by name (case-insensitively) or atom.
#pragma once

#include "gui/window.h"

#include <memory>
#include <string_view>
#include <vector>

namespace gui {

class ClassRegistry {
public:
    static ClassRegistry& Get();

    // A name given as MAKEINTATOM finds the class by its atom.
    WindowClass* Find(LPCWSTR nameOrAtom);
    WindowClass* FindByName(std::u16string_view name);
    ATOM Register(const WNDCLASSW& wc);  // 0 with the last error set
    bool Unregister(LPCWSTR nameOrAtom);
    void Clear() { classes_.clear(); }

private:
    std::vector<std::unique_ptr<WindowClass>> classes_;
    ATOM nextAtom_ = 0xC000;
};

bool SameTextIgnoringCase(std::u16string_view a, std::u16string_view b);

}  // namespace gui
