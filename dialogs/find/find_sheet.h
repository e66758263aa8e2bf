// The Find sheet: the pages "Find", "Size/Date" and "Attributes" that
// collect what to search for and where.
#pragma once

#include "fileops/find/find_criteria.h"
#include "settings/recent_lists.h"

#include <platform/types.h>

// Shows the sheet over `owner`. On OK each page that was opened stores its
// values into `criteria` (and the Find page its check boxes and area into
// the settings, its mask and text into the recent lists); returns whether
// the sheet was confirmed.
bool ShowFindSheet(HWND owner, FindCriteria& criteria, RecentLists_c& recent);
