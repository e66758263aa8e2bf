// Attributes, folders, delete and move on named entries.
#include "kernel_test_util.h"
#include "support/temp_device.h"

#include <platform/kernel.h>

#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <tuple>

namespace karvo_test {
namespace {

using EntriesTest = TempDeviceTest;

// Runs the device's path-based attribute, folder, delete and move calls and checks each result
// from two sides: through the calls themselves, and on the host folder that backs the device.
// Tests often set up entries straight on the host, so the calls must cope with entries they did
// not make. An error code is read right after the call that failed, before another call can change
// it. The short constants are attribute bits that the tables below combine with |.
constexpr DWORD R = FILE_ATTRIBUTE_READONLY, H = FILE_ATTRIBUTE_HIDDEN, S = FILE_ATTRIBUTE_SYSTEM,
                A = FILE_ATTRIBUTE_ARCHIVE, D = FILE_ATTRIBUTE_DIRECTORY;

// Nothing here is set through SetFileAttributesW, so the values must come from the host entry
// itself: a leading dot gives H, a mode without write bits gives R, and a folder gives D in place
// of A. For example, ".dotfile" reads A | H and ".dotdir" reads D | H.
TEST_F(EntriesTest, AttributesReadFromTheHost) {
    device.WriteHostFile("plain", "");
    device.WriteHostFile(".dotfile", "");
    device.WriteHostFile("ro", "");
    chmod(device.HostPath("ro").c_str(), 0444);
    device.MakeHostDir("dir");
    device.MakeHostDir(".dotdir");
    struct Case {
        const char16_t* path;
        DWORD attributes;
    } cases[] = {
        {u"\\plain", A}, {u"\\.dotfile", A | H}, {u"\\ro", A | R}, {u"\\dir", D}, {u"\\.dotdir", D | H}, {u"\\", D},
    };
    for (const auto& c : cases) EXPECT_EQ(GetFileAttributesW(c.path), c.attributes) << Utf8(c.path);
    // The two failures differ in what is missing: the last name alone gives ERROR_FILE_NOT_FOUND,
    // a missing parent folder gives ERROR_PATH_NOT_FOUND.
    EXPECT_EQ(GetFileAttributesW(u"\\missing"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(GetFileAttributesW(u"\\missing\\x"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

// The rows run in order on the same two entries, so each one also shows that a set replaces the
// earlier bits instead of adding to them: after H | S, setting R | A reads back as R | A. The
// folder bit follows the entry and not the caller: "\\d" set to 0 still reads D, and D asked for
// on "\\f" is dropped.
TEST_F(EntriesTest, AttributesSetAreKeptAndListed) {
    device.WriteHostFile("f", "");
    device.MakeHostDir("d");
    struct Case {
        const char16_t* path;
        DWORD set;
        DWORD read;
    } cases[] = {
        {u"\\f", H | S, H | S},
        {u"\\f", R | A, R | A},
        {u"\\f", FILE_ATTRIBUTE_NORMAL, FILE_ATTRIBUTE_NORMAL},
        {u"\\f", A, A},
        {u"\\d", H | R, D | H | R},
        {u"\\d", 0, D},
        {u"\\f", H | FILE_ATTRIBUTE_INROM | D, H},  // bits the device does not keep are ignored
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(SetFileAttributesW(c.path, c.set)) << Utf8(c.path) << " " << c.set;
        EXPECT_EQ(GetFileAttributesW(c.path), c.read) << Utf8(c.path) << " " << c.set;
        WIN32_FIND_DATAW data;
        ASSERT_TRUE(FindEntry(c.path, data));
        EXPECT_EQ(data.dwFileAttributes, c.read);
        const auto listed = ListNames(u"\\*");  // the listing reads the same bits
        // Both entries stay in the listing whatever their attributes, hidden and system included.
        EXPECT_EQ(listed.size(), 2u);
    }
    // Back to the defaults: nothing of ours is left on the host file.
    ASSERT_TRUE(SetFileAttributesW(u"\\f", A));
    // With a null buffer and size 0, getxattr returns the length of the stored value, or a
    // negative result when there is none. Below zero therefore means that the extended attribute
    // is gone, not just empty.
    EXPECT_LT(getxattr(device.HostPath("f").c_str(), "user.karvo.attributes", nullptr, 0), 0);
    struct stat st;
    stat(device.HostPath("f").c_str(), &st);
    // The sticky bit of the host mode has to be clear as well once the attributes are back at the
    // default.
    EXPECT_EQ(st.st_mode & S_ISVTX, 0u);
}

TEST_F(EntriesTest, HiddenAttributeShowsInFolderListing) {
    device.WriteHostFile("a", "");
    device.WriteHostFile("b", "");
    ASSERT_TRUE(SetFileAttributesW(u"\\b", H | S));
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW(u"\\*", &data);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    std::map<std::u16string, DWORD> seen;
    // FindFirstFileW has already filled the first record, so it is stored before FindNextFileW is
    // asked for another.
    do seen[data.cFileName] = data.dwFileAttributes;
    while (FindNextFileW(h, &data));
    FindClose(h);
    // A name absent from the listing would read as 0 from the map, so these checks fail for a
    // missing entry as well as for wrong bits.
    EXPECT_EQ(seen[u"a"], A);
    EXPECT_EQ(seen[u"b"], H | S);
}

// The refusal must leave the host file in place, and setting the attributes to 0 is enough to let
// the same delete succeed.
TEST_F(EntriesTest, ReadOnlyFileIsNotDeletedUntilCleared) {
    device.WriteHostFile("ro", "keep");
    ASSERT_TRUE(SetFileAttributesW(u"\\ro", R));
    EXPECT_FALSE(DeleteFileW(u"\\ro"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(device.HostExists("ro"));
    ASSERT_TRUE(SetFileAttributesW(u"\\ro", 0));
    EXPECT_TRUE(DeleteFileW(u"\\ro"));
    EXPECT_FALSE(device.HostExists("ro"));
}

// What the engines use so that no attribute is cleared before a delete or
// a replacement that may then not happen.
TEST_F(EntriesTest, ReadOnlyFilesGoInOneCallWhenAsked) {
    device.WriteHostFile("ro", "old");
    ASSERT_TRUE(SetFileAttributesW(u"\\ro", R | H | S));
    // Without the flag the call refuses a read-only file just as DeleteFileW does.
    EXPECT_FALSE(DeleteFileExW(u"\\ro", 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    device.WriteHostFile("new", "new");
    // The replacing move needs no extra flag for a read-only destination.
    ASSERT_TRUE(MoveFileExW(u"\\new", u"\\ro", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(device.ReadHostFile("ro"), "new");
    // The moved file keeps its own attributes: it reads A, and the R | H | S of the replaced file
    // goes away with that file.
    EXPECT_EQ(GetFileAttributesW(u"\\ro"), A);
    ASSERT_TRUE(SetFileAttributesW(u"\\ro", R | S));
    EXPECT_TRUE(DeleteFileExW(u"\\ro", DELETEFILE_READ_ONLY_TOO));
    EXPECT_FALSE(device.HostExists("ro"));
    // The flag lifts just the read-only refusal; a file that is already gone is still reported as
    // not found.
    EXPECT_FALSE(DeleteFileExW(u"\\ro", DELETEFILE_READ_ONLY_TOO));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

// Names are matched without regard to case throughout: "New Folder" is found as "new folder",
// blocks "NEW FOLDER" and is removed as "NEW folder".
TEST_F(EntriesTest, FoldersAreMadeAndRemoved) {
    ASSERT_TRUE(CreateDirectoryW(u"\\New Folder", nullptr));
    EXPECT_EQ(GetFileAttributesW(u"\\new folder"), D);
    EXPECT_FALSE(CreateDirectoryW(u"\\NEW FOLDER", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // Missing parents are not created on the way: "\\a" does not exist, so "\\a\\b" fails.
    EXPECT_FALSE(CreateDirectoryW(u"\\a\\b", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

    // One file inside sets up three different refusals: the folder is not empty, a file delete
    // does not take a folder, and a folder removal does not take a file.
    ASSERT_TRUE(WriteDeviceFile(u"\\New Folder\\f", "x"));
    EXPECT_FALSE(RemoveDirectoryW(u"\\New Folder"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
    EXPECT_FALSE(DeleteFileW(u"\\New Folder"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(RemoveDirectoryW(u"\\New Folder\\f"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
    ASSERT_TRUE(DeleteFileW(u"\\new folder\\F"));
    ASSERT_TRUE(RemoveDirectoryW(u"\\NEW folder"));
    EXPECT_FALSE(device.HostExists("New Folder"));
    // The root itself cannot be removed.
    EXPECT_FALSE(RemoveDirectoryW(u"\\"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST_F(EntriesTest, ReadOnlyFolderRefusesChangesInside) {
    device.MakeHostDir("ro");
    device.WriteHostFile("ro/inside", "x");
    // On POSIX hosts, adding, removing or renaming an entry needs write permission on the folder
    // that holds it, so mode 0555 on "ro" is what blocks the calls below.
    chmod(device.HostPath("ro").c_str(), 0555);
    EXPECT_FALSE(WriteDeviceFile(u"\\ro\\new", "y"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(DeleteFileW(u"\\ro\\inside"));
    EXPECT_FALSE(CreateDirectoryW(u"\\ro\\sub", nullptr));
    // Moving out is refused too, although the destination is writable, because it takes an entry
    // away from the read-only folder.
    EXPECT_FALSE(MoveFileW(u"\\ro\\inside", u"\\out"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(device.HostExists("ro/inside"));
    EXPECT_FALSE(device.HostExists("ro/new"));
}

TEST_F(EntriesTest, MoveNeverReplaces) {
    device.WriteHostFile("a", "A");
    device.WriteHostFile("b", "B");
    device.MakeHostDir("dir");
    // An existing destination gives the same code whether it is a file or a folder, and "b" must
    // keep its content.
    EXPECT_FALSE(MoveFileW(u"\\a", u"\\b"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_FALSE(MoveFileW(u"\\a", u"\\dir"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(device.ReadHostFile("b"), "B");
    EXPECT_FALSE(MoveFileW(u"\\missing", u"\\c"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(MoveFileW(u"\\a", u"\\nodir\\c"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    // A folder cannot be moved into itself; the failure is checked here, but not its code.
    EXPECT_FALSE(MoveFileW(u"\\dir", u"\\dir\\inside"));
    // The last two moves build on each other: "a" goes into "dir" as "a2", then "dir" is renamed
    // and must carry "a2" along.
    ASSERT_TRUE(MoveFileW(u"\\a", u"\\dir\\a2"));
    EXPECT_EQ(device.ReadHostFile("dir/a2"), "A");
    ASSERT_TRUE(MoveFileW(u"\\dir", u"\\moved"));
    EXPECT_EQ(device.ReadHostFile("moved/a2"), "A");
}

TEST_F(EntriesTest, HiddenAttributeMovesWithTheFile) {
    device.WriteHostFile("h", "");
    device.MakeHostDir("d");
    ASSERT_TRUE(SetFileAttributesW(u"\\h", H));
    ASSERT_TRUE(MoveFileW(u"\\h", u"\\d\\h"));
    EXPECT_EQ(GetFileAttributesW(u"\\d\\h"), H);
    WIN32_FIND_DATAW data;
    HANDLE s = FindFirstFileW(u"\\d\\*", &data);
    ASSERT_NE(s, INVALID_HANDLE_VALUE);
    // "d" holds a single entry, so the first record is the moved file.
    EXPECT_EQ(data.dwFileAttributes, H);
    FindClose(s);
}

// A dot name reads as hidden by itself; a hidden bit given to such a file
// is still kept, so that it stays hidden under another name.
TEST_F(EntriesTest, HiddenGivenToADotNameStaysAfterARename) {
    {
        // The block closes the handle before the file is renamed further down.
        FileHandle f(CreateForWrite(u"\\.made", H));
        ASSERT_TRUE(f.Valid());
    }
    device.WriteHostFile(".set", "");
    ASSERT_TRUE(SetFileAttributesW(u"\\.set", H | A));
    device.WriteHostFile(".plain", "");
    for (const auto& [from, to, expected] :
         {std::tuple{u"\\.made", u"\\made", H | A}, std::tuple{u"\\.set", u"\\set", H | A},
          std::tuple{u"\\.plain", u"\\plain", A}}) {
        // All three read alike while the dot is there. The rename tells them apart: "made" and
        // "set" keep H because it was given to them, while "plain" loses it together with the dot.
        EXPECT_EQ(GetFileAttributesW(from), H | A);
        ASSERT_TRUE(MoveFileW(from, to));
        EXPECT_EQ(GetFileAttributesW(to), static_cast<DWORD>(expected)) << Utf8(to);
    }
}

TEST_F(EntriesTest, CreatedFileTakesTheGivenAttributes) {
    FileHandle f(CreateForWrite(u"\\new", H | R));
    ASSERT_TRUE(f.Valid());
    DWORD n;
    EXPECT_TRUE(WriteFile(f.Get(), "x", 1, &n, nullptr));  // the open handle may still write
    // Creating a file adds A to the attributes asked for, so H | R reads H | R | A, whereas
    // SetFileAttributesW stores H | R without it. R applies to later opens and not to the handle
    // that made the file.
    EXPECT_EQ(GetFileAttributesW(u"\\new"), H | R | A);
}

}  // namespace
}  // namespace karvo_test
