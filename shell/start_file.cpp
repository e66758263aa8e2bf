/*
 * Hands a file to the platform shell to open and turns a failure into an "Error" box, or into
 * silence when OpenErrorText has no text for the code.
 */
#include "shell/start_file.h"

#include "fileops/operation_errors.h"
#include "resources/program_resources.h"
#include "settings/settings_vars.h"
#include "shell/shell_state.h"
#include "ui/message_box.h"

#include <platform/api.h>

void ShellStartFile(const std::u16string& folder, std::u16string_view name) {
    const std::u16string file = folder + std::u16string(name);
    SHELLEXECUTEINFO sei{};
    sei.cbSize = sizeof sei;
    sei.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOCLOSEPROCESS;
    sei.hwnd = nullptr;
    sei.lpVerb = nullptr;
    sei.lpFile = file.c_str();
    sei.lpParameters = nullptr;
    sei.lpDirectory = folder.c_str();
    sei.nShow = SW_SHOW;
    if (ShellExecuteEx(&sei)) {
        // The started program is not waited for; its handle is not kept.
        if (sei.hProcess) CloseHandle(sei.hProcess);
        if (config::fullscreen) Shell().reapplyFlag = true;
        return;
    }
    // The error code is read first thing after the failed call, before another system call can
    // replace it.
    const std::u16string_view text = OpenErrorText(GetLastError());
    if (!text.empty()) ShowMessageBox(MainWindow(), u"Error", text, kMessageBoxOk);
}
