// Folder change notifications: signalled by changes made on the host side
// (as another program makes them), re-armed by FindNextChangeNotification,
// refused for what cannot be watched.
#include "support/temp_device.h"

#include <platform/change_notification.h>
#include <platform/device_setup.h>
#include <platform/kernel.h>

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace karvo_test {
namespace {

using ChangeNotificationTest = TempDeviceTest;

// Covers entries being made, renamed or removed, but not the writing of a file's contents.
constexpr DWORD kNames = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME;

TEST_F(ChangeNotificationTest, EachKindOfChangeSignalsOnceUntilRearmed) {
    // The file kept.txt exists beforehand, so writing it later changes its contents and not the
    // folder's names.
    device.WriteHostFile("d/old.txt", "1");
    device.WriteHostFile("d/kept.txt", "1");
    device.WriteHostFile("other/x", "");
    namespace fs = std::filesystem;
    const std::string d = device.HostPath("d");
    // The cases run in order and build on one another: the rename needs new.txt from the first,
    // the removal needs renamed.txt, and the last writes into the folder "sub" made by the fourth.
    struct Case {
        const char* what;
        DWORD filter;
        std::function<void()> change;
        bool signals;
    } cases[] = {
        {"create", kNames, [&] { device.WriteHostFile("d/new.txt", ""); }, true},
        {"rename", kNames, [&] { fs::rename(d + "/new.txt", d + "/renamed.txt"); }, true},
        {"remove", kNames, [&] { fs::remove(d + "/renamed.txt"); }, true},
        {"folder made", kNames, [&] { fs::create_directory(d + "/sub"); }, true},
        {"written", FILE_NOTIFY_CHANGE_LAST_WRITE, [&] { device.WriteHostFile("d/kept.txt", "22"); }, true},
        {"written, names only", kNames, [&] { device.WriteHostFile("d/kept.txt", "333"); }, false},
        {"another folder", kNames | FILE_NOTIFY_CHANGE_LAST_WRITE, [&] { device.WriteHostFile("other/y", ""); }, false},
        {"inside a subfolder", kNames, [&] { device.WriteHostFile("d/sub/deep", ""); }, false},
    };
    for (const Case& c : cases) {
        // Each case opens its own watch just before its change, so what earlier cases did does not
        // count.
        HANDLE change = FindFirstChangeNotificationW(u"\\d", FALSE, c.filter);
        ASSERT_NE(change, INVALID_HANDLE_VALUE) << c.what;
        // A timeout of 0 only asks for the state and does not wait. After the change below, the
        // signal must therefore be there as soon as the host's call has returned.
        EXPECT_EQ(WaitForSingleObject(change, 0), WAIT_TIMEOUT) << c.what << ": nothing changed yet";
        c.change();
        EXPECT_EQ(WaitForSingleObject(change, 0), c.signals ? WAIT_OBJECT_0 : WAIT_TIMEOUT) << c.what;
        if (c.signals) {
            // Waiting does not use the signal up, unlike with an auto-reset event; only
            // FindNextChangeNotification clears it.
            EXPECT_EQ(WaitForSingleObject(change, 0), WAIT_OBJECT_0) << c.what << ": the signal stays";
            EXPECT_TRUE(FindNextChangeNotification(change));
            EXPECT_EQ(WaitForSingleObject(change, 0), WAIT_TIMEOUT) << c.what << ": re-armed";
        }
        EXPECT_TRUE(FindCloseChangeNotification(change));
    }
}

TEST_F(ChangeNotificationTest, WatchesTheRootCardsAndFoldersByAnyCase) {
    const std::string card = device.AddCard(u"Card");
    device.MakeHostDir("Docs");
    struct Case {
        const char16_t* path;
        // The file to make on the host for this path. Each case has a different one, so it is
        // always a new name; writing an existing file would not signal under kNames.
        std::string hostFile;
    } cases[] = {
        {u"\\", device.HostPath("top.txt")},
        {u"\\docs", device.HostPath("Docs/a.txt")},
        {u"\\Card", card + "/b.txt"},
        {u"\\card\\", card + "/c.txt"},
    };
    for (const Case& c : cases) {
        HANDLE change = FindFirstChangeNotificationW(c.path, FALSE, kNames);
        ASSERT_NE(change, INVALID_HANDLE_VALUE) << Utf8(c.path);
        // The file is made through the host's own calls, past the device's file functions, as
        // another program would do it.
        FILE* f = std::fopen(c.hostFile.c_str(), "w");
        ASSERT_TRUE(f);
        std::fclose(f);
        EXPECT_EQ(WaitForSingleObject(change, 0), WAIT_OBJECT_0) << Utf8(c.path);
        FindCloseChangeNotification(change);
    }
}

TEST_F(ChangeNotificationTest, WhatCannotBeWatchedIsRefused) {
    device.WriteHostFile("file.txt", "");
    // One reason for refusal to each case: a missing folder, a file in place of a folder, a name
    // that is not valid, a watch on the whole subtree, and a filter that asks for nothing. Each
    // has its own error code.
    struct Case {
        const char16_t* path;
        BOOL subtree;
        DWORD filter;
        DWORD error;
    } cases[] = {
        {u"\\missing", FALSE, kNames, ERROR_PATH_NOT_FOUND}, {u"\\file.txt", FALSE, kNames, ERROR_DIRECTORY},
        {u"\\..", FALSE, kNames, ERROR_INVALID_NAME},        {u"\\", TRUE, kNames, ERROR_NOT_SUPPORTED},
        {u"\\", FALSE, 0, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        // Cleared first, so that the code read below comes from this call and is not left over
        // from the case before.
        SetLastError(0);
        EXPECT_EQ(FindFirstChangeNotificationW(c.path, c.subtree, c.filter), INVALID_HANDLE_VALUE) << Utf8(c.path);
        EXPECT_EQ(GetLastError(), c.error) << Utf8(c.path);
    }
    // This path and filter are accepted further down, so the failure here can only come from the
    // injected fault. The faults are cleared before the next watch is opened.
    platform::InjectFault("FindFirstChangeNotificationW", 1, ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(FindFirstChangeNotificationW(u"\\", FALSE, kNames), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    platform::ClearFaults();

    // A closed or made-up handle is refused by every call.
    HANDLE change = FindFirstChangeNotificationW(u"\\", FALSE, kNames);
    ASSERT_NE(change, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(FindCloseChangeNotification(change));
    EXPECT_FALSE(FindCloseChangeNotification(change));
    EXPECT_FALSE(FindNextChangeNotification(change));
    // A wait on the closed handle must fail outright; a timeout would look like a folder in which
    // nothing happens.
    EXPECT_EQ(WaitForSingleObject(change, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(ChangeNotificationTest, ABurstOfChangesIsOneSignal) {
    device.MakeHostDir("d");
    HANDLE change = FindFirstChangeNotificationW(u"\\d", FALSE, kNames);
    ASSERT_NE(change, INVALID_HANDLE_VALUE);
    // More events than the host's queue holds by default: the overflow
    // still signals, and re-arming drains it all.
    for (int i = 0; i < 20000; ++i) {
        // Every file has a name of its own, so each pass adds at least one new entry to the
        // folder.
        const std::string name = device.HostPath("d/f" + std::to_string(i));
        std::fclose(std::fopen(name.c_str(), "w"));
    }
    EXPECT_EQ(WaitForSingleObject(change, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(FindNextChangeNotification(change));
    // A single event left in the queue would signal again here.
    EXPECT_EQ(WaitForSingleObject(change, 0), WAIT_TIMEOUT);
    FindCloseChangeNotification(change);
}

}  // namespace
}  // namespace karvo_test
