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

// Registers `wc` unless a class of its name exists. The device's own classes
// register on first use, and again after the window system was reset (tests
// reset it, and with it every class, between cases). True when it
// registered the class now.
bool RegisterClassOnce(const WNDCLASSW& wc);

// Areas above the window system that own window classes (the common
// controls, the shell) add a function that registers their classes when
// they are missing. The dialog manager runs them all before it creates a
// template's items, so that a template can name any class of the device.
void AddClassRegistrar(void (*registrar)());
void RunClassRegistrars();

}  // namespace gui
