/*
 * Keeps the window classes of the process in one registry and serves the Win32 class calls from
 * it. Register checks and copies a WNDCLASSW into an owned record with a new atom; lookups go by
 * atom or by name, and Unregister refuses while windows still use the class. Separately, a list of
 * registrar functions lets other areas supply their classes on demand.
 */
#include "gui/class_registry.h"

#include <platform/kernel.h>

#include <algorithm>

namespace gui {

namespace {

// Only A to Z are folded; other letters, accented ones included, must match exactly.
char16_t FoldCase(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

}  // namespace

bool SameTextIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    }
    return true;
}

bool RegisterClassOnce(const WNDCLASSW& wc) {
    // Looking first keeps an already registered class from setting the last error through
    // Register.
    if (ClassRegistry::Get().Find(wc.lpszClassName)) return false;
    return ClassRegistry::Get().Register(wc) != 0;
}

namespace {

// A static inside the function is built on first use, so registrars can be added during static
// initialisation.
std::vector<void (*)()>& Registrars() {
    static std::vector<void (*)()> registrars;
    return registrars;
}

}  // namespace

void AddClassRegistrar(void (*registrar)()) {
    // Adding the same function again has no effect, so callers need not remember whether they did.
    if (registrar && std::find(Registrars().begin(), Registrars().end(), registrar) == Registrars().end())
        Registrars().push_back(registrar);
}

void RunClassRegistrars() {
    // A copy: a registrar may add another.
    const std::vector<void (*)()> registrars = Registrars();
    // A registrar added during this loop runs from the next call on.
    for (void (*registrar)() : registrars) registrar();
}

ClassRegistry& ClassRegistry::Get() {
    static ClassRegistry registry;
    return registry;
}

WindowClass* ClassRegistry::FindByName(std::u16string_view name) {
    for (auto& c : classes_) {
        if (SameTextIgnoringCase(c->name, name)) return c.get();
    }
    return nullptr;
}

// The records are held by unique_ptr, so a returned pointer survives growth of the vector, but not
// Unregister or Clear.
WindowClass* ClassRegistry::Find(LPCWSTR nameOrAtom) {
    if (!nameOrAtom) return nullptr;
    if (IS_INTRESOURCE(nameOrAtom)) {
        const auto atom = static_cast<ATOM>(reinterpret_cast<uintptr_t>(nameOrAtom));
        for (auto& c : classes_) {
            if (c->atom == atom) return c.get();
        }
        return nullptr;
    }
    return FindByName(nameOrAtom);
}

ATOM ClassRegistry::Register(const WNDCLASSW& wc) {
    // The atom test must come before the first character is read, as an atom is not an address.
    if (!wc.lpszClassName || IS_INTRESOURCE(wc.lpszClassName) || !*wc.lpszClassName || !wc.lpfnWndProc ||
        wc.cbWndExtra < 0 || wc.cbClsExtra < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (FindByName(wc.lpszClassName)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto c = std::make_unique<WindowClass>();
    c->name = wc.lpszClassName;
    c->atom = nextAtom_++;
    c->style = wc.style;
    c->proc = wc.lpfnWndProc;
    c->classExtra = wc.cbClsExtra;
    c->windowExtra = wc.cbWndExtra;
    c->instance = wc.hInstance;
    c->icon = wc.hIcon;
    c->cursor = wc.hCursor;
    c->background = wc.hbrBackground;
    if (wc.lpszMenuName && !IS_INTRESOURCE(wc.lpszMenuName)) c->menuName = wc.lpszMenuName;
    // Taken before the move below, which leaves c null.
    const ATOM atom = c->atom;
    classes_.push_back(std::move(c));
    return atom;
}

bool ClassRegistry::Unregister(LPCWSTR nameOrAtom) {
    WindowClass* c = Find(nameOrAtom);
    if (!c) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return false;
    }
    // Windows point to their class through cls, so erasing one in use would leave those pointers
    // dangling.
    if (c->windowCount > 0) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return false;
    }
    classes_.erase(std::find_if(classes_.begin(), classes_.end(), [c](const auto& p) { return p.get() == c; }));
    return true;
}

}  // namespace gui

ATOM RegisterClassW(const WNDCLASSW* wc) {
    if (!wc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return gui::ClassRegistry::Get().Register(*wc);
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance) {
    (void)instance;
    return gui::ClassRegistry::Get().Unregister(className) ? TRUE : FALSE;
}

// The class name handed out points into the registry's own string and is valid only while the
// class stays registered. The menu name comes back null.
BOOL GetClassInfoW(HINSTANCE instance, LPCWSTR className, LPWNDCLASSW wc) {
    (void)instance;
    const gui::WindowClass* c = gui::ClassRegistry::Get().Find(className);
    if (!c || !wc) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    *wc = WNDCLASSW{c->style, c->proc,   c->classExtra, c->windowExtra, c->instance,
                    c->icon,  c->cursor, c->background, nullptr,        c->name.c_str()};
    return TRUE;
}

int GetClassNameW(HWND hwnd, LPWSTR name, int size) {
    const gui::Window* w = gui::FindWindowRecord(hwnd);
    if (!w || !name || size <= 0) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // Leaves room for the terminator: "Button" with size 4 gives "But" and returns 3.
    const int n = std::min<int>(static_cast<int>(w->cls->name.size()), size - 1);
    std::copy_n(w->cls->name.data(), n, name);
    name[n] = 0;
    return n;
}
