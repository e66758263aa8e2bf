// The views that show names only, in one to three columns.
#pragma once

#include "pane/file_view.h"

class FileViewShortCommon_c : public FileView_c {
public:
    using FileView_c::FileView_c;
    void Draw(HDC dc) override;
};
