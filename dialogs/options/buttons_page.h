// The "Buttons" page and its key-capture box. The page lists the button
// actions with their key codes; "Assign" takes the next key pressed for the
// selected action (asking first about an action that holds the key
// already), "Clear" unbinds it. Both change the settings at once; Cancel
// does not undo them; the main window takes the new keys when the sheet
// closes.
#pragma once

#include "ui/dialog_frame.h"
#include "ui/property_page.h"

#include <cstdint>
#include <string>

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

// What the Buttons page calls a key: the device's names for its direction
// pad, its action key and its application buttons, the code for any other:
// "Up", "Action", "Button 1"...; the decimal code for a key without a name;
// empty for no key (0 or less).
std::u16string KeyName(int32_t code);

// The box that waits for the user to press the key to assign: "Press the
// desired\nbutton...", no buttons. While it is up it takes the application
// buttons 193 to 207 from the shell as hot keys of its own, and every other
// key (the direction pad and the action key included) reaches it instead of
// moving the focus or closing it.
// Shows the box modally over `owner` and returns the code of the first key
// pressed and released while it was up (a key already held when it opened
// does not count), or the application button's code; 0 when the box cannot
// be shown.
int CaptureKey(HWND owner);
