// Registers the shell's window classes when first needed, and "SIPPREF":
// the hidden dialog control that raises the input panel while one of the
// dialog's text fields has the focus.
#include "device/shell_classes.h"

#include "device/dialog_scroller.h"
#include "device/shell_layout.h"
#include "gui/shell_hooks.h"

#include "gui/class_registry.h"

#include <platform/device_setup.h>
#include <platform/shell.h>

#include <map>

namespace device {

namespace {

constexpr UINT kAttach = WM_USER + 1;

std::map<HWND, WNDPROC>& Subclassed() {
    static std::map<HWND, WNDPROC> fields;
    return fields;
}

bool IsTextField(HWND hwnd) {
    WCHAR name[32] = {};
    GetClassNameW(hwnd, name, 32);
    const std::u16string_view n(name);
    return n == u"EDIT" || n == u"Edit" || n == u"COMBOBOX" || n == u"ComboBox";
}

LRESULT FieldProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto it = Subclassed().find(hwnd);
    if (it == Subclassed().end()) return DefWindowProcW(hwnd, message, wParam, lParam);
    const WNDPROC original = it->second;
    if (message == WM_NCDESTROY) {
        Subclassed().erase(it);
        return CallWindowProcW(original, hwnd, message, wParam, lParam);
    }
    const LRESULT r = CallWindowProcW(original, hwnd, message, wParam, lParam);
    if (message == WM_SETFOCUS) {
        SipShowIM(SIPF_ON);
    } else if (message == WM_KILLFOCUS) {
        HWND next = reinterpret_cast<HWND>(wParam);
        // Focus moving into another field (or inside this one) keeps the panel up.
        bool toField = false;
        for (HWND f = next; f && !toField; f = GetParent(f)) toField = Subclassed().count(f) != 0;
        if (!toField) SipShowIM(SIPF_OFF);
    }
    return r;
}

void AttachToFields(HWND sipPref) {
    HWND dialog = GetParent(sipPref);
    if (!dialog) return;
    HWND focus = GetFocus();
    bool fieldFocused = false;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (!IsTextField(c) || Subclassed().count(c)) continue;
        Subclassed()[c] = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(c, GWL_WNDPROC));
        SetWindowLongPtrW(c, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&FieldProc));
        if (focus && (focus == c || IsChild(c, focus))) fieldFocused = true;
    }
    if (fieldFocused) SipShowIM(SIPF_ON);
}

LRESULT SipPrefProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            // The dialog's other items do not exist yet: attach once they do.
            PostMessageW(hwnd, kAttach, 0, 0);
            return 0;
        case kAttach: AttachToFields(hwnd); return 0;
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// The shell holds no hot keys of its own, so there is nothing to release:
// the program's registration then succeeds.
BOOL UnregisterFunc1(UINT modifiers, UINT virtualKey) {
    (void)modifiers;
    return virtualKey != 0 ? TRUE : FALSE;
}

}  // namespace

void InstallShellLibrary() {
    platform::RegisterLibraryProc(u"coredll.dll", u"UnregisterFunc1", reinterpret_cast<void*>(&UnregisterFunc1));
}

// Whenever the shell is part of the program, its library function is there
// from the start, before the program looks it up.
[[maybe_unused]] const bool g_libraryInstalled = (InstallShellLibrary(), true);

void EnsureShellClasses() {
    static bool installed = false;
    if (!installed) {
        installed = true;
        InstallShellLibrary();
        InstallShellDump();
    }
    gui::SetDialogCreatedHook(&AttachDialogScroller);
    gui::SetFocusMovedHook(&ScrollIntoView);
    WNDCLASSW wc{};
    wc.lpfnWndProc = &SipPrefProc;
    wc.lpszClassName = u"SIPPREF";
    gui::RegisterClassOnce(wc);
}

// Dialog templates can name "SIPPREF" whenever the shell is part of the
// program.
[[maybe_unused]] const bool g_registrarAdded = (gui::AddClassRegistrar(&EnsureShellClasses), true);

}  // namespace device
