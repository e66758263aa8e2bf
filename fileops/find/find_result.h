// One hit of a search: the entry's find record and the folder holding it,
// relative to the search root.
#pragma once

#include <platform/kernel.h>

#include <string>

struct FindResult {
    WIN32_FIND_DATAW data{};
    std::u16string folder;
};
