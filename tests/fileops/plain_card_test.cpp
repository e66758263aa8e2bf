// Copies to a card whose file system keeps no extended attributes (a
// ramfs, mounted for the test): what it can keep (read-only, through the
// file's mode) is kept, and what it cannot is said once per job.
#include "fileops/copy_job.h"
#include "fileops/operation_context.h"
#include "scripted_control.h"
#include "settings/settings_vars.h"
#include "support/temp_device.h"

#include <platform/device_setup.h>

#include <fstream>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

namespace karvo_test {
namespace {

// Creates small files with chosen attributes on a temporary device, runs a copy job to the mounted
// card, then checks the attributes, contents, messages and sources left behind. The fixture mounts
// the host folder before inserting it as a card. The test makes a copy pass and then a move pass
// over the same card and control, so each pass has to clean up for the next.
constexpr DWORD R = FILE_ATTRIBUTE_READONLY, H = FILE_ATTRIBUTE_HIDDEN, S = FILE_ATTRIBUTE_SYSTEM,
                A = FILE_ATTRIBUTE_ARCHIVE;

class PlainCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = MakeHostTempDir("karvo-ramfs");
        // A skip here leaves mounted_ false, and TearDown still runs, so only a mount that
        // succeeded is undone.
        if (geteuid() != 0 || mount("none", folder_.c_str(), "ramfs", 0, nullptr) != 0)
            GTEST_SKIP() << "cannot mount a ramfs (a file system without extended attributes) here: needs root";
        mounted_ = true;
        ASSERT_TRUE(platform::InsertCard(u"Plain", folder_));
    }
    void TearDown() override {
        platform::RemoveCard(u"Plain");
        // The unmount comes before the folder is removed, because a mount point cannot be deleted.
        // MNT_DETACH lets it succeed even if something on the card is still in use.
        if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
        RemoveHostTree(folder_);
    }
    void Run(const std::vector<std::u16string>& names, bool move) {
        Targets targets(u"\\src\\", names);
        OperationContext_c context(control, move ? OP_MOVE : OP_COPY);
        CopyJob job(context, targets.Set(), u"\\Plain", move);
        job.Prepare();
        while (job.Step()) {}
    }
    TempDevice device;
    ScriptedControl control;
    std::string folder_;
    bool mounted_ = false;
};

TEST_F(PlainCardTest, WhatTheCardCanKeepIsKeptTheRestIsSaidOnce) {
    // The expected value is the source's attributes less hidden and system: H | R | A arrives as R
    // | A.
    struct Case {
        const char* name;
        DWORD attributes, arrives;
    } cases[] = {
        {"readonly", R | A, R | A},
        {"system", S | A, A},
        {"hidden", H | A, A},
        {"hidden-readonly", H | R | A, R | A},
        {"system-readonly", S | R | A, R | A},
        {"plain", A, A},
    };
    for (const bool move : {false, true}) {
        SCOPED_TRACE(move ? "moved" : "copied");
        std::vector<std::u16string> names;
        for (const Case& c : cases) {
            if (move && (c.attributes & R)) continue;  // a read-only source is not deleted: asked about
            device.WriteHostFile(std::string("src/") + c.name, c.name);
            ASSERT_TRUE(SetFileAttributesW(Utf16(std::string("\\src\\") + c.name).c_str(), c.attributes));
            names.push_back(Utf16(c.name));
        }
        // Messages pile up in the shared control, so the count below would include the copy pass.
        control.told.clear();
        Run(names, move);
        EXPECT_TRUE(control.shown.empty());
        for (const Case& c : cases) {
            if (move && (c.attributes & R)) continue;
            const std::u16string copy = Utf16(std::string("\\Plain\\") + c.name);
            EXPECT_EQ(GetFileAttributesW(copy.c_str()), c.arrives) << c.name;
            std::ifstream in(folder_ + "/" + c.name);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.name);
            // DeleteFileW refuses a read-only file, so the attribute is cleared first. A leftover
            // copy would meet the move pass.
            SetFileAttributesW(copy.c_str(), A);
            DeleteFileW(copy.c_str());
        }
        // Four files lose an attribute when copied and two when moved, yet one message is due.
        ASSERT_EQ(control.told.size(), 1u);
        EXPECT_EQ(control.told[0],
                  u"Warning|The card cannot keep the attributes hidden and system: the copies are without them.");
        for (const Case& c : cases) {
            // Read-only cases also hold when moving: the copy pass deleted their sources and the
            // move pass made none.
            EXPECT_EQ(device.HostExists(std::string("src/") + c.name), !move) << c.name;
            const std::u16string source = Utf16(std::string("\\src\\") + c.name);
            SetFileAttributesW(source.c_str(), A);
            DeleteFileW(source.c_str());
        }
    }
}

}  // namespace
}  // namespace karvo_test
