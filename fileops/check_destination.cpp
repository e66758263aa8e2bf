#include "fileops/check_destination.h"

#include "fileops/file_iterator.h"

#include <algorithm>

bool ProbeEntry(std::u16string_view path, WIN32_FIND_DATAW* data) {
    if (path.empty()) return false;
    WIN32_FIND_DATAW found;
    const std::u16string text(path);
    HANDLE search = FindFirstFileW(text.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    if (data) *data = found;
    return true;
}

DestinationCheck CheckDestination(OperationContext_c& context, const TargetSet& targets, std::u16string& destination) {
    DestinationCheck check;
    const bool folderListed = std::any_of(targets.entries.begin(), targets.entries.end(),
                                          [](const FileEntry& e) { return IsWalkedFolder(e); });
    // Several entries cannot all take one new name: they go into a new
    // folder of that name, as a single folder does.
    const bool needsFolder = folderListed || targets.entries.size() > 1;
    WIN32_FIND_DATAW data;
    if (!ProbeEntry(destination, &data)) {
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
    check.ok = true;
    return check;
}
