// The delete confirmation says what will go: files and folders counted
// apart, a single entry by its kind and path.
#include "dialogs/delete_targets.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace {

TEST(DeleteConfirmTest, CountsFilesAndFoldersApart) {
    struct Case {
        int files, folders;
        const char16_t* header;
    } cases[] = {
        {3, 2, u"Delete 3 files and 2 folders?"},
        {1, 1, u"Delete 1 file and 1 folder?"},
        {2, 0, u"Delete 2 files?"},
        {0, 3, u"Delete 3 folders?"},
        {1, 4, u"Delete 1 file and 4 folders?"},
    };
    for (const auto& c : cases) {
        // The targets hold references to these entries. A deque leaves its elements in place as it
        // grows at the end; a vector could move them and leave the references dangling.
        std::deque<FileEntry> entries;
        TargetSet targets;
        targets.path = u"\\src\\";
        for (int i = 0; i < c.files + c.folders; ++i) {
            FileEntry& e = entries.emplace_back();
            const std::u16string name = u"e" + std::u16string(1, static_cast<char16_t>(u'a' + i));
            // copy() writes no terminating zero, so the rest of the field has to be zero already.
            name.copy(e.cFileName, name.size());
            // Files come first, then folders: with 3 and 2, entries 0 to 2 are files and 3 and 4
            // folders.
            e.dwFileAttributes = i < c.files ? FILE_ATTRIBUTE_ARCHIVE : FILE_ATTRIBUTE_DIRECTORY;
            targets.entries.push_back(std::cref(e));
        }
        const DeleteConfirmTexts texts = DeleteConfirmTextsFor(targets);
        EXPECT_EQ(texts.header, c.header);
        // Several entries have no single path to show.
        EXPECT_TRUE(texts.path.empty());
    }
    // One entry keeps its kind and its path.
    FileEntry folder{};
    std::u16string(u"Sub").copy(folder.cFileName, 3);
    folder.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
    TargetSet one{u"\\src\\", 0, {std::cref(folder)}};
    EXPECT_EQ(DeleteConfirmTextsFor(one).header, u"Delete folder?");
    EXPECT_EQ(DeleteConfirmTextsFor(one).path, u"\\src\\Sub");
}

}  // namespace
