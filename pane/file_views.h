// The five views a pane makes, in the order of the view index that the
// pane and its settings store.
#pragma once

#include "pane/file_view.h"

#include <array>
#include <memory>

inline constexpr int kViewCount = 5;

// 0 one column, 1 two columns, 2 three columns, 3 detailed, 4 detailed
// with time.
std::array<std::unique_ptr<FileView_c>, kViewCount> MakeFileViews(const DrawingResources_c& resources);
// The view's text in the pane's view menu.
const char16_t* ViewMenuText(int index);
