// Property sheets: maximized with the "Ok"/"Cancel" menu bar, starting on the
// page asked for, the task bar shown in full-screen mode, help at the page's
// section, the sheet's result, and how the sheet drives its pages: Show on
// opening, Apply on OK and Revert on Cancel for the opened pages in page
// order, each page's settings applied as one batch right after it.
#include "dialog_fixture.h"
#include "help_fixture.h"

#include "device/launcher.h"
#include "device/menu_bar.h"
#include "device/shell_layout.h"
#include "settings/setting_changes.h"
#include "settings/settings_schemas.h"
#include "ui/dialog_frame.h"
#include "ui/property_page.h"

#include <platform/resource_registry.h>

#include <string>
#include <vector>

namespace {

// Ids under which the fixture registers its two page templates.
constexpr int kFirstPage = 6300, kSecondPage = 6301;

// What the pages were asked to do and what the settings applier was given,
// in order.
std::vector<std::string> events;
// The pages in the order they became the current page.
std::vector<int> activated;

void LogBatch(const SettingChanges_c& changes) {
    std::string e = changes.preview ? "preview:" : "batch:";
    if (changes.Has(&config::conf_exit)) e += " conf_exit";
    if (changes.Has(&config::font_bold)) e += " font_bold";
    if (changes.Has(&config::conf_copy_over)) e += " conf_copy_over";
    if (changes.Has(&config::find_folders)) e += " find_folders";
    events.push_back(e);
}

// A page that logs its cycle; the first writes two settings when applied and
// one when reverted, the second one when applied.
class LogPage_c : public PropertyPage_c {
public:
    LogPage_c(int templateId, std::u16string_view anchor) : PropertyPage_c(anchor), id_(templateId) {}

private:
    std::string Name() const { return id_ == kFirstPage ? "first" : "second"; }
    void Show() override { events.push_back("show " + Name()); }
    void Apply() override {
        events.push_back("apply " + Name());
        if (id_ == kFirstPage) {
            WriteSetting(config::conf_exit, false);
            WriteSetting(config::font_bold, true);
        } else {
            WriteSetting(config::conf_copy_over, false);
        }
    }
    void Revert() override {
        events.push_back("revert " + Name());
        WriteSetting(config::font_bold, false);
    }
    bool OnMessage(UINT message, WPARAM, LPARAM lParam) override {
        if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == PSN_SETACTIVE)
            activated.push_back(id_);
        return false;
    }

    int id_;
};

class PropertySheetTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        for (int id : {kFirstPage, kSecondPage}) {
            platform::DialogTemplateBuilder b(WS_CHILD, 0, 0, 120, 80, u"");
            b.Font(8, u"Tahoma");
            b.Item(platform::DialogTemplateBuilder::kStatic, 1000, u"page", WS_VISIBLE, 2, 2, 100, 10);
            templates_.push_back(b.Bytes());
            platform::RegisterResource(RT_DIALOG, static_cast<WORD>(id), templates_.back());
        }
        InstallHelpFile(device_);
        main_ = MainWindow(RGB(0, 0, 255));
        activated.clear();
        events.clear();
        SetSettingsApplier(&LogBatch);
    }

    void TearDown() override {
        SetSettingsApplier(nullptr);
        RestoreDefaultSettings();
        DialogTest::TearDown();
    }

    // Taps the sheet's "Ok" (0) or "Cancel" (1) on its menu bar.
    static void TapMenuKey(size_t key) {
        HWND bar = SHFindMenuBar(Sheet());
        const RECT k = device::MenuBarOf(bar)->keys.at(key).rect;
        POINT p{(k.left + k.right) / 2, (k.top + k.bottom) / 2};
        ClientToScreen(bar, &p);
        karvo_test::QueueTap(p);
    }

    // The sheet is the dialog in front; its pages are its children.
    static HWND Sheet() { return FrontDialog(); }

    karvo_test::TempDevice device_;
    HWND main_ = nullptr;
    std::vector<std::vector<BYTE>> templates_;
    LogPage_c first_{kFirstPage, help_anchor::kOptions}, second_{kSecondPage, help_anchor::kProps};
};

TEST_F(PropertySheetTest, ShowsTheStartPageWithItsMenuBarAndHelp) {
    config::fullscreen = true;
    SHFullScreen(main_, SHFS_HIDETASKBAR);
    const SheetPage pages[] = {{kFirstPage, u"Style", &first_}, {kSecondPage, u"Panes", &second_}};
    Then([this] {
        EXPECT_TRUE(device::TaskBarShown()) << "the task bar stays hidden under the sheet";
        HWND sheet = Sheet();
        ASSERT_NE(sheet, nullptr);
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
        EXPECT_EQ(activated, std::vector<int>{kSecondPage});
        device::TakeLaunchRequests();
        SendMessageW(sheet, PSM_PRESSBUTTON, PSBTN_HELP, 0);
        const auto requests = device::TakeLaunchRequests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_TRUE(requests[0].args.at(0).ends_with("KRV.htm#Props")) << requests[0].args.at(0);
    });
    Then([] { TapMenuKey(0); });
    EXPECT_EQ(ShowPropertySheet(main_, pages, 1), 1);
    // Only the page opened is applied.
    EXPECT_EQ(events, (std::vector<std::string>{"show second", "apply second", "batch: conf_copy_over"}));
}

TEST_F(PropertySheetTest, OkAppliesTheOpenedPagesInOrderEachAsOneBatch) {
    const SheetPage pages[] = {{kFirstPage, u"Style", &first_}, {kSecondPage, u"Panes", &second_}};
    Then([] { SendMessageW(Sheet(), PSM_SETCURSEL, 1, 0); });
    // A page's handler writes a setting while the sheet is open: it is
    // applied once the sheet has closed, after the pages' batches.
    Then([] { WriteSetting(config::find_folders, true); });
    Then([] { TapMenuKey(0); });
    EXPECT_EQ(ShowPropertySheet(main_, pages), 1);
    EXPECT_EQ(events,
              (std::vector<std::string>{"show first", "show second", "apply first", "batch: conf_exit font_bold",
                                        "apply second", "batch: conf_copy_over", "batch: find_folders"}));
    EXPECT_FALSE(config::conf_exit);
    EXPECT_TRUE(config::font_bold);
}

TEST_F(PropertySheetTest, CancelRevertsTheOpenedPagesAndAppliesWhatTheyWrite) {
    const SheetPage pages[] = {{kFirstPage, u"Style", &first_}, {kSecondPage, u"Panes", &second_}};
    Then([] { TapMenuKey(1); });
    EXPECT_EQ(ShowPropertySheet(main_, pages), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"show first", "revert first", "batch: font_bold"}));
}

TEST_F(PropertySheetTest, CancelGivesZeroAndTheTaskBarIsLeftAloneOutsideFullScreen) {
    config::fullscreen = false;
    SHFullScreen(main_, SHFS_HIDETASKBAR);
    const SheetPage pages[] = {{kFirstPage, u"Style", &first_}};
    Then([] {
        EXPECT_FALSE(device::TaskBarShown());
        EXPECT_EQ(activated, std::vector<int>{kFirstPage});
        SendMessageW(Sheet(), WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(ShowPropertySheet(main_, pages), 0);
}

TEST_F(PropertySheetTest, MissingPageTemplateFails) {
    const SheetPage pages[] = {{6399, u"Gone", &first_}};
    EXPECT_EQ(ShowPropertySheet(main_, pages), -1);
}

}  // namespace
