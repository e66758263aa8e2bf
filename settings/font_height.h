// The pane font's height kept usable on the screen at hand: 0 (and not
// set) mean the default, 14 pixels or 28 on a high-resolution screen; a
// height chosen on a screen of the other density is scaled to this one;
// and no height is larger than the smallest pane can show: its header, one
// row and its info line, stacked panes above the input panel.
#pragma once

// 28 on a high-resolution screen, else 14.
int DefaultFontHeight();
// The largest height with which the smallest pane still shows a row.
int LargestFontHeight();
// `height` as it can be used here: 0 or less gives the default; the result
// lies in 1..LargestFontHeight().
int UsableFontHeight(int height);
// The density a height was chosen at: 2 on a high-resolution screen, else 1.
int ScreenDensity();
// At start-up: `font_height` scaled from the density `font_height_density`
// names to this screen's, made usable, and the density set to this one.
void ResolveFontHeight();
