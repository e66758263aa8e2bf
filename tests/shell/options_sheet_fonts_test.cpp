// The Options sheet with the program in-process: trying a colour scheme
// while the sheet is open makes the scheme's drawing resources again, but
// the fonts the sheet's windows draw with stay alive and unchanged, so the
// open pages draw as before (the sanitizer build runs this too); and every
// page answers help with the options section.
#include "layout_fixture.h"

#include "device/launcher.h"
#include "resources/options_templates.h"
#include "shell/file_commands.h"
#include "support/scripted_backend.h"

#include <vector>

namespace {

// Zero-based position of the page in the sheet, as PSM_SETCURSEL expects it.
constexpr int kButtonsPageIndex = 4;

class OptionsSheetTest : public LayoutTest {
protected:
    // The base SetUp comes first because it creates the program folder that the colour schemes are
    // copied into. The backend, the schemes and the help file are in place before Start(), and
    // taking the launch requests once drops leftovers that would upset the later counts.
    void SetUp() override {
        LayoutTest::SetUp();
        gui::SetBackend(&backend_);
        device::SetLaunchRecording(true);
        device::TakeLaunchRequests();
        InstallColourSchemes();
        device.WriteHostFile("Program Files/Karvo/KRV.htm", "<html></html>");
        ASSERT_TRUE(Start());
    }
    // A step still queued here means the sheet closed before the script was through, so some
    // checks never ran.
    void TearDown() override {
        EXPECT_TRUE(backend_.steps.empty()) << "script steps left over: " << backend_.steps.size();
        LayoutTest::TearDown();
        gui::SetBackend(nullptr);
        device::SetLaunchRecording(false);
    }
    // Steps run while ShowOptions() is still on the stack, which is why the tests' lambdas may
    // capture locals by reference.
    void Then(std::function<void()> step) { backend_.steps.push_back(std::move(step)); }

    static HWND Sheet() { return FindWindowW(u"#32770", nullptr); }
    // Both windows are updated at once so that pixels read right after the switch show the new
    // page, not a pending paint.
    static HWND ShowPage(int index) {
        SendMessageW(Sheet(), PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
        HWND page = reinterpret_cast<HWND>(SendMessageW(Sheet(), PSM_GETCURRENTPAGEHWND, 0, 0));
        UpdateWindow(Sheet());
        UpdateWindow(page);
        return page;
    }
    // Reads the screen row by row, leaving out the right and bottom edges as a RECT does. A
    // control that changed size gives a vector of another length, so comparing two results catches
    // that too.
    static std::vector<uint32_t> Pixels(HWND control) {
        const RECT r = ScreenRect(control);
        std::vector<uint32_t> out;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) out.push_back(PixelAt(x, y));
        return out;
    }

    karvo_test::ScriptedBackend backend_;
};

TEST_F(OptionsSheetTest, TheButtonsPageKeepsItsBoldTitleFontThroughATriedScheme) {
    HFONT titleFont = nullptr;
    std::vector<uint32_t> titleBefore;
    Then([&] {
        HWND page = ShowPage(kButtonsPageIndex);
        HWND title = GetDlgItem(page, buttons_page::kTitle);
        ASSERT_NE(title, nullptr);
        titleFont = reinterpret_cast<HFONT>(SendMessageW(title, WM_GETFONT, 0, 0));
        ASSERT_EQ(GetObjectType(titleFont), static_cast<DWORD>(OBJ_FONT));
        titleBefore = Pixels(title);
    });
    Then([&] {
        HWND style = ShowPage(0);
        HWND schemes = GetDlgItem(style, style_page::kSchemeList);
        // The index -1 makes the search start at the first item. CB_SELECTSTRING sends the parent
        // no selection notice, so the scheme is applied only by the button command that follows.
        ASSERT_NE(SendMessageW(schemes, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"dark")),
                  CB_ERR);
        SendMessageW(style, WM_COMMAND, MAKEWPARAM(style_page::kSchemeApply, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(style, style_page::kSchemeApply)));
        EXPECT_EQ(config::color_scheme, u"dark");
    });
    Then([&] {
        HWND page = ShowPage(kButtonsPageIndex);
        HWND title = GetDlgItem(page, buttons_page::kTitle);
        // GetObjectType returns 0 for a deleted handle, so this catches a freed font even if the
        // control still reports the old handle.
        EXPECT_EQ(GetObjectType(titleFont), static_cast<DWORD>(OBJ_FONT)) << "the title's font is still alive";
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(title, WM_GETFONT, 0, 0)), titleFont);
        EXPECT_TRUE(Pixels(title) == titleBefore) << "the title draws as before";
        SendMessageW(Sheet(), PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    });
    ShowOptions();
    EXPECT_EQ(config::color_scheme, u"blue") << "Cancel restored the scheme";
    EXPECT_EQ(Sheet(), nullptr);
}

TEST_F(OptionsSheetTest, EveryPageAnswersHelpWithTheOptionsSection) {
    std::vector<std::string> anchors;
    Then([&] {
        for (int page = 0; page < 6; ++page) {
            ShowPage(page);
            SendMessageW(Sheet(), PSM_PRESSBUTTON, PSBTN_HELP, 0);
            // Taking the requests on each turn empties the record, so every page must account for
            // exactly one launch of its own.
            const auto launched = device::TakeLaunchRequests();
            ASSERT_EQ(launched.size(), 1u) << "page " << page;
            ASSERT_EQ(launched[0].args.size(), 1u);
            // Keeps what follows the last '#': "KRV.htm#Options" gives "Options". Without a '#',
            // rfind gives npos, adding 1 wraps to 0, and the whole argument stays and fails the
            // comparison.
            anchors.push_back(launched[0].args[0].substr(launched[0].args[0].rfind('#') + 1));
        }
        SendMessageW(Sheet(), PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    });
    ShowOptions();
    EXPECT_EQ(anchors, std::vector<std::string>(6, "Options"));
}

}  // namespace
