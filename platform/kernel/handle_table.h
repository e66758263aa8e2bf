// Kernel objects behind HANDLE values (open files, searches, card
// enumerations). A HANDLE is a number the table hands out once and never
// again, so a stale or made-up handle is refused, never followed, and a
// closed handle never comes to name a newer object.
#pragma once

#include <platform/types.h>

#include <memory>

namespace kernel {

class KernelObject {
public:
    enum class Kind { File, Search, CardSearch, ChangeNotification, Other };
    explicit KernelObject(Kind kind) : kind_(kind) {}
    virtual ~KernelObject() = default;
    Kind GetKind() const { return kind_; }

private:
    Kind kind_;
};

HANDLE AddHandle(std::unique_ptr<KernelObject> object);
// The live object of that kind behind the handle, or nullptr.
KernelObject* LookupHandle(HANDLE handle, KernelObject::Kind kind);
// Removes and destroys the object; false when the handle is not live or of
// another kind.
bool CloseKernelHandle(HANDLE handle, KernelObject::Kind kind);
bool CloseAnyKernelHandle(HANDLE handle);

template <typename T>
T* Lookup(HANDLE handle) {
    return static_cast<T*>(LookupHandle(handle, T::kKind));
}

}  // namespace kernel
