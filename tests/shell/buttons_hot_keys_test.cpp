// The hardware buttons as hot keys: which keys the main window takes from
// the shell and in what order, that the buttons reach their actions, and
// that another window in front gets the buttons back.
#include "layout_fixture.h"

#include "device/shell_classes.h"
#include "settings/button_table.h"

#include <platform/device_setup.h>

#include <utility>
#include <vector>

namespace {

std::vector<std::pair<UINT, UINT>> g_released;

BOOL RecordRelease(UINT modifiers, UINT key) {
    g_released.emplace_back(modifiers, key);
    return TRUE;
}

class ButtonsHotKeysTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        g_released.clear();
        device::EnsureShellClasses();  // installs the shell's own release function once
        platform::RegisterLibraryProc(u"coredll.dll", u"UnregisterFunc1", reinterpret_cast<void*>(&RecordRelease));
    }
    void TearDown() override {
        LayoutTest::TearDown();
        device::InstallShellLibrary();
    }
    static void Press(UINT key) { karvo_test::Key(key); }
    // A plain top-level window that can be brought in front of the program.
    static HWND OtherProgramWindow() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"OtherProgram";
        RegisterClassW(&wc);
        return CreateWindowExW(0, u"OtherProgram", u"Other", WS_VISIBLE, 0, 26, 240, 268, nullptr, nullptr, nullptr,
                               nullptr);
    }
};

TEST_F(ButtonsHotKeysTest, BoundKeysAreReleasedFromTheShellInTableOrderAndReachTheirActions) {
    buttons::exit = 195;  // first row of the table, though fifth for the dispatcher
    buttons::switch_panels = VK_APP1;
    buttons::toggle_fastnav = VK_APP2;
    ASSERT_TRUE(Start());

    const std::vector<std::pair<UINT, UINT>> expected{{MOD_WIN, 195},     {MOD_WIN, 38},     {MOD_WIN, 40},
                                                      {MOD_WIN, 37},      {MOD_WIN, 39},     {MOD_WIN, 13},
                                                      {MOD_WIN, VK_APP1}, {MOD_WIN, VK_APP2}};
    EXPECT_EQ(g_released, expected) << "unbound buttons (0) are left alone";

    // Taken by the main window: nobody else can have them now.
    HWND other = OtherProgramWindow();
    SetForegroundWindow(MainWindow());
    Pump();
    EXPECT_FALSE(RegisterHotKey(other, VK_APP1, MOD_WIN, VK_APP1));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_HOTKEY_ALREADY_REGISTERED));

    ASSERT_EQ(ActivePane(), Pane1());
    Press(VK_APP1);
    EXPECT_EQ(ActivePane(), Pane2());
    Press(VK_APP2);
    EXPECT_TRUE(config::fastnav);
    Press(VK_APP1);
    EXPECT_EQ(ActivePane(), Pane1());
}

TEST_F(ButtonsHotKeysTest, WithoutTheReleaseFunctionTheKeysAreStillTaken) {
    platform::RegisterLibraryProc(u"coredll.dll", u"UnregisterFunc1", nullptr);
    buttons::switch_panels = VK_APP3;
    ASSERT_TRUE(Start());
    EXPECT_TRUE(g_released.empty());
    Press(VK_APP3);
    EXPECT_EQ(ActivePane(), Pane2());
}

TEST_F(ButtonsHotKeysTest, AnotherWindowInFrontGetsTheButtonsBack) {
    buttons::switch_panels = VK_APP1;
    ASSERT_TRUE(Start());
    HWND other = OtherProgramWindow();
    SetForegroundWindow(other);
    Pump();
    ASSERT_EQ(GetForegroundWindow(), other);

    Press(VK_APP1);
    EXPECT_EQ(ActivePane(), Pane1()) << "the button still went to the program behind";
    EXPECT_TRUE(RegisterHotKey(other, 1, MOD_WIN, VK_APP1)) << "the key was not given back";
    EXPECT_TRUE(UnregisterHotKey(other, 1));

    // Back in front: the program takes its buttons again.
    g_released.clear();
    SetForegroundWindow(MainWindow());
    Pump();
    EXPECT_NE(std::find(g_released.begin(), g_released.end(), std::pair<UINT, UINT>{MOD_WIN, VK_APP1}),
              g_released.end());
    Press(VK_APP1);
    EXPECT_EQ(ActivePane(), Pane2());
}

TEST_F(ButtonsHotKeysTest, AKeyHeldByAnotherProgramFailsSilentlyAndTheRestAreTaken) {
    HWND other = OtherProgramWindow();
    ASSERT_TRUE(RegisterHotKey(other, 7, MOD_WIN, VK_APP1));
    buttons::switch_panels = VK_APP1;
    buttons::toggle_fastnav = VK_APP2;
    ASSERT_TRUE(Start());
    Press(VK_APP1);
    EXPECT_EQ(ActivePane(), Pane1()) << "the other program keeps its key";
    Press(VK_APP2);
    EXPECT_TRUE(config::fastnav);
}

}  // namespace
