// The table of operation failures and their questions, built at start-up
// and emptied at shutdown. Its rows arrive with the file operations.
#pragma once

#include <platform/types.h>

#include <string_view>

void BuildOperationErrorTable();
void ClearOperationErrorTable();

// The text of the "Error" box shown when the shell cannot open a file with
// error `code`; empty for the codes that show no box.
std::u16string_view OpenErrorText(DWORD code);
