// The main window "FileManagerClass": its window procedure and the 200 ms
// timer that drives drag scrolling and the full-screen re-apply.
#pragma once

#include <platform/types.h>

constexpr UINT_PTR kMainTimerId = 666;
constexpr UINT kMainTimerPeriodMs = 200;

LRESULT MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void MainTimerProc(HWND hwnd, UINT message, UINT_PTR id, DWORD time);
// What activation and start-up do: arm the full-screen re-apply, apply the
// geometry, place the splitter, register the hot keys.
void OnMainWindowActivated();
