// Temporary devices for tests.
#include "support/temp_device.h"

#include "kernel/utf8.h"

#include <platform/device_setup.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace karvo_test {
namespace {

// Makes every folder along the path, cutting it at each slash and at its end: "/a/b" makes "/a",
// then "/a/b". Starting at 1 keeps a leading slash from giving an empty prefix.
void MakeDirs(const std::string& path) {
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            const std::string prefix = path.substr(0, i);
            // A folder that already exists is expected for the upper part of the path and is not a
            // failure.
            if (mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST)
                ADD_FAILURE() << "mkdir " << prefix << ": " << std::strerror(errno);
        }
    }
}

void Unlock(int dirfd, const char* name) {
    struct stat st;
    // Links are not followed, so a link to a folder is left alone and nothing outside the tree has
    // its mode changed.
    if (fstatat(dirfd, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode)) return;
    // The mode is changed before the folder is opened, because one without read or search
    // permission could not be listed.
    fchmodat(dirfd, name, 0700, 0);
    const int fd = openat(dirfd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    DIR* dir = fdopendir(fd);
    if (!dir) {
        // Once fdopendir succeeds the descriptor belongs to the DIR and closedir closes it; only
        // this failure path closes it by hand.
        close(fd);
        return;
    }
    while (const dirent* e = readdir(dir)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        Unlock(fd, e->d_name);
    }
    closedir(dir);
}

void RemoveAt(int dirfd, const char* name) {
    struct stat st;
    if (fstatat(dirfd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return;
    if (S_ISDIR(st.st_mode)) {
        const int fd = openat(dirfd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            if (DIR* dir = fdopendir(fd)) {
                // The names are collected before anything is removed, since what readdir returns
                // while the folder changes is not specified.
                std::vector<std::string> names;
                while (const dirent* e = readdir(dir)) {
                    if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..")) names.emplace_back(e->d_name);
                }
                for (const auto& n : names) RemoveAt(fd, n.c_str());
                // Closed only after the loop, which still reaches the entries through the
                // descriptor the DIR owns.
                closedir(dir);
            } else {
                close(fd);
            }
        }
        // This removes only an empty folder, so the contents go first. If an entry could not be
        // removed, the folder stays too, and no failure is reported.
        unlinkat(dirfd, name, AT_REMOVEDIR);
    } else {
        unlinkat(dirfd, name, 0);
    }
}

}  // namespace

void RemoveHostTree(const std::string& path) {
    // MakeHostTempDir returns an empty path on failure, and TempDevice may pass it on to here.
    if (path.empty()) return;
    // The whole tree is unlocked first, because removing an entry needs write and search
    // permission on the folder that holds it.
    Unlock(AT_FDCWD, path.c_str());
    RemoveAt(AT_FDCWD, path.c_str());
}

std::string MakeHostTempDir(std::string_view prefix) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + std::string(prefix) + "-XXXXXX";
    // mkdtemp replaces the six X characters in place, so the string handed to it becomes the path
    // that is returned.
    if (!mkdtemp(pattern.data())) {
        ADD_FAILURE() << "mkdtemp: " << std::strerror(errno);
        return {};
    }
    return pattern;
}

TempDevice::TempDevice(std::u16string_view cardName) {
    root_ = MakeHostTempDir("karvo-device");
    if (!platform::MountRoot(root_)) ADD_FAILURE() << "MountRoot " << root_;
    if (!cardName.empty()) AddCard(cardName);
}

TempDevice::~TempDevice() {
    platform::ClearFaults();
    for (const auto& dir : extraDirs_) RemoveHostTree(dir);
    RemoveHostTree(root_);
}

std::string TempDevice::HostPath(std::string_view relative) const {
    if (relative.empty()) return root_;
    return root_ + "/" + std::string(relative);
}

std::string TempDevice::AddCard(std::u16string_view name) {
    std::string dir = MakeHostTempDir("karvo-card");
    // Recorded before the card is inserted, so the destructor removes the folder even when
    // InsertCard fails.
    extraDirs_.push_back(dir);
    if (!platform::InsertCard(name, dir)) ADD_FAILURE() << "InsertCard " << Utf8(name);
    cards_.push_back(dir);
    return dir;
}

void TempDevice::MakeHostDir(std::string_view relative) const { MakeDirs(HostPath(relative)); }

void TempDevice::WriteHostFile(std::string_view relative, std::string_view contents) const {
    const std::string path = HostPath(relative);
    const size_t slash = path.rfind('/');
    // Folders are made only when the file lies deeper than the root: "a/b.txt" makes "a", while
    // for "b.txt" the last slash is the one right after the root.
    if (slash != std::string::npos && slash > root_.size()) MakeDirs(path.substr(0, slash));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    if (!out) ADD_FAILURE() << "write " << path;
}

std::string TempDevice::ReadHostFile(std::string_view relative) const {
    std::ifstream in(HostPath(relative), std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "read " << HostPath(relative);
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool TempDevice::HostExists(std::string_view relative) const {
    struct stat st;
    // lstat looks at the link itself, so a link whose target is gone still counts as existing.
    return lstat(HostPath(relative).c_str(), &st) == 0;
}

std::u16string Utf16(std::string_view utf8) { return kernel::Utf8ToUtf16Lossy(utf8); }

std::string Utf8(std::u16string_view utf16) { return kernel::Utf8FromUtf16(utf16); }

}  // namespace karvo_test
