/*
 * Makes the views a pane can switch between and finds their menu texts, both by the same view
 * index.
 */
#include "pane/file_views.h"

#include "pane/file_view_full.h"
#include "pane/file_view_short.h"
#include "resources/command_registry.h"

std::array<std::unique_ptr<FileView_c>, kViewCount> MakeFileViews(const DrawingResources_c& resources) {
    return {std::make_unique<FileView1C_c>(resources), std::make_unique<FileView2C_c>(resources),
            std::make_unique<FileView3C_c>(resources), std::make_unique<FileViewFull_c>(resources, false),
            std::make_unique<FileViewFull_c>(resources, true)};
}

// Without this match, adding a view index to kViewFirst could reach a command that is no view.
static_assert(kViewCount == command_id::kViewLast - command_id::kViewFirst + 1, "one view menu item per view");

const char16_t* ViewMenuText(int index) {
    if (index < 0 || index >= kViewCount) return u"";
    return FindCommandRow(command_id::kViewFirst + index)->text.data();
}
