/*
 * Lists the subfolders of a folder with one wildcard search, keeping the entries whose directory
 * attribute is set.
 */
#include "dialogs/options/colour_scheme_list.h"

#include "base/path_helpers.h"

#include <platform/api.h>

std::vector<std::u16string> ColourSchemeNames(const std::u16string& folder) {
    std::vector<std::u16string> names;
    const std::u16string pattern = AddTrailingBackslash(folder) + u"*";
    WIN32_FIND_DATAW data{};
    HANDLE search = FindFirstFileW(pattern.c_str(), &data);
    // A failed search leaves no handle, so this returns before FindClose is reached.
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) names.emplace_back(data.cFileName);
    } while (FindNextFileW(search, &data));
    FindClose(search);
    return names;
}
