/*
 * Keeps one process-wide provider of callbacks and forwards window lookups and foreground requests
 * to it, answering null or false while the callback concerned is empty.
 */
#include "gui/foreign_window.h"

#include <utility>

namespace gui {
namespace {

ForeignWindowProvider& Provider() {
    static ForeignWindowProvider provider;
    return provider;
}

}  // namespace

void SetForeignWindowProvider(ForeignWindowProvider provider) { Provider() = std::move(provider); }

HWND FindForeignWindow(std::u16string_view className, std::u16string_view title) {
    return Provider().find ? Provider().find(className, title) : nullptr;
}

bool ForegroundForeignWindow(HWND hwnd) { return Provider().foreground && Provider().foreground(hwnd); }

}  // namespace gui
