/*
 * Answers operation questions from a list, turns device names into target sets, and reads host
 * folders into maps that tests can compare. A question goes from Ask through AskOperationError to
 * the window function installed by the constructor, which records it and picks the answer; a
 * remembered answer ends the trip before the window. Ask leaves the code and the system flag in
 * pending fields for that function to record. Snapshots are built by a recursive walk and can then
 * be searched for temporary names.
 */
#include "scripted_control.h"

#include "fileops/temporary_files.h"
#include "support/temp_device.h"

#include <platform/api.h>

#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace karvo_test {

ScriptedControl::ScriptedControl() {
    BuildOperationErrorTable();
    SetQuestionWindow([this](const QuestionRequest& request) {
        EXPECT_NE(ActiveQuestion, nullptr) << "a question is open";
        shown.push_back({pendingCode_, pendingSystem_, request.kind, std::u16string(request.message),
                         std::u16string(request.source), std::u16string(request.destination)});
        // Once the list is empty, every further window gets fallback, which is not used up.
        if (answers.empty()) return fallback;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    });
}

// The installed function holds this pointer, so it is removed before the object goes away.
ScriptedControl::~ScriptedControl() { SetQuestionWindow({}); }

int ScriptedControl::Ask(DWORD code, bool system, std::u16string_view source, std::u16string_view destination) {
    ++asks;
    pendingCode_ = code;
    pendingSystem_ = system;
    return AskOperationError(nullptr, code, system, source, destination);
}

void ScriptedControl::Tell(std::u16string_view header, std::u16string_view text) {
    told.push_back(std::u16string(header) + u"|" + std::u16string(text));
}

Targets::Targets(std::u16string folder, const std::vector<std::u16string>& names) {
    set_.path = std::move(folder);
    for (const auto& name : names) {
        const std::u16string path = set_.path + name;
        FileEntry entry;
        HANDLE search = FindFirstFileW(path.c_str(), &entry);
        EXPECT_NE(search, INVALID_HANDLE_VALUE) << Utf8(path);
        if (search == INVALID_HANDLE_VALUE) continue;
        FindClose(search);
        entries_.push_back(entry);
        set_.markedSize += entry.Size();
    }
    // The set gets references to the elements of entries_, so it can be used only as long as this
    // object lives.
    for (const FileEntry& entry : entries_) set_.entries.push_back(std::cref(entry));
}

namespace {

void Walk(int dirfd, const std::string& prefix, HostTree& tree) {
    // Opening "." gives the walk a descriptor of its own: fdopendir takes it over and closedir
    // closes it, while dirfd stays open for the caller to close.
    const int fd = openat(dirfd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    DIR* dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return;
    }
    while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        const std::string rel = prefix.empty() ? name : prefix + "/" + name;
        struct stat st;
        // Links are not followed, so a link to a folder is recorded as a link and cannot lead the
        // walk into a loop.
        if (fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            tree[rel] = "d";
            const int sub = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (sub >= 0) {
                Walk(sub, rel, tree);
                close(sub);
            }
        } else if (S_ISLNK(st.st_mode)) {
            char target[4096];
            const ssize_t n = readlinkat(fd, name.c_str(), target, sizeof target);
            // readlinkat adds no terminating zero, so the length must come from n; a failure gives
            // -1 and an empty target.
            tree[rel] = "l:" + std::string(target, n > 0 ? static_cast<size_t>(n) : 0);
        } else if (S_ISREG(st.st_mode)) {
            std::string contents;
            const int file = openat(fd, name.c_str(), O_RDONLY | O_CLOEXEC);
            if (file >= 0) {
                char buffer[65536];
                ssize_t n;
                while ((n = read(file, buffer, sizeof buffer)) > 0) contents.append(buffer, static_cast<size_t>(n));
                close(file);
            }
            tree[rel] = "f:" + contents;
        } else {
            tree[rel] = "s";
        }
    }
    closedir(dir);
}

}  // namespace

HostTree SnapshotHostTree(const std::string& root) {
    HostTree tree;
    const int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return tree;
    Walk(fd, "", tree);
    close(fd);
    return tree;
}

std::vector<std::string> TemporariesIn(const HostTree& tree) {
    std::vector<std::string> found;
    for (const auto& [path, kind] : tree) {
        const size_t slash = path.rfind('/');
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        // rfind from position 0 matches only at the start of the name.
        if (IsTemporaryName(Utf16(name)) || name.rfind(".karvo~", 0) == 0) found.push_back(path);
    }
    return found;
}

}  // namespace karvo_test
