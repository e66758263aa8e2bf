// Which of the two screen densities the program lays itself out for.
#pragma once

// True on screens of 480 pixels or more on their longer side.
bool IsHighResolution();
