// Full-screen dialogs: their menu bars from the resources, the shell's
// sizing, the task bar in full-screen mode, the hidden Done button, and the
// resize with its layout when the input panel comes up.
#include "dialog_fixture.h"

#include "device/menu_bar.h"
#include "device/shell_layout.h"
#include "resources/program_resources.h"
#include "settings/settings_vars.h"
#include "ui/dialog_frame.h"

#include <platform/resource_registry.h>

namespace {

constexpr int kTemplate = 6200;
constexpr int kList = 1135;

// The id and label of one soft key, comparable so that a whole bar is checked with a single
// EXPECT_EQ, order included.
struct Key {
    UINT id;
    std::u16string text;
    bool operator==(const Key&) const = default;
};

// A window without menu bar state gives an empty list, so the comparison in the test fails instead
// of a null pointer being read.
std::vector<Key> KeysOf(HWND bar) {
    std::vector<Key> out;
    if (device::MenuBarState* s = device::MenuBarOf(bar)) {
        for (const device::SoftKey& k : s->keys) out.push_back({k.id, k.text});
    }
    return out;
}

// The menu bar the user sees: the one at the bottom centre of the screen.
HWND VisibleMenuBar() {
    // On the 240 x 320 screen this is the point (120, 317). A hit test finds the topmost window
    // there, so a bar lying over the dialog's own is noticed.
    return WindowFromPoint(POINT{GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) - 3});
}

// Registers a dialog template built in code and opens dialogs from it with a pointer to this
// fixture. layout_ and resizes_ belong to the fixture, not to the dialog, and each WM_INITDIALOG
// sets layout_ up again; the tests therefore destroy one dialog before they open the next.
class FullScreenDialogTest : public DialogTest {
protected:
    void SetUp() override {
        // Must come first: it registers the window class that MainWindow needs below.
        DialogTest::SetUp();
        platform::DialogTemplateBuilder b(WS_POPUP | WS_BORDER, 0, 0, 140, 100, u"Results");
        b.Font(8, u"Tahoma");
        b.Item(platform::DialogTemplateBuilder::kStatic, 1186, u"Found:", WS_VISIBLE, 2, 2, 100, 10);
        b.Item(WC_LISTVIEW, kList, u"", WS_VISIBLE | LVS_REPORT, 1, 14, 100, 40);
        b.Item(platform::DialogTemplateBuilder::kButton, 1079, u"Go to", WS_VISIBLE, 4, 60, 40, 14);
        b.Item(platform::DialogTemplateBuilder::kButton, 1080, u"Stop", WS_VISIBLE, 50, 60, 40, 12);
        // Held in a member so that the bytes outlast SetUp and are still there whenever Open loads
        // the template.
        template_ = b.Bytes();
        platform::RegisterResource(RT_DIALOG, kTemplate, template_);
        main_ = MainWindow(RGB(0, 0, 255));
    }

    HWND Open() {
        // A modeless dialog: the call returns at once, so these tests need no script steps. The
        // fixture pointer arrives in Proc as the lParam of WM_INITDIALOG.
        return CreateDialogParamW(nullptr, MAKEINTRESOURCEW(kTemplate), main_, &Proc, reinterpret_cast<LPARAM>(this));
    }

    // Lays the list out as the find results do, again after every resize.
    static INT_PTR Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_INITDIALOG) {
            auto* self = reinterpret_cast<FullScreenDialogTest*>(lParam);
            SetWindowLongPtrW(dialog, DWL_USER, lParam);
            self->layout_.Init(dialog, GetDlgItem(dialog, kList));
            self->layout_.Anchor(GetDlgItem(dialog, 1079));
            self->layout_.Anchor(GetDlgItem(dialog, 1080));
            return TRUE;
        }
        // Null for messages that arrive before WM_INITDIALOG has stored the pointer, hence the
        // test of self below.
        auto* self = reinterpret_cast<FullScreenDialogTest*>(GetWindowLongPtrW(dialog, DWL_USER));
        // Only a message that really fitted the dialog is counted and followed by Place, which
        // needs the new client size to put the buttons and the list.
        if (self && FitDialogToInputPanel(dialog, message, wParam)) {
            ++self->resizes_;
            self->layout_.Place();
            return TRUE;
        }
        (void)lParam;
        return FALSE;
    }

    static RECT InDialog(HWND dialog, int id) {
        RECT r = ScreenRectOf(GetDlgItem(dialog, id));
        // A null source window means screen coordinates; the RECT is passed as its two corner
        // points, hence the count of 2.
        MapWindowPoints(nullptr, dialog, reinterpret_cast<LPPOINT>(&r), 2);
        return r;
    }

    std::vector<BYTE> template_;
    HWND main_ = nullptr;
    DialogLayout_c layout_;
    int resizes_ = 0;
};

TEST_F(FullScreenDialogTest, EachDialogGetsItsMenuBarAndFillsTheScreen) {
    struct Case {
        const char* name;
        int menuBar;
        DWORD barFlags;
        DWORD dialogFlags;
        std::vector<Key> keys;
    };
    const Case cases[] = {
        {"copy progress",
         kMenuBarCancel,
         SHCMBF_HIDESIPBUTTON,
         SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN,
         {{IDCANCEL, u"Cancel"}}},
        {"bookmarks list",
         kMenuBarOkCancel,
         0,
         SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_EMPTYMENU,
         {{IDOK, u"Ok"}, {IDCANCEL, u"Cancel"}}},
        {"navigate",
         kMenuBarNavigateCancel,
         0,
         SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN,
         {{kNavigateCommand, u"Navigate"}, {IDCANCEL, u"Cancel"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND d = Open();
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(SetUpFullScreenDialog(d, c.menuBar, c.barFlags, c.dialogFlags));
        HWND bar = SHFindMenuBar(d);
        // Stops the test here, because MenuBarOf(bar) is dereferenced below.
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(KeysOf(bar), c.keys);
        EXPECT_EQ(device::MenuBarOf(bar)->flags, c.barFlags);
        EXPECT_EQ(VisibleMenuBar(), bar) << "another bar covers the dialog's own";
        const RECT r = ScreenRectOf(d);
        // The full width, from 26 pixels below the top of the screen to 26 above its bottom: 320 -
        // 26 = 294.
        EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{0, 26, 240, 294}));
        // The Done button that SHIDIF_DONEBUTTON asks for shows as this extended style.
        EXPECT_TRUE(GetWindowLongW(d, GWL_EXSTYLE) & WS_EX_CAPTIONOKBTN);
        DestroyWindow(d);
    }
}

TEST_F(FullScreenDialogTest, TaskBarReturnsOnlyInFullScreenMode) {
    for (bool fullscreen : {false, true}) {
        SCOPED_TRACE(fullscreen);
        config::fullscreen = fullscreen;
        // Hidden in both rounds, so what is seen afterwards is the work of SetUpFullScreenDialog:
        // it brings the task bar back when config::fullscreen is true and leaves it hidden when
        // false.
        SHFullScreen(main_, SHFS_HIDETASKBAR);
        HWND d = Open();
        SetUpFullScreenDialog(d, kMenuBarCancel, SHCMBF_HIDESIPBUTTON, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN);
        EXPECT_EQ(device::TaskBarShown(), fullscreen);
        DestroyWindow(d);
    }
}

TEST_F(FullScreenDialogTest, ProgressWindowLosesItsDoneButton) {
    HWND d = Open();
    SetUpFullScreenDialog(d, kMenuBarCancel, SHCMBF_HIDESIPBUTTON, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN);
    // Called after the set-up, which is what adds the button. Both sides are checked: the extended
    // style is gone, and WS_NONAVDONEBUTTON keeps the shell from showing a button of its own.
    HideDoneButton(d);
    EXPECT_FALSE(GetWindowLongW(d, GWL_EXSTYLE) & WS_EX_CAPTIONOKBTN);
    EXPECT_TRUE(GetWindowLongW(d, GWL_STYLE) & WS_NONAVDONEBUTTON);
    DestroyWindow(d);
}

TEST_F(FullScreenDialogTest, OpeningTheInputPanelShrinksTheDialogAndStretchesTheList) {
    // The host's dialog rectangle: here the visible desktop the panel reports.
    SetDialogHost({.dialogRect = [](RECT& r) {
        SIPINFO info{};
        info.cbSize = sizeof info;
        // Returning false tells the caller that the host has no rectangle to offer.
        if (!SipGetInfo(&info)) return false;
        r = info.rcVisibleDesktop;
        return true;
    }});
    HWND d = Open();
    // The scroll bar style is added by hand so that its absence after the resize proves that
    // fitting the dialog removes it.
    SetWindowLongW(d, GWL_STYLE, GetWindowLongW(d, GWL_STYLE) | WS_VSCROLL);
    SetUpFullScreenDialog(d, kMenuBarCancel, SHCMBF_HIDESIPBUTTON, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN);
    ShowWindow(d, SW_SHOW);

    SendMessageW(d, WM_SETTINGCHANGE, 0, 0);  // another setting: nothing moves
    EXPECT_EQ(resizes_, 0);

    SipShowIM(SIPF_ON);
    // No message loop runs between the two lines, so the resize has to happen inside SipShowIM.
    EXPECT_EQ(resizes_, 1);
    const RECT r = ScreenRectOf(d);
    const RECT desk = device::VisibleDesktop();
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
              (std::vector<LONG>{desk.left, desk.top, desk.right, desk.bottom}));
    // 320 - 26 - 80 = 214, which is 80 pixels above the 294 where the dialog ends without the
    // panel.
    EXPECT_EQ(desk.bottom, 320 - 26 - 80);
    EXPECT_FALSE(GetWindowLongW(d, GWL_STYLE) & WS_VSCROLL);

    RECT client{};
    GetClientRect(d, &client);
    const RECT go = InDialog(d, 1079), stop = InDialog(d, 1080), list = InDialog(d, kList);
    // The buttons differ in height (14 and 12 dialog units) but share a bottom edge, 4 pixels
    // above the client's.
    EXPECT_EQ(go.bottom, client.bottom - 4);
    EXPECT_EQ(stop.bottom, client.bottom - 4);
    // The smaller top belongs to the taller button; the list stops one margin above it so that it
    // covers neither.
    EXPECT_EQ(list.bottom, std::min(go.top, stop.top) - 4);
    // One pixel of margin on each side is taken from the client width.
    EXPECT_EQ(list.right - list.left, client.right - 2);

    // Without a host rectangle nothing can be fitted.
    SetDialogHost({});
    SipShowIM(SIPF_OFF);
    // Closing the panel does send the dialog a change, but with no rectangle from the host Proc
    // neither counts nor places anything, so the count stays at 1.
    EXPECT_EQ(resizes_, 1);
    DestroyWindow(d);
}

}  // namespace
