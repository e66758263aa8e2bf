#include "shell/operation_errors.h"

void BuildOperationErrorTable() {}

void ClearOperationErrorTable() {}
