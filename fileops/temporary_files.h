// The hidden names beside a destination under which a file's data is
// written before it takes the destination's name in one rename, and the
// removal of such names that a killed run left behind.
#pragma once

#include <set>
#include <string>
#include <string_view>

// ".karvo~" + 8 hex digits + ".tmp".
bool IsTemporaryName(std::u16string_view name);
// A temporary name in `folder` (which ends with a backslash); `attempt`
// varies it when a name is taken.
std::u16string TemporaryPath(std::u16string_view folder, unsigned attempt);

// Removes the temporaries a killed run left in `folder` (which ends with a
// backslash): files and links of exactly the form TemporaryPath makes.
void SweepTemporaries(std::u16string_view folder);

// Removes the leftover temporaries of each folder once per operation,
// before the operation writes its first temporary there.
class TemporarySweeper_c {
public:
    void SweepOnce(std::u16string_view folder);

private:
    std::set<std::u16string> swept_;
};
