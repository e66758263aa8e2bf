// Property sheets: maximized with the "Ok"/"Cancel" menu bar, starting on the
// page asked for, the task bar shown in full-screen mode, help at the page's
// section, and the sheet's result.
#include "dialog_fixture.h"
#include "help_fixture.h"

#include "device/launcher.h"
#include "device/menu_bar.h"
#include "device/shell_layout.h"
#include "settings/settings_vars.h"
#include "ui/open_help.h"
#include "ui/property_sheet_show.h"

#include <platform/resource_registry.h>

namespace {

// Ids under which the fixture registers its two page templates.
constexpr int kFirstPage = 6300, kSecondPage = 6301;

// Supplies two registered pages, an installed help file and a main window to own the sheet.
class PropertySheetTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        for (int id : {kFirstPage, kSecondPage}) {
            platform::DialogTemplateBuilder b(WS_CHILD, 0, 0, 120, 80, u"");
            b.Font(8, u"Tahoma");
            b.Item(platform::DialogTemplateBuilder::kStatic, 1000, u"page", WS_VISIBLE, 2, 2, 100, 10);
            // Growing the outer vector moves the inner ones, but their byte buffers keep their
            // addresses, so the first template stays where it was registered.
            templates_.push_back(b.Bytes());
            platform::RegisterResource(RT_DIALOG, static_cast<WORD>(id), templates_.back());
        }
        InstallHelpFile(device_);
        main_ = MainWindow(RGB(0, 0, 255));
        // The list is static because the page procedures have no object to reach, so it outlives a
        // test and must be emptied here.
        activated_.clear();
    }

    // Each page answers help with its own section and records its activation.
    template <int Page>
    static INT_PTR PageProc(HWND, UINT message, WPARAM, LPARAM lParam) {
        // The page number is a template argument, so each page has its own procedure and knows its
        // section without stored state.
        if (AnswerSheetHelp(message, lParam, Page == kFirstPage ? help_anchor::kOptions : help_anchor::kProps)) {
            return TRUE;
        }
        // lParam points to a notification header only for WM_NOTIFY, so the message is tested
        // first.
        if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == PSN_SETACTIVE) {
            activated_.push_back(Page);
        }
        return FALSE;
    }

    // The sheet is the dialog in front; its pages are its children.
    static HWND Sheet() { return FrontDialog(); }

    karvo_test::TempDevice device_;
    HWND main_ = nullptr;
    std::vector<std::vector<BYTE>> templates_;
    static inline std::vector<int> activated_;
};

TEST_F(PropertySheetTest, ShowsTheStartPageWithItsMenuBarAndHelp) {
    config::fullscreen = true;
    // Hidden here so that the first step can tell that showing the sheet brought the task bar
    // back.
    SHFullScreen(main_, SHFS_HIDETASKBAR);
    const SheetPage pages[] = {{kFirstPage, u"Style", &PageProc<kFirstPage>, 0},
                               {kSecondPage, u"Panes", &PageProc<kSecondPage>, 0}};
    // This step only inspects the sheet and leaves it open; the next one closes it.
    Then([this] {
        EXPECT_TRUE(device::TaskBarShown()) << "the task bar stays hidden under the sheet";
        HWND sheet = Sheet();
        ASSERT_NE(sheet, nullptr);
        // The main window must own the sheet. The owner is asked for directly where GetParent
        // gives null.
        EXPECT_EQ(GetParent(sheet) ? GetParent(sheet) : GetWindow(sheet, GW_OWNER), main_);
        HWND bar = SHFindMenuBar(sheet);
        device::MenuBarState* s = device::MenuBarOf(bar);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->keys.size(), 2u);
        EXPECT_EQ(s->keys[0].text, u"Ok");
        EXPECT_EQ(s->keys[1].text, u"Cancel");
        // Maximized: the screen between the task bar and the menu bar.
        const RECT r = ScreenRectOf(sheet);
        EXPECT_EQ(r.top, 26);
        EXPECT_EQ(r.bottom, 294);
        // Only the page asked for was activated; the sheet did not pass through the first page on
        // the way.
        EXPECT_EQ(activated_, std::vector<int>{kSecondPage});
        // Clears earlier requests, so that the one counted below comes from the help button.
        device::TakeLaunchRequests();
        SendMessageW(sheet, PSM_PRESSBUTTON, PSBTN_HELP, 0);
        const auto requests = device::TakeLaunchRequests();
        ASSERT_EQ(requests.size(), 1u);
        // The active second page answers with its own section, not with the first page's.
        EXPECT_TRUE(requests[0].args.at(0).ends_with("KRV.htm#Props")) << requests[0].args.at(0);
    });
    Then([] {
        // The user taps "Ok" on the menu bar.
        HWND bar = SHFindMenuBar(Sheet());
        // The key's rectangle is relative to the bar, so its centre is converted to screen
        // coordinates before the tap.
        const RECT k = device::MenuBarOf(bar)->keys[0].rect;
        POINT p{(k.left + k.right) / 2, (k.top + k.bottom) / 2};
        ClientToScreen(bar, &p);
        karvo_test::QueueTap(p);
    });
    // The last argument is the index of the start page, here the second; the expected 1 is the
    // result for Ok.
    EXPECT_EQ(ShowPropertySheet(main_, pages, 1), 1);
}

TEST_F(PropertySheetTest, CancelGivesZeroAndTheTaskBarIsLeftAloneOutsideFullScreen) {
    config::fullscreen = false;
    SHFullScreen(main_, SHFS_HIDETASKBAR);
    const SheetPage pages[] = {{kFirstPage, u"Style", &PageProc<kFirstPage>, 0}};
    Then([] {
        EXPECT_FALSE(device::TaskBarShown());
        EXPECT_EQ(activated_, std::vector<int>{kFirstPage});
        // Sends the command that Cancel stands for straight to the sheet, without a tap.
        SendMessageW(Sheet(), WM_COMMAND, IDCANCEL, 0);
    });
    // Without a start index the sheet opens on its first page, as the step above checks.
    EXPECT_EQ(ShowPropertySheet(main_, pages), 0);
}

TEST_F(PropertySheetTest, MissingPageTemplateFails) {
    // No template is registered under 6399, so the call fails before any wait and needs no script.
    const SheetPage pages[] = {{6399, u"Gone", &PageProc<kFirstPage>, 0}};
    EXPECT_EQ(ShowPropertySheet(main_, pages), -1);
}

}  // namespace
