// The transfer calls: the in-kernel copy step keeps holes and leaves the
// positions alone on failure, the replacing rename never replaces a folder,
// links copy as links, volumes flush.
#include "kernel_test_util.h"
#include "support/temp_device.h"

#include <platform/device_setup.h>
#include <platform/kernel.h>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karvo_test {
namespace {

using FileTransferTest = TempDeviceTest;

// Drives the copy, rename, link and flush calls through device paths and checks the results on the
// host side. A copy is a loop over two open handles: CopyFileRange carries on from both positions
// until a call succeeds with zero bytes copied. Position reads a handle's offset by seeking zero
// bytes from the current place, which lets a test see whether a failed step moved it.
DWORD Position(HANDLE h) { return SetFilePointer(h, 0, nullptr, FILE_CURRENT); }

TEST_F(FileTransferTest, CopiesStepByStepToTheEnd) {
    std::string data(300000, '\0');
    // Seven is odd, so the pattern takes 256 bytes to repeat, and data shifted by less than that
    // shows up in the final compare.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
    device.WriteHostFile("src", data);
    {
        FileHandle in(OpenForRead(u"\\src"));
        FileHandle out(CreateForWrite(u"\\dst"));
        ASSERT_TRUE(in.Valid() && out.Valid());
        DWORD copied = 0, total = 0;
        int steps = 0;
        // 300000 bytes split into 131072, 131072 and 37856; the fourth call succeeds with nothing
        // left to copy.
        do {
            ASSERT_TRUE(CopyFileRange(in.Get(), out.Get(), 131072, &copied));
            total += copied;
            ++steps;
        } while (copied);
        EXPECT_EQ(total, data.size());
        EXPECT_EQ(steps, 4);  // three steps of data and the empty one at the end
    }
    EXPECT_EQ(device.ReadHostFile("dst"), data);
}

TEST_F(FileTransferTest, FailureLeavesBothPositions) {
    device.WriteHostFile("src", std::string(1000, 'a'));
    FileHandle in(OpenForRead(u"\\src"));
    FileHandle out(CreateForWrite(u"\\dst"));
    DWORD copied = 0;
    ASSERT_TRUE(CopyFileRange(in.Get(), out.Get(), 100, &copied));
    platform::InjectFault("CopyFileRange", 1, ERROR_WRITE_FAULT);
    // The first step left both positions and copied at 100. The failing step must keep the
    // positions but set copied to zero, or a caller adding up totals would count the old 100
    // again.
    EXPECT_FALSE(CopyFileRange(in.Get(), out.Get(), 100, &copied));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_WRITE_FAULT));
    EXPECT_EQ(copied, 0u);
    EXPECT_EQ(Position(in.Get()), 100u);
    EXPECT_EQ(Position(out.Get()), 100u);
    // A write-only source cannot be copied from.
    EXPECT_FALSE(CopyFileRange(out.Get(), in.Get(), 100, &copied));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST_F(FileTransferTest, HolesStayHoles) {
    // 4 MiB hole, a little data, and a 4 MiB hole at the end.
    const std::string path = device.HostPath("sparse");
    const int fd = open(path.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(pwrite(fd, "data", 4, 4 << 20), 4);
    // The data ends four bytes past 4 MiB, so growing the file to 12 MiB leaves almost 8 MiB of
    // hole behind it.
    ASSERT_EQ(ftruncate(fd, 12 << 20), 0);
    close(fd);
    struct stat src;
    ASSERT_EQ(stat(path.c_str(), &src), 0);
    {
        FileHandle in(OpenForRead(u"\\sparse"));
        FileHandle out(CreateForWrite(u"\\copy"));
        DWORD copied = 0;
        // Zero ends the loop, so a step that passes over a hole has to count the skipped bytes as
        // copied; otherwise the copy would stop short of 12 MiB.
        do ASSERT_TRUE(CopyFileRange(in.Get(), out.Get(), 1 << 20, &copied));
        while (copied);
    }
    struct stat dst;
    ASSERT_EQ(stat(device.HostPath("copy").c_str(), &dst), 0);
    EXPECT_EQ(dst.st_size, 12 << 20);
    // Blocks are 512 bytes on Linux, so the slack is 32 KiB, while a copy filled with zeros would
    // take about 24576 blocks.
    EXPECT_LE(dst.st_blocks, src.st_blocks + 64);  // not filled with zeros
    const std::string copy = device.ReadHostFile("copy");
    EXPECT_EQ(copy.substr(4 << 20, 4), "data");
    EXPECT_EQ(copy.find_first_not_of('\0', (4 << 20) + 4), std::string::npos);
}

// Copy steps, reads and writes on the same handles follow one another at
// the right places, on one volume and onto a card on another file system.
TEST(FileTransferVolumesTest, StepsReadsAndWritesShareThePositions) {
    std::string data(300000, '\0');
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 13 + i / 4096);
    TempDevice device;
    device.WriteHostFile("src", data);
    std::vector<std::u16string> targets = {u"\\dst"};
    struct stat shm;
    std::string other;
    if (stat("/dev/shm", &shm) == 0 && S_ISDIR(shm.st_mode)) {
        char dir[] = "/dev/shm/karvo-card-XXXXXX";
        if (mkdtemp(dir) && platform::InsertCard(u"Other", dir)) {
            other = dir;
            targets.push_back(u"\\Other\\dst");
        }
    }
    for (int round = 0; round < 2; ++round) {  // the second finds the volumes' answer remembered
        for (const auto& target : targets) {
            SCOPED_TRACE(Utf8(target));
            {
                FileHandle in(OpenForRead(u"\\src"));
                FileHandle out(CreateForWrite(target));
                ASSERT_TRUE(in.Valid() && out.Valid());
                DWORD copied = 0, read = 0, written = 0;
                ASSERT_TRUE(CopyFileRange(in.Get(), out.Get(), 1000, &copied));
                ASSERT_EQ(copied, 1000u);
                char buffer[500];
                ASSERT_TRUE(ReadFile(in.Get(), buffer, sizeof buffer, &read, nullptr));
                ASSERT_EQ(read, sizeof buffer);
                EXPECT_EQ(std::string(buffer, read), data.substr(1000, 500));
                ASSERT_TRUE(WriteFile(out.Get(), buffer, read, &written, nullptr));
                EXPECT_EQ(Position(in.Get()), 1500u);
                EXPECT_EQ(Position(out.Get()), 1500u);
                do ASSERT_TRUE(CopyFileRange(in.Get(), out.Get(), 131072, &copied));
                while (copied);
                EXPECT_EQ(Position(out.Get()), data.size());
                DWORD high = 0;
                EXPECT_EQ(GetFileSize(in.Get(), &high), data.size());
            }
            std::string copy;
            ASSERT_TRUE(ReadDeviceFile(target, copy));
            EXPECT_TRUE(copy == data);
            ASSERT_TRUE(DeleteFileW(target.c_str()));
        }
    }
    if (!other.empty()) {
        platform::RemoveCard(u"Other");
        RemoveHostTree(other);
    }
}

// Where names differ only in case, the exact one is the one replaced.
// A read handle's first identity is the version it opened, even when the
// file changes from outside before it is asked; later ones are read afresh.
TEST_F(FileTransferTest, TheFirstIdentityIsTheVersionOpened) {
    device.WriteHostFile("src", "first");
    FileHandle in(OpenForRead(u"\\src"));
    ASSERT_TRUE(in.Valid());
    device.WriteHostFile("src", "rewritten from outside");
    FILE_IDENTITY opened{}, now{};
    ASSERT_TRUE(GetFileIdentity(in.Get(), &opened));
    ASSERT_TRUE(GetFileIdentity(in.Get(), &now));
    EXPECT_EQ(opened.size, 5u);
    EXPECT_EQ(now.size, 22u);
    EXPECT_EQ(opened.fileIndex, now.fileIndex);
    // A handle that writes reads its identity afresh every time.
    FileHandle out(CreateForWrite(u"\\dst"));
    ASSERT_TRUE(out.Valid());
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(out.Get(), "abc", 3, &written, nullptr));
    ASSERT_TRUE(GetFileIdentity(out.Get(), &now));
    EXPECT_EQ(now.size, 3u);
}

TEST_F(FileTransferTest, ReplacingRenameReplacesTheExactNameFirst) {
    device.WriteHostFile("d/Foo", "other case");
    device.WriteHostFile("d/foo", "exact");
    device.WriteHostFile("d/new", "new");
    ASSERT_TRUE(MoveFileExW(u"\\d\\new", u"\\d\\foo", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(device.ReadHostFile("d/foo"), "new");
    EXPECT_EQ(device.ReadHostFile("d/Foo"), "other case");
    device.WriteHostFile("d/new", "newer");
    ASSERT_TRUE(MoveFileExW(u"\\d\\new", u"\\d\\FOO", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(ListNames(u"\\d\\*").size(), 2u) << "a name in another case replaces one of them";
    // A name the folder's index does not know yet, made by another program.
    ASSERT_TRUE(WriteDeviceFile(u"\\d\\x", "x"));
    device.WriteHostFile("d/late", "late");
    ASSERT_TRUE(MoveFileExW(u"\\d\\x", u"\\d\\late", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(device.ReadHostFile("d/late"), "x");
    EXPECT_EQ(ListNames(u"\\d\\*").size(), 3u);
}

TEST_F(FileTransferTest, ReplacingRenameTakesFilesNeverFolders) {
    device.WriteHostFile("new", "new");
    device.WriteHostFile("old", "old");
    device.MakeHostDir("folder");
    EXPECT_FALSE(MoveFileExW(u"\\new", u"\\old", 0));  // without the flag: MoveFileW
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_TRUE(MoveFileExW(u"\\new", u"\\OLD", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(device.ReadHostFile("old"), "new");
    EXPECT_FALSE(device.HostExists("new"));
    EXPECT_FALSE(device.HostExists("OLD"));  // the existing spelling stays
    EXPECT_FALSE(MoveFileExW(u"\\old", u"\\folder", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(device.ReadHostFile("old"), "new");
    // A link at the destination is replaced itself, its target untouched.
    device.WriteHostFile("target", "target");
    ASSERT_EQ(symlink("target", device.HostPath("link").c_str()), 0);
    EXPECT_TRUE(MoveFileExW(u"\\old", u"\\link", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(device.ReadHostFile("target"), "target");
    struct stat st;
    // lstat looks at the entry itself; stat would follow a surviving link and report its target as
    // a regular file.
    ASSERT_EQ(lstat(device.HostPath("link").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
}

TEST_F(FileTransferTest, LinksCopyAsLinks) {
    device.MakeHostDir("dir");
    ASSERT_EQ(symlink("dir", device.HostPath("link").c_str()), 0);
    EXPECT_TRUE(CopyLinkW(u"\\link", u"\\again"));
    char buffer[16] = {};
    // readlink adds no terminator, so the zeroed buffer and the byte held back keep the text
    // usable as a C string.
    ASSERT_EQ(readlink(device.HostPath("again").c_str(), buffer, sizeof buffer - 1), 3);
    EXPECT_STREQ(buffer, "dir");
    EXPECT_FALSE(CopyLinkW(u"\\link", u"\\again"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_FALSE(CopyLinkW(u"\\dir", u"\\x"));  // not a link
    EXPECT_TRUE(FlushVolumeW(u"\\dir"));
    // The name need not exist for the flush to succeed.
    EXPECT_TRUE(FlushVolumeW(u"\\missing-name"));
}

}  // namespace
}  // namespace karvo_test
