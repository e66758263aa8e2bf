// The shell's services on a real temporary device: file kinds, type names
// and icons, opening files and help with the host's applications (recorded,
// not started), the documents folder, and the hot-key release function.
#include "device/launcher.h"
#include "device/shell_classes.h"
#include "gdi/surface.h"
#include "support/temp_device.h"

#include <platform/api.h>
#include <platform/device_setup.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

namespace {

class ShellServicesTest : public karvo_test::TempDeviceTest {
protected:
    void SetUp() override {
        gdi::ResizeScreen(240, 320);
        device::SetLaunchRecording(true);
        // Taking the requests also empties the record, so each test counts from none.
        device::TakeLaunchRequests();
    }
    void TearDown() override { device::SetLaunchRecording(false); }
};

TEST_F(ShellServicesTest, KindsTypeNamesAndIconIndexes) {
    device.MakeHostDir("Docs");
    // The extension is in capitals because the lookup has to ignore case, as with song.Mp3 below.
    device.WriteHostFile("Docs/notes.TXT", "x");
    struct Case {
        const char16_t* path;
        DWORD attributes;  // for SHGFI_USEFILEATTRIBUTES; 0: read from the file
        int icon;
        const char16_t* type;
    };
    // The two rows with attributes 0 describe things made on the device above. The others need not
    // exist, since the kind comes from the name and the given attributes. Unknown extensions share
    // icon 2 but keep their name in the type, as in XYZ File, while a name whose only dot comes
    // first counts as having no extension.
    const Case cases[] = {
        {u"\\Docs", 0, 0, u"Folder"},
        {u"\\Docs\\notes.TXT", 0, 3, u"Text Document"},
        {u"\\Storage Card", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_TEMPORARY, 1, u"Storage Card"},
        {u"\\a\\photo.jpg", FILE_ATTRIBUTE_NORMAL, 4, u"JPG Image"},
        {u"\\a\\song.Mp3", FILE_ATTRIBUTE_NORMAL, 5, u"MP3 Audio"},
        {u"\\a\\pack.zip", FILE_ATTRIBUTE_NORMAL, 6, u"ZIP Archive"},
        {u"\\a\\tool.exe", FILE_ATTRIBUTE_NORMAL, 7, u"Application"},
        {u"\\a\\letter.pdf", FILE_ATTRIBUTE_NORMAL, 8, u"PDF Document"},
        {u"\\a\\data.xyz", FILE_ATTRIBUTE_NORMAL, 2, u"XYZ File"},
        {u"\\a\\README", FILE_ATTRIBUTE_NORMAL, 2, u"File"},
        {u"\\a\\.hidden", FILE_ATTRIBUTE_NORMAL, 2, u"File"},
    };
    for (const Case& c : cases) {
        SHFILEINFO info{};
        const UINT flags = SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_TYPENAME | SHGFI_DISPLAYNAME |
                           (c.attributes ? SHGFI_USEFILEATTRIBUTES : 0);
        // With SHGFI_SYSICONINDEX the return value is the handle of the system image list, so zero
        // means failure.
        const DWORD_PTR list = SHGetFileInfo(c.path, c.attributes, &info, sizeof info, flags);
        const std::string name = karvo_test::Utf8(c.path);
        ASSERT_NE(list, 0u) << name;
        EXPECT_EQ(info.iIcon, c.icon) << name;
        EXPECT_EQ(std::u16string(info.szTypeName), c.type) << name;
    }
    SHFILEINFO info{};
    EXPECT_EQ(SHGetFileInfo(u"\\missing.txt", 0, &info, sizeof info, SHGFI_TYPENAME), 0u)
        << "without SHGFI_USEFILEATTRIBUTES the file must exist";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(ShellServicesTest, SystemImageListsHoldClearIconsOfBothSizes) {
    SHFILEINFO info{};
    // SHGFI_USEFILEATTRIBUTES spares the test a real x.txt. The two calls differ in
    // SHGFI_SMALLICON alone, which chooses between the lists.
    auto small =
        reinterpret_cast<HIMAGELIST>(SHGetFileInfo(u"x.txt", FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                                                   SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    auto large = reinterpret_cast<HIMAGELIST>(SHGetFileInfo(u"x.txt", FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                                                            SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX));
    ASSERT_TRUE(small);
    ASSERT_TRUE(large);
    int w = 0, h = 0;
    ImageList_GetIconSize(small, &w, &h);
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 16);
    ImageList_GetIconSize(large, &w, &h);
    EXPECT_EQ(w, 32);
    // One image for each of the indexes 0 to 8 that the table of kinds uses.
    EXPECT_EQ(ImageList_GetImageCount(small), 9);

    // Drawn over a grey ground: the corner stays transparent, the folder is
    // yellow inside, and no two kinds look the same.
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(dc, 16 * 9, 16);
    SelectObject(dc, bmp);
    RECT all{0, 0, 16 * 9, 16};
    HBRUSH grey = CreateSolidBrush(RGB(100, 100, 100));
    FillRect(dc, &all, grey);
    DeleteObject(grey);
    // Icon i takes the 16 columns from 16 * i, so the last one fills 128 to 143.
    for (int i = 0; i < 9; ++i) ImageList_Draw(small, i, dc, 16 * i, 0, 0);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(100, 100, 100));
    EXPECT_EQ(GetPixel(dc, 5, 8), RGB(0xF8, 0xD8, 0x60));
    // Compares each pair once. More than 8 of the 256 pixels must differ, so a stray pixel or two
    // is not enough to tell two kinds apart.
    for (int a = 0; a < 9; ++a) {
        for (int b = a + 1; b < 9; ++b) {
            int differing = 0;
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) differing += GetPixel(dc, 16 * a + x, y) != GetPixel(dc, 16 * b + x, y);
            }
            EXPECT_GT(differing, 8) << a << " and " << b;
        }
    }
    // The bitmap is still selected into the device context, and a selected bitmap cannot be
    // deleted, so the context goes first.
    DeleteDC(dc);
    DeleteObject(bmp);
}

TEST_F(ShellServicesTest, OpeningAFileAsksTheHostsDefaultApplicationWithAnArgumentVector) {
    device.MakeHostDir("My Documents");
    // A command shell would split this name at the space and the semicolon and expand the rest, so
    // it arrives intact only if it is passed as one argument.
    device.WriteHostFile("My Documents/a b;$(x).txt", "text");
    SHELLEXECUTEINFO sei{};
    sei.cbSize = sizeof sei;
    // SEE_MASK_FLAG_NO_UI keeps errors out of message boxes; they come back through the return
    // value, the last error and hInstApp.
    sei.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOCLOSEPROCESS;
    sei.lpFile = u"\\My Documents\\a b;$(x).txt";
    sei.lpDirectory = u"\\My Documents\\";
    sei.nShow = SW_SHOW;
    ASSERT_TRUE(ShellExecuteEx(&sei));
    // Values above 32 mean success; the SE_ERR_ codes lie at or below it.
    EXPECT_GT(reinterpret_cast<intptr_t>(sei.hInstApp), 32);
    auto requests = device::TakeLaunchRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].program, "xdg-open");
    ASSERT_EQ(requests[0].args.size(), 1u);
    EXPECT_EQ(requests[0].args[0], device.HostPath("My Documents/a b;$(x).txt")) << "one argument, nothing quoted";

    // A relative name counts from the directory.
    sei.lpFile = u"a b;$(x).txt";
    ASSERT_TRUE(ShellExecuteEx(&sei));
    EXPECT_EQ(device::TakeLaunchRequests().size(), 1u);

    // The folder exists and the file does not, which is a different error from the missing folder
    // tried next.
    sei.lpFile = u"\\My Documents\\gone.txt";
    EXPECT_FALSE(ShellExecuteEx(&sei));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(reinterpret_cast<intptr_t>(sei.hInstApp), SE_ERR_FNF);
    sei.lpFile = u"\\No Folder\\x.txt";
    EXPECT_FALSE(ShellExecuteEx(&sei));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    // The failed calls must not have reached the point of asking for an application.
    EXPECT_TRUE(device::TakeLaunchRequests().empty());
}

TEST_F(ShellServicesTest, NothingToOpenWithIsTheNoAssociationError) {
    device.WriteHostFile("f.txt", "x");
    // With recording off the call really looks for the opener, which is what has to fail here.
    device::SetLaunchRecording(false);
    const char* path = std::getenv("PATH");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string saved = path ? path : "";
    setenv("PATH", "/nonexistent", 1);  // no xdg-open to be found
    SHELLEXECUTEINFO sei{};
    sei.cbSize = sizeof sei;
    sei.lpFile = u"\\f.txt";
    const BOOL ok = ShellExecuteEx(&sei);
    // Restored before the checks, so the rest of the test program has its search path back
    // whatever they find.
    setenv("PATH", saved.c_str(), 1);
    EXPECT_FALSE(ok);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_ASSOCIATION));
    EXPECT_EQ(reinterpret_cast<intptr_t>(sei.hInstApp), SE_ERR_NOASSOC);
}

// The opener itself tells whether it found an application: one that fails
// at once is a failed start, one still busy a moment later has started one.
TEST_F(ShellServicesTest, AnOpenerThatFailsIsAFailedStart) {
    device.WriteHostFile("f.txt", "x");
    const std::string bin = karvo_test::MakeHostTempDir("opener");
    const std::string opener = bin + "/xdg-open";
    device::SetLaunchRecording(false);
    const char* path = std::getenv("PATH");
    const std::string saved = path ? path : "";
    // The directory comes first, so this opener is found before one installed on the host. The old
    // path stays behind it because the last script needs sleep.
    setenv("PATH", (bin + ":" + saved).c_str(), 1);
    const struct {
        const char* script;
        bool started;
    } cases[] = {
        {"#!/bin/sh\nexit 4\n", false},  // no application set for the file
        {"#!/bin/sh\nexit 0\n", true},
        {"#!/bin/sh\nsleep 2\nexit 4\n", true},  // still busy: it started something
    };
    for (const auto& c : cases) {
        {
            // The script is rewritten for each case. It has to be closed before it is started,
            // since a file open for writing cannot be executed, and fopen gives it no execute
            // permission, so chmod follows.
            std::FILE* f = std::fopen(opener.c_str(), "w");
            ASSERT_NE(f, nullptr);
            std::fputs(c.script, f);
            std::fclose(f);
            chmod(opener.c_str(), 0755);
        }
        SHELLEXECUTEINFO sei{};
        sei.cbSize = sizeof sei;
        sei.lpFile = u"\\f.txt";
        // Clears the error left by an earlier case, so the check below sees one set by this call.
        SetLastError(0);
        EXPECT_EQ(ShellExecuteEx(&sei) != FALSE, c.started) << c.script;
        if (!c.started) {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_ASSOCIATION)) << c.script;
            EXPECT_EQ(reinterpret_cast<intptr_t>(sei.hInstApp), SE_ERR_NOASSOC) << c.script;
        }
    }
    setenv("PATH", saved.c_str(), 1);
    karvo_test::RemoveHostTree(bin);
}

TEST_F(ShellServicesTest, TheHelpViewerOpensTheHelpFileAtItsAnchor) {
    device.MakeHostDir("Program Files/Karvo");
    device.WriteHostFile("Program Files/Karvo/KRV.htm", "<html></html>");
    // The help file is given by name alone, and it is looked for in the folder of the running
    // program set here.
    platform::SetModuleFileName(u"\\Program Files\\Karvo\\Karvo.exe");
    // An array and not a literal, because CreateProcessW takes a command line it may write to.
    WCHAR line[] = u"file:KRV.htm#Options";
    ASSERT_TRUE(CreateProcessW(u"peghelp.exe", line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, nullptr));
    auto requests = device::TakeLaunchRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].program, "xdg-open");
    ASSERT_EQ(requests[0].args.size(), 1u);
    // The path becomes a file URL: the space in Program Files turns into %20, and the anchor is
    // carried over after the file name.
    EXPECT_EQ(requests[0].args[0], "file://" + device.HostPath("Program%20Files/Karvo/KRV.htm") + "#Options");

    // Neither a help file that does not exist nor a program other than the help viewer is started,
    // and no request is recorded for them.
    WCHAR missing[] = u"file:NONE.htm#Options";
    EXPECT_FALSE(
        CreateProcessW(u"peghelp.exe", missing, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, nullptr));
    WCHAR other[] = u"x";
    EXPECT_FALSE(CreateProcessW(u"calc.exe", other, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, nullptr));
    EXPECT_TRUE(device::TakeLaunchRequests().empty());
}

TEST_F(ShellServicesTest, DocumentsFolderAndHotKeyRelease) {
    WCHAR path[MAX_PATH];
    ASSERT_TRUE(SHGetDocumentsFolder(u"\\", path));
    EXPECT_EQ(std::u16string(path), u"\\My Documents");

    device::InstallShellLibrary();  // as the host does when it sets up the device
    // The function is looked up by name at run time, so the library has to be installed by the
    // call above first.
    auto release =
        reinterpret_cast<UnregisterFunc1Proc>(GetProcAddressW(GetModuleHandleW(u"coredll.dll"), u"UnregisterFunc1"));
    ASSERT_NE(release, nullptr);
    // Both ends of the range of application keys are included, and each key must be released
    // successfully.
    for (UINT vk = VK_APP_FIRST; vk <= VK_APP_LAST; ++vk) EXPECT_TRUE(release(MOD_WIN, vk)) << vk;
}

}  // namespace
