/*
 * Looks up the message for a failed attempt to open a file. The texts are literals, so the
 * returned views stay valid for the whole run and need no copy.
 */
#include "shell/operation_errors.h"

void BuildOperationErrorTable() {}

void ClearOperationErrorTable() {}

std::u16string_view OpenErrorText(DWORD code) {
    switch (code) {
        case 2: return u"File not found";
        case 3: return u"Path not found";
        case 5: return u"Access denied";
        case 8: return u"Out of memory";
        case 26: return u"Cannot share an open file";
        case 28: return u"DDE operation timed out";
        case 29: return u"DDE operation failed";
        case 30: return u"DDE operation is busy";
        case 32: return u"Dynamic-link library not found";
        // The device's opener found no application for the file.
        case 1155: return u"No application is associated with this file";
        // A code outside the list, such as 4, gives an empty view, which the caller can test for.
        default: return {};
    }
}
