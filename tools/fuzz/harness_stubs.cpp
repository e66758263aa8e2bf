// The fuzz target links the readers and the kernel only. The screen's
// density, which the font height setting reads, asks the window system for
// the screen size; this answers that one call so that the window system need
// not be linked.
#include <platform/gui.h>

int GetSystemMetrics(int) { return 0; }
