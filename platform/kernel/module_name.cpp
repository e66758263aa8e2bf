// The program's own module: its device file name, and the named modules
// and procedures other parts of the device offer to the program.

#include "kernel/fault_injection.h"

#include <platform/device_setup.h>
#include <platform/kernel.h>

#include <algorithm>

#include <map>
#include <mutex>
#include <string>

namespace {

std::mutex g_mutex;
std::u16string g_moduleName = u"\\Program Files\\Karvo\\Karvo.exe";

// The one module handle, shared by the program and the device's libraries.
HMODULE ProgramModule() {
    static char anchor;
    return reinterpret_cast<HMODULE>(&anchor);
}

std::map<std::u16string, std::map<std::u16string, void*>>& Libraries() {
    static std::map<std::u16string, std::map<std::u16string, void*>> libraries;
    return libraries;
}

std::u16string Folded(std::u16string_view name) {
    std::u16string out;
    for (const char16_t c : name) out += (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
    return out;
}

}  // namespace

namespace platform {

void SetModuleFileName(std::u16string_view devicePath) {
    std::lock_guard lock(g_mutex);
    g_moduleName = devicePath;
}

void RegisterLibraryProc(std::u16string_view library, std::u16string_view proc, void* function) {
    std::lock_guard lock(g_mutex);
    Libraries()[Folded(library)][std::u16string(proc)] = function;
}

}  // namespace platform

// Every module handle the program holds is its own executable's.
DWORD GetModuleFileNameW(HMODULE, LPWSTR name, DWORD size) {
    if (kernel::FaultDue("GetModuleFileNameW")) return 0;
    if (!name || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::lock_guard lock(g_mutex);
    const size_t n = std::min<size_t>(g_moduleName.size(), size - 1);
    g_moduleName.copy(name, n);
    name[n] = 0;
    if (n < g_moduleName.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    return static_cast<DWORD>(n);
}

HMODULE GetModuleHandleW(LPCWSTR name) {
    if (!name) return ProgramModule();
    return LoadLibraryW(name);
}

// A library is known when something registered procedures for it; its
// handle is the address of its table entry.
HMODULE LoadLibraryW(LPCWSTR name) {
    if (!name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::lock_guard lock(g_mutex);
    const auto it = Libraries().find(Folded(name));
    if (it == Libraries().end()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<HMODULE>(&it->second);
}

BOOL FreeLibrary(HMODULE module) { return module ? TRUE : FALSE; }

void* GetProcAddressW(HMODULE module, LPCWSTR name) {
    if (!module || !name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::lock_guard lock(g_mutex);
    for (auto& [library, procs] : Libraries()) {
        if (reinterpret_cast<HMODULE>(&procs) != module) continue;
        const auto it = procs.find(name);
        if (it != procs.end()) return it->second;
        break;
    }
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
}
