// Card changes reach the top-level windows as WM_DEVICECHANGE; rotation
// swaps the screen and stretches full-width windows.
#include "host/device_control.h"
#include "gdi/surface.h"
#include "gui/pump.h"
#include "support/input.h"

#include <platform/device_setup.h>
#include <platform/gui.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// Checks what a program's window hears when the host changes cards or turns the screen. Proc adds
// three kinds of message to the shared g_seen in order of arrival and passes everything on to the
// default procedure. SetUp opens one window as wide as the screen, pumps its first messages and
// empties the list again, so a test compares only what its own host calls caused.
std::vector<std::pair<UINT, WPARAM>> g_seen;

LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_DEVICECHANGE || m == WM_SIZE || m == WM_SETTINGCHANGE) g_seen.emplace_back(m, w);
    if (m == WM_DEVICECHANGE) {
        // Arrival and removal both come through here, so both must carry a header that says
        // volume.
        const auto* hdr = reinterpret_cast<const DEV_BROADCAST_HDR*>(l);
        EXPECT_EQ(hdr->dbch_devicetype, static_cast<DWORD>(DBT_DEVTYP_VOLUME));
    }
    return DefWindowProcW(h, m, w, l);
}

class DeviceControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        gui::ResetForTests();
        // The rotation test leaves the screen turned, so the size is set anew for each test.
        gdi::ResizeScreen(240, 320);
        g_seen.clear();
        // The process id keeps test runs at the same time out of each other's folders.
        base = std::filesystem::temp_directory_path() / ("karvo-devctl-" + std::to_string(::getpid()));
        std::filesystem::create_directories(base / "root");
        std::filesystem::create_directories(base / "card");
        ASSERT_TRUE(platform::MountRoot((base / "root").string()));
        WNDCLASSW wc{};
        wc.lpfnWndProc = Proc;
        wc.lpszClassName = u"DevCtl";
        RegisterClassW(&wc);
        // Runs from y = 26 to 294, which leaves 26 pixels free below it on a screen 320 high.
        main = CreateWindowExW(0, u"DevCtl", u"", WS_VISIBLE, 0, 26, 240, 268, nullptr, nullptr, nullptr, nullptr);
        Drain();
        g_seen.clear();
    }
    void TearDown() override {
        // Taken out here so that the notice a test installed does not reach into the next test.
        platform::SetCardNotice(nullptr);
        gui::ResetForTests();
        std::filesystem::remove_all(base);
    }
    static void Drain() { karvo_test::PumpUntilIdle(); }
    std::filesystem::path base;
    HWND main = nullptr;
};

TEST_F(DeviceControlTest, CardChangesAreAnnounced) {
    host::InstallCardNotice();
    std::string error;
    ASSERT_TRUE(host::InsertCardFolder(u"SD", (base / "card").string(), error)) << error;
    // Card names compare without case, so "sd" collides with "SD".
    EXPECT_FALSE(host::InsertCardFolder(u"sd", (base / "card").string(), error)) << "the name is taken";
    ASSERT_TRUE(host::RemoveCardFolder(u"SD", error)) << error;
    EXPECT_FALSE(host::RemoveCardFolder(u"SD", error));
    Drain();
    // Four calls but two messages: the refused insertion and the refused removal announce nothing.
    const std::vector<std::pair<UINT, WPARAM>> want{{WM_DEVICECHANGE, DBT_DEVICEARRIVAL},
                                                    {WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE}};
    EXPECT_EQ(g_seen, want);
}

TEST_F(DeviceControlTest, RotationSwapsTheScreenAndStretchesFullWidthWindows) {
    host::RotateScreen();
    Drain();
    EXPECT_EQ(gdi::ScreenSurface().width, 320);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 240);
    RECT r;
    GetWindowRect(main, &r);
    // The old bottom was 320 - 294 = 26 above the screen's edge, so the new one is 240 - 26 = 214.
    // The top stays at 26.
    EXPECT_EQ(r, (RECT{0, 26, 320, 214})) << "the bottom keeps its distance from the screen's bottom";
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0].first, static_cast<UINT>(WM_SIZE));
    // The window gets its new size first and is told of the changed settings after that.
    EXPECT_EQ(g_seen[1], (std::pair<UINT, WPARAM>{WM_SETTINGCHANGE, SETTINGCHANGE_RESET}));
}

}  // namespace
