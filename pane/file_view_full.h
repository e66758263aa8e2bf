// The detailed views: one column of names with the size, the date and,
// in the second variant, the time of each entry.
#pragma once

#include "pane/file_view.h"

// Edges of the detail columns within the column rectangle. A pane too
// narrow for all of them and a readable name gives up the time, then the
// date, then the size column; those left move to the right edge.
struct DetailColumns {
    int timeWidth = 0, dateWidth = 0, sizeWidth = 0;  // TW, DW, SW
    int right = 0;                                    // R: the right edge of the rightmost column
    int dateRight = 0, dateLeft = 0;                  // DR, DL
    int sizeLeft = 0, sizeRight = 0;
    bool time = false, date = true, size = true;  // the columns shown
    int namesRight = 0;                           // the names' right edge (exclusive of their margin)
};

class FileViewFull_c : public FileView_c {
public:
    FileViewFull_c(const DrawingResources_c& resources, bool withTime);
    void Draw(HDC dc) override;
    bool WithTime() const { return withTime_; }
    // Measured in `dc`, which must hold the pane font.
    DetailColumns Details(HDC dc) const;
    // The narrowest the names may get before a detail column goes: six of
    // the pane font's widest digits, and the icon when the names show one.
    int MinimumNameWidth(HDC dc) const;

private:
    bool withTime_;
};
