// Fault injection: the n-th call of a function fails with the chosen code
// and changes nothing; short writes stop with disk full.
#include "kernel_test_util.h"
#include "support/temp_device.h"

#include <platform/device_setup.h>
#include <platform/kernel.h>
#include <platform/wide.h>

#include <functional>
#include <gtest/gtest.h>

namespace karvo_test {
namespace {

using FaultsTest = TempDeviceTest;

// Checks that an injected fault hits the chosen call of the named function, gives the chosen error
// code, leaves the device unchanged and is then used up. Most tests arm a fault, make the call,
// read GetLastError at once, and then repeat the call to see it work again. Calls are counted from
// the moment of arming, so setup that uses the same function has to come first. Short writes are
// armed separately and let part of the data through before failing.
TEST_F(FaultsTest, NthCallFailsWithTheCodeAndDoesNothing) {
    device.WriteHostFile("src", "data");
    device.MakeHostDir("dir");
    // Each call must succeed on a fresh device state; `undo` restores it.
    struct Case {
        // Must be the name that `call` reaches in the end: the first case goes through
        // WriteDeviceFile, but the fault is set on CreateFileW.
        const char* function;
        std::function<bool()> call;
        std::function<bool()> changed;  // did the call's effect happen?
        // It may use the very function under test, as the move case does, so it runs only before
        // the fault is armed or after it has fired.
        std::function<void()> undo;
    } cases[] = {
        {"CreateFileW", [] { return WriteDeviceFile(u"\\new", "x"); }, [&] { return device.HostExists("new"); },
         [] { DeleteFileW(u"\\new"); }},
        {"DeleteFileW", [] { return DeleteFileW(u"\\src") != 0; }, [&] { return !device.HostExists("src"); },
         [&] { device.WriteHostFile("src", "data"); }},
        {"MoveFileW", [] { return MoveFileW(u"\\src", u"\\moved") != 0; }, [&] { return device.HostExists("moved"); },
         [] { MoveFileW(u"\\moved", u"\\src"); }},
        {"CreateDirectoryW", [] { return CreateDirectoryW(u"\\nd", nullptr) != 0; },
         [&] { return device.HostExists("nd"); }, [] { RemoveDirectoryW(u"\\nd"); }},
        {"RemoveDirectoryW", [] { return RemoveDirectoryW(u"\\dir") != 0; }, [&] { return !device.HostExists("dir"); },
         [&] { device.MakeHostDir("dir"); }},
        {"SetFileAttributesW", [] { return SetFileAttributesW(u"\\src", FILE_ATTRIBUTE_HIDDEN) != 0; },
         [] { return GetFileAttributesW(u"\\src") == FILE_ATTRIBUTE_HIDDEN; },
         [] { SetFileAttributesW(u"\\src", FILE_ATTRIBUTE_ARCHIVE); }},
        {"GetFileAttributesW", [] { return GetFileAttributesW(u"\\src") != INVALID_FILE_ATTRIBUTES; },
         [] { return false; }, [] {}},
        {"FindFirstFileW", [] { return !ListNames(u"\\*").empty(); }, [] { return false; }, [] {}},
        {"GetDiskFreeSpaceExW",
         [] {
             ULARGE_INTEGER f;
             return GetDiskFreeSpaceExW(u"\\", &f, nullptr, nullptr) != 0;
         },
         [] { return false; }, [] {}},
        {"_wfopen",
         [] {
             FILE* f = _wfopen(u"\\src", u"rb");
             // Closed at once so that no open file on "src" is left behind for the calls that
             // follow.
             if (f) fclose(f);
             return f != nullptr;
         },
         [] { return false; }, [] {}},
    };
    for (const auto& c : cases) {
        // Shows that the call works without a fault; otherwise the failure below would prove
        // nothing.
        EXPECT_TRUE(c.call()) << c.function << " first call";
        c.undo();
        // A count of 1 means the very next call of that function.
        platform::InjectFault(c.function, 1, ERROR_WRITE_PROTECT);
        // Clears what earlier calls left, so the code checked below must come from the failed
        // call.
        SetLastError(0);
        EXPECT_FALSE(c.call()) << c.function << " second call";
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_WRITE_PROTECT)) << c.function;
        // Asked after the error code is read, because some of these checks make device calls
        // themselves. Cases that only read have nothing to change and answer false.
        EXPECT_FALSE(c.changed()) << c.function << " changed something";
        // The fault fires once, so the same call works again without ClearFaults.
        EXPECT_TRUE(c.call()) << c.function << " third call";
        c.undo();
    }
}

TEST_F(FaultsTest, CountsCallsOfThatFunctionOnly) {
    // The third call from now: writing \1 and \2 uses up two, \3 fails, and \4 finds the fault
    // spent. This relies on each WriteDeviceFile opening its file once.
    platform::InjectFault("CreateFileW", 3, ERROR_ACCESS_DENIED);
    EXPECT_NE(GetFileAttributesW(u"\\"), INVALID_FILE_ATTRIBUTES);  // not counted
    EXPECT_TRUE(WriteDeviceFile(u"\\1", "x"));
    EXPECT_TRUE(WriteDeviceFile(u"\\2", "x"));
    EXPECT_FALSE(WriteDeviceFile(u"\\3", "x"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(device.HostExists("3"));
    EXPECT_TRUE(WriteDeviceFile(u"\\4", "x"));
}

TEST_F(FaultsTest, HandleCallsFailOnTheirTurn) {
    device.WriteHostFile("f", "0123456789");
    FileHandle f(CreateFileW(u"\\f", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(f.Valid());
    char buffer[4];
    // Starts at 99 so that the 0 checked below shows that the failed read did set the count.
    DWORD n = 99;
    platform::InjectFault("ReadFile", 1, ERROR_READ_FAULT);
    EXPECT_FALSE(ReadFile(f.Get(), buffer, 4, &n, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_READ_FAULT));
    EXPECT_EQ(n, 0u);
    ASSERT_TRUE(ReadFile(f.Get(), buffer, 4, &n, nullptr));  // the failed read consumed nothing
    EXPECT_EQ(std::string(buffer, n), "0123");
    platform::InjectFault("GetFileSize", 1, ERROR_GEN_FAILURE);
    EXPECT_EQ(GetFileSize(f.Get(), nullptr), INVALID_FILE_SIZE);
    EXPECT_EQ(GetFileSize(f.Get(), nullptr), 10u);
    // A failed close keeps the handle: it still works and closes later.
    platform::InjectFault("CloseHandle", 1, ERROR_GEN_FAILURE);
    EXPECT_FALSE(CloseHandle(f.Get()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_GEN_FAILURE));
    // Uses the handle after the failed close to show that it was not given up.
    EXPECT_EQ(GetFileSize(f.Get(), nullptr), 10u);
}

TEST_F(FaultsTest, ShortWriteStopsWithDiskFull) {
    FileHandle f(CreateForWrite(u"\\out"));
    ASSERT_TRUE(f.Valid());
    const std::string block(1000, 'b');
    DWORD written = 0;
    // The second write from now stores 300 bytes and then fails.
    platform::InjectShortWrite(2, 300);
    ASSERT_TRUE(WriteFile(f.Get(), block.data(), 1000, &written, nullptr));
    EXPECT_EQ(written, 1000u);
    SetLastError(0);
    EXPECT_FALSE(WriteFile(f.Get(), block.data(), 1000, &written, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
    // Unlike the failed read above, a short write reports what it did store, so a caller can know
    // how much reached the file.
    EXPECT_EQ(written, 300u);
    // 1000 bytes from the full write plus 300 from the short one.
    EXPECT_EQ(device.ReadHostFile("out").size(), 1300u);
    ASSERT_TRUE(WriteFile(f.Get(), block.data(), 1000, &written, nullptr));
    EXPECT_EQ(written, 1000u);
}

TEST_F(FaultsTest, ClearFaultsCancelsPendingOnes) {
    platform::InjectFault("GetFileAttributesW", 1, ERROR_GEN_FAILURE);
    // Would let 0 bytes of the first write through, so the write below could not succeed if this
    // were still pending.
    platform::InjectShortWrite(1, 0);
    platform::ClearFaults();
    EXPECT_NE(GetFileAttributesW(u"\\"), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(WriteDeviceFile(u"\\w", "abc"));
}

}  // namespace
}  // namespace karvo_test
