/*
 * Builds the five pane views and names them for the menu, with one index shared by both: position
 * i in the array and text i must describe the same view.
 */
#include "pane/file_views.h"

#include "pane/file_view_full.h"
#include "pane/file_view_short.h"

std::array<std::unique_ptr<FileView_c>, kViewCount> MakeFileViews(const DrawingResources_c& resources) {
    return {std::make_unique<FileView1C_c>(resources), std::make_unique<FileView2C_c>(resources),
            std::make_unique<FileView3C_c>(resources), std::make_unique<FileViewFull_c>(resources, false),
            std::make_unique<FileViewFull_c>(resources, true)};
}

const char16_t* ViewMenuText(int index) {
    static constexpr const char16_t* kTexts[kViewCount] = {u"One-column", u"Two-column", u"Three-column", u"Detailed",
                                                           u"Detailed with time"};
    // An index outside 0 to 4 never reaches the table.
    return index >= 0 && index < kViewCount ? kTexts[index] : u"";
}
