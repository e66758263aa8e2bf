/*
 * Starts the help viewer without waiting for it.
 */
#include "ui/open_help.h"

#include <platform/api.h>

#include <string>

void OpenHelp(std::u16string_view anchor) {
    std::u16string commandLine = u"file:KRV.htm#";
    // CreateProcessW may write to its command line, hence the modifiable string.
    commandLine.append(anchor);
    PROCESS_INFORMATION info{};
    if (CreateProcessW(u"peghelp.exe", commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr,
                       &info)) {
        if (info.hThread) CloseHandle(info.hThread);
        if (info.hProcess) CloseHandle(info.hProcess);
    }
}
