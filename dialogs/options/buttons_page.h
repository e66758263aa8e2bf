// The "Buttons" page: the 27 button actions with their key codes; "Assign"
// takes the next key pressed for the selected action (asking first about an
// action that holds the key already), "Clear" unbinds it. Both change the
// settings at once; Cancel does not undo them, Apply gives the main window
// the new keys.
#pragma once

#include "dialogs/options/options_page.h"
#include "ui/dialog_layout.h"

class ButtonsPage_c : public OptionsPage_c {
public:
    explicit ButtonsPage_c(OptionsOwner_c& owner) : OptionsPage_c(owner) {}

private:
    void Show() override;
    void Apply() override;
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
