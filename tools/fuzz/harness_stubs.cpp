// The fuzz target links the readers and the kernel only. The pane's path
// helpers that the name filters use sit in a file that also asks the window
// system for the screen size, which the readers never do; this answers that
// one call so that the window system need not be linked.
#include <platform/gui.h>

int GetSystemMetrics(int) { return 0; }
