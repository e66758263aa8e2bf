// Text in a fixed box that may not fit it on one line (a size with its byte
// count on a narrow screen): the box grows to hold the text wrapped at word
// breaks, and the controls below it move down by as much, so that no line
// is cut and nothing is covered. The box never shrinks: a count that keeps
// rising while it is shown does not make the lines below jump back and forth.
#pragma once

#include <platform/api.h>

#include <string_view>

void SetWindowTextWrapped(HWND control, std::u16string_view text);
