// The pane's drive button: the folder chosen in the drive menu is read,
// "Edit bookmarks..." runs the owner's editor and reads the pane's own
// folder again, and a bookmark whose folder is gone opens the nearest
// folder above it.
#include "panel_fixture.h"

#include "resources/program_resources.h"
#include "support/input.h"

#include <platform/api.h>

namespace {

class BookmarkOwner_c final : public PaneOwner_c {
public:
    void OnPaneContentChanged() override {}
    void OnPaneActivated(Panel_c&) override {}
    void OnPaneMaximizeButton(Panel_c&) override {}
    void OnPaneStartFile(const std::u16string&, std::u16string_view) override {}
    void OnPaneToggleFastSel() override {}
    bool FastSelMode() const override { return false; }
    const RecentLists_c* Bookmarks() const override { return &lists; }
    void OnPaneEditBookmarks() override {
        ++edits;
        if (onEdit) onEdit();
    }

    RecentLists_c lists;
    int edits = 0;
    std::function<void()> onEdit;
};

class PanelDriveButtonTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        RegisterDialogResources();  // the message box
        device.MakeHostDir("Work/Notes");
        device.WriteHostFile("Work/a.txt", "1");
        owner.lists.AddBookmark(u"Notes", u"\\Work\\Notes\\");
        owner.lists.AddBookmark(u"Gone", u"\\Work\\Gone\\Deeper\\");
        MakePane();
        panel->SetOwner(&owner);
        panel->ChangePath(u"\\Work\\");
        panel->Read();
    }
    bool Lists(std::u16string_view name) const {
        for (int32_t i = 0; i < panel->GetEntryCount(); ++i)
            if (panel->GetEntry(i).Name() == name) return true;
        return false;
    }

    BookmarkOwner_c owner;
};

TEST_F(PanelDriveButtonTest, EditBookmarksRunsTheEditorAndReadsTheFolderAgain) {
    owner.onEdit = [this] { device.WriteHostFile("Work/new.txt", "2"); };
    // The menu opens on My Device; Up wraps round to "Edit bookmarks...".
    karvo_test::QueueKeys({VK_UP, VK_RETURN});
    panel->OnDriveButton();
    EXPECT_EQ(owner.edits, 1);
    EXPECT_EQ(panel->GetPath(), u"\\Work\\");
    EXPECT_TRUE(Lists(u"new.txt")) << "read again";
}

TEST_F(PanelDriveButtonTest, ABookmarkOpensItsFolderAndAGoneOneTheNearestAbove) {
    // My Device, the shell's folder, then the bookmarks.
    karvo_test::QueueKeys({VK_DOWN, VK_DOWN, VK_RETURN});
    panel->OnDriveButton();
    EXPECT_EQ(panel->GetPath(), u"\\Work\\Notes\\");
    EXPECT_EQ(owner.edits, 0);

    // The message that says so (its text is checked end to end) is answered
    // with Return too.
    karvo_test::QueueKeys({VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN, VK_RETURN});
    panel->OnDriveButton();
    EXPECT_EQ(panel->GetPath(), u"\\Work\\");
    EXPECT_TRUE(Lists(u"a.txt"));
}

}  // namespace
