// The program's module name and the libraries the device offers.
#include <platform/device_setup.h>
#include <platform/kernel.h>

#include <gtest/gtest.h>
#include <string>

namespace {

// Checks the module path the program reports, and the lookup of libraries and procedures by name.
// Both rest on state set through the platform namespace, which outlives a single test.
TEST(Module, FileNameIsTheDevicePathAndTruncatesSafely) {
    WCHAR name[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(nullptr, name, MAX_PATH), 0u);
    EXPECT_EQ(std::u16string(name), u"\\Program Files\\Karvo\\Karvo.exe");
    platform::SetModuleFileName(u"\\Apps\\K.exe");
    EXPECT_EQ(GetModuleFileNameW(GetModuleHandleW(nullptr), name, MAX_PATH), 11u);
    EXPECT_EQ(std::u16string(name), u"\\Apps\\K.exe");
    WCHAR small[5];
    // Five slots take four characters and the terminator; the result is then the buffer size, not
    // the length.
    EXPECT_EQ(GetModuleFileNameW(nullptr, small, 5), 5u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::u16string(small), u"\\App");
    // The name is shared by the whole process, so it is put back for later tests.
    platform::SetModuleFileName(u"\\Program Files\\Karvo\\Karvo.exe");
}

int Answer() { return 42; }

TEST(Module, RegisteredProceduresAreFoundByName) {
    EXPECT_EQ(LoadLibraryW(u"nothing.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    // Registering a procedure is what makes the library loadable, and its name then matches in any
    // case.
    platform::RegisterLibraryProc(u"coredll.dll", u"Answer", reinterpret_cast<void*>(&Answer));
    HMODULE lib = LoadLibraryW(u"COREDLL.DLL");
    ASSERT_NE(lib, nullptr);
    auto* proc = reinterpret_cast<int (*)()>(GetProcAddressW(lib, u"Answer"));
    ASSERT_NE(proc, nullptr);
    EXPECT_EQ(proc(), 42);
    EXPECT_EQ(GetProcAddressW(lib, u"Missing"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    EXPECT_TRUE(FreeLibrary(lib));
}

}  // namespace
