// The table of live kernel objects.
#include "kernel/handle_table.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace kernel {
namespace {

std::mutex g_mutex;
// Handle numbers start well above small integers and step by 4, so that
// they look like no pointer and no -1.
uintptr_t g_next = 0x10000;

std::unordered_map<HANDLE, std::unique_ptr<KernelObject>>& Table() {
    static std::unordered_map<HANDLE, std::unique_ptr<KernelObject>> table;
    return table;
}

}  // namespace

HANDLE AddHandle(std::unique_ptr<KernelObject> object) {
    std::lock_guard lock(g_mutex);
    HANDLE handle = reinterpret_cast<HANDLE>(g_next);
    g_next += 4;
    Table().emplace(handle, std::move(object));
    return handle;
}

KernelObject* LookupHandle(HANDLE handle, KernelObject::Kind kind) {
    std::lock_guard lock(g_mutex);
    const auto it = Table().find(handle);
    if (it == Table().end() || it->second->GetKind() != kind) return nullptr;
    return it->second.get();
}

bool CloseKernelHandle(HANDLE handle, KernelObject::Kind kind) {
    std::unique_ptr<KernelObject> doomed;
    {
        std::lock_guard lock(g_mutex);
        const auto it = Table().find(handle);
        if (it == Table().end() || it->second->GetKind() != kind) return false;
        doomed = std::move(it->second);
        Table().erase(it);
    }
    return true;  // destroyed outside the lock
}

bool CloseAnyKernelHandle(HANDLE handle) {
    std::unique_ptr<KernelObject> doomed;
    {
        std::lock_guard lock(g_mutex);
        const auto it = Table().find(handle);
        if (it == Table().end()) return false;
        doomed = std::move(it->second);
        Table().erase(it);
    }
    return true;
}

}  // namespace kernel
