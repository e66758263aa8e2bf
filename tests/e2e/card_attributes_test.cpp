// A copy to a card whose file system cannot keep every attribute, through
// the Copy/Move window: the copy arrives and one message says which
// attributes the card could not keep.
#include "karvo_run.h"
#include "support/dump_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using karvo_test::DumpFile;
using karvo_test::StateDump;

// Header and text of every message box open, in z-order.
std::vector<std::string> MessageTexts(const StateDump& dump) {
    std::vector<std::string> texts;
    for (const karvo_test::JsonValue* w : dump.AllWindows()) {
        // A window of the dialog class counts only if it holds both the header and the text
        // control; other dialogs are passed over.
        if ((*w)["class"].Utf8() != "#32770") continue;
        const karvo_test::JsonValue* header = karvo_test::FindControl(*w, 1186);
        const karvo_test::JsonValue* text = karvo_test::FindControl(*w, 1192);
        if (header && text) texts.push_back((*header)["text"].Utf8() + "|" + (*text)["text"].Utf8());
    }
    return texts;
}

class CardAttributesE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir / "plain");
        // The user is checked first, so mount is tried only as root. A skip here leaves `mounted_`
        // false, and TearDown then has nothing to unmount.
        if (geteuid() != 0 || mount("none", (dir / "plain").c_str(), "ramfs", 0, nullptr) != 0)
            GTEST_SKIP() << "cannot mount a ramfs (a file system without extended attributes) here: needs root";
        // Set before the first ASSERT that can leave SetUp early, because TearDown still runs then
        // and must unmount.
        mounted_ = true;
        fs::create_directories(dir / "device");
        dir.Write("first.txt", "quit\n");
        ASSERT_EQ(Run("first.txt").exitCode, 0);
        fs::create_directories(dir / "device/src/Sub");
        dir.Write("device/src/Sub/sys.txt", "system");
        dir.Write("device/src/Sub/ro.txt", "read-only");
        dir.Write("device/src/Sub/hidden.txt", "hidden");
        // System and hidden as the device keeps them: an extended attribute
        // and the sticky bit that says it is there; read-only as the mode.
        const std::string sys = (dir / "device/src/Sub/sys.txt").string();
        const std::string hidden = (dir / "device/src/Sub/hidden.txt").string();
        // The value is decimal text, two characters without a terminator: 36 is archive (32) plus
        // system (4), 34 is archive plus hidden (2).
        ASSERT_EQ(setxattr(sys.c_str(), "user.karvo.attributes", "36", 2, 0), 0);
        ASSERT_EQ(setxattr(hidden.c_str(), "user.karvo.attributes", "34", 2, 0), 0);
        ASSERT_EQ(chmod(sys.c_str(), 01644), 0);
        ASSERT_EQ(chmod(hidden.c_str(), 01644), 0);
        // Made read-only last, once its content is written.
        ASSERT_EQ(chmod((dir / "device/src/Sub/ro.txt").c_str(), 0444), 0);
        dir.WriteSettings("config.ini",
                          "file_pane_1_path = \"\\src\\\";\nfile_pane_2_path = \"\\Plain\\\";\n"
                          "filter_include_folders = true;\n");
        dir.WriteSettings("buttons.ini", "operation_copymove = 193;\nfilter_select_filter = 194;\n");
    }
    void TearDown() override {
        // MNT_DETACH takes the mount out of the tree even while something still uses it. This
        // comes before `dir` is destroyed.
        if (mounted_) umount2((dir / "plain").c_str(), MNT_DETACH);
    }
    KarvoResult Run(const std::string& script) {
        return RunKarvo({"--headless", "--root", (dir / "device").string(), "--card",
                         "Plain=" + (dir / "plain").string(), "--script", (dir / script).string()});
    }
    std::string Dump(const char* name) const { return "dump " + (dir / name).string() + "\n"; }

    TempFolder dir;
    bool mounted_ = false;
};

TEST_F(CardAttributesE2eTest, WhatTheCardCannotKeepIsSaidOnce) {
    // APP2 and RETURN mark the folder through the filter dialog, APP1 and RETURN start the copy to
    // pane 2, which is on the card. The RETURN after the first dump answers the message.
    dir.Write("script.txt",
              "wait 300\nkey APP2\nwait 100\nkey RETURN\nwait 100\nkey APP1\nwait 100\nkey RETURN\n"
              "wait 2000\n" +
                  Dump("told.json") + "key RETURN\nwait 500\n" + Dump("done.json") + "quit\n");
    const auto r = Run("script.txt");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The whole list is compared, so a second box would fail the test. Two files lose one
    // attribute each, yet one message names both; read-only is not in it.
    EXPECT_EQ(MessageTexts(DumpFile(dir / "told.json")),
              std::vector<std::string>{
                  "Warning|The card cannot keep the attributes hidden and system: the copies are without them."});
    // Once answered, the message is not followed by another.
    EXPECT_TRUE(MessageTexts(DumpFile(dir / "done.json")).empty());
    EXPECT_EQ(dir.Read("plain/Sub/sys.txt"), "system");
    EXPECT_EQ(dir.Read("plain/Sub/hidden.txt"), "hidden");
    EXPECT_EQ(dir.Read("plain/Sub/ro.txt"), "read-only");
    struct stat st;
    ASSERT_EQ(stat((dir / "plain/Sub/ro.txt").c_str(), &st), 0);
    // The test runs as root, who may write whatever the mode says, so the mode bit is looked at
    // instead of trying a write.
    EXPECT_FALSE(st.st_mode & S_IWUSR) << "read-only kept through the mode";
}

}  // namespace
