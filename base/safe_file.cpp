#include "base/safe_file.h"

#include <platform/kernel.h>

#include <vector>

#include "base/device_file.h"

std::u16string CompletedSavePath(std::u16string_view path) { return std::u16string(path) + u".new"; }

std::u16string PartialSavePath(std::u16string_view path) { return std::u16string(path) + u".tmp"; }

std::u16string KeptBadPath(std::u16string_view path) { return std::u16string(path) + u".bad"; }

namespace {

bool Exists(const std::u16string& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool DeleteIfPresent(const std::u16string& path) {
    if (DeleteFileW(path.c_str())) return true;
    DWORD error = GetLastError();
    return (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) && !Exists(path);
}

bool WriteAll(HANDLE file, const std::vector<unsigned char>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        DWORD chunk = DWORD(bytes.size() - done);
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

bool WriteNewFile(const std::u16string& path, const std::vector<unsigned char>& bytes) {
    DeviceFile_c file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    if (!file.Valid()) return false;
    // Flushed before it is renamed into place, so that a power loss cannot
    // leave a renamed but empty file.
    bool ok = WriteAll(file.Get(), bytes) && FlushFileBuffers(file.Get());
    ok = file.Close() && ok;
    return ok;
}

// Whether the file at `path` holds exactly `bytes`.
bool HoldsBytes(const std::u16string& path, const std::vector<unsigned char>& bytes) {
    DeviceFile_c file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file.Valid()) return false;
    DWORD high = 0;
    const DWORD low = GetFileSize(file.Get(), &high);
    if (high != 0 || low != bytes.size()) return false;
    std::vector<unsigned char> old(bytes.size());
    size_t done = 0;
    while (done < old.size()) {
        DWORD got = 0;
        if (!ReadFile(file.Get(), old.data() + done, DWORD(old.size() - done), &got, nullptr) || got == 0) return false;
        done += got;
    }
    return old == bytes;
}

}  // namespace

bool WriteTextFileSafely(std::u16string_view path, std::u16string_view text, OldFile old) {
    std::vector<unsigned char> bytes;
    bytes.reserve(2 + 2 * text.size());
    bytes.push_back(0xFF);
    bytes.push_back(0xFE);
    for (char16_t c : text) {
        bytes.push_back(static_cast<unsigned char>(c & 0xFF));
        bytes.push_back(static_cast<unsigned char>(c >> 8));
    }

    const std::u16string target(path);
    const std::u16string partial = PartialSavePath(path);
    const std::u16string completed = CompletedSavePath(path);

    // A file that already holds these bytes is left alone: rewriting it
    // would only wear the storage.
    if (!Exists(completed) && HoldsBytes(target, bytes)) return true;

    // A missing file with a complete ".new" beside it is an interrupted
    // replacement: finish it first, so that the ".new" (the newest complete
    // contents) is not lost if this save fails half-way.
    if (!Exists(target) && Exists(completed)) MoveFileW(completed.c_str(), target.c_str());

    if (!WriteNewFile(partial, bytes)) {
        DeleteIfPresent(partial);
        return false;
    }
    if (!DeleteIfPresent(completed) || !MoveFileW(partial.c_str(), completed.c_str())) {
        DeleteIfPresent(partial);
        return false;
    }
    const bool oldSetAside =
        old == OldFile::KeepBad && Exists(target)
            ? DeleteIfPresent(KeptBadPath(path)) && MoveFileW(target.c_str(), KeptBadPath(path).c_str())
            : DeleteIfPresent(target);
    if (!oldSetAside) {
        // The old file stays; the complete ".new" is not needed any more.
        DeleteIfPresent(completed);
        return false;
    }
    // Should this rename fail, the reader still finds the ".new".
    return MoveFileW(completed.c_str(), target.c_str()) != FALSE;
}
