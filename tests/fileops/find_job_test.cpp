// The search on real files: names, folders and relative folders of the
// hits for each area; the bounded steps; text hits in both encodings;
// what cannot be read passed over and counted; links not followed; Cancel
// in the middle of a scan.
#include "fileops/find/find_job.h"

#include "scripted_control.h"
#include "support/temp_device.h"

#include <platform/device_setup.h>

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <set>

namespace karvo_test {
namespace {

using Hits = std::set<std::string>;

// Only the difference between two calls matters, since each count also takes in ".", ".." and the
// descriptor of the folder being read.
int OpenDescriptors() {
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir)) ++count;
        closedir(dir);
    }
    return count;
}

std::string Utf16Le(std::string_view ascii) {
    std::string bytes;
    // The braces choose the initializer list, giving the two characters c and zero rather than a
    // repeat count: "Hi" becomes 48 00 69 00. Only ASCII comes out right, as the high byte is
    // fixed at zero.
    for (char c : ascii) bytes += std::string{c, '\0'};
    return bytes;
}

class FindJobTest : public TempDeviceTest {
protected:
    // \d\ holds a.txt, b.doc, Sub\ (c.txt, Deep\d.txt), and Empty\.
    void SetUp() override {
        device.WriteHostFile("d/a.txt", "alpha");
        device.WriteHostFile("d/b.doc", "beta");
        device.WriteHostFile("d/Sub/c.txt", "gamma");
        device.WriteHostFile("d/Sub/Deep/d.txt", "delta");
        device.MakeHostDir("d/Empty");
    }
    // Fields not set here keep the values of StartingCriteria; the text searches fill in the text
    // on the returned copy.
    FindCriteria Criteria(std::u16string mask, DWORD flags, int area = kFindCurrentFolder) {
        FindCriteria c = StartingCriteria();
        c.mask = std::move(mask);
        c.flags = flags;
        c.area = area;
        return c;
    }
    // Runs the search to its end; each hit as its folder path and name.
    Hits Run(FindJob& job, int* steps = nullptr) {
        // Counts the calls that returned true; the last call, which returns false and ends the
        // search, is not counted.
        int n = 0;
        while (job.Step()) ++n;
        if (steps) *steps = n;
        Hits hits;
        // FolderPath has to end in a backslash for the name to follow it directly. The set makes
        // the comparison independent of the order in which the platform lists entries.
        for (const FindResult& r : job.Results()) hits.insert(Utf8(job.FolderPath(r) + r.data.cFileName));
        return hits;
    }
    // Only the path is filled in, with no entries. That is enough for the areas that search a
    // folder or the device; the search of selected files gets its set from Targets instead.
    TargetSet Folder(std::u16string path) {
        TargetSet t;
        t.path = std::move(path);
        return t;
    }
};

TEST_F(FindJobTest, HitsOfEachAreaWithTheirFolders) {
    struct Case {
        const char* label;
        std::u16string mask;
        DWORD flags;
        int area;
        Hits expected;
    } cases[] = {
        {"current folder only", u"*.txt", 0, kFindCurrentFolder, {"\\d\\a.txt"}},
        {"subfolders",
         u"*.txt",
         FIND_SUBFOLDERS,
         kFindCurrentFolder,
         {"\\d\\a.txt", "\\d\\Sub\\c.txt", "\\d\\Sub\\Deep\\d.txt"}},
        {"folders may be hits",
         u"*",
         FIND_FOLDERS | FIND_SUBFOLDERS,
         kFindCurrentFolder,
         {"\\d\\a.txt", "\\d\\b.doc", "\\d\\Sub", "\\d\\Sub\\c.txt", "\\d\\Sub\\Deep", "\\d\\Sub\\Deep\\d.txt",
          "\\d\\Empty"}},
        {"an empty mask matches every name", u"", 0, kFindCurrentFolder, {"\\d\\a.txt", "\\d\\b.doc"}},
        {"a negated mask", u"-*.txt", FIND_SUBFOLDERS, kFindCurrentFolder, {"\\d\\b.doc"}},
        {"whole device", u"d.txt", FIND_SUBFOLDERS, kFindWholeDevice, {"\\d\\Sub\\Deep\\d.txt"}},
    };
    for (const Case& c : cases) {
        // All rows start from \d\. Without FIND_FOLDERS the folders met on the way are no hits, so
        // the negated mask gives b.doc alone, although the names Sub, Deep and Empty do not match
        // *.txt either.
        FindJob job(Criteria(c.mask, c.flags, c.area), Folder(u"\\d\\"));
        EXPECT_EQ(Run(job), c.expected) << c.label;
    }
}

TEST_F(FindJobTest, SelectedEntriesAreWalkedWithTheirFolderPrefix) {
    Targets targets(u"\\d\\", {u"Sub", u"a.txt"});
    std::unique_ptr<FindJob> walked;
    {
        Targets gone(u"\\d\\", {u"Sub", u"a.txt"});
        walked = std::make_unique<FindJob>(Criteria(u"*.txt", FIND_SUBFOLDERS, kFindSelectedFiles), gone.Set());
    }  // the pane has read its folder again: the job keeps its own entries
    FindJob& job = *walked;
    EXPECT_EQ(Run(job), (Hits{"\\d\\a.txt", "\\d\\Sub\\c.txt", "\\d\\Sub\\Deep\\d.txt"}));
    for (const FindResult& r : job.Results())
        if (std::u16string_view(r.data.cFileName) == u"d.txt") {
            EXPECT_EQ(r.folder, u"Sub\\Deep");
        }
    // Neither flag is set, so Sub is not entered and not reported, though "*" matches it.
    FindJob flat(Criteria(u"*", 0, kFindSelectedFiles), targets.Set());
    EXPECT_EQ(Run(flat), (Hits{"\\d\\a.txt"})) << "without subfolders only the listed entries, and no folder";
}

TEST_F(FindJobTest, AStepExaminesAtMostTenEntriesBesidesABoundOfHits) {
    for (int i = 0; i < 25; ++i) device.WriteHostFile("many/f" + std::to_string(i), "");
    for (int i = 0; i < 40; ++i) device.WriteHostFile("hits/h" + std::to_string(i), "");
    int steps = 0;
    FindJob none(Criteria(u"nothing", 0), Folder(u"\\many\\"));
    EXPECT_TRUE(Run(none, &steps).empty());
    EXPECT_EQ(steps, 3) << "10 + 10 + 5 entries, then the step that ends";
    FindJob all(Criteria(u"*", 0), Folder(u"\\hits\\"));
    // With a bound of 32 hits per step, 40 hits take two steps, 32 and then 8. The static_assert
    // below ties these counts to the constant, so a new bound means choosing them again.
    EXPECT_EQ(Run(all, &steps).size(), 40u);
    EXPECT_EQ(steps, 2) << "a name search's hits go on in their step, up to a bound";
    static_assert(FindJob::kHitsPerStep == 32);
    FindJob some(Criteria(u"f1*", 0), Folder(u"\\many\\"));
    EXPECT_EQ(Run(some, &steps).size(), 11u) << "f1, f10..f19";
    EXPECT_EQ(steps, 2) << "14 misses: 10 in the first step, 4 in the second";
    FindJob missing(Criteria(u"*", FIND_SUBFOLDERS), Folder(u"\\gone\\"));
    EXPECT_TRUE(Run(missing, &steps).empty()) << "a folder that cannot be listed finds nothing";
}

TEST_F(FindJobTest, TextIsFoundInUtf16AndUtf8FilesAndTheOthersArePassedOver) {
    device.WriteHostFile("t/wide.txt", "\xFF\xFE" + Utf16Le("say Hello there"));
    device.WriteHostFile("t/utf8.txt", "caf\xC3\xA9 hello");
    device.WriteHostFile("t/other.txt", "nothing here");
    device.WriteHostFile("t/helloish.txt", "hellothere");
    struct Case {
        const char* label;
        std::u16string text;
        DWORD flags;
        Hits expected;
    } cases[] = {
        {"folded", u"HELLO", 0, {"\\t\\wide.txt", "\\t\\utf8.txt", "\\t\\helloish.txt"}},
        {"exact", u"Hello", FIND_CASE, {"\\t\\wide.txt"}},
        {"whole word", u"hello", FIND_WHOLE_WORD, {"\\t\\wide.txt", "\\t\\utf8.txt"}},
        {"non-ASCII in UTF-8", u"CAF\u00c9", 0, {"\\t\\utf8.txt"}},
        {"empty text finds every file",
         u"",
         0,
         {"\\t\\wide.txt", "\\t\\utf8.txt", "\\t\\other.txt", "\\t\\helloish.txt"}},
    };
    // The whole-word row leaves out helloish.txt because a letter follows "hello" there. The
    // non-ASCII row finds the bytes C3 A9 of a small e acute from its capital, so folding reaches
    // beyond ASCII.
    for (const Case& c : cases) {
        FindCriteria criteria = Criteria(u"*", FIND_TEXT | c.flags);
        criteria.text = c.text;
        FindJob job(criteria, Folder(u"\\t\\"));
        EXPECT_EQ(Run(job), c.expected) << c.label;
        // A file read without finding the text was still read, so it does not count as skipped.
        EXPECT_EQ(job.Skipped(), 0u) << c.label;
    }
}

TEST_F(FindJobTest, UnreadableSpecialAndVanishedFilesAreSkippedAndCounted) {
    device.WriteHostFile("u/good.txt", "key");
    device.WriteHostFile("u/locked.txt", "key");
    chmod(device.HostPath("u/locked.txt").c_str(), 0);
    // An ordinary open for reading would wait on a pipe that has no writer, so the search has to
    // pass it over without blocking.
    ASSERT_EQ(mkfifo(device.HostPath("u/pipe").c_str(), 0644), 0);
    FindCriteria criteria = Criteria(u"*", FIND_TEXT);
    criteria.text = u"key";
    FindJob job(criteria, Folder(u"\\u\\"));
    EXPECT_EQ(Run(job), (Hits{"\\u\\good.txt"}));
    EXPECT_EQ(job.Skipped(), 2u) << "the locked file and the pipe";

    // A file listed and gone before it is opened.
    device.WriteHostFile("v/gone.txt", "key");
    // The file stays on disk; the first _wfopen of the search fails as if the file had gone after
    // the listing.
    platform::InjectFault("_wfopen", 1, ERROR_FILE_NOT_FOUND);
    FindJob vanished(criteria, Folder(u"\\v\\"));
    EXPECT_TRUE(Run(vanished).empty());
    EXPECT_EQ(vanished.Skipped(), 1u);
}

TEST_F(FindJobTest, LinksAreNeverDescendedIntoSoALoopEnds) {
    device.WriteHostFile("loop/x.txt", "x");
    ASSERT_EQ(symlink(".", device.HostPath("loop/self").c_str()), 0);
    // The link's target is taken relative to \loop, so it is \d. Entering it would add hits such
    // as \loop\to-d\a.txt.
    ASSERT_EQ(symlink("../d", device.HostPath("loop/to-d").c_str()), 0);
    FindJob job(Criteria(u"*", FIND_SUBFOLDERS | FIND_FOLDERS), Folder(u"\\loop\\"));
    EXPECT_EQ(Run(job), (Hits{"\\loop\\x.txt", "\\loop\\self", "\\loop\\to-d"}));
}

TEST_F(FindJobTest, AbortDuringALargeScanClosesTheFileAndEndsTheSearch) {
    // Ten blocks keep the scan unfinished after the two steps below, and a file of z's holds no
    // "needle" that could end it early.
    device.WriteHostFile("big/large.bin", std::string(10 * TextSearcher::kBlockBytes, 'z'));
    FindCriteria criteria = Criteria(u"*", FIND_TEXT);
    criteria.text = u"needle";
    const int before = OpenDescriptors();
    FindJob job(criteria, Folder(u"\\big\\"));
    ASSERT_TRUE(job.Step());  // opens the file
    ASSERT_TRUE(job.Scanning());
    ASSERT_TRUE(job.Step());  // one block
    EXPECT_TRUE(job.Scanning()) << "one block per step";
    job.Abort();
    EXPECT_FALSE(job.Scanning());
    EXPECT_FALSE(job.Step());
    // The job is still in scope, so the descriptors were closed by Abort and not by its
    // destructor.
    EXPECT_EQ(OpenDescriptors(), before) << "the scanned file and the folder search are closed";
}

}  // namespace
}  // namespace karvo_test
