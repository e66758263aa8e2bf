// Every control of every dialog and sheet page within reach: each dialog
// template the program registers is opened as its style says (a page in a
// maximised sheet, a small centred dialog, a full-screen dialog) on six
// screens, with the input panel up and down; each visible, enabled control
// is scrolled into view and a tap at its centre must land on it. A page
// taller than the room shows the check failing when nothing scrolls, and
// scrolling by the bar and by a drag on the background.
#include "dialog_fixture.h"

#include "device/dialog_scroller.h"
#include "device/shell_layout.h"
#include "gui/dialog_state.h"
#include "gui/screen.h"
#include "resources/program_resources.h"
#include "support/control_text.h"
#include "support/input.h"

#include <platform/resource_registry.h>

#include <string>
#include <vector>

namespace {

struct ScreenSize {
    int width, height;
};
constexpr ScreenSize kScreens[] = {{240, 320}, {480, 640}, {320, 240}, {640, 480}, {240, 240}, {480, 480}};

std::string Utf8(const std::u16string& s) {
    std::string out;
    for (char16_t c : s) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

bool IsDialog(HWND hwnd) {
    WCHAR name[16] = {};
    GetClassNameW(hwnd, name, 16);
    return std::u16string_view(name) == u"#32770";
}

// The controls of the dialog and of the dialogs inside it (a sheet's page)
// that a user can act on: shown and enabled.
void CollectControls(HWND dialog, std::vector<HWND>& out) {
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (!IsWindowVisible(c)) continue;
        // A group box only frames the controls inside it.
        const bool frame = (GetWindowLongW(c, GWL_STYLE) & 0xF) == BS_GROUPBOX && GetDlgCtrlID(c) == 0xFFFF;
        if (IsDialog(c)) {
            CollectControls(c, out);
        } else if (IsWindowEnabled(c) && !frame) {
            out.push_back(c);
        }
    }
}

// What of the dialog cannot be reached: each control brought into view as
// the focus would bring it, then hit-tested at its centre.
std::vector<std::string> Unreachable(HWND dialog, const std::string& where) {
    std::vector<HWND> controls;
    CollectControls(dialog, controls);
    std::vector<std::string> faults;
    for (HWND c : controls) {
        device::ScrollIntoView(c);
        RECT r{};
        GetWindowRect(c, &r);
        const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        const HWND hit = WindowFromPoint(centre);
        if (r.right <= r.left || r.bottom <= r.top || (hit != c && !IsChild(c, hit))) {
            WCHAR cls[32] = {};
            if (hit) GetClassNameW(hit, cls, 32);
            faults.push_back(where + ": [" + Utf8(cls) + " " + Utf8(karvo_test::WindowText(hit)) + "] control " +
                             std::to_string(GetDlgCtrlID(c)) + " \"" + Utf8(karvo_test::WindowText(c)) + "\" at " +
                             std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) +
                             "," + std::to_string(r.bottom));
        }
    }
    return faults;
}

INT_PTR PlainProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// A full-screen dialog is sized by the shell when it initialises.
INT_PTR FullScreenProc(HWND hwnd, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return FALSE;
    SHINITDLGINFO init{};
    init.dwMask = SHIDIM_FLAGS;
    init.hDlg = hwnd;
    init.dwFlags = SHIDIF_SIZEDLGFULLSCREEN;
    SHInitDialog(&init);
    return TRUE;
}

class ReachSweepTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        RegisterProgramResources();
    }

    // Shows the page `id` alone in a full-screen sheet, modally.
    void ShowOnePageSheet(WORD id) {
        PROPSHEETPAGEW page{};
        page.dwSize = sizeof page;
        page.pszTemplate = MAKEINTRESOURCEW(id);
        page.pfnDlgProc = &PlainProc;
        PROPSHEETHEADERW header{};
        header.dwSize = sizeof header;
        header.dwFlags = PSH_PROPSHEETPAGE | PSH_MAXIMIZE;
        header.hwndParent = main_;
        header.nPages = 1;
        header.ppsp = &page;
        PropertySheetW(&header);
    }

    // Opens dialog `id` as its style says and returns what is out of reach.
    std::vector<std::string> Sweep(WORD id, const std::string& where) {
        const auto def = gui::LoadDialogDef(MAKEINTRESOURCEW(id));
        if (!def) return {where + ": no template"};
        std::vector<std::string> faults;
        if (def->style & WS_CHILD) {
            Then([&] {
                faults = Unreachable(FrontDialog(), where);
                EndDialog(FrontDialog(), 0);
            });
            ShowOnePageSheet(id);
            return faults;
        }
        const bool small = (def->style & DS_CENTER) != 0;
        HWND dlg = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(id), main_, small ? &PlainProc : &FullScreenProc, 0);
        if (!dlg) return {where + ": not created"};
        ShowWindow(dlg, SW_SHOW);
        faults = Unreachable(dlg, where);
        DestroyWindow(dlg);
        return faults;
    }

    void OpenScreen(const ScreenSize& s) {
        if (main_) DestroyWindow(main_);
        gui::ResizeDeviceScreen(s.width, s.height);
        main_ = CreateWindowExW(0, u"DialogTestMain", u"Main", WS_VISIBLE, 0, device::BarHeight(), s.width,
                                s.height - 2 * device::BarHeight(), nullptr, nullptr, nullptr, nullptr);
    }

    HWND main_ = nullptr;
};

TEST_F(ReachSweepTest, EveryEnabledControlOfEveryDialogCanBeBroughtOnScreenAndTapped) {
    const std::vector<WORD> ids = platform::RegisteredResourceIds(RT_DIALOG);
    ASSERT_GE(ids.size(), 20u) << "the program's dialogs are registered";
    std::vector<std::string> faults;
    for (const ScreenSize& s : kScreens) {
        for (bool panel : {false, true}) {
            OpenScreen(s);
            SipShowIM(panel ? SIPF_ON : SIPF_OFF);
            for (WORD id : ids) {
                SipShowIM(panel ? SIPF_ON : SIPF_OFF);  // as the last dialog's text field may have left it
                const std::string where = std::to_string(s.width) + "x" + std::to_string(s.height) +
                                          (panel ? " panel up" : "") + " dialog " + std::to_string(id);
                for (std::string& f : Sweep(id, where)) faults.push_back(std::move(f));
            }
        }
    }
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " out of reach:\n" << all;
}

// A page of fourteen check boxes, far taller than a landscape screen's room.
class TallPageTest : public ReachSweepTest {
protected:
    static constexpr WORD kTallPage = 6390;
    void SetUp() override {
        ReachSweepTest::SetUp();
        platform::DialogTemplateBuilder b(WS_CHILD | DS_CONTROL, 0, 0, 150, 14 * 16 + 4, u"Tall");
        b.Font(8, u"Tahoma");
        for (int i = 0; i < 14; ++i)
            b.Item(platform::DialogTemplateBuilder::kButton, static_cast<WORD>(1000 + i),
                   u"Box " + std::u16string(1, static_cast<char16_t>(u'A' + i)),
                   WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 4, 4 + 16 * i, 100, 10);
        tall_ = b.Bytes();
        platform::RegisterResource(RT_DIALOG, kTallPage, tall_);
        OpenScreen({320, 240});
    }
    static HWND Page() { return GetWindow(FrontDialog(), GW_CHILD); }
    static HWND Bar(HWND page) {
        for (HWND c = GetWindow(page, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            WCHAR name[16] = {};
            GetClassNameW(c, name, 16);
            if (std::u16string_view(name) == WC_SCROLLBAR && IsWindowVisible(c)) return c;
        }
        return nullptr;
    }
    std::vector<BYTE> tall_;
};

TEST_F(TallPageTest, WithoutScrollingTheSweepFindsTheControlsBelowTheRoom) {
    device::EnableDialogScrolling(false);
    const std::vector<std::string> faults = Sweep(kTallPage, "tall");
    device::EnableDialogScrolling(true);
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(faults.back().find("Box N"), std::string::npos) << faults.back();
    EXPECT_TRUE(Sweep(kTallPage, "tall scrolled").empty());
}

TEST_F(TallPageTest, ScrollsByTheBarByADragAndToTheFocus) {
    Then([&] {
        HWND page = Page();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(device::DialogScrollOffset(page), 0);
        HWND bar = Bar(page);
        ASSERT_NE(bar, nullptr) << "a page taller than its room shows a scroll bar";
        RECT b{};
        GetWindowRect(bar, &b);
        karvo_test::QueueTap(POINT{(b.left + b.right) / 2, b.bottom - 3});
    });
    Then([&] {
        HWND page = Page();
        EXPECT_GT(device::DialogScrollOffset(page), 0) << "the bar's down arrow scrolls";
        device::ScrollDialogTo(page, 0);
        // A drag upwards on the background, right of the boxes.
        RECT p{};
        GetWindowRect(page, &p);
        const int x = p.left + (p.right - p.left) * 3 / 4;
        karvo_test::QueueDown(POINT{x, p.top + 80});
        karvo_test::QueueMove(POINT{x, p.top + 30});
        karvo_test::QueueUp(POINT{x, p.top + 30});
    });
    Then([&] {
        HWND page = Page();
        EXPECT_EQ(device::DialogScrollOffset(page), 50) << "the page follows the stylus";
        SetFocus(GetDlgItem(page, 1013));
        RECT r{}, room{};
        GetWindowRect(GetDlgItem(page, 1013), &r);
        GetWindowRect(page, &room);
        EXPECT_LE(r.bottom, room.bottom) << "the focused box is scrolled into view";
        EXPECT_GE(r.top, room.top);
        EndDialog(FrontDialog(), 0);
    });
    ShowOnePageSheet(kTallPage);
}

}  // namespace
