// Small helpers shared by the kernel tests.
#pragma once

#include <platform/kernel.h>

#include <algorithm>
#include <string>
#include <vector>

namespace karvo_test {

// Owns a handle from CreateFileW for the length of a test.
class FileHandle {
public:
    explicit FileHandle(HANDLE h) : h_(h) {}
    ~FileHandle() {
        if (Valid()) CloseHandle(h_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE Get() const { return h_; }
    bool Valid() const { return h_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE h_;
};

inline HANDLE OpenForRead(const std::u16string& path) {
    return CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

inline HANDLE CreateForWrite(const std::u16string& path, DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
    return CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, attributes, nullptr);
}

// Writes a whole device file; false on any failure.
inline bool WriteDeviceFile(const std::u16string& path, const std::string& data) {
    FileHandle f(CreateForWrite(path));
    if (!f.Valid()) return false;
    DWORD written = 0;
    return WriteFile(f.Get(), data.data(), static_cast<DWORD>(data.size()), &written, nullptr) &&
           written == data.size();
}

// Reads a whole device file; nullopt-like empty + false on failure.
inline bool ReadDeviceFile(const std::u16string& path, std::string& data) {
    data.clear();
    FileHandle f(OpenForRead(path));
    if (!f.Valid()) return false;
    char buffer[4096];
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(f.Get(), buffer, sizeof buffer, &read, nullptr)) return false;
        if (read == 0) return true;
        data.append(buffer, read);
    }
}

// The names a pattern lists, sorted; empty when the search fails.
inline std::vector<std::u16string> ListNames(const std::u16string& pattern) {
    std::vector<std::u16string> names;
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW(pattern.c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
        names.emplace_back(data.cFileName);
    } while (FindNextFileW(h, &data));
    FindClose(h);
    std::sort(names.begin(), names.end());
    return names;
}

// Finds one entry by its device path; false when the search fails.
inline bool FindEntry(const std::u16string& path, WIN32_FIND_DATAW& data) {
    HANDLE h = FindFirstFileW(path.c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) return false;
    FindClose(h);
    return true;
}

}  // namespace karvo_test
