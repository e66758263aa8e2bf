// The "Buttons" page: the 27 button actions with their key codes; "Assign"
// takes the next key pressed for the selected action (asking first about an
// action that holds the key already), "Clear" unbinds it. Both change the
// settings at once; Cancel does not undo them; the main window takes the
// new keys when the sheet closes.
#pragma once

#include "ui/dialog_layout.h"
#include "ui/property_page.h"

class ButtonsPage_c : public PropertyPage_c {
public:
    ButtonsPage_c();

private:
    void Show() override;
    void OnCommand(int id, int code, HWND control) override;
    void OnSize() override;
    void OnInputPanelChange() override;

    void Assign();
    void Clear();
    int SelectedRow() const;
    void ShowCode(int row) const;
    void PlaceControls() const;

    DialogLayout_c layout_;
};
