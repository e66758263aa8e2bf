// Owns a kernel handle and closes it when it goes out of scope.
#pragma once

#include <platform/kernel.h>

#include <utility>

class DeviceFile_c {
public:
    explicit DeviceFile_c(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    DeviceFile_c(const DeviceFile_c&) = delete;
    DeviceFile_c& operator=(const DeviceFile_c&) = delete;
    DeviceFile_c(DeviceFile_c&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
    DeviceFile_c& operator=(DeviceFile_c&& other) noexcept {
        if (this != &other) {
            Close();
            handle_ = std::exchange(other.handle_, INVALID_HANDLE_VALUE);
        }
        return *this;
    }
    ~DeviceFile_c() { Close(); }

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
