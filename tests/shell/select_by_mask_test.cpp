// Select by mask with the program running in-process: the Select and Clear
// dialogs with the recent masks, the "Include folders" box, an empty mask,
// Cancel, and the pane's header asked to show the new marks.
#include "layout_fixture.h"

#include "device/launcher.h"
#include "resources/mask_dialog_template.h"
#include "shell/file_commands.h"
#include "support/control_text.h"
#include "support/scripted_backend.h"
#include "ui/dialog_frame.h"

#include <set>
#include <string>
#include <vector>

namespace {

// Runs the mask dialog against a live pane and checks what it leaves behind. Each test queues its
// script steps first and then calls SelectByMask, which returns only once the dialog has closed;
// the backend plays the steps in order while the dialog is open. A script therefore has to end
// with a tap on OK or Cancel. Results are read afterwards from pane 1's marks, the shell's recent
// masks and config::filter_include_folders, the state that the tests also seed beforehand.
class SelectByMaskTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        gui::SetBackend(&backend_);
        device::SetLaunchRecording(true);
        // Drops requests recorded earlier, so a test that counts launches sees only its own.
        device::TakeLaunchRequests();
        // Pane 1 shows "\d\": "..", two folders (one named like a text file)
        // and four files.
        device.MakeHostDir("d");
        device.MakeHostDir("d/Sub");
        device.MakeHostDir("d/x.txt");
        for (const char* name : {"a.txt", "b.TXT", "c.doc", "noext"})
            device.WriteHostFile(std::string("d/") + name, "1");
        device.WriteHostFile("Program Files/Karvo/KRV.htm", "<html></html>");
        // The path and the files have to be in place before Start(), because the entry count is
        // checked right after it.
        config::file_pane_1_path = u"\\d\\";
        ASSERT_TRUE(Start());
        ASSERT_EQ(ActivePane(), Pane1());
        // Seven is "..", two folders and four files.
        ASSERT_EQ(Pane1()->GetEntryCount(), 7);
    }
    void TearDown() override {
        // A leftover step means that a dialog did not open or closed before its script was done.
        EXPECT_TRUE(backend_.steps.empty()) << "script steps left over: " << backend_.steps.size();
        if (HWND d = Dialog()) EndDialog(d, IDCANCEL);
        LayoutTest::TearDown();
        gui::SetBackend(nullptr);
        device::SetLaunchRecording(false);
    }

    void Then(std::function<void()> step) { backend_.Then(std::move(step)); }
    void ThenType(std::u16string_view text) { backend_.ThenType(text); }
    // Taps the centre of a control of the open dialog, as the stylus would.
    void ThenTap(int id) {
        // The control is looked up when the step runs, not when it is queued: the dialog does not
        // exist yet at that point. The id is captured by value because ThenTap has returned by
        // then.
        Then([id] {
            HWND item = GetDlgItem(Dialog(), id);
            ASSERT_NE(item, nullptr) << "no control " << id;
            karvo_test::QueueTap(karvo_test::CentreOf(item));
        });
    }
    // Empties the mask field and types `text` into it.
    void ThenReplaceMask(std::u16string_view text) {
        // The focus has to be in the field before the next step types, or the keys would go to
        // another control. With an empty `text` the field simply stays empty.
        Then([] {
            HWND combo = GetDlgItem(Dialog(), kMaskComboId);
            SetWindowTextW(combo, u"");
            SetFocus(combo);
        });
        ThenType(text);
    }

    // Null when no dialog is visible; a hidden window of the dialog class does not count.
    static HWND Dialog() {
        HWND h = FindWindowW(u"#32770", nullptr);
        return h && IsWindowVisible(h) ? h : nullptr;
    }
    // A set, so comparisons do not depend on the pane's sort order.
    static std::set<std::u16string> Marked() {
        std::set<std::u16string> names;
        for (int32_t i = 0; i < Pane1()->GetEntryCount(); ++i)
            if (Pane1()->GetEntry(i).IsMarked()) names.insert(std::u16string(Pane1()->GetEntry(i).Name()));
        return names;
    }
    // A reference to the shell's own list, so assigning to it seeds the dialog. The newest mask is
    // at the back, while the dialog lists it first.
    static RecentList& Filters() { return Shell().recentLists.filters; }

    karvo_test::ScriptedBackend backend_;
};

const std::set<std::u16string> kAllFiles{u"a.txt", u"b.TXT", u"c.doc", u"noext"};
// ".." is in neither set, as no mask may mark it.
const std::set<std::u16string> kEverything{u"a.txt", u"b.TXT", u"c.doc", u"noext", u"Sub", u"x.txt"};

TEST_F(SelectByMaskTest, SelectOffersTheRecentMasksNewestFirstAndMarksWithTheNewest) {
    Filters() = {u"*.doc", u"n*", u"*.txt"};
    const int headerBefore = Pane1()->HeaderInvalidations();
    Then([] {
        HWND d = Dialog();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(karvo_test::WindowText(GetDlgItem(d, kMaskTitleId)), u"Select files:");
        EXPECT_EQ(reinterpret_cast<HFONT>(SendDlgItemMessageW(d, kMaskTitleId, WM_GETFONT, 0, 0)), BoldDialogFont());
        HWND combo = GetDlgItem(d, kMaskComboId);
        EXPECT_EQ(karvo_test::ComboItems(combo), (std::vector<std::u16string>{u"*.txt", u"n*", u"*.doc"}));
        EXPECT_EQ(karvo_test::WindowText(combo), u"*.txt");
        EXPECT_EQ(karvo_test::WindowText(GetDlgItem(d, kMaskIncludeFoldersId)), u"Include folders");
        EXPECT_EQ(IsDlgButtonChecked(d, kMaskIncludeFoldersId), static_cast<UINT>(BST_UNCHECKED));
        EXPECT_EQ(karvo_test::WindowText(GetDlgItem(d, IDOK)), u"OK");
        EXPECT_EQ(karvo_test::WindowText(GetDlgItem(d, IDCANCEL)), u"Cancel");
        // Recording is on, so the help page is not opened but kept as a launch request, checked
        // after the dialog has closed.
        SendMessageW(d, WM_HELP, 0, 0);
    });
    ThenTap(IDOK);
    SelectByMask(MaskMode::Select);

    EXPECT_EQ(Dialog(), nullptr);
    // Letter case does not matter; the folder "x.txt" stays out without the box.
    EXPECT_EQ(Marked(), (std::set<std::u16string>{u"a.txt", u"b.TXT"}));
    EXPECT_EQ(Pane1()->GetMarkedCount(), 2);
    // Each file holds one byte, so two marked files add up to 2.
    EXPECT_EQ(Pane1()->GetMarkedSize(), 2u);
    EXPECT_GT(Pane1()->HeaderInvalidations(), headerBefore) << "the header must show the new marks";
    // The mask used was already the newest: the list keeps its order.
    EXPECT_EQ(Filters(), (RecentList{u"*.doc", u"n*", u"*.txt"}));
    const auto help = device::TakeLaunchRequests();
    ASSERT_EQ(help.size(), 1u);
    ASSERT_EQ(help[0].args.size(), 1u);
    EXPECT_TRUE(help[0].args[0].ends_with("KRV.htm#Toolbar")) << help[0].args[0];
}

TEST_F(SelectByMaskTest, ClearStartsWithAStarWhenNothingIsRecentAndUnmarksWhatMatches) {
    Pane1()->SetAllMarks(1);
    ASSERT_EQ(Marked(), kEverything);
    Then([] {
        HWND d = Dialog();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(karvo_test::WindowText(GetDlgItem(d, kMaskTitleId)), u"Clear selection:");
        EXPECT_TRUE(karvo_test::ComboItems(GetDlgItem(d, kMaskComboId)).empty());
        EXPECT_EQ(karvo_test::WindowText(GetDlgItem(d, kMaskComboId)), u"*");
    });
    ThenReplaceMask(u"*.txt");
    ThenTap(IDOK);
    SelectByMask(MaskMode::Clear);

    // Of the six marked entries only a.txt and b.TXT lose their mark. The folder x.txt matches too
    // but keeps its mark, since the box is not checked.
    EXPECT_EQ(Marked(), (std::set<std::u16string>{u"c.doc", u"noext", u"Sub", u"x.txt"}));
    EXPECT_EQ(Filters(), (RecentList{u"*.txt"}));

    // A second mask becomes the newest; the dialog then offers it first.
    ThenReplaceMask(u"*.doc");
    ThenTap(IDOK);
    SelectByMask(MaskMode::Clear);
    EXPECT_EQ(Marked(), (std::set<std::u16string>{u"noext", u"Sub", u"x.txt"}));
    EXPECT_EQ(Filters(), (RecentList{u"*.txt", u"*.doc"}));
    Then([] {
        EXPECT_EQ(karvo_test::ComboItems(GetDlgItem(Dialog(), kMaskComboId)),
                  (std::vector<std::u16string>{u"*.doc", u"*.txt"}));
        EXPECT_EQ(karvo_test::WindowText(GetDlgItem(Dialog(), kMaskComboId)), u"*.doc");
    });
    ThenTap(IDCANCEL);
    SelectByMask(MaskMode::Clear);
}

TEST_F(SelectByMaskTest, IncludeFoldersDecidesWhetherAStarMarksFoldersButNeverTheParent) {
    struct Case {
        bool startChecked;
        bool tapBox;
        bool expectIncluded;
    };
    // A tap inverts the starting state: checked and tapped gives false, unchecked and tapped gives
    // true.
    const Case cases[] = {{false, false, false}, {false, true, true}, {true, false, true}, {true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.startChecked << " tap " << c.tapBox);
        Pane1()->SetAllMarks(0);
        config::filter_include_folders = c.startChecked;
        Then([c] {
            EXPECT_EQ(IsDlgButtonChecked(Dialog(), kMaskIncludeFoldersId),
                      static_cast<UINT>(c.startChecked ? BST_CHECKED : BST_UNCHECKED));
        });
        if (c.tapBox) ThenTap(kMaskIncludeFoldersId);
        // The mask is left as offered: "*" as the default in the first round, and as the newest
        // recent mask in the later ones.
        ThenTap(IDOK);
        SelectByMask(MaskMode::Select);
        EXPECT_EQ(config::filter_include_folders, c.expectIncluded) << "the box is stored on OK";
        EXPECT_EQ(Marked(), c.expectIncluded ? kEverything : kAllFiles);
        EXPECT_FALSE(Pane1()->GetEntry(0).IsMarked()) << "\"..\" is never marked";
    }
    // Four rounds with the same mask leave one entry, not four.
    EXPECT_EQ(Filters(), (RecentList{u"*"}));
}

TEST_F(SelectByMaskTest, AnEmptyMaskMarksEverythingButIsNotRemembered) {
    Filters() = {u"*.doc"};
    config::filter_include_folders = true;
    ThenReplaceMask(u"");
    ThenTap(IDOK);
    SelectByMask(MaskMode::Select);
    // The empty mask acts like "*"; the folders are included because the box starts checked.
    EXPECT_EQ(Marked(), kEverything);
    EXPECT_EQ(Filters(), (RecentList{u"*.doc"}));
}

TEST_F(SelectByMaskTest, CancelChangesNothingAndAddsNothing) {
    Filters() = {u"*.doc"};
    config::filter_include_folders = false;
    // One mark set beforehand exposes both kinds of mistake: applying "*" would add the other
    // files, and clearing the marks first would lose this one.
    Pane1()->MarkByName(u"noext", 1);
    ThenReplaceMask(u"*");
    ThenTap(kMaskIncludeFoldersId);
    // Makes sure that the tap did check the box; without this, the final check that the setting is
    // still false would prove nothing.
    Then([] { EXPECT_EQ(IsDlgButtonChecked(Dialog(), kMaskIncludeFoldersId), static_cast<UINT>(BST_CHECKED)); });
    ThenTap(IDCANCEL);
    SelectByMask(MaskMode::Select);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(Marked(), (std::set<std::u16string>{u"noext"}));
    EXPECT_EQ(Filters(), (RecentList{u"*.doc"}));
    EXPECT_FALSE(config::filter_include_folders);
}

}  // namespace
