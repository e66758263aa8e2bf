// SHGetFileInfo: the kind of an entry (folder, storage card, or a file by
// its extension), its index in the system image lists, its icon, display
// name and type name; and the shell's documents folder.
#include "device/file_icons.h"

#include <platform/kernel.h>
#include <platform/shell.h>
#include <platform/wide.h>

#include <algorithm>
#include <string>

namespace {

// Answers shell queries about a path, mostly from its text. SHGetFileInfo cuts the name and
// extension out of the path, turns them with the attributes into one FileKind, and derives the
// icon index, icon and type name from that kind. The name helpers return views into the caller's
// string, so they hold only as long as it does. The folder functions build the documents path by
// joining strings, and SHGetSpecialFolderPath rests on SHGetDocumentsFolder.
std::u16string_view NameOf(std::u16string_view path) {
    const size_t slash = path.find_last_of(u'\\');
    return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

std::u16string_view ExtensionOf(std::u16string_view name) {
    const size_t dot = name.find_last_of(u'.');
    // A leading dot belongs to the name, so ".profile" has no extension, while "a.tar.gz" gives
    // "gz".
    return (dot == std::u16string_view::npos || dot == 0) ? std::u16string_view() : name.substr(dot + 1);
}

std::u16string Upper(std::u16string_view s) {
    std::u16string out(s);
    for (char16_t& c : out) c = towupper(c);
    return out;
}

// Fixed kinds have a fixed name; the others put the extension in front, so an Image with the
// extension "png" reads "PNG Image". Only the default case handles an empty extension, giving
// plain "File".
std::u16string TypeName(device::FileKind kind, std::u16string_view ext) {
    using device::FileKind;
    switch (kind) {
        case FileKind::Folder: return u"Folder";
        case FileKind::StorageCard: return u"Storage Card";
        case FileKind::Text: return u"Text Document";
        case FileKind::Executable: return u"Application";
        case FileKind::Image: return Upper(ext) + u" Image";
        case FileKind::Audio: return Upper(ext) + u" Audio";
        case FileKind::Archive: return Upper(ext) + u" Archive";
        case FileKind::Document: return Upper(ext) + u" Document";
        default: return ext.empty() ? std::u16string(u"File") : Upper(ext) + u" File";
    }
}

template <size_t N>
void CopyOut(WCHAR (&dest)[N], std::u16string_view text) {
    // Longer text is cut to N - 1 characters, which leaves room for the terminator.
    const size_t n = std::min(text.size(), N - 1);
    std::copy_n(text.data(), n, dest);
    dest[n] = 0;
}

}  // namespace

DWORD_PTR SHGetFileInfo(LPCWSTR path, DWORD attributes, SHFILEINFO* info, UINT size, UINT flags) {
    if (!path || (info && size < sizeof(SHFILEINFO))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // With SHGFI_USEFILEATTRIBUTES the caller's attributes are taken as given and the entry need
    // not exist; without it they are read from the file system and replace the argument.
    if (!(flags & SHGFI_USEFILEATTRIBUTES)) {
        attributes = GetFileAttributesW(path);
        if (attributes == INVALID_FILE_ATTRIBUTES) return 0;  // the last error says why
    }
    const std::u16string_view name = NameOf(path);
    const std::u16string_view ext = ExtensionOf(name);
    device::FileKind kind = device::KindOfExtension(ext);
    // The directory bit overrides the extension, so a folder called "notes.txt" is still a folder.
    // A directory that is also marked temporary is a storage card.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        kind = (attributes & FILE_ATTRIBUTE_TEMPORARY) ? device::FileKind::StorageCard : device::FileKind::Folder;
    }
    const bool small = (flags & SHGFI_SMALLICON) != 0;
    HIMAGELIST list = device::SystemImageList(small);
    if (info) {
        // The kind's number is also its index in the system image lists, so the order of FileKind
        // and the order of the images must stay the same.
        if (flags & (SHGFI_SYSICONINDEX | SHGFI_ICON)) info->iIcon = static_cast<int>(kind);
        if (flags & SHGFI_ICON) info->hIcon = ImageList_GetIcon(list, static_cast<int>(kind), 0);
        if (flags & SHGFI_ATTRIBUTES) info->dwAttributes = attributes;
        // A path that ends in a backslash has an empty last part, so the whole path is shown
        // instead.
        if (flags & SHGFI_DISPLAYNAME) CopyOut(info->szDisplayName, name.empty() ? std::u16string_view(path) : name);
        if (flags & SHGFI_TYPENAME) CopyOut(info->szTypeName, TypeName(kind, ext));
    }
    // With SHGFI_SYSICONINDEX the result is the image list itself, small or large by the flags;
    // otherwise 1 only means success.
    if (flags & SHGFI_SYSICONINDEX) return reinterpret_cast<DWORD_PTR>(list);
    return 1;
}

BOOL SHGetDocumentsFolder(LPCWSTR volume, LPWSTR path) {
    if (!volume || !path) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::u16string v = volume;
    if (v.empty() || v.back() != u'\\') v += u'\\';
    // The volume is first given a closing backslash, then loses it again, so both spellings agree:
    // "\Storage Card" and "\Storage Card\" give "\Storage Card\My Documents", and "\" gives "\My
    // Documents".
    const std::u16string folder = (v == u"\\" ? std::u16string() : v.substr(0, v.size() - 1)) + u"\\My Documents";
    std::copy(folder.begin(), folder.end(), path);
    path[folder.size()] = 0;
    return TRUE;
}

BOOL SHGetSpecialFolderPath(HWND, LPWSTR path, int folder, BOOL create) {
    if (!path || folder != CSIDL_PERSONAL) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!SHGetDocumentsFolder(u"\\", path)) return FALSE;
    if (create && GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) CreateDirectoryW(path, nullptr);
    return TRUE;
}
