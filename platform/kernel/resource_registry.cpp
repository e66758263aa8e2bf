// The registry of the program's compiled-in resources.
#include <platform/kernel.h>
#include <platform/resource_registry.h>

#include <map>
#include <utility>

namespace {

// Keeps views of resource bytes under numeric keys and serves them directly or through the Win32
// resource calls. FindResourceW returns a map entry's address as the handle, LoadResource passes
// it on unchanged, and LockResource and SizeofResource read the span through it. The bytes are not
// copied, so they must outlive their use here.
struct Block {
    std::span<const BYTE> data;
};

// Keyed by (type number, id). Only numeric types and ids are used.
std::map<std::pair<WORD, WORD>, Block>& Registry() {
    // Built on the first call, so a static initializer in another file can already register.
    static std::map<std::pair<WORD, WORD>, Block> registry;
    return registry;
}

WORD TypeNumber(LPCWSTR type) { return IS_INTRESOURCE(type) ? LOWORD(reinterpret_cast<ULONG_PTR>(type)) : 0; }

}  // namespace

namespace platform {

void RegisterResource(LPCWSTR type, WORD id, std::span<const BYTE> data) {
    // A repeated key replaces the span in the same entry, so handles already given out see the new
    // data.
    Registry()[{TypeNumber(type), id}] = Block{data};
}

std::optional<std::span<const BYTE>> FindRegisteredResource(LPCWSTR type, WORD id) {
    const auto it = Registry().find({TypeNumber(type), id});
    if (it == Registry().end()) return std::nullopt;
    return it->second.data;
}

std::vector<WORD> RegisteredResourceIds(LPCWSTR type) {
    std::vector<WORD> ids;
    const WORD t = TypeNumber(type);
    // Keys sort by type, then id, so the ids come out ascending.
    for (const auto& [key, block] : Registry())
        if (key.first == t) ids.push_back(key.second);
    return ids;
}

}  // namespace platform

HRSRC FindResourceW(HMODULE, LPCWSTR name, LPCWSTR type) {
    if (!IS_INTRESOURCE(name) || !IS_INTRESOURCE(type)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    const auto it = Registry().find({TypeNumber(type), LOWORD(reinterpret_cast<ULONG_PTR>(name))});
    if (it == Registry().end()) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // Adding other entries never moves this one, so the handle stays valid.
    return reinterpret_cast<HRSRC>(&it->second);
}

HANDLE LoadResource(HMODULE, HRSRC resource) { return resource; }

LPVOID LockResource(HANDLE data) {
    if (!data) return nullptr;
    return const_cast<BYTE*>(static_cast<Block*>(data)->data.data());
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
    if (!resource) return 0;
    return static_cast<DWORD>(reinterpret_cast<Block*>(resource)->data.size());
}
