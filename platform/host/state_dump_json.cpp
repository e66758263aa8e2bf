/*
 * Describes the device's present state as one JSON object. StateDumpJson writes the fixed members
 * and hands each top-level window to WriteWindow, which calls itself for the children. Asking a
 * window for its text or details runs hooks and window procedures in the middle of the dump, so
 * windows are looked up by handle and the lists of handles are copied before they are walked.
 */
#include "host/state_dump_json.h"

#include "gdi/surface.h"
#include "gui/dump_hooks.h"
#include "gui/pump.h"
#include "gui/window.h"
#include "gui/window_tree.h"
#include "host/json_writer.h"

#include <platform/device_setup.h>
#include <platform/state_dump.h>

#include <algorithm>

namespace host {
namespace {

void WriteItem(JsonWriter& j, const platform::DumpItem& item) {
    j.BeginObject();
    j.Key("text").String(item.text);
    j.Key("id").Int(item.id);
    j.Key("checked").Bool(item.checked);
    j.Key("enabled").Bool(item.enabled);
    j.Key("selected").Bool(item.selected);
    // Left out when the item has no rectangle, so a reader must allow for the missing key.
    if (item.rect) j.Key("rect").Rect(*item.rect);
    j.EndObject();
}

void WriteWindow(JsonWriter& j, HWND h) {
    gui::Window* w = gui::FindWindowRecord(h);
    if (!w) return;
    platform::WindowDumpDetails details;
    // A class without a hook keeps the default details.
    if (const platform::WindowDumpHook* hook = gui::WindowDumpHookFor(w->cls->name)) (*hook)(h, details);
    // The text as the window answers it (a control may keep its own).
    std::u16string text(static_cast<size_t>(std::max<LRESULT>(0, SendMessageW(h, WM_GETTEXTLENGTH, 0, 0))) + 1, u'\0');
    // The buffer has room for the terminator, and WM_GETTEXT answers the length without it. For
    // "Open" the length is 4, the buffer 5, and the text is cut back to 4.
    text.resize(static_cast<size_t>(SendMessageW(h, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    w = gui::FindWindowRecord(h);  // neither a hook nor the text may destroy it, but be safe
    // Returning before BeginObject keeps the array well formed: a vanished window leaves no
    // half-written entry.
    if (!w) return;
    j.BeginObject();
    j.Key("class").String(w->cls->name);
    j.Key("id").Int(w->Child() ? static_cast<int64_t>(w->id) : 0);
    j.Key("text").String(text);
    j.Key("rect").Rect(gui::ScreenRect(*w));
    j.Key("visible").Bool(gui::ShownOnScreen(*w));
    j.Key("enabled").Bool(w->Enabled());
    j.Key("focused").Bool(GetFocus() == h);
    j.Key("checked").Int(details.checked);
    j.Key("items").BeginArray();
    for (const auto& item : details.items) WriteItem(j, item);
    j.EndArray();
    j.Key("children").BeginArray();
    // A copy, since messages sent while the children are written could change the window's own
    // list and break the loop. For the same reason w is not used after this line.
    const std::vector<HWND> children = w->children;
    for (HWND c : children) WriteWindow(j, c);
    j.EndArray();
    j.EndObject();
}

}  // namespace

std::string StateDumpJson() {
    const gdi::Surface& screen = gdi::ScreenSurface();
    const platform::ShellDumpState shell = gui::DumpedShellState();
    JsonWriter j;
    j.BeginObject();
    j.Key("screen").BeginObject().Key("width").Int(screen.width).Key("height").Int(screen.height).EndObject();
    j.Key("time_ms").Uint(platform::DeviceTimeMs());
    j.Key("fullscreen").Bool(shell.fullscreen);
    j.Key("input_panel").BeginObject().Key("visible").Bool(shell.inputPanelVisible).EndObject();
    j.Key("cursor").String(gui::WaitCursorShown() ? u"wait" : u"arrow");
    j.Key("windows").BeginArray();
    const std::vector<HWND> tops = gui::WindowTable::Get().TopLevel();
    for (HWND h : tops) WriteWindow(j, h);
    j.EndArray();
    // The program's members join the outermost object, so this must come before EndObject.
    j.Members(gui::DumpedProgramState());
    j.EndObject();
    return j.Text() + "\n";
}

}  // namespace host
