// Changing attributes and modification times on real files: undecided
// boxes keep each entry's bit, folder trees with and without their
// contents, links never descended nor written through, and every change
// call failing by fault injection with each answer to its question. Also
// the step-wise count behind the Properties sheet.
#include "fileops/change_properties.h"
#include "fileops/target_counter.h"
#include "scripted_control.h"
#include "support/temp_device.h"

#include <platform/device_setup.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace karvo_test {
namespace {

// Each name is a separate bit, so the masks below combine with |: kRO | kHidden is 0x1 | 0x2 =
// 0x3.
constexpr DWORD kRO = FILE_ATTRIBUTE_READONLY, kHidden = FILE_ATTRIBUTE_HIDDEN, kSystem = FILE_ATTRIBUTE_SYSTEM,
                kArchive = FILE_ATTRIBUTE_ARCHIVE;

// The tests run ApplyProperties or a ChangePropertiesJob on three one-byte files in the device
// root, then read the result back through the platform calls. Questions raised on the way go to
// the control member, whose shown list is part of what is checked.
class ChangePropertiesTest : public TempDeviceTest {
protected:
    void SetUp() override {
        ResetOperationAnswers();
        for (const char* f : {"a.txt", "b.txt", "c.txt"}) device.WriteHostFile(f, "x");
    }
    // Injected faults and CurrentOperation outlive the fixture. ApplyProperties leaves
    // CurrentOperation at OP_CHANGE_PROPERTIES, and a fault still pending could fail a call in a
    // later test, so both are put back here.
    void TearDown() override {
        platform::ClearFaults();
        CurrentOperation = OP_COPY;
    }
    // Win32 reports a file with no attributes as FILE_ATTRIBUTE_NORMAL (0x80). Masking that bit
    // lets such a file compare as 0. The error value of all ones is not filtered out, so a missing
    // path would appear to have nearly every bit set.
    static DWORD Attributes(const char16_t* path) { return GetFileAttributesW(path) & ~FILE_ATTRIBUTE_NORMAL; }
    // A failed ASSERT_TRUE returns from this helper alone; the calling test is marked failed but
    // carries on. Passing 0 clears the attributes.
    static void Set(const char16_t* path, DWORD attributes) { ASSERT_TRUE(SetFileAttributesW(path, attributes)); }
    // The last-write time of a device file as local calendar time.
    static SYSTEMTIME WriteTime(const char16_t* path) {
        WIN32_FIND_DATAW data{};
        HANDLE h = FindFirstFileW(path, &data);
        EXPECT_NE(h, INVALID_HANDLE_VALUE);
        FindClose(h);
        FILETIME local{};
        // The find data holds UTC, while the time in a PropertyChange is compared as local
        // calendar time, so the value is shifted before it is split into fields.
        FileTimeToLocalFileTime(&data.ftLastWriteTime, &local);
        SYSTEMTIME t{};
        FileTimeToSystemTime(&local, &t);
        return t;
    }
    // Sets a device file's last-write time to 2020-01-01 00:00 UTC.
    static void ResetTime(const char16_t* path) {
        HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        // The third field is the day of the week, not the day: this is month 1, weekday 3
        // (Wednesday), day 1. SystemTimeToFileTime ignores the weekday.
        SYSTEMTIME t{2020, 1, 3, 1, 0, 0, 0, 0};
        FILETIME ft{};
        SystemTimeToFileTime(&t, &ft);
        // The two null pointers leave the creation and last-access times as they are.
        EXPECT_TRUE(SetFileTime(h, nullptr, nullptr, &ft));
        CloseHandle(h);
    }
    // Compares down to the second but leaves out wDayOfWeek and wMilliseconds. TimeChange() gives
    // weekday 0 for 15 June 2021, while a time read back from a file carries 2 for Tuesday, so
    // comparing whole structures would fail on equal times.
    static bool SameMinute(const SYSTEMTIME& a, const SYSTEMTIME& b) {
        return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay && a.wHour == b.wHour &&
               a.wMinute == b.wMinute && a.wSecond == b.wSecond;
    }
    // Returns a new object on every call, set to 09:30:12 on 15 June 2021, so a test may add masks
    // or flags to its copy and still compare with a fresh TimeChange().time.
    static PropertyChange TimeChange() {
        PropertyChange c;
        c.time = SYSTEMTIME{2021, 6, 0, 15, 9, 30, 12, 0};
        c.flags = PropertyChange::kChangeTime;
        return c;
    }

    ScriptedControl control;  // answers the questions
};

TEST(ChangedAttributesTest, OnlyDecidedBitsChange) {
    // A bit in both masks is undecided and keeps its current value, one in on alone is set, one in
    // off alone is cleared. In the first row kRO is in both and stays, kHidden is in on alone and
    // appears. A bit in neither mask also stays, as 0x100 does in the fifth row (0x100 becomes
    // 0x101), except the directory and reparse-point bits, which are dropped from the result.
    const struct {
        DWORD current, on, off, result;
    } cases[] = {
        {kRO, kHidden | kRO, kRO | kSystem | kArchive, kRO | kHidden},  // read-only undecided, hidden ticked
        {0, kHidden | kRO, kRO | kSystem | kArchive, kHidden},
        {kRO | kArchive, 0, kRO | kArchive, 0},
        {FILE_ATTRIBUTE_DIRECTORY | kArchive, kArchive, kArchive, kArchive},  // the folder bit is not set
        {FILE_ATTRIBUTE_TEMPORARY, kRO, 0, FILE_ATTRIBUTE_TEMPORARY | kRO},   // a card folder keeps 0x100
        {FILE_ATTRIBUTE_REPARSE_POINT | kHidden, 0, kHidden, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ChangedAttributes(c.current, c.on, c.off), c.result) << c.current;
}

TEST_F(ChangePropertiesTest, UndecidedReadOnlyStaysAsItWasOnEachFileWhileHiddenIsSetOnBoth) {
    Set(u"\\a.txt", kRO | kArchive);
    Set(u"\\b.txt", kArchive);
    Targets targets(u"\\", {u"a.txt", u"b.txt"});
    PropertyChange change;
    // kRO is in both masks and so undecided; kHidden and kArchive are to be set, kSystem is to be
    // cleared. a.txt goes from 0x21 to 0x23 and b.txt from 0x20 to 0x22, so read-only ends up
    // different on the two files.
    change.onMask = kHidden | kRO | kArchive;
    change.offMask = kRO | kSystem;
    change.flags = PropertyChange::kChangeAttributes;
    ApplyProperties(control, targets.Set(), change);
    EXPECT_EQ(Attributes(u"\\a.txt"), kRO | kHidden | kArchive);
    EXPECT_EQ(Attributes(u"\\b.txt"), kHidden | kArchive);
    EXPECT_EQ(Attributes(u"\\c.txt"), kArchive) << "not chosen";
    EXPECT_TRUE(control.shown.empty());
    EXPECT_EQ(CurrentOperation, OP_CHANGE_PROPERTIES);
}

TEST_F(ChangePropertiesTest, ATimeAloneChangesThatFilesWriteTimeAndNothingElse) {
    Set(u"\\a.txt", kRO);
    const SYSTEMTIME before = WriteTime(u"\\b.txt");
    Targets targets(u"\\", {u"a.txt"});
    ApplyProperties(control, targets.Set(), TimeChange());
    // A read-only file cannot be opened for writing: that is asked about.
    ASSERT_EQ(control.shown.size(), 1u);
    EXPECT_EQ(control.shown[0].source, u"\\a.txt");
    Set(u"\\a.txt", 0);
    // The control keeps adding to shown, so the question from the first call has to go before the
    // second call can be checked for having asked nothing.
    control.shown.clear();
    ApplyProperties(control, targets.Set(), TimeChange());
    EXPECT_TRUE(control.shown.empty());
    EXPECT_TRUE(SameMinute(WriteTime(u"\\a.txt"), TimeChange().time));
    EXPECT_TRUE(SameMinute(WriteTime(u"\\b.txt"), before));
    EXPECT_EQ(Attributes(u"\\a.txt"), 0u) << "attributes untouched";
}

TEST_F(ChangePropertiesTest, FolderTreesWithTheirContentsNeverThroughLinksAndNoTimeOnFolders) {
    device.MakeHostDir("F/Sub");
    device.MakeHostDir("Outside");
    device.WriteHostFile("F/x", "1");
    device.WriteHostFile("F/Sub/y", "2");
    device.WriteHostFile("Outside/t", "3");
    // One link leads to a folder and one to a file, because a walk could go wrong in two ways: by
    // descending into Outside, or by writing attributes and a time to Outside\t through the link.
    std::filesystem::create_symlink(device.HostPath("Outside"), device.HostPath("F/dirlink"));
    std::filesystem::create_symlink(device.HostPath("Outside/t"), device.HostPath("F/filelink"));
    // With the archive bit set everywhere first, a cleared bit shows that an entry was reached and
    // a remaining one that it was passed over.
    for (const char16_t* p : {u"\\F", u"\\F\\x", u"\\F\\Sub", u"\\F\\Sub\\y", u"\\Outside\\t"}) Set(p, kArchive);
    const SYSTEMTIME folderTime = WriteTime(u"\\F"), targetTime = WriteTime(u"\\Outside\\t");

    Targets targets(u"\\", {u"F"});
    PropertyChange change = TimeChange();
    change.offMask = kArchive | kRO | kHidden | kSystem;
    change.flags |= PropertyChange::kChangeAttributes;
    ApplyProperties(control, targets.Set(), change);
    EXPECT_TRUE(control.shown.empty());
    // Without its contents: the folder alone, and no time on a folder.
    EXPECT_EQ(Attributes(u"\\F") & kArchive, 0u);
    EXPECT_EQ(Attributes(u"\\F\\x") & kArchive, kArchive);
    EXPECT_TRUE(SameMinute(WriteTime(u"\\F"), folderTime));

    // The same change runs again, now with the contents. F is visited a second time, which does no
    // harm as its archive bit is already clear.
    change.flags |= PropertyChange::kIncludeContents;
    ApplyProperties(control, targets.Set(), change);
    EXPECT_TRUE(control.shown.empty()) << "links are passed over, not asked about";
    for (const char16_t* p : {u"\\F\\x", u"\\F\\Sub", u"\\F\\Sub\\y"}) EXPECT_EQ(Attributes(p) & kArchive, 0u);
    EXPECT_TRUE(SameMinute(WriteTime(u"\\F\\x"), change.time));
    EXPECT_TRUE(SameMinute(WriteTime(u"\\F\\Sub\\y"), change.time));
    // Sub lost its archive bit above, so it was visited; its write time must still not be the one
    // asked for, since times go to files alone.
    EXPECT_FALSE(SameMinute(WriteTime(u"\\F\\Sub"), change.time));
    // Nothing behind the links changed.
    EXPECT_EQ(Attributes(u"\\Outside\\t") & kArchive, kArchive);
    EXPECT_TRUE(SameMinute(WriteTime(u"\\Outside\\t"), targetTime));
    // lstat looks at the link itself. Plain stat would follow it and could not tell a surviving
    // link from a regular file put in its place.
    struct stat st {};
    ASSERT_EQ(lstat(device.HostPath("F/filelink").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// Each change call fails once on a.txt (the first entry) by fault injection;
// b.txt follows. Retry tries again and succeeds, Skip leaves a.txt and goes
// on, Cancel stops before b.txt.
TEST_F(ChangePropertiesTest, EachFailingCallWithEachAnswer) {
    // Each platform call is paired with the flag that makes the change use it. With the four
    // answers below this gives twelve rounds.
    const struct {
        const char* call;
        DWORD flags;
    } calls[] = {
        {"SetFileAttributesW", PropertyChange::kChangeAttributes},
        {"CreateFileW", PropertyChange::kChangeTime},
        {"SetFileTime", PropertyChange::kChangeTime},
    };
    const struct {
        const char* what;
        int answer;
        bool aChanged, bChanged;
    } answers[] = {
        {"retry", kAnswerRetry, true, true},
        {"skip", kAnswerSkip, false, true},
        {"skip all", kAnswerSkipAll, false, true},
        {"cancel", kAnswerCancel, false, false},
    };
    for (const auto& call : calls) {
        for (const auto& a : answers) {
            SCOPED_TRACE(std::string(call.call) + ", " + a.what);
            // The previous round may have left the hidden bit or the 2021 time behind. Starting
            // from no attributes and the year 2020 makes a change visible in every round.
            Set(u"\\a.txt", 0);
            Set(u"\\b.txt", 0);
            ResetTime(u"\\a.txt");
            ResetTime(u"\\b.txt");
            const SYSTEMTIME before = WriteTime(u"\\a.txt");
            Targets targets(u"\\", {u"a.txt", u"b.txt"});
            PropertyChange change = TimeChange();
            change.onMask = kHidden;
            // Replaces the flag set by TimeChange(). Both a mask and a time are filled in for all
            // rounds, so the flag alone decides which of them is applied.
            change.flags = call.flags;
            control.shown.clear();
            control.answers = {a.answer};
            // Armed after the resets above, because ResetTime itself calls CreateFileW and
            // SetFileTime and would use up the fault. ClearFaults then runs before the checks,
            // which call CreateFileW too.
            platform::InjectFault(call.call, 1, ERROR_SHARING_VIOLATION);
            ApplyProperties(control, targets.Set(), change);
            platform::ClearFaults();
            ASSERT_EQ(control.shown.size(), 1u);
            EXPECT_EQ(control.shown[0].kind, QUESTION_SKIP);
            EXPECT_EQ(control.shown[0].code, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
            EXPECT_TRUE(control.shown[0].system);
            EXPECT_EQ(control.shown[0].message, u"The file is being used by another process");
            EXPECT_EQ(control.shown[0].source, u"\\a.txt");
            EXPECT_TRUE(control.shown[0].destination.empty());
            const auto changed = [&](const char16_t* path) {
                return call.flags == PropertyChange::kChangeAttributes ? Attributes(path) == kHidden
                                                                       : SameMinute(WriteTime(path), change.time);
            };
            EXPECT_EQ(changed(u"\\a.txt"), a.aChanged);
            EXPECT_EQ(changed(u"\\b.txt"), a.bChanged);
            // Being different from the requested time is not enough after Skip or Cancel: the file
            // must still have exactly the time it started with.
            if (!a.aChanged && call.flags == PropertyChange::kChangeTime) {
                EXPECT_TRUE(SameMinute(WriteTime(u"\\a.txt"), before));
            }
            // The file handle was closed on every path: a.txt opens unshared.
            HANDLE h = CreateFileW(u"\\a.txt", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            EXPECT_NE(h, INVALID_HANDLE_VALUE);
            CloseHandle(h);
        }
    }
}

TEST_F(ChangePropertiesTest, SkipAllAnswersTheSameFailureLaterInTheWalk) {
    Targets targets(u"\\", {u"a.txt", u"b.txt", u"c.txt"});
    PropertyChange change;
    change.onMask = kSystem;
    change.flags = PropertyChange::kChangeAttributes;
    control.answers = {kAnswerSkipAll};
    // The faults hit the first and second calls, for a.txt and b.txt. Skip all is given once for
    // a.txt and must answer b.txt as well, so one question is shown; the third call is not failed
    // and c.txt gets the system bit.
    platform::InjectFault("SetFileAttributesW", 1, ERROR_ACCESS_DENIED);
    platform::InjectFault("SetFileAttributesW", 2, ERROR_ACCESS_DENIED);
    ApplyProperties(control, targets.Set(), change);
    EXPECT_EQ(control.shown.size(), 1u);
    // New files carry the archive bit.
    EXPECT_EQ(Attributes(u"\\a.txt"), kArchive);
    EXPECT_EQ(Attributes(u"\\b.txt"), kArchive);
    EXPECT_EQ(Attributes(u"\\c.txt"), kArchive | kSystem);
}

TEST_F(ChangePropertiesTest, TheJobChangesOneEntryPerStepAndEndsOnCancel) {
    device.MakeHostDir("F/Sub");
    device.WriteHostFile("F/x", "1");
    device.WriteHostFile("F/Sub/y", "2");
    Targets targets(u"\\", {u"F", u"a.txt"});
    PropertyChange change;
    change.onMask = kHidden;
    change.flags = PropertyChange::kChangeAttributes | PropertyChange::kIncludeContents;
    OperationContext_c context(control, OP_CHANGE_PROPERTIES);
    ChangePropertiesJob job(context, targets.Set(), change);
    EXPECT_EQ(CurrentOperation, OP_CHANGE_PROPERTIES);
    // Records a.txt's hidden bit after each step that returned true. As the last target it must
    // still be unchanged at index 3 and hidden at index 4, which shows that the work is spread
    // over the steps and not done in the first.
    std::vector<DWORD> afterStep;
    while (job.Step()) afterStep.push_back(Attributes(u"\\a.txt") & kHidden);
    // F, x, Sub, y, a.txt: one each; a.txt changed by the last step.
    EXPECT_EQ(job.Entries(), 5);
    ASSERT_EQ(afterStep.size(), 5u);
    EXPECT_EQ(afterStep[3], 0u);
    EXPECT_EQ(afterStep[4], kHidden);
    EXPECT_TRUE(job.Ended());
    EXPECT_FALSE(job.Cancelled());
    EXPECT_EQ(Attributes(u"\\F\\Sub\\y") & kHidden, kHidden);

    // Cancel on the first entry ends the job there.
    change.onMask = kSystem;
    control.answers = {kAnswerCancel};
    platform::InjectFault("SetFileAttributesW", 1, ERROR_ACCESS_DENIED);
    OperationContext_c cancelContext(control, OP_CHANGE_PROPERTIES);
    ChangePropertiesJob cancelled(cancelContext, targets.Set(), change);
    // Cancel makes the very step that asked return false. The failed entry F still counts, hence
    // Entries() is 1, and F\x below it is not reached.
    EXPECT_FALSE(cancelled.Step());
    EXPECT_TRUE(cancelled.Cancelled());
    EXPECT_EQ(cancelled.Entries(), 1);
    EXPECT_EQ(Attributes(u"\\F\\x") & kSystem, 0u);
}

TEST_F(ChangePropertiesTest, CounterCountsInStepsLikeCountTargetsNeverEnteringLinks) {
    device.MakeHostDir("F/Sub/Deep");
    device.MakeHostDir("Outside");
    for (const char* f : {"F/1", "F/2", "F/Sub/3", "F/Sub/Deep/4", "Outside/5", "Outside/6"})
        device.WriteHostFile(f, "12345");
    std::filesystem::create_symlink(device.HostPath("Outside"), device.HostPath("F/Sub/link"));
    Targets targets(u"\\", {u"F", u"a.txt"});
    TargetCounter_c counter;
    counter.Start(targets.Set());
    int steps = 0;
    while (!counter.Step(1)) ++steps;
    // Each Step(1) that returns false left work to do. More than five of them show that the walk
    // can be interrupted between entries, which a count done in one go would not allow.
    EXPECT_GT(steps, 5) << "one walk step at a time";
    const TargetCount whole = CountTargets(targets.Set());
    // F, Sub, Deep; 1, 2, 3, 4, the link (counted as an entry, not entered) and a.txt.
    EXPECT_EQ(counter.Count().folders, 3u);
    EXPECT_EQ(counter.Count().files, 6u);
    EXPECT_EQ(whole.folders, counter.Count().folders);
    EXPECT_EQ(whole.files, counter.Count().files);
    // The two byte totals are compared with each other and not with a fixed number, so the test
    // does not settle what size a link adds.
    EXPECT_EQ(whole.bytes, counter.Count().bytes);
    EXPECT_TRUE(counter.Done());
    EXPECT_TRUE(counter.Step(10)) << "a finished count stays finished";
}

}  // namespace
}  // namespace karvo_test
