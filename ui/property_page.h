// Property sheets and their pages. Every page of every sheet (Options, Find,
// Properties) has the same cycle: Show puts the current values into its
// controls when the page is first opened, Apply takes them back when the
// sheet closes with OK, Revert undoes what the page changed at once when it
// closes with Cancel. The page's window procedure only routes to these and
// to the few handlers a page may add.
//
// The settings a page writes in Apply or Revert are applied as one batch
// when it returns; writes made while the sheet is open, outside them, are
// applied when the sheet closes.
//
// Sheets are shown the handheld's way: maximized, with the "Ok"/"Cancel"
// menu bar, the task bar shown in full-screen mode, and each page's help
// notification opening the help at the page's section.
#pragma once

#include <platform/api.h>

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

struct IntRange;

class PropertyPage_c {
public:
    PropertyPage_c(const PropertyPage_c&) = delete;
    PropertyPage_c& operator=(const PropertyPage_c&) = delete;
    virtual ~PropertyPage_c() = default;

    // The page window once the page has been opened, else null.
    HWND Window() const { return window_; }

    // The procedure of every page; ShowPropertySheet gives it the page.
    static INT_PTR Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // `helpAnchor`: the help section the page's help opens.
    explicit PropertyPage_c(std::u16string_view helpAnchor) : helpAnchor_(helpAnchor) {}

    virtual void Show() = 0;
    virtual void Apply() {}
    virtual void Revert() {}
    // A control's notification (WM_COMMAND).
    virtual void OnCommand(int /*id*/, int /*code*/, HWND /*control*/) {}
    // Paints what the page draws itself; false leaves painting to the dialog.
    virtual bool OnPaint() { return false; }
    // The page got its size, or the input panel came or went.
    virtual void OnSize() {}
    virtual void OnInputPanelChange() {}
    // The page window is going; its timers are still to be killed.
    virtual void OnDestroy() {}
    // Other messages; true when handled.
    virtual bool OnMessage(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) { return false; }

    // Control helpers.
    HWND Item(int id) const { return GetDlgItem(window_, id); }
    bool Checked(int id) const { return IsDlgButtonChecked(window_, id) == BST_CHECKED; }
    void SetChecked(int id, bool on) const { CheckDlgButton(window_, id, on ? BST_CHECKED : BST_UNCHECKED); }
    void Enable(int id, bool on) const { EnableWindow(Item(id), on ? TRUE : FALSE); }
    // The text of a control, at most `limit` characters.
    std::u16string Text(int id, int limit) const;
    // A number field read unsigned (0 when empty or not a number).
    int Number(int id) const;
    // A number field with its arrows: the arrows' range, then the value.
    void SetNumber(int fieldId, int upDownId, const IntRange& range, int value) const;
    // A drop-down list filled with `items` and showing `selected`.
    void FillList(int id, std::initializer_list<std::u16string_view> items, int selected) const;
    int Selection(int id) const;

private:
    HWND window_ = nullptr;
    std::u16string_view helpAnchor_;
};

// One page of a sheet: its template, its tab's title and the page object,
// which outlives the sheet.
struct SheetPage {
    int templateId = 0;
    LPCWSTR title = nullptr;
    PropertyPage_c* page = nullptr;
};

// Shows the sheet modally over `owner` (the main window), starting on page
// `startPage`, titled `caption` (the task bar shows it while the sheet is
// open); returns what the sheet returns (1 after OK, 0 after Cancel, -1 on
// failure).
INT_PTR ShowPropertySheet(HWND owner, std::span<const SheetPage> pages, UINT startPage = 0, LPCWSTR caption = nullptr);
