// List column widths in proportion to the screen.
#pragma once

// The screen width less 20 pixels (40 on a high-resolution screen), times
// `fraction`, rounded to the nearest pixel with halves away from zero.
int ColumnWidth(double fraction);
