// The detailed views: one column of names with the size, the date and,
// in the second variant, the time of each entry.
#pragma once

#include "pane/file_view.h"

// Edges of the detail columns within the column rectangle.
struct DetailColumns {
    int timeWidth = 0, dateWidth = 0, sizeWidth = 0;  // TW, DW, SW
    int right = 0;                                    // R: the time column's right edge
    int dateRight = 0, dateLeft = 0;                  // DR, DL
    int sizeLeft = 0, sizeRight = 0;
};

class FileViewFull_c : public FileView_c {
public:
    FileViewFull_c(const DrawingResources_c& resources, bool withTime);
    void Draw(HDC dc) override;
    bool WithTime() const { return withTime_; }
    // Measured in `dc`, which must hold the pane font.
    DetailColumns Details(HDC dc) const;

private:
    bool withTime_;
};
