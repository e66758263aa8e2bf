/*
 * Holds the installed callbacks in one static object; each query tests its callback first, because
 * calling an empty std::function throws an exception.
 */
#include "ui/dialog_host.h"

#include <platform/api.h>

#include <utility>

namespace {

DialogHost& Host() {
    static DialogHost host;
    return host;
}

}  // namespace

void SetDialogHost(DialogHost host) { Host() = std::move(host); }

HWND DialogMainWindow() { return Host().mainWindow ? Host().mainWindow() : nullptr; }

int DialogScreenWidth() { return Host().screenWidth ? Host().screenWidth() : GetSystemMetrics(SM_CXSCREEN); }

bool DialogWorkArea(RECT& out) { return Host().dialogRect && Host().dialogRect(out); }
