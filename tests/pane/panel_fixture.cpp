/*
 * Builds the surroundings of a pane test: default settings, window classes and a visible parent,
 * and the pane itself only when MakePane is called. Tests change settings before that call,
 * because it loads them. The painting and update-area helpers dereference the pane, so they must
 * come after it.
 */
#include "panel_fixture.h"

#include "settings/settings_schemas.h"
#include "settings/settings_vars.h"
#include "shell/shell_pane_owner.h"

#include <cstdio>

namespace {

LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

void PanelTest::SetUp() {
    RestoreDefaultSettings();
    ViewTest::SetUp();
    WNDCLASSW panelClass{};
    panelClass.lpfnWndProc = PanelWindowProc;
    panelClass.lpszClassName = u"PanelClass";
    RegisterClassW(&panelClass);
    WNDCLASSW parentClass{};
    parentClass.lpfnWndProc = ParentProc;
    parentClass.lpszClassName = u"PanelTestParent";
    RegisterClassW(&parentClass);
    parent =
        CreateWindowExW(0, u"PanelTestParent", u"", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
}

void PanelTest::TearDown() {
    // DestroyWindow takes child windows with it, so the pane goes first, while its handles are
    // still valid.
    panel.reset();
    if (parent) DestroyWindow(parent);
    ViewTest::TearDown();
    RestoreDefaultSettings();
}

void PanelTest::MakePane(RECT rect, FolderReader_c& reader) {
    panel = std::make_unique<FilePanel_c>(1, resources, groups, cards, reader);
    panel->SetOwner(&ShellPaneOwner());
    ASSERT_TRUE(panel->CreateWindows(parent));
    panel->LoadSettings();
    panel->SetRect(rect);
}

void PanelTest::MakeFiles(const std::string& folder, int count) {
    if (!folder.empty()) device.MakeHostDir(folder);
    for (int i = 0; i < count; ++i) {
        char name[32];
        // Zero padding keeps name order equal to number order up to 999: f009.txt sorts before
        // f010.txt.
        std::snprintf(name, sizeof name, "f%03d.txt", i);
        // One byte each, so the total size of marked files equals their count.
        device.WriteHostFile(folder.empty() ? name : folder + "/" + name, "x");
    }
}

std::unique_ptr<Canvas> PanelTest::PaintedPane() {
    const RECT& c = panel->ClientRect();
    auto canvas = std::make_unique<Canvas>(c.right, c.bottom);
    panel->Paint(canvas->dc());
    return canvas;
}

RECT PanelTest::UpdateArea() const {
    RECT r{};
    if (!GetUpdateRect(panel->Window(), &r, FALSE)) return RECT{};
    return r;
}

// Paints nothing: the null rectangle just discards the whole pending area.
void PanelTest::Validate() { ValidateRect(panel->Window(), nullptr); }
