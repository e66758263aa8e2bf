// The seven keywords of "recent.txt", each adding to one list of the recent
// lists by the lists' update rules.
#pragma once

class CommandTable_c;
class RecentLists_c;

// Enters recent_filter, recent_copymove, recent_rename, recent_dir,
// recent_bookmark, recent_find_mask and recent_find_text.
void AddRecentCommands(CommandTable_c& table, RecentLists_c& lists);
