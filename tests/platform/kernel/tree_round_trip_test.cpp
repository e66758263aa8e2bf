// A real tree copied in with the host's tools lists through the device with
// every name, size and time intact.
#include "kernel_test_util.h"
#include "support/temp_device.h"

#include <platform/kernel.h>

#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

namespace karvo_test {
namespace {

// Copies a large real folder into a temporary device and walks it twice, once with nftw on the
// host and once through FindFirstFileW. Both walks fill a map from relative path to Entry, and the
// maps are then compared. The nftw callback takes no argument of its own, so g_host and g_prefix
// must be set before that walk starts.
struct Entry {
    bool folder;
    uint64_t size;
    int64_t writeTime;  // file time units
    bool operator==(const Entry&) const = default;
};

std::map<std::string, Entry>* g_host = nullptr;
size_t g_prefix = 0;

int AddHostEntry(const char* path, const struct stat* st, int, struct FTW*) {
    // The walk also reports the root, whose path is exactly g_prefix long; the device listing has
    // no entry for it. For the rest, the prefix and one slash are cut off.
    if (std::strlen(path) <= g_prefix) return 0;
    // A folder counts as size 0, since the host's own figure for it is not a content size. The
    // time goes from seconds and nanoseconds since 1970 to 100 ns units since 1601.
    const bool folder = S_ISDIR(st->st_mode);
    (*g_host)[path + g_prefix + 1] =
        Entry{folder, folder ? 0 : static_cast<uint64_t>(st->st_size),
              st->st_mtim.tv_sec * 10000000LL + st->st_mtim.tv_nsec / 100 + 116444736000000000LL};
    return 0;
}

void ListDevice(const std::u16string& folder, const std::string& relative, std::map<std::string, Entry>& out) {
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW((folder + u"\\*").c_str(), &data);
    // An unreadable folder adds nothing here; its children then show up as mismatches in the test.
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        const std::u16string name = data.cFileName;
        const std::string path = relative.empty() ? Utf8(name) : relative + "/" + Utf8(name);
        const bool isFolder = data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
        const int64_t write = static_cast<int64_t>((static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                                                   data.ftLastWriteTime.dwLowDateTime);
        out[path] = Entry{isFolder, (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow, write};
        // Links are listed but not entered, as in the host walk with FTW_PHYS.
        if (isFolder && !(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
            ListDevice(folder + u"\\" + name, path, out);
    } while (FindNextFileW(h, &data));
    // FindNextFileW also returns false on an error, so only this code proves a complete listing.
    // It is read before FindClose can change it.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    FindClose(h);
}

TEST(TreeRoundTrip, CompilerIncludeFolderCopiedWithCp) {
    const char* source = "/usr/include/c++";
    struct stat st;
    if (stat(source, &st) != 0) GTEST_SKIP() << source << " is not on this machine";
    TempDevice device;
    const std::string command = std::string("cp -a ") + source + " '" + device.HostPath("tree") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);

    std::map<std::string, Entry> host;
    g_host = &host;
    g_prefix = device.HostPath("tree").size();
    ASSERT_EQ(nftw(device.HostPath("tree").c_str(), AddHostEntry, 32, FTW_PHYS), 0);

    std::map<std::string, Entry> listed;
    ListDevice(u"\\tree", "", listed);
    // Keeps the comparison from passing on an almost empty tree.
    ASSERT_GT(host.size(), 100u);
    // The loop below looks up host paths only, so an extra entry on the device shows up just here.
    EXPECT_EQ(listed.size(), host.size());
    size_t mismatches = 0;
    for (const auto& [path, entry] : host) {
        const auto it = listed.find(path);
        if (it == listed.end() || !(it->second == entry)) {
            if (++mismatches <= 10) ADD_FAILURE() << "differs: " << path;
        }
    }
    EXPECT_EQ(mismatches, 0u);
}

}  // namespace
}  // namespace karvo_test
