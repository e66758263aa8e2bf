// The colour schemes the program folder offers: the names of the folders
// one level below its "Colors" folder.
#pragma once

#include <string>
#include <vector>

// The folder names directly inside `folder`, in the order the device lists
// them; empty when it is missing or holds none.
std::vector<std::u16string> ColourSchemeNames(const std::u16string& folder);
