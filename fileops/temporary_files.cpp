#include "fileops/temporary_files.h"

#include "base/path_helpers.h"

#include <platform/api.h>

namespace {

constexpr std::u16string_view kPrefix = u".karvo~";
constexpr std::u16string_view kSuffix = u".tmp";
constexpr size_t kDigits = 8;

bool IsHexDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); }

}  // namespace

bool IsTemporaryName(std::u16string_view name) {
    // The length is 7 + 8 + 4 = 19 units; checking it first keeps the substr positions below in
    // range.
    if (name.size() != kPrefix.size() + kDigits + kSuffix.size()) return false;
    if (name.substr(0, kPrefix.size()) != kPrefix || name.substr(kPrefix.size() + kDigits) != kSuffix) return false;
    for (char16_t c : name.substr(kPrefix.size(), kDigits))
        if (!IsHexDigit(c)) return false;
    return true;
}

std::u16string TemporaryPath(std::u16string_view folder, unsigned attempt) {
    // The tick count keeps names of runs apart; the attempt those of one run.
    static unsigned counter = 0;
    const unsigned value = GetTickCount() * 2654435761u + (++counter) * 40503u + attempt * 977u;
    std::u16string path(folder);
    path += kPrefix;
    // Writes eight digits from the highest down, zeros included: 0x12ab gives 000012ab.
    for (int shift = 28; shift >= 0; shift -= 4) path += u"0123456789abcdef"[(value >> shift) & 0xF];
    path += kSuffix;
    return path;
}

void TemporarySweeper_c::SweepOnce(std::u16string_view folder) {
    if (swept_.insert(LowerCaseCopy(folder)).second) SweepTemporaries(folder);
}

void SweepTemporaries(std::u16string_view folder) {
    const std::u16string pattern = std::u16string(folder) + u".karvo~*";
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(pattern.c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !IsTemporaryName(data.cFileName)) continue;
        const std::u16string path = std::u16string(folder) + data.cFileName;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
            SetFileAttributesW(path.c_str(), data.dwFileAttributes & ~FILE_ATTRIBUTE_READONLY);
        DeleteFileW(path.c_str());
    } while (FindNextFileW(search, &data));
    FindClose(search);
}
