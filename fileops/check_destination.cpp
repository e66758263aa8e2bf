#include "fileops/check_destination.h"

#include "fileops/file_iterator.h"

#include "base/path_helpers.h"

#include <algorithm>

namespace {

// True when a folder on the way to `folder` (a device path, with or without
// a trailing backslash) is a link, leaving out the folders that also hold
// `sourceFolder`: what is reached through a link cannot be told apart from
// the source, so a job could write into its own source without end.
bool ThroughLink(std::u16string_view folder, std::u16string_view sourceFolder) {
    const std::u16string source = LowerCaseCopy(AddTrailingBackslash(sourceFolder));
    bool link = false;
    ForEachPathName(folder, [&](std::u16string_view, std::u16string_view prefix) {
        if (source.starts_with(LowerCaseCopy(prefix) + u'\\')) return true;  // holds the source too
        WIN32_FIND_DATAW data;
        if (!ProbeEntry(prefix, &data)) return false;  // nothing below a missing folder exists yet
        link = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        return !link;
    });
    return link;
}

}  // namespace

bool ProbeEntry(std::u16string_view path, WIN32_FIND_DATAW* data) {
    if (path.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    WIN32_FIND_DATAW found;
    const std::u16string text(path);
    HANDLE search = FindFirstFileW(text.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    if (data) *data = found;
    return true;
}

bool IsAbsence(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_NO_MORE_FILES;
}

bool RefuseInsideSource(OperationContext_c& context, const TargetSet& targets, std::u16string_view destination,
                        DestinationKind kind, bool intoFirstFolder, DWORD code) {
    for (const FileEntry& entry : targets.entries) {
        if (!IsWalkedFolder(entry)) continue;
        const std::u16string source = targets.path + std::u16string(entry.Name());
        const std::u16string target = kind == DEST_FOLDER && !intoFirstFolder
                                          ? std::u16string(destination) + std::u16string(entry.Name())
                                          : std::u16string(destination);
        const std::u16string s = LowerCaseCopy(TrimBackslashes(source));
        const std::u16string t = LowerCaseCopy(TrimBackslashes(target));
        if (t.size() > s.size() && t.compare(0, s.size(), s) == 0 && t[s.size()] == u'\\') {
            context.Ask(code, false, source, target);
            return true;
        }
    }
    return false;
}

DestinationCheck CheckDestination(OperationContext_c& context, const TargetSet& targets, std::u16string& destination) {
    DestinationCheck check;
    const bool folderListed = std::any_of(targets.entries.begin(), targets.entries.end(),
                                          [](const FileEntry& e) { return IsWalkedFolder(e); });
    // Several entries cannot all take one new name: they go into a new
    // folder of that name, as a single folder does.
    const bool needsFolder = folderListed || targets.entries.size() > 1;
    WIN32_FIND_DATAW data;
    bool found = ProbeEntry(destination, &data);
    while (!found && !destination.empty() && !IsAbsence(GetLastError())) {
        // A look-up that failed says nothing of what is there: it is asked
        // about, never taken for a free name.
        if (context.Ask(GetLastError(), true, targets.path, destination) != kAnswerRetry) return check;
        found = ProbeEntry(destination, &data);
    }
    if (!found) {
        if (destination.empty()) {
            destination = u"\\";
            check.kind = DEST_FOLDER;
        } else if (needsFolder) {
            destination += u'\\';
            check.kind = DEST_FOLDER;
            check.createFolder = true;
        } else {
            check.kind = DEST_NAME;
        }
    } else if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        if (destination.back() != u'\\') destination += u'\\';
        check.kind = DEST_FOLDER;
    } else if (folderListed) {
        context.Tell(u"Error", u"Incorrect destination");
        return check;
    } else {
        check.kind = DEST_NAME;
    }
    if (ThroughLink(check.kind == DEST_NAME ? FolderOfPath(destination) : destination, targets.path)) {
        context.Tell(u"Error", u"Incorrect destination");
        return check;
    }
    check.ok = true;
    return check;
}
