// The table of operation failures and their questions, built at start-up
// and emptied at shutdown. Its rows arrive with the file operations.
#pragma once

void BuildOperationErrorTable();
void ClearOperationErrorTable();
