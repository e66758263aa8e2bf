// Owns a kernel handle and closes it when it goes out of scope.
#pragma once

#include <platform/kernel.h>

#include <utility>

class DeviceFile {
public:
    explicit DeviceFile(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    DeviceFile(const DeviceFile&) = delete;
    DeviceFile& operator=(const DeviceFile&) = delete;
    DeviceFile(DeviceFile&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
    DeviceFile& operator=(DeviceFile&& other) noexcept {
        if (this != &other) {
            Close();
            handle_ = std::exchange(other.handle_, INVALID_HANDLE_VALUE);
        }
        return *this;
    }
    ~DeviceFile() { Close(); }

    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE Get() const { return handle_; }
    // Closes now and tells whether the close succeeded (a write may only
    // fail when the file is closed).
    bool Close() {
        if (!Valid()) return true;
        bool ok = CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) != FALSE;
        return ok;
    }

private:
    HANDLE handle_;
};
