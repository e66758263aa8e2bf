#include "dialogs/options/buttons_page.h"

#include "dialogs/options/key_capture_box.h"
#include "dialogs/options/key_names.h"
#include "resources/dialog_resources.h"
#include "resources/options_templates.h"
#include "settings/button_table.h"
#include "settings/setting_changes.h"
#include "ui/dialog_fonts.h"
#include "ui/dialog_layout.h"
#include "ui/message_box.h"
#include "ui/open_help.h"

#include <string>

namespace {

using namespace buttons_page;

}  // namespace

ButtonsPage_c::ButtonsPage_c() : PropertyPage_c(help_anchor::kOptions) {}

void ButtonsPage_c::Show() {
    SetBoldDialogFont(Window(), kTitle);
    HWND list = Item(kList);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    for (int column = 0; column < 2; ++column) {
        LVCOLUMNW c{};
        c.mask = LVCF_WIDTH;
        c.cx = 10;
        ListView_InsertColumn(list, column, &c);
    }
    int row = 0;
    for (const ButtonAction& action : ButtonActions()) {
        const std::u16string name(action.name);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = const_cast<LPWSTR>(name.c_str());
        ListView_InsertItem(list, &item);
        ShowCode(row++);
    }
    ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    layout_.Init(Window(), list);
    layout_.Anchor(Item(kAssign));
    layout_.Anchor(Item(kClear));
    PlaceControls();
}

void ButtonsPage_c::PlaceControls() const {
    layout_.Place();
    HWND list = Item(kList);
    ListView_SetColumnWidth(list, 0, ColumnWidth(0.8));
    ListView_SetColumnWidth(list, 1, ColumnWidth(0.2));
}

void ButtonsPage_c::OnSize() {
    if (Item(kList)) PlaceControls();
}

void ButtonsPage_c::OnInputPanelChange() {
    SetWindowLongW(Window(), GWL_STYLE, GetWindowLongW(Window(), GWL_STYLE) & ~static_cast<LONG>(WS_VSCROLL));
    PlaceControls();
}

void ButtonsPage_c::OnCommand(int id, int code, HWND) {
    if (code != BN_CLICKED) return;
    if (id == kAssign) Assign();
    if (id == kClear) Clear();
}

int ButtonsPage_c::SelectedRow() const { return ListView_GetNextItem(Item(kList), -1, LVNI_SELECTED); }

void ButtonsPage_c::ShowCode(int row) const {
    const std::u16string text = KeyName(*ButtonActions()[static_cast<size_t>(row)].code);
    ListView_SetItemText(Item(kList), row, 1, text.c_str());
}

void ButtonsPage_c::Assign() {
    const int row = SelectedRow();
    if (row < 0) return;
    const int key = CaptureKey(Window());
    if (key <= 0) return;
    const auto actions = ButtonActions();
    for (size_t i = 0; i < actions.size(); ++i) {
        if (static_cast<int>(i) == row || *actions[i].code != key) continue;
        const std::u16string text =
            u"This key is already assigned to:\n<" + std::u16string(actions[i].name) + u">\nDo you wish to proceed?";
        if (ShowMessageBox(Window(), u"Warning", text, kMessageBoxYesNo) != IDYES) return;
        WriteSetting(*actions[i].code, 0);
        ShowCode(static_cast<int>(i));
    }
    WriteSetting(*actions[static_cast<size_t>(row)].code, key);
    ShowCode(row);
}

void ButtonsPage_c::Clear() {
    const int row = SelectedRow();
    if (row < 0) return;
    WriteSetting(*ButtonActions()[static_cast<size_t>(row)].code, 0);
    ShowCode(row);
}
