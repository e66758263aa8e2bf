// The views that show names only, in one to three columns: they share the
// drawing and differ in their column count and their settings.
#pragma once

#include "pane/file_view.h"

class FileViewShortCommon_c : public FileView_c {
public:
    using FileView_c::FileView_c;
    void Draw(HDC dc) override;
};

// One column of names.
class FileView1C_c : public FileViewShortCommon_c {
public:
    explicit FileView1C_c(const DrawingResources_c& resources);
};

// Two columns of names.
class FileView2C_c : public FileViewShortCommon_c {
public:
    explicit FileView2C_c(const DrawingResources_c& resources);
};

// Three columns of names.
class FileView3C_c : public FileViewShortCommon_c {
public:
    explicit FileView3C_c(const DrawingResources_c& resources);
};
