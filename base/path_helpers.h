// Small helpers on folder paths and file names. Folder paths begin and end
// with a backslash; the root is "\".
#pragma once

#include <platform/types.h>

#include <string>
#include <string_view>

struct NameParts {
    std::u16string_view base;
    std::u16string_view extension;
};

// Splits at the last dot that is not the name's first character; the dot
// belongs to neither part.
NameParts SplitExtension(std::u16string_view name);
// Up to and including the last backslash; "\" when there is none.
std::u16string FolderOfPath(std::u16string_view path);
std::u16string AddTrailingBackslash(std::u16string_view path);
std::u16string RemoveTrailingBackslash(std::u16string_view path);
// A destination typed by the user: "/" becomes "\", a bare name is taken
// inside `base`, and one trailing backslash is removed.
std::u16string ResolveTypedPath(std::u16string_view text, std::u16string_view base);
// Without one trailing backslash and without any leading ones.
std::u16string TrimBackslashes(std::u16string_view path);
// True when the paths lie on different storage cards, or only one on a card.
bool OnDifferentStorageCards(std::u16string_view path1, std::u16string_view path2);
// The lower-cased name of the mounted card the path lies on; empty when on none.
std::u16string StorageCardOfPath(std::u16string_view path);
// A card of this lower-cased name is mounted.
bool StorageCardMounted(std::u16string_view lowerName);
std::u16string LowerCaseCopy(std::u16string_view text);

// Calls `visit(name, prefix)` for each name of `path` in turn, with the path
// up to and including that name, until `visit` returns false. Repeated
// backslashes count as one.
template <typename Visit>
void ForEachPathName(std::u16string_view path, Visit&& visit) {
    size_t end = 0;
    while (end < path.size()) {
        const size_t start = path.find_first_not_of(u'\\', end);
        if (start == std::u16string_view::npos) return;
        end = path.find(u'\\', start);
        if (end == std::u16string_view::npos) end = path.size();
        if (!visit(path.substr(start, end - start), path.substr(0, end))) return;
    }
}

// The program's own folder, lower-cased, with its final backslash.
std::u16string ProgramFolder();

// Whether a name or path the user typed can name an entry: every component
// non-empty, none "." or "..", none ending with a dot or a space, and no
// character a name cannot hold (control characters and : * ? " < > |).
// "/" counts as "\", one leading backslash starts at the root and one
// trailing backslash is allowed.
bool TypedPathIsValid(std::u16string_view text);
