// Opening, reading, writing and closing device files.
#include "kernel_test_util.h"
#include "support/temp_device.h"

#include <platform/kernel.h>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karvo_test {
namespace {

using FileIoTest = TempDeviceTest;

// Follows files through opening, reading, writing, seeking and closing, and compares what the
// device calls report with the host file behind them. Handles from CreateFileW are the thread
// through these tests: they carry the access rights, the sharing rule and the file position that
// later calls obey. Most tests hold them in a FileHandle, whose scope matters because an open file
// can refuse a second open. Error codes are checked right after the call that sets them.
TEST_F(FileIoTest, WrittenDataReadsBackAndHostSeesIt) {
    const std::string data = "hello\0world", more(300000, 'x');
    ASSERT_TRUE(WriteDeviceFile(u"\\a.bin", data + more));
    EXPECT_EQ(device.ReadHostFile("a.bin"), data + more);

    std::string back;
    ASSERT_TRUE(ReadDeviceFile(u"\\a.bin", back));
    EXPECT_EQ(back, data + more);

    FileHandle f(OpenForRead(u"\\a.bin"));
    ASSERT_TRUE(f.Valid());
    // Starts at 7 so that the 0 below shows that the high half was written, not just left alone.
    DWORD high = 7;
    EXPECT_EQ(GetFileSize(f.Get(), &high), data.size() + more.size());
    EXPECT_EQ(high, 0u);
}

TEST_F(FileIoTest, SizesPast4GiBUseTheHighHalf) {
    device.WriteHostFile("big", "");
    ASSERT_EQ(truncate(device.HostPath("big").c_str(), (5ll << 30) + 7), 0);  // sparse: costs no space
    FileHandle f(OpenForRead(u"\\big"));
    DWORD high = 0;
    // 5 GiB + 7 is one whole 4 GiB, the 1 in the high half, plus 1 GiB + 7 = 0x40000007 in the low
    // half.
    EXPECT_EQ(GetFileSize(f.Get(), &high), 0x40000007u);
    EXPECT_EQ(high, 1u);
    WIN32_FIND_DATAW data;
    ASSERT_TRUE(FindEntry(u"\\big", data));
    EXPECT_EQ(data.nFileSizeHigh, 1u);
    EXPECT_EQ(data.nFileSizeLow, 0x40000007u);
}

TEST_F(FileIoTest, CreateAlwaysReplacesAndReportsExisting) {
    device.WriteHostFile("f.txt", "old contents that are long");
    FileHandle f(CreateForWrite(u"\\F.TXT"));  // case-insensitive: the same file
    ASSERT_TRUE(f.Valid());
    // The call has succeeded, yet sets this code to say that it replaced a file. A valid handle
    // therefore does not mean a last error of 0.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(f.Get(), "new", 3, &written, nullptr));
    // Only three bytes remain, so the longer old contents were cut off. The host sees them while
    // the handle is still open, with no close needed first.
    EXPECT_EQ(device.ReadHostFile("f.txt"), "new");
    // The existing file keeps its own spelling; the case given in the call counts only when a file
    // is new.
    EXPECT_FALSE(device.HostExists("F.TXT"));
}

TEST_F(FileIoTest, CreationKeepsTheCaseGiven) {
    ASSERT_TRUE(WriteDeviceFile(u"\\MixedCase.Txt", "x"));
    EXPECT_TRUE(device.HostExists("MixedCase.Txt"));
}

TEST_F(FileIoTest, OpenFailuresGiveHandheldCodes) {
    device.MakeHostDir("dir");
    device.WriteHostFile("file", "x");
    // The paths with "..", "." or a forward slash are refused as bad names: they are neither
    // resolved nor taken as separators. A file in the place of a folder gives path not found, just
    // like a missing folder.
    struct Case {
        const char16_t* path;
        DWORD access;
        // The last case passes 99, which is no creation mode, and must fail although the file
        // exists.
        DWORD creation;
        DWORD error;
    } cases[] = {
        {u"\\missing", GENERIC_READ, OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
        {u"\\nodir\\x", GENERIC_READ, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
        {u"\\nodir\\x", GENERIC_WRITE, CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
        {u"\\file\\x", GENERIC_WRITE, CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
        {u"\\dir", GENERIC_READ, OPEN_EXISTING, ERROR_ACCESS_DENIED},
        {u"\\dir", GENERIC_WRITE, CREATE_ALWAYS, ERROR_ACCESS_DENIED},
        {u"\\", GENERIC_READ, OPEN_EXISTING, ERROR_ACCESS_DENIED},
        {u"\\file", GENERIC_WRITE, CREATE_NEW, ERROR_FILE_EXISTS},
        {u"\\..\\x", GENERIC_READ, OPEN_EXISTING, ERROR_INVALID_NAME},
        {u"\\a\\.\\x", GENERIC_READ, OPEN_EXISTING, ERROR_INVALID_NAME},
        {u"\\a*b", GENERIC_READ, OPEN_EXISTING, ERROR_INVALID_NAME},
        {u"\\a:b", GENERIC_WRITE, CREATE_ALWAYS, ERROR_INVALID_NAME},
        {u"\\a/b", GENERIC_WRITE, CREATE_ALWAYS, ERROR_INVALID_NAME},
        {u"\\file", GENERIC_READ, 99, ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases) {
        // Keeps the code of the case before from passing for this one.
        SetLastError(0);
        HANDLE h = CreateFileW(c.path, c.access, 0, nullptr, c.creation, 0, nullptr);
        EXPECT_EQ(h, INVALID_HANDLE_VALUE) << Utf8(c.path);
        EXPECT_EQ(GetLastError(), c.error) << Utf8(c.path);
        // Only reached if an open wrongly succeeds; closing it keeps that one failure from
        // spreading to later cases on the same path.
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
}

TEST_F(FileIoTest, ReadOnlyFileRefusesWritingEvenForRoot) {
    device.WriteHostFile("ro.txt", "keep");
    // A root user may write to such a file on the host, so the device has to look at the mode
    // itself.
    chmod(device.HostPath("ro.txt").c_str(), 0444);
    EXPECT_EQ(CreateForWrite(u"\\ro.txt"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // Opening without replacing must be refused too, so the check belongs to write access and not
    // to truncation.
    EXPECT_EQ(CreateFileW(u"\\ro.txt", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(device.ReadHostFile("ro.txt"), "keep");
    FileHandle f(OpenForRead(u"\\ro.txt"));
    EXPECT_TRUE(f.Valid());
}

TEST_F(FileIoTest, SecondOpenWithoutSharingIsASharingViolation) {
    device.WriteHostFile("s.txt", "x");
    FileHandle first(OpenForRead(u"\\s.txt"));
    ASSERT_TRUE(first.Valid());
    EXPECT_EQ(OpenForRead(u"\\s.txt"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    // Deleting counts as a second use of the open file and fails with the same code.
    EXPECT_FALSE(DeleteFileW(u"\\s.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    // Offering to share on the second open is not enough; the handle already open must allow it.
    HANDLE shared = CreateFileW(u"\\s.txt", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(shared, INVALID_HANDLE_VALUE);  // the first handle allows no sharing
}

TEST_F(FileIoTest, BadHandlesAreRefusedNotFollowed) {
    int notAHandle = 0;
    WIN32_FIND_DATAW data;
    char buffer[4];
    DWORD n;
    // The third value is a real address that was never given out as a handle. It must be
    // recognised by its value, without reading what it points to.
    for (HANDLE h : {static_cast<HANDLE>(nullptr), INVALID_HANDLE_VALUE, static_cast<HANDLE>(&notAHandle)}) {
        EXPECT_FALSE(CloseHandle(h));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        EXPECT_FALSE(FindClose(h));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        EXPECT_FALSE(ReadFile(h, buffer, 4, &n, nullptr));
        EXPECT_FALSE(WriteFile(h, buffer, 4, &n, nullptr));
        EXPECT_FALSE(FindNextFileW(h, &data));
        EXPECT_EQ(GetFileSize(h, nullptr), INVALID_FILE_SIZE);
    }
    // A closed handle is dead, and a search handle is no file handle.
    device.WriteHostFile("x", "1");
    HANDLE f = OpenForRead(u"\\x");
    ASSERT_TRUE(CloseHandle(f));
    FileHandle g(OpenForRead(u"\\x"));  // a new handle never takes the old one's value
    ASSERT_TRUE(g.Valid());
    // Because values are not reused at once, the stale handle closed again below can't hit the new
    // file by accident.
    EXPECT_NE(g.Get(), f);
    EXPECT_FALSE(CloseHandle(f));
    EXPECT_TRUE(ReadFile(g.Get(), buffer, 4, &n, nullptr));
    // Four bytes were asked for and the file has one: a short read at the end is a success with a
    // smaller count.
    EXPECT_EQ(n, 1u);
    HANDLE s = FindFirstFileW(u"\\*", &data);
    ASSERT_NE(s, INVALID_HANDLE_VALUE);
    // Files and searches have separate close calls. The refused calls must leave the search alive,
    // as FindClose still succeeds on it.
    EXPECT_FALSE(CloseHandle(s));
    EXPECT_FALSE(ReadFile(s, buffer, 4, &n, nullptr));
    EXPECT_TRUE(FindClose(s));
}

TEST_F(FileIoTest, ReadingNeedsReadAccessAndWritingWriteAccess) {
    device.WriteHostFile("x", "abc");
    char buffer[4];
    DWORD n;
    {
        // The block ends this handle's life before the write handle is opened; otherwise the
        // second open could fail for sharing and not test access at all.
        FileHandle r(OpenForRead(u"\\x"));
        EXPECT_FALSE(WriteFile(r.Get(), "z", 1, &n, nullptr));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    }
    FileHandle w(CreateFileW(u"\\x", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_FALSE(ReadFile(w.Get(), buffer, 4, &n, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST_F(FileIoTest, FileTimesRoundTripThroughHandles) {
    FileHandle f(CreateForWrite(u"\\t.txt"));
    ASSERT_TRUE(f.Valid());
    const FILETIME written{0x12345670u, 0x01D00000u};  // a moment in 2014, whole 100 ns units
    // The null arguments leave creation and access times out of the call, so only the write time
    // is compared.
    ASSERT_TRUE(SetFileTime(f.Get(), nullptr, nullptr, &written));
    FILETIME creation, access, write;
    ASSERT_TRUE(GetFileTime(f.Get(), &creation, &access, &write));
    EXPECT_EQ(CompareFileTime(&write, &written), 0);
    WIN32_FIND_DATAW data;
    // The search must report the new time while the file is still open, so it can't wait for the
    // close.
    ASSERT_TRUE(FindEntry(u"\\t.txt", data));
    EXPECT_EQ(CompareFileTime(&data.ftLastWriteTime, &written), 0);
}

TEST_F(FileIoTest, FilePointerAndEndOfFile) {
    FileHandle f(CreateFileW(u"\\p", GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD n;
    ASSERT_TRUE(WriteFile(f.Get(), "0123456789", 10, &n, nullptr));
    // SetEndOfFile cuts at the file pointer, so moving it to 4 first turns the ten bytes into
    // four.
    EXPECT_EQ(SetFilePointer(f.Get(), 4, nullptr, FILE_BEGIN), 4u);
    ASSERT_TRUE(SetEndOfFile(f.Get()));
    EXPECT_EQ(GetFileSize(f.Get(), nullptr), 4u);
    // From position 4, going back 10 would land at -6, before the start of the file, so the seek
    // is refused.
    EXPECT_EQ(SetFilePointer(f.Get(), -10, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
    LONG high = 1;  // 4 GiB + 2: past any 32-bit offset
    // The high half goes in and comes back through the same variable, while the return value is
    // the low half: 1 * 4 GiB + 2.
    EXPECT_EQ(SetFilePointer(f.Get(), 2, &high, FILE_BEGIN), 2u);
    EXPECT_EQ(high, 1);
}

}  // namespace
}  // namespace karvo_test
