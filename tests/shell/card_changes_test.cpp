// A storage card that goes while a pane is inside it: the pane moves to the
// root and says why in its info line, until its cursor moves.
#include "shell_fixture.h"

#include "pane/file_panel.h"
#include "shell/shell_state.h"
#include "shell/startup.h"

#include <platform/api.h>
#include <platform/device_setup.h>

namespace {

TEST_F(ShellTest, ARemovedCardIsNamedInThePaneThatWasInsideIt) {
    device.AddCard(u"Storage Card");
    device.MakeHostDir("Work");
    ASSERT_TRUE(Initialise());
    FilePanel_c* inside = Pane2();
    FilePanel_c* root = Pane1();
    ASSERT_TRUE(inside && root);
    inside->ChangePath(u"\\Storage Card\\");
    inside->Read();
    ASSERT_EQ(inside->GetPath(), u"\\Storage Card\\");
    ASSERT_TRUE(platform::RemoveCard(u"Storage Card"));
    SendMessageW(MainWindow(), WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE, 0);

    EXPECT_EQ(inside->GetPath(), u"\\");
    EXPECT_EQ(inside->InfoNotice(), u"Card \"Storage Card\" was removed");
    EXPECT_TRUE(root->InfoNotice().empty()) << "the pane on the root only lists the cards again";
    // Gone with the next cursor move.
    ASSERT_GE(inside->GetEntryCount(), 2);
    inside->MoveCursor(1);
    EXPECT_TRUE(inside->InfoNotice().empty());
    Shutdown();
}

}  // namespace
