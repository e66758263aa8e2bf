// One page of the Options sheet. Every page has the same cycle: Show puts
// the current settings into its controls when the page is first opened,
// Apply writes them back and redoes what they change when the sheet closes
// with OK, Revert undoes what the page changed at once when it closes with
// Cancel. The page's window procedure only routes to these and to the few
// handlers a page may add.
#pragma once

#include "dialogs/options/options_owner.h"

#include <platform/api.h>

#include <string>

class OptionsPage_c {
public:
    OptionsPage_c(const OptionsPage_c&) = delete;
    OptionsPage_c& operator=(const OptionsPage_c&) = delete;
    virtual ~OptionsPage_c() = default;

    // For the sheet's page record: the procedure, with the page object as
    // the record's parameter.
    static INT_PTR Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // The page window once the page has been opened, else null.
    HWND Window() const { return window_; }

protected:
    explicit OptionsPage_c(OptionsOwner_c& owner) : owner_(owner) {}

    virtual void Show() = 0;
    virtual void Apply() = 0;
    virtual void Revert() {}
    // A control's notification (WM_COMMAND).
    virtual void OnCommand(int /*id*/, int /*code*/, HWND /*control*/) {}
    // Paints what the page draws itself; false leaves painting to the dialog.
    virtual bool OnPaint() { return false; }
    // The page got its size, or the input panel came or went.
    virtual void OnSize() {}
    virtual void OnInputPanelChange() {}
    // Other messages; true when handled.
    virtual bool OnMessage(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) { return false; }

    // Control helpers.
    HWND Item(int id) const { return GetDlgItem(window_, id); }
    bool Checked(int id) const { return IsDlgButtonChecked(window_, id) == BST_CHECKED; }
    void SetChecked(int id, bool on) const { CheckDlgButton(window_, id, on ? BST_CHECKED : BST_UNCHECKED); }
    // The text of a control, at most `limit` characters.
    std::u16string Text(int id, int limit) const;
    // A number field read unsigned (0 when empty or not a number).
    int Number(int id) const;
    // A number field with its arrows: range, then the value.
    void SetNumber(int fieldId, int upDownId, int low, int high, int value) const;
    // A drop-down list filled with `items` and showing `selected`.
    void FillList(int id, std::initializer_list<std::u16string_view> items, int selected) const;
    int Selection(int id) const;

    OptionsOwner_c& owner_;

private:
    HWND window_ = nullptr;
};
