// Links and special files: listed, never followed out of the mount, never
// deleted or written through; special files never block.
#include "kernel_test_util.h"
#include "support/temp_device.h"

#include <platform/kernel.h>
#include <platform/wide.h>

#include <fstream>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace karvo_test {
namespace {

using Names = std::vector<std::u16string>;
// Builds a device folder full of links, FIFOs and sockets on the host, then checks how the device
// calls treat them. Attribute and search calls describe the link itself, while opening or entering
// a path resolves it and fails as soon as it would leave the mount. Deleting and replacing work on
// the entry and leave its target alone. Special files list as plain files but refuse to open,
// through CreateFileW and _wfopen alike.
constexpr DWORD D = FILE_ATTRIBUTE_DIRECTORY, L = FILE_ATTRIBUTE_REPARSE_POINT, A = FILE_ATTRIBUTE_ARCHIVE;

// Each test starts with the same two real entries and nine links. The secret lies in a second host
// folder beside the device, so a test can tell whether a link let a read or a write out of the
// mount.
class LinksTest : public TempDeviceTest {
protected:
    void SetUp() override {
        device.WriteHostFile("dir/file", "inside");
        device.WriteHostFile("target.txt", "target");
        outside_ = MakeHostTempDir("karvo-outside");
        std::ofstream(outside_ + "/secret") << "secret";
        Link("dir", "to-dir");
        Link("target.txt", "to-file");
        Link("missing", "dangling");
        // The two links name each other, so resolving either one never reaches an entry.
        Link("loop-b", "loop-a");
        Link("loop-a", "loop-b");
        Link(outside_, "absolute-out");
        Link("../../../../../../../../..", "relative-out");
        // This path goes into dir, back up, and then through a second link, so ".." inside a link
        // is resolved too, as long as it stays within the mount.
        Link("dir/../to-dir", "chain");
        // The link leads back to the root, so paths through it can grow without end, yet each one
        // still resolves.
        Link(".", "self");
    }
    // The outside folder is no part of the device's tree, so the fixture removes it itself.
    void TearDown() override { RemoveHostTree(outside_); }
    void Link(const std::string& target, const std::string& name) {
        // A failed ASSERT returns from this helper only; SetUp goes on with the next link.
        ASSERT_EQ(symlink(target.c_str(), device.HostPath(name).c_str()), 0);
    }
    std::string outside_;
};

TEST_F(LinksTest, LinksListWithTheReparseBit) {
    // The directory bit appears only when the link resolves to a folder inside the mount.
    // "absolute-out" does point to a folder, but one outside, so it lists as a file, just like the
    // broken and looping links.
    struct Case {
        const char16_t* path;
        DWORD attributes;
    } cases[] = {
        {u"\\to-dir", D | L},       {u"\\to-file", A | L},      {u"\\dangling", A | L}, {u"\\loop-a", A | L},
        {u"\\absolute-out", A | L}, {u"\\relative-out", A | L}, {u"\\chain", D | L},    {u"\\self", D | L},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetFileAttributesW(c.path), c.attributes) << Utf8(c.path);
        WIN32_FIND_DATAW data;
        ASSERT_TRUE(FindEntry(c.path, data));
        EXPECT_EQ(data.dwFileAttributes, c.attributes) << Utf8(c.path);
    }
    EXPECT_EQ(ListNames(u"\\*").size(), 11u);  // dir, target.txt and the nine links
}

TEST_F(LinksTest, LinksInsideTheMountCanBeEntered) {
    EXPECT_EQ(ListNames(u"\\to-dir\\*"), (Names{u"file"}));
    EXPECT_EQ(ListNames(u"\\chain\\*"), (Names{u"file"}));
    std::string data;
    EXPECT_TRUE(ReadDeviceFile(u"\\to-dir\\file", data));
    EXPECT_EQ(data, "inside");
    EXPECT_TRUE(ReadDeviceFile(u"\\to-file", data));
    EXPECT_EQ(data, "target");
    EXPECT_EQ(ListNames(u"\\self\\self\\self\\dir\\*"), (Names{u"file"}));
}

TEST_F(LinksTest, NoLinkLeadsOutOfTheMount) {
    // Three failures are kept apart: leaving the mount is ERROR_ACCESS_DENIED, a loop is
    // ERROR_CANT_RESOLVE_FILENAME, and a target that does not exist is ERROR_FILE_NOT_FOUND.
    struct Case {
        const char16_t* path;
        DWORD error;
    } cases[] = {
        {u"\\absolute-out\\secret", ERROR_ACCESS_DENIED}, {u"\\relative-out\\secret", ERROR_ACCESS_DENIED},
        {u"\\absolute-out", ERROR_ACCESS_DENIED},         {u"\\loop-a", ERROR_CANT_RESOLVE_FILENAME},
        {u"\\loop-a\\x", ERROR_CANT_RESOLVE_FILENAME},    {u"\\dangling", ERROR_FILE_NOT_FOUND},
    };
    for (const auto& c : cases) {
        SetLastError(0);
        EXPECT_EQ(OpenForRead(c.path), INVALID_HANDLE_VALUE) << Utf8(c.path);
        EXPECT_EQ(GetLastError(), c.error) << Utf8(c.path);
        EXPECT_EQ(_wfopen(c.path, u"rb"), nullptr) << Utf8(c.path);
    }
    EXPECT_TRUE(ListNames(u"\\absolute-out\\*").empty());
    EXPECT_TRUE(ListNames(u"\\relative-out\\*").empty());
    EXPECT_FALSE(WriteDeviceFile(u"\\absolute-out\\new", "x"));
    // The write itself may succeed or fail here; what must not happen is that it succeeds and
    // creates the link's target.
    EXPECT_FALSE(WriteDeviceFile(u"\\dangling", "x") && device.HostExists("missing"));
}

TEST_F(LinksTest, DeleteRemovesTheLinkNeverTheTarget) {
    EXPECT_TRUE(DeleteFileW(u"\\to-file"));
    EXPECT_EQ(device.ReadHostFile("target.txt"), "target");
    // A link that lists as a folder is removed with the folder call, although the folder behind it
    // is not empty. "absolute-out" below lists as a file and so goes with DeleteFileW.
    EXPECT_TRUE(RemoveDirectoryW(u"\\to-dir"));
    EXPECT_EQ(device.ReadHostFile("dir/file"), "inside");
    EXPECT_TRUE(DeleteFileW(u"\\dangling"));
    EXPECT_TRUE(DeleteFileW(u"\\loop-a"));
    EXPECT_TRUE(DeleteFileW(u"\\absolute-out"));
    EXPECT_FALSE(device.HostExists("to-file"));
    EXPECT_FALSE(device.HostExists("to-dir"));
    EXPECT_FALSE(device.HostExists("absolute-out"));
}

TEST_F(LinksTest, ReplacingALinkNeverWritesThroughIt) {
    // WriteDeviceFile opens with CREATE_ALWAYS, which has to put a new file in the link's place;
    // truncating through the link would empty target.txt.
    ASSERT_TRUE(WriteDeviceFile(u"\\to-file", "new"));
    EXPECT_EQ(device.ReadHostFile("target.txt"), "target");
    EXPECT_EQ(device.ReadHostFile("to-file"), "new");
    EXPECT_EQ(GetFileAttributesW(u"\\to-file"), A);  // a plain file now
    ASSERT_TRUE(WriteDeviceFile(u"\\absolute-out", "new"));
    std::string secret;
    std::getline(std::ifstream(outside_ + "/secret"), secret);
    EXPECT_EQ(secret, "secret");
    ASSERT_TRUE(WriteDeviceFile(u"\\dangling", "new"));
    EXPECT_FALSE(device.HostExists("missing"));
}

TEST_F(LinksTest, LinksKeepNoAttributesOfTheirOwn) {
    EXPECT_FALSE(SetFileAttributesW(u"\\to-file", FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
    EXPECT_FALSE(SetFileAttributesW(u"\\to-file", FILE_ATTRIBUTE_READONLY));
    // stat follows the link, so this is the target's mode: its write bit shows that the read-only
    // request was not passed on.
    struct stat st;
    stat(device.HostPath("target.txt").c_str(), &st);
    EXPECT_TRUE(st.st_mode & S_IWUSR);
    EXPECT_TRUE(SetFileAttributesW(u"\\to-file", A));  // what a delete does first
}

// Holds a FIFO without a writer and a bound socket, two entries that have a name in the folder but
// no stored contents.
class SpecialFilesTest : public TempDeviceTest {
protected:
    void SetUp() override {
        ASSERT_EQ(mkfifo(device.HostPath("fifo").c_str(), 0666), 0);
        sock_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const std::string path = device.HostPath("sock");
        // The strict comparison leaves room for the terminator: path.copy writes none, and the
        // zeroed address supplies it.
        ASSERT_LT(path.size(), sizeof addr.sun_path);
        path.copy(addr.sun_path, path.size());
        // Binding is what creates the socket's entry in the folder.
        ASSERT_EQ(bind(sock_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    }
    void TearDown() override { close(sock_); }
    // TearDown runs even when SetUp stops early, and closing -1 then merely fails.
    int sock_ = -1;
};

// Making a device node usually needs privileges, so the test skips itself where mknod is refused.
TEST_F(SpecialFilesTest, DeviceNodesAreNeverOpened) {
    // A terminal-like device could block or act on open; the device refuses.
    if (mknod(device.HostPath("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) GTEST_SKIP() << "no mknod";
    EXPECT_EQ(GetFileAttributesW(u"\\null"), A);
    EXPECT_EQ(OpenForRead(u"\\null"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(_wfopen(u"\\null", u"rb"), nullptr);
}

TEST_F(SpecialFilesTest, ListAsFilesAndFailAtOnceWhenOpened) {
    EXPECT_EQ(ListNames(u"\\*"), (Names{u"fifo", u"sock"}));
    for (const char16_t* path : {u"\\fifo", u"\\sock"}) {
        EXPECT_EQ(GetFileAttributesW(path), A) << Utf8(path);
        WIN32_FIND_DATAW data;
        ASSERT_TRUE(FindEntry(path, data));
        EXPECT_EQ(data.nFileSizeLow, 0u);
        // Nobody writes to the FIFO: an open that waited would hang this test.
        EXPECT_EQ(OpenForRead(path), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
        // OPEN_EXISTING asks for the entry itself and is refused even for writing; only a
        // replacing create may take the name over.
        EXPECT_EQ(CreateFileW(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
        EXPECT_EQ(_wfopen(path, u"rb"), nullptr);
    }
    EXPECT_TRUE(DeleteFileW(u"\\fifo"));
    EXPECT_FALSE(device.HostExists("fifo"));
}

TEST_F(SpecialFilesTest, ReplacingASpecialFileMakesAPlainFile) {
    // Opening the FIFO for writing would wait for a reader, so the create has to swap in a regular
    // file without opening the old entry.
    ASSERT_TRUE(WriteDeviceFile(u"\\fifo", "data"));
    EXPECT_EQ(device.ReadHostFile("fifo"), "data");
}

}  // namespace
}  // namespace karvo_test
