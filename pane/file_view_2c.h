// The two-column view: names only.
#pragma once

#include "pane/file_view_short_common.h"

class FileView2C_c : public FileViewShortCommon_c {
public:
    explicit FileView2C_c(const DrawingResources_c& resources);
};
