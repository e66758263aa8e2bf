// Dialogs from templates: layout in dialog units, modal and modeless
// dialogs, the keyboard interface, the item calls, and bad templates.
#include "handheld_shell_fixture.h"

#include "gui/dialog_template.h"

#include <string>

namespace {

using platform::DialogTemplateBuilder;

// The ids just above it, kDialog + 1 to kDialog + 3, are taken by tests that register templates of
// their own, so they leave the one from SetUp alone.
constexpr WORD kDialog = 9001;

// A small dialog like the program's message boxes: a text, Ok and Cancel.
std::vector<BYTE> OkCancelTemplate() {
    // Item order matters: the parsing test indexes the items by position, and Tab moves from Ok to
    // Cancel in this order. The text has no WS_TABSTOP, which makes Ok the first stop. The dialog
    // style leaves out WS_VISIBLE, so a modeless dialog must be shown explicitly.
    return DialogTemplateBuilder(WS_POPUP | WS_BORDER | DS_MODALFRAME, 10, 20, 128, 66, u"Question")
        .Font(8, u"Tahoma")
        .Item(DialogTemplateBuilder::kStatic, 1192, u"Text", WS_VISIBLE | SS_CENTER, 4, 19, 121, 25)
        .Item(DialogTemplateBuilder::kButton, IDOK, u"Ok", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 48, 50, 14)
        .Item(DialogTemplateBuilder::kButton, IDCANCEL, u"Cancel", WS_VISIBLE | WS_TABSTOP, 68, 48, 50, 14)
        .Bytes();
}

struct Result {
    std::vector<UINT> commands;
    LPARAM initParam = 0;
    HWND dialog = nullptr;
};
// A dialog procedure is a plain function and cannot capture the fixture, so it reaches the running
// test's Result through this pointer. SetUp sets it before any dialog is created.
Result* g_result = nullptr;

// Records what the dialog receives and closes it on Ok or Cancel, passing the button id to
// EndDialog so that DialogBoxParamW returns it. TRUE for WM_INITDIALOG leaves the initial focus to
// the dialog manager; FALSE leaves a message to default handling.
INT_PTR EndingProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        g_result->initParam = lParam;
        g_result->dialog = dlg;
        return TRUE;
    }
    if (message == WM_COMMAND) {
        // The low word is the item id. The high word, the notification code, is dropped, so every
        // notification counts as a command here.
        g_result->commands.push_back(LOWORD(wParam));
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dlg, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

class DialogTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        bytes_ = OkCancelTemplate();
        platform::RegisterResource(RT_DIALOG, kDialog, bytes_);
        g_result = &result;
    }
    // The centre of a dialog item in screen pixels.
    POINT CentreOf(int id) const {
        // Valid only once WM_INITDIALOG has stored the dialog handle.
        const RECT r = ScreenRectOf(GetDlgItem(result.dialog, id));
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    Result result;
    std::vector<BYTE> bytes_;
};

TEST_F(DialogTest, TemplateRoundTripsThroughTheResourceLayout) {
    const auto def = gui::ParseDialogTemplate(bytes_);
    ASSERT_TRUE(def);
    EXPECT_EQ(def->title, u"Question");
    EXPECT_EQ(def->face, u"Tahoma");
    EXPECT_EQ(def->pointSize, 8);
    ASSERT_EQ(def->items.size(), 3u);
    EXPECT_EQ(def->items[0].className, u"STATIC");
    EXPECT_EQ(def->items[1].className, u"BUTTON");
    EXPECT_EQ(def->items[2].id, IDCANCEL);
    EXPECT_EQ(def->items[2].text, u"Cancel");
    EXPECT_EQ(def->items[2].x, 68);
    EXPECT_EQ(def->items[2].cy, 14);
    // Every prefix of the bytes is refused rather than read past its end.
    for (size_t n = 0; n < bytes_.size(); n += 3) {
        EXPECT_FALSE(gui::ParseDialogTemplate(std::span<const BYTE>(bytes_.data(), n))) << n;
    }
}

TEST_F(DialogTest, ItemsAreLaidOutInUnitsOfTheDialogFont) {
    HWND owner = Top({0, 26, 240, 294});
    // Queued beforehand because DialogBoxParamW does not return until the dialog ends. The lambda
    // therefore runs while the dialog is up, with its handle already in result, and has to end it
    // itself.
    Then([&] {
        HWND dlg = result.dialog;
        ASSERT_TRUE(dlg);
        // Base units: the font's height and its average character width.
        HFONT font = reinterpret_cast<HFONT>(SendMessageW(dlg, WM_GETFONT, 0, 0));
        ASSERT_TRUE(font);
        HDC dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, font);
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        DeleteDC(dc);
        // A horizontal unit is a quarter of the base width and a vertical one an eighth of the
        // base height, so 4 by 8 maps to exactly one base cell. The height must match the font;
        // the width only has to be plausible, 3 to 9 pixels.
        RECT unit{0, 0, 4, 8};
        ASSERT_TRUE(MapDialogRect(dlg, &unit));
        EXPECT_EQ(unit.bottom, tm.tmHeight);
        EXPECT_GT(unit.right, 2);
        EXPECT_LT(unit.right, 10);
        // The Cancel button sits where its dialog units say, in the client area.
        RECT want{68, 48, 68 + 50, 48 + 14};
        MapDialogRect(dlg, &want);
        POINT origin{0, 0};
        ClientToScreen(dlg, &origin);
        const RECT got = ScreenRectOf(GetDlgItem(dlg, IDCANCEL));
        EXPECT_EQ(got.left - origin.x, want.left);
        EXPECT_EQ(got.top - origin.y, want.top);
        EXPECT_EQ(got.right - got.left, want.right - want.left);
        EXPECT_EQ(got.bottom - got.top, want.bottom - want.top);
        // The dialog counts from its owner's client area.
        RECT client{10, 20, 10 + 128, 20 + 66};
        MapDialogRect(dlg, &client);
        EXPECT_EQ(origin.x, client.left + 0 + 1);  // inside the one-pixel border
        EXPECT_EQ(origin.y, 26 + client.top + 1);
        EndDialog(dlg, 5);
    });
    // 5 is neither button's id, so it can only have come from the EndDialog call in the lambda.
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kDialog), owner, &EndingProc, 77), 5);
    EXPECT_EQ(result.initParam, 77);
}

TEST_F(DialogTest, ModalDialogEndsWithTheTappedButtonAndFreesItsOwner) {
    HWND owner = Top({0, 26, 240, 294});
    Then([&] {
        EXPECT_FALSE(IsWindowEnabled(owner)) << "the owner is disabled while the dialog runs";
        const POINT p = CentreOf(IDCANCEL);
        // The tap is only queued here. The dialog's own loop handles it later, and the button's
        // WM_COMMAND makes EndingProc end the dialog.
        karvo_test::QueueTap(p);
    });
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kDialog), owner, &EndingProc, 0), IDCANCEL);
    EXPECT_EQ(result.commands, std::vector<UINT>{IDCANCEL});
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(IsWindow(result.dialog));
    // #32770 is the system's window class for dialogs, so finding none means no dialog was left
    // behind.
    EXPECT_EQ(FindWindowW(u"#32770", nullptr), nullptr);
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(DialogTest, KeysDriveTheDefaultButtonCancelAndTabOrder) {
    // Keys pressed in order, and the value the dialog must then return.
    struct Case {
        std::vector<UINT> keys;
        INT_PTR result;
    };
    const Case cases[] = {
        {{VK_RETURN}, IDOK},                  // the default push button
        {{VK_ESCAPE}, IDCANCEL},              // Escape is Cancel
        {{VK_TAB, VK_RETURN}, IDCANCEL},      // Tab reaches Cancel; Enter presses the focused button
        {{VK_TAB, VK_TAB, VK_RETURN}, IDOK},  // and wraps round to Ok
    };
    for (const Case& c : cases) {
        // Assigning in place clears the last round while g_result keeps pointing at the same
        // object.
        result = Result{};
        for (UINT k : c.keys) ThenKey(k);
        EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kDialog), nullptr, &EndingProc, 0), c.result)
            << c.keys.size() << " keys";
    }
}

TEST_F(DialogTest, ModelessDialogStaysUntilDestroyedAndTakesTabThroughIsDialogMessage) {
    HWND dlg = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(kDialog), nullptr, &EndingProc, 3);
    ASSERT_TRUE(dlg);
    EXPECT_EQ(result.initParam, 3);
    ShowWindow(dlg, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(dlg));
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDOK)) << "WM_INITDIALOG returning TRUE focuses the first tab stop";
    karvo_test::QueueKey(VK_TAB);
    MSG m;
    // A modeless dialog has no loop of its own, so the caller's loop must offer each message to
    // IsDialogMessageW first. When that returns true the message is already handled and must not
    // be dispatched again.
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (!IsDialogMessageW(dlg, &m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDCANCEL));
    EXPECT_TRUE(DestroyWindow(dlg));
    EXPECT_FALSE(IsWindow(dlg));
}

TEST_F(DialogTest, ItemCalls) {
    HWND dlg = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(kDialog), nullptr, &EndingProc, 0);
    ASSERT_TRUE(dlg);
    struct IntCase {
        const char16_t* text;
        BOOL isSigned;
        BOOL ok;
        UINT value;
    };
    // Blanks around the number are accepted, trailing letters are not. 4294967295 is the largest
    // unsigned 32-bit value, and 2147483648 is one above the largest signed one. A minus sign
    // needs the signed flag.
    const IntCase cases[] = {
        {u"42", FALSE, TRUE, 42},
        {u" 17 ", FALSE, TRUE, 17},
        {u"-5", TRUE, TRUE, static_cast<UINT>(-5)},
        {u"-5", FALSE, FALSE, 0},
        {u"12x", TRUE, FALSE, 0},
        {u"", TRUE, FALSE, 0},
        {u"4294967295", FALSE, TRUE, 4294967295u},
        {u"4294967296", FALSE, FALSE, 0},
        {u"2147483648", TRUE, FALSE, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const IntCase& c = cases[i];
        ASSERT_TRUE(SetDlgItemTextW(dlg, 1192, c.text));
        // 2 is neither TRUE nor FALSE, so a call that leaves the flag untouched fails the check.
        BOOL ok = 2;
        EXPECT_EQ(GetDlgItemInt(dlg, 1192, &ok, c.isSigned), c.value) << "case " << i;
        EXPECT_EQ(ok, c.ok) << "case " << i;
    }
    SetDlgItemInt(dlg, 1192, static_cast<UINT>(-12), TRUE);
    WCHAR buf[16];
    EXPECT_EQ(GetDlgItemTextW(dlg, 1192, buf, 16), 3u);
    EXPECT_EQ(std::u16string(buf), u"-12");
    // A buffer of 3 holds two characters and the terminator, and the count returned leaves the
    // terminator out.
    EXPECT_EQ(GetDlgItemTextW(dlg, 1192, buf, 3), 2u) << "text is cut at the buffer";
    EXPECT_EQ(std::u16string(buf), u"-1");
    EXPECT_FALSE(SetDlgItemTextW(dlg, 4242, u"x")) << "no such item";
    EXPECT_EQ(SendDlgItemMessageW(dlg, 4242, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_EQ(SendDlgItemMessageW(dlg, IDCANCEL, WM_GETTEXTLENGTH, 0, 0), 6);
    DestroyWindow(dlg);
}

TEST_F(DialogTest, CheckBoxesAndRadioGroups) {
    // The radio buttons have consecutive ids, as CheckRadioButton works on a range from first to
    // last. The check box needs a three-state style to hold BST_INDETERMINATE.
    const auto bytes =
        DialogTemplateBuilder(WS_POPUP, 0, 0, 120, 80, u"Options")
            .Font(8, u"Tahoma")
            .Item(DialogTemplateBuilder::kButton, 10, u"Check", WS_VISIBLE | BS_AUTO3STATE, 4, 4, 80, 12)
            .Item(DialogTemplateBuilder::kButton, 20, u"One", WS_VISIBLE | BS_AUTORADIOBUTTON | WS_GROUP, 4, 20, 80, 12)
            .Item(DialogTemplateBuilder::kButton, 21, u"Two", WS_VISIBLE | BS_AUTORADIOBUTTON, 4, 34, 80, 12)
            .Item(DialogTemplateBuilder::kButton, 22, u"Three", WS_VISIBLE | BS_AUTORADIOBUTTON, 4, 48, 80, 12)
            .Bytes();
    platform::RegisterResource(RT_DIALOG, kDialog + 1, bytes);
    HWND dlg = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(kDialog + 1), nullptr, &EndingProc, 0);
    ASSERT_TRUE(dlg);
    EXPECT_TRUE(CheckDlgButton(dlg, 10, BST_INDETERMINATE));
    EXPECT_EQ(IsDlgButtonChecked(dlg, 10), static_cast<UINT>(BST_INDETERMINATE));
    EXPECT_TRUE(CheckRadioButton(dlg, 20, 22, 21));
    EXPECT_EQ(IsDlgButtonChecked(dlg, 20), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dlg, 21), 1u);
    // Moving the choice from 21 to 22 must also clear 21.
    CheckRadioButton(dlg, 20, 22, 22);
    EXPECT_EQ(IsDlgButtonChecked(dlg, 21), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dlg, 22), 1u);
    EXPECT_FALSE(CheckRadioButton(dlg, 30, 32, 31)) << "no such buttons";
    DestroyWindow(dlg);
}

TEST_F(DialogTest, BadTemplatesAndMissingResourcesFailWithoutLeavingWindows) {
    // The valid button precedes the unknown class, so a dialog built item by item already has a
    // child to clean up when it fails.
    const auto unknown = DialogTemplateBuilder(WS_POPUP, 0, 0, 100, 50, u"Bad")
                             .Item(DialogTemplateBuilder::kButton, IDOK, u"Ok", WS_VISIBLE, 4, 4, 40, 12)
                             .Item(u"NoSuchClass", 5, u"", WS_VISIBLE, 4, 20, 40, 12)
                             .Bytes();
    platform::RegisterResource(RT_DIALOG, kDialog + 2, unknown);
    std::vector<BYTE> truncated = OkCancelTemplate();
    // Seven bytes off the end leave the last item incomplete.
    truncated.resize(truncated.size() - 7);
    platform::RegisterResource(RT_DIALOG, kDialog + 3, truncated);

    // -1 marks a failure to create the dialog and cannot be confused with a button id.
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kDialog + 2), nullptr, &EndingProc, 0), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_DOES_NOT_EXIST));
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kDialog + 3), nullptr, &EndingProc, 0), -1);
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(4711), nullptr, &EndingProc, 0), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_EQ(CreateDialogParamW(nullptr, MAKEINTRESOURCEW(4711), nullptr, &EndingProc, 0), nullptr);
    EXPECT_EQ(FindWindowW(u"#32770", nullptr), nullptr);
    EXPECT_EQ(FindWindowW(u"BUTTON", nullptr), nullptr);
    EXPECT_TRUE(result.commands.empty());
    EXPECT_EQ(result.dialog, nullptr) << "no WM_INITDIALOG for a dialog that could not be built";
}

}  // namespace
