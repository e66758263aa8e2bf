/*
 * Cuts the running module's file name after its last backslash.
 */
#include "base/program_folder.h"

#include <platform/api.h>

#include <algorithm>

#include "base/path_helpers.h"

std::u16string ProgramFolder() {
    WCHAR name[256] = {};
    const DWORD length = GetModuleFileNameW(nullptr, name, 256);
    // A failed call reports length 0; the empty view has no backslash and the result is the root.
    std::u16string_view file(name, std::min<DWORD>(length, 255));
    const size_t slash = file.rfind(u'\\');
    if (slash == std::u16string_view::npos) return u"\\";
    return LowerCaseCopy(file.substr(0, slash + 1));
}
