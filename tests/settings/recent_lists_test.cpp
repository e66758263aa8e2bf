/*
 * Checks the recent lists and the bookmarks, first in memory and then as the text file that
 * carries them between sessions. The lists are kept oldest first, and dialogs get them reversed.
 * The file tests fill one RecentSetup, take its FileText and often read that into a second, empty
 * one, which goes through the tokenizer and the command table to the keyword handlers. The last
 * tests fill the lists until the file would outgrow what the reader accepts, to see which entries
 * give way.
 */
#include "settings/recent_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "settings/command_table.h"
#include "settings/tokenizer.h"

namespace {

std::u16string Num(int i) {
    // Decimal digits are ASCII, so widening each char gives the right UTF-16 unit.
    std::string s = std::to_string(i);
    return std::u16string(s.begin(), s.end());
}

// Both ends are included and the oldest comes first, so Numbers(2, 21) is a full list of 20.
RecentList Numbers(int from, int to) {
    RecentList out;
    for (int i = from; i <= to; ++i) out.push_back(Num(i));
    return out;
}

// An equal text is taken out before the new one goes to the end, and only then does the limit drop
// entries from the front. So 1..20 with 21 added becomes 2..21, while adding 1 again gives 2..20,
// 1 and loses nothing.
TEST(RecentLists, AddRecentRules) {
    const struct {
        const char* what;
        RecentList before;
        std::u16string text;
        size_t limit;
        RecentList after;
    } cases[] = {
        {"append", {u"a"}, u"b", 20, {u"a", u"b"}},
        {"empty text adds nothing", {u"a"}, u"", 20, {u"a"}},
        {"reused entry moves to the end", {u"a", u"b", u"c"}, u"a", 20, {u"b", u"c", u"a"}},
        {"other letter case is a new entry", {u"a"}, u"A", 20, {u"a", u"A"}},
        {"21st entry drops the oldest", Numbers(1, 20), u"21", 20, Numbers(2, 21)},
        {"reusing the oldest at the limit drops nothing", Numbers(1, 20), u"1", 20,
         [] {
             RecentList l = Numbers(2, 20);
             l.push_back(u"1");
             return l;
         }()},
        {"find lists hold 10", Numbers(1, 10), u"11", 10, Numbers(2, 11)},
    };
    for (const auto& c : cases) {
        RecentList list = c.before;
        RecentLists_c::AddRecent(list, c.text, c.limit);
        EXPECT_EQ(list, c.after) << c.what;
    }
}

TEST(RecentLists, DialogsShowTheNewestFirst) {
    RecentList filters = Numbers(1, 20);
    RecentLists_c::AddRecent(filters, u"21", RecentLists_c::kLimit);
    // The result holds views, not copies, so filters has to stay alive and unchanged while shown
    // is in use.
    const std::vector<std::u16string_view> shown = NewestFirst(filters);
    ASSERT_EQ(shown.size(), 20u);
    EXPECT_EQ(shown.front(), u"21");
    EXPECT_EQ(shown.back(), u"2");
    EXPECT_EQ(NewestOr(filters, u"*"), u"21");
    // The second argument is the answer for an empty list only.
    EXPECT_EQ(NewestOr(RecentList{}, u"*"), u"*");
    EXPECT_TRUE(NewestFirst(RecentList{}).empty());
}

TEST(RecentLists, Bookmarks) {
    RecentLists_c r;
    r.AddBookmark(u"Docs", u"\\My Documents\\");
    r.AddBookmark(u"Docs", u"\\My Documents\\");
    r.AddBookmark(u"Other", u"\\My Documents\\");
    r.AddBookmark(u"", u"");
    r.AddBookmark(u"", u"");
    // Five calls leave three bookmarks. A bookmark is a duplicate only if name and path both
    // match, so Other stays beside Docs; the empty pair is accepted, but once.
    ASSERT_EQ(r.BookmarkCount(), 3u);
    EXPECT_EQ(r.BookmarkAt(1), (Bookmark{u"Other", u"\\My Documents\\"}));

    // A move shifts the bookmarks in between and does not swap the two ends: Docs, Other, empty
    // becomes Other, empty, Docs.
    r.MoveBookmark(0, 2);  // first to last
    EXPECT_EQ(r.BookmarkAt(0).name, u"Other");
    EXPECT_EQ(r.BookmarkAt(2).name, u"Docs");
    r.MoveBookmark(2, 0);  // and back
    EXPECT_EQ(r.BookmarkAt(0).name, u"Docs");
    EXPECT_EQ(r.BookmarkAt(1).name, u"Other");
    // With three bookmarks the last valid index is 2. An index of 3 is refused, not cut down to 2,
    // which would have moved Other.
    r.MoveBookmark(1, 3);  // out of range: nothing
    EXPECT_EQ(r.BookmarkAt(1).name, u"Other");

    r.RenameBookmark(1, u"Renamed");
    EXPECT_EQ(r.BookmarkAt(1), (Bookmark{u"Renamed", u"\\My Documents\\"}));
    r.RemoveBookmark(0);
    // After the first removal two bookmarks are left, so index 5 matches nothing and the call has
    // no effect.
    r.RemoveBookmark(5);
    ASSERT_EQ(r.BookmarkCount(), 2u);
    EXPECT_EQ(r.BookmarkAt(0).name, u"Renamed");
}

// The lists with their keywords entered, as start-up has them.
struct RecentSetup {
    RecentSetup() : table(tokenizer) { AddRecentCommands(table, lists); }
    // Nothing is cleared here, so a text adds to what the lists already hold. Reading a file back
    // therefore needs a fresh RecentSetup.
    bool Read(std::u16string_view text) {
        tokenizer.OpenText(text);
        return table.ExecuteOpened();
    }
    Tokenizer_c tokenizer;
    CommandTable_c table;
    RecentLists_c lists;
};

TEST(RecentFile, EmptyListsWriteTheSectionComments) {
    RecentSetup s;
    RecentLists_c& lists = s.lists;
    // Every heading is written even when its list is empty.
    EXPECT_EQ(lists.FileText(),
              u"# Most recent is the last one\n"
              u"\n# Bookmarks:\n"
              u"\n# Filters:\n"
              u"\n# Copy/Move destinations:\n"
              u"\n# Rename destinations:\n"
              u"\n# MakeDir targets:\n"
              u"\n# Find masks:\n"
              u"\n# Find texts:\n");
}

TEST(RecentFile, WritesEveryListOldestFirst) {
    RecentSetup s;
    RecentLists_c& lists = s.lists;
    lists.AddBookmark(u"Card", u"\\Storage Card\\");
    lists.filters = {u"*.txt", u"*.exe"};
    lists.copymove = {u"\\a\\"};
    lists.rename = {u"b.txt"};
    lists.dir = {u"New"};
    lists.find_mask = {u"*.c"};
    lists.find_text = {u"main"};
    // A backslash is no escape in the file: the card path ends in one right before the closing
    // quote and still comes back whole.
    EXPECT_EQ(lists.FileText(),
              u"# Most recent is the last one\n"
              u"\n# Bookmarks:\n"
              u"recent_bookmark \"Card\" \"\\Storage Card\\\";\n"
              u"\n# Filters:\n"
              u"recent_filter \"*.txt\";\n"
              u"recent_filter \"*.exe\";\n"
              u"\n# Copy/Move destinations:\n"
              u"recent_copymove \"\\a\\\";\n"
              u"\n# Rename destinations:\n"
              u"recent_rename \"b.txt\";\n"
              u"\n# MakeDir targets:\n"
              u"recent_dir \"New\";\n"
              u"\n# Find masks:\n"
              u"recent_find_mask \"*.c\";\n"
              u"\n# Find texts:\n"
              u"recent_find_text \"main\";\n");

    // The reader appends each statement in turn, so writing the oldest first keeps the order. The
    // other way round, each load would reverse the lists.
    RecentSetup copy;
    EXPECT_TRUE(copy.Read(lists.FileText()));
    EXPECT_EQ(copy.lists.FileText(), lists.FileText());
    EXPECT_EQ(copy.lists.filters, lists.filters);
    EXPECT_EQ(copy.lists.find_text, lists.find_text);
    ASSERT_EQ(copy.lists.BookmarkCount(), 1u);
    EXPECT_EQ(copy.lists.BookmarkAt(0), lists.BookmarkAt(0));
}

TEST(RecentFile, HandlersFollowTheUpdateRules) {
    RecentSetup s;
    RecentLists_c& lists = s.lists;
    std::u16string text;
    // The handlers keep the same limits as AddRecent: of 25 filters 6..25 remain, of 12 find masks
    // 3..12.
    for (int i = 1; i <= 25; ++i) text += u"recent_filter \"" + Num(i) + u"\";\n";
    for (int i = 1; i <= 12; ++i) text += u"recent_find_mask \"" + Num(i) + u"\";\n";
    text += u"recent_filter \"\";\nrecent_dir \"\";\n";
    // The empty pair counts once, and x and y differ in name, which makes three bookmarks.
    text += u"recent_bookmark \"\" \"\";\nrecent_bookmark \"\" \"\";\n";
    text += u"recent_bookmark \"x\" \"\\p\";\nrecent_bookmark \"y\" \"\\p\";\n";
    EXPECT_TRUE(s.Read(text));
    EXPECT_EQ(lists.filters, Numbers(6, 25));
    EXPECT_EQ(lists.find_mask, Numbers(3, 12));
    EXPECT_TRUE(lists.dir.empty());
    EXPECT_EQ(lists.BookmarkCount(), 3u);
}

TEST(RecentFile, ArgumentsOfTheOtherKindAreIgnored) {
    RecentSetup s;
    RecentLists_c& lists = s.lists;
    // An argument of the wrong kind drops its own statement without failing the read, so
    // recent_dir at the end still takes effect.
    EXPECT_TRUE(s.Read(u"recent_filter 5;\nrecent_bookmark 1 \"p\";\nrecent_bookmark \"n\" 2;\nrecent_dir \"d\";"));
    EXPECT_TRUE(lists.filters.empty());
    EXPECT_EQ(lists.BookmarkCount(), 0u);
    EXPECT_EQ(lists.dir, RecentList{u"d"});
}

TEST(RecentFile, UnwritableTextsAreLeftOutOfTheFile) {
    RecentSetup s;
    RecentLists_c& lists = s.lists;
    // A quote, a line break and 511 units each make a text unwritable. Such a text is left out
    // whole, not cut short, and the entries around it are still written.
    lists.find_text = {u"say \"hi\"", u"two\nlines", std::u16string(511, u'x'), u"kept"};
    lists.filters = {u"*.txt"};
    lists.AddBookmark(u"a\"b", u"\\p\\");
    lists.AddBookmark(u"ok", u"\\q\\");
    const std::u16string text = lists.FileText();
    EXPECT_EQ(text.find(u"hi"), std::u16string::npos);
    EXPECT_EQ(text.find(u"two"), std::u16string::npos);
    EXPECT_EQ(text.find(u"xxx"), std::u16string::npos);

    RecentSetup copy;
    EXPECT_TRUE(copy.Read(text));
    EXPECT_EQ(copy.lists.find_text, RecentList{u"kept"});
    EXPECT_EQ(copy.lists.filters, RecentList{u"*.txt"});
    ASSERT_EQ(copy.lists.BookmarkCount(), 1u);
    EXPECT_EQ(copy.lists.BookmarkAt(0).name, u"ok");
    // The lists themselves still hold the texts for this session.
    EXPECT_EQ(lists.find_text.size(), 4u);
}

// The file a save writes must be one the reader takes: within its byte limit.
bool ReaderTakes(const std::u16string& text) {
    // The bytes are UTF-16 little endian: the mark FF FE, then each unit with its low byte first,
    // so n units make 2 + 2n bytes.
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes.push_back(char(c & 0xFF));
        bytes.push_back(char(c >> 8));
    }
    Tokenizer_c t;
    return t.OpenBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// A text of 500 units unique to (list, number).
std::u16string Long(char16_t list, int i) { return std::u16string(1, list) + Num(i) + std::u16string(495, u'.'); }

TEST(RecentFile, StaysWithinTheReadersSizeLimit) {
    RecentSetup s;
    RecentLists_c& lists = s.lists;
    lists.AddBookmark(u"Card", u"\\Storage Card\\");
    RecentList* full[] = {&lists.filters, &lists.copymove,  &lists.rename,
                          &lists.dir,     &lists.find_mask, &lists.find_text};
    for (RecentList* list : full) {
        // Four lists of 20 and two of 10 make 100 entries. Each is 497 or 498 units long, below
        // the 510 a string may have, so only the size of the whole file can push one out.
        const size_t limit = list == &lists.find_mask || list == &lists.find_text ? 10 : 20;
        for (int i = 1; i <= int(limit); ++i)
            RecentLists_c::AddRecent(*list, Long(char16_t(u'a' + (list - *full)), i), limit);
    }
    const std::u16string text = lists.FileText();
    EXPECT_TRUE(ReaderTakes(text));

    // What is left out are the oldest entries, the lists taking turns: here
    // one entry each from the first lists.
    RecentSetup copy;
    EXPECT_TRUE(copy.Read(text));
    EXPECT_EQ(copy.lists.BookmarkCount(), 1u);
    // The order must match that of full, as the loop below pairs the two by index.
    const RecentList* copies[] = {&copy.lists.filters, &copy.lists.copymove,  &copy.lists.rename,
                                  &copy.lists.dir,     &copy.lists.find_mask, &copy.lists.find_text};
    size_t lost = 0;
    for (size_t i = 0; i < std::size(full); ++i) {
        const RecentList& kept = *copies[i];
        // The sizes are unsigned, so a list that came back longer would wrap to a huge number and
        // fail the next check.
        const size_t lostHere = full[i]->size() - kept.size();
        EXPECT_LE(lostHere, 1u) << i;
        // Losses may not rise from one list to the next: 1, 1, 0, 0, 0, 0 passes and 0, 1 fails.
        if (i > 0) {
            EXPECT_LE(lostHere, full[i - 1]->size() - copies[i - 1]->size()) << i;
        }
        lost += lostHere;
        // Comparing from the back shows that what is missing was at the front, where the oldest
        // are.
        EXPECT_TRUE(std::equal(kept.rbegin(), kept.rend(), full[i]->rbegin())) << i << ": the newest stay";
    }
    // Without any loss the checks above would pass and show nothing about trimming.
    EXPECT_GT(lost, 0u);
}

TEST(RecentFile, BookmarksBeyondTheFileAreRefused) {
    RecentSetup s;
    RecentLists_c& lists = s.lists;
    for (int i = 1; i <= 20; ++i) RecentLists_c::AddRecent(lists.filters, Long(u'f', i), 20);
    using Added = RecentLists_c::BookmarkAdded;
    int added = 0;
    Added last = Added::Added;
    // The loop ends at the first refusal. The cap of 3000 keeps it finite if none comes, and the
    // check for FileFull then fails.
    for (int i = 1; i <= 3000 && last == Added::Added; ++i) {
        last = lists.AddBookmark(u"Bookmark " + Num(i), u"\\My Documents\\Folder " + Num(i) + u"\\");
        if (last == Added::Added) ++added;
    }
    EXPECT_EQ(last, Added::FileFull);
    EXPECT_GT(added, 500);
    // A duplicate is reported as such even when the file is full.
    EXPECT_EQ(lists.AddBookmark(u"Bookmark 1", u"\\My Documents\\Folder 1\\"), Added::AlreadyPresent);
    // 400 units are fine for a string, so the refusal is about room in the file. A shorter name is
    // still accepted.
    EXPECT_FALSE(lists.RenameBookmark(0, std::u16string(400, u'n'))) << "a longer name no longer fits";
    EXPECT_TRUE(lists.RenameBookmark(0, u"B"));

    // Every bookmark is written; the recent entries gave way to them.
    const std::u16string text = lists.FileText();
    EXPECT_TRUE(ReaderTakes(text));
    RecentSetup copy;
    EXPECT_TRUE(copy.Read(text));
    EXPECT_EQ(copy.lists.BookmarkCount(), size_t(added));
    EXPECT_LT(copy.lists.filters.size(), 20u);

    // A file holding more bookmarks than fit keeps those that do and is kept
    // as it was at the next save.
    std::u16string more = text;
    for (int i = 1; i <= 20; ++i) more += u"recent_bookmark \"More " + Num(i) + u"\" \"\\More\\\";\n";
    RecentSetup reread;
    // Refused bookmarks do not fail the read; the count simply stays where it was.
    EXPECT_TRUE(reread.Read(more));
    EXPECT_EQ(reread.lists.BookmarkCount(), size_t(added));
}

// The longest writable string is 510 units. The empty string must pass, since a bookmark may have
// an empty name and path.
TEST(WritableAsString, Limits) {
    EXPECT_TRUE(WritableAsString(u""));
    EXPECT_TRUE(WritableAsString(std::u16string(510, u'a')));
    EXPECT_TRUE(WritableAsString(u"tab\tand\u00E9"));
    EXPECT_FALSE(WritableAsString(std::u16string(511, u'a')));
    EXPECT_FALSE(WritableAsString(u"\""));
    EXPECT_FALSE(WritableAsString(u"\n"));
    EXPECT_FALSE(WritableAsString(u"carriage\rreturn"));
    EXPECT_TRUE(WritableAsString(u"\uFFFF"));
}

}  // namespace
