/*
 * Turns statements of a command file into updates of one RecentLists_c. Six keywords share one
 * handler type and differ only in the list they point at and its limit; the bookmark keyword has
 * its own handler because it takes two texts and can be refused for lack of room. The order of the
 * statements matters, since a later entry counts as more recent.
 */
#include "settings/recent_commands.h"

#include <memory>

#include "settings/command_table.h"
#include "settings/recent_lists.h"

// A statement whose argument is a number where a text is expected is ignored:
// a handler only reads the storage of the kind it was given.

namespace {

// One text list of RecentLists_c, chosen by member pointer.
class RecentTextCommand_c : public ExecutableCommand_c {
public:
    // The member pointer names a list without an object, and is joined to lists_ only when a
    // statement runs.
    RecentTextCommand_c(RecentLists_c& lists, RecentList RecentLists_c::*list, size_t limit)
        : ExecutableCommand_c(1), lists_(lists), list_(list), limit_(limit) {}
    void Execute(std::span<const CommandArg> args) override {
        // args[0] exists because CommandTable_c runs a handler only with exactly the count given
        // to its constructor.
        if (!args[0].IsString() || args[0].text.empty()) return;
        RecentLists_c::AddRecent(lists_.*list_, args[0].text, limit_);
    }

private:
    RecentLists_c& lists_;
    RecentList RecentLists_c::*list_;
    size_t limit_;
};

}  // namespace

class ExCmd_recent_filter_c : public RecentTextCommand_c {
public:
    explicit ExCmd_recent_filter_c(RecentLists_c& l)
        : RecentTextCommand_c(l, &RecentLists_c::filters, RecentLists_c::kLimit) {}
};
class ExCmd_recent_copymove_c : public RecentTextCommand_c {
public:
    explicit ExCmd_recent_copymove_c(RecentLists_c& l)
        : RecentTextCommand_c(l, &RecentLists_c::copymove, RecentLists_c::kLimit) {}
};
class ExCmd_recent_rename_c : public RecentTextCommand_c {
public:
    explicit ExCmd_recent_rename_c(RecentLists_c& l)
        : RecentTextCommand_c(l, &RecentLists_c::rename, RecentLists_c::kLimit) {}
};
class ExCmd_recent_dir_c : public RecentTextCommand_c {
public:
    explicit ExCmd_recent_dir_c(RecentLists_c& l)
        : RecentTextCommand_c(l, &RecentLists_c::dir, RecentLists_c::kLimit) {}
};
// The two find lists use the smaller limit of 10: an eleventh different text drops the oldest.
class ExCmd_recent_find_mask_c : public RecentTextCommand_c {
public:
    explicit ExCmd_recent_find_mask_c(RecentLists_c& l)
        : RecentTextCommand_c(l, &RecentLists_c::find_mask, RecentLists_c::kFindLimit) {}
};
class ExCmd_recent_find_text_c : public RecentTextCommand_c {
public:
    explicit ExCmd_recent_find_text_c(RecentLists_c& l)
        : RecentTextCommand_c(l, &RecentLists_c::find_text, RecentLists_c::kFindLimit) {}
};

class ExCmd_recent_bookmark_c : public ExecutableCommand_c {
public:
    explicit ExCmd_recent_bookmark_c(RecentLists_c& lists) : ExecutableCommand_c(2), lists_(lists) {}
    void Execute(std::span<const CommandArg> args) override {
        if (!args[0].IsString() || !args[1].IsString()) return;
        // Only a refusal for lack of room loses data, so only then must the next write keep the
        // old file; a pair already present needs no note.
        if (lists_.AddBookmark(args[0].text, args[1].text) == RecentLists_c::BookmarkAdded::FileFull)
            lists_.NoteEntriesDropped();
    }

private:
    RecentLists_c& lists_;
};

// The handlers hold references to `lists`, so it must outlive every use of the table's handlers.
void AddRecentCommands(CommandTable_c& table, RecentLists_c& lists) {
    table.Add(u"recent_filter", std::make_unique<ExCmd_recent_filter_c>(lists));
    table.Add(u"recent_copymove", std::make_unique<ExCmd_recent_copymove_c>(lists));
    table.Add(u"recent_rename", std::make_unique<ExCmd_recent_rename_c>(lists));
    table.Add(u"recent_dir", std::make_unique<ExCmd_recent_dir_c>(lists));
    table.Add(u"recent_bookmark", std::make_unique<ExCmd_recent_bookmark_c>(lists));
    table.Add(u"recent_find_mask", std::make_unique<ExCmd_recent_find_mask_c>(lists));
    table.Add(u"recent_find_text", std::make_unique<ExCmd_recent_find_text_c>(lists));
}
