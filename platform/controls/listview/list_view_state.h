// The state of one list view, shared by its parts (messages, painting,
// stylus and keys, in-place editing).
#pragma once

#include "controls/control_base.h"
#include "controls/listview/list_view_model.h"
#include "controls/scroll/scroll_model.h"

#include <string>

namespace controls {

struct ListViewState {
    ListViewModel model;
    FontSlot font;
    HIMAGELIST smallImages = nullptr;
    HIMAGELIST normalImages = nullptr;
    HIMAGELIST stateImages = nullptr;
    DWORD exStyle = 0;
    int top = 0;  // first row shown
    int selectionMark = -1;
    bool focused = false;
    COLORREF back = CLR_DEFAULT;
    COLORREF text = CLR_DEFAULT;
    COLORREF textBack = CLR_DEFAULT;

    // Stylus.
    bool thumbDrag = false;
    int thumbGrab = 0;
    ScrollModel::Part stripHeld = ScrollModel::Part::None;
    int tapItem = -1;            // row under the last stylus-down
    bool editOnRelease = false;  // the tap went to a row that was already current
    DWORD lastTapTime = 0;
    POINT lastTapPoint{};
    int lastTapItem = -1;

    // In-place editing.
    HWND editor = nullptr;
    int editItem = -1;
    bool endingEdit = false;
};

ListViewState* ListViewStateOf(HWND hwnd);

// Geometry, in client coordinates.
int ListHeaderHeight(HWND hwnd, const ListViewState& s);
int ListRowHeight(const ListViewState& s);
// Rows that fit in the list area (at least 1).
int ListRowsPerPage(HWND hwnd, const ListViewState& s);
bool ListHasStrip(HWND hwnd, const ListViewState& s);
RECT ListStripRect(HWND hwnd, const ListViewState& s);
ScrollModel ListScrollModel(HWND hwnd, const ListViewState& s);
// The whole row `index` (which may be off the page).
RECT ListRowRect(HWND hwnd, const ListViewState& s, int index);
RECT ListCellRect(HWND hwnd, const ListViewState& s, int index, int column);
// The first column's text area (after the icon).
RECT ListLabelRect(HWND hwnd, const ListViewState& s, int index);
// The row under a client point in the list area, or -1; `column` gets the
// column (-1 past the last).
int ListHitTest(HWND hwnd, const ListViewState& s, POINT p, int* column);
void ListEnsureVisible(HWND hwnd, ListViewState& s, int index);
void ListSetTop(HWND hwnd, ListViewState& s, int top);

// The text of a cell, asking the parent for a callback text.
std::u16string ListCellText(HWND hwnd, ListViewState& s, int index, int column);

void PaintListView(HWND hwnd, ListViewState& s, HDC dc);

// Row states; each change is told to the parent (LVN_ITEMCHANGING, which
// may refuse, then LVN_ITEMCHANGED). False when the list view did not
// survive the notifications.
bool ListChangeState(HWND hwnd, int index, UINT state, UINT mask);
bool ListSetStateAll(HWND hwnd, UINT state, UINT mask);
// Makes `index` the one selected and focused row (-1: none selected).
bool ListSelectOnly(HWND hwnd, int index);
int ListFocusedRow(const ListViewState& s);

// The messages for items, columns and the view.
LRESULT ListViewMessage(HWND hwnd, ListViewState& s, UINT message, WPARAM wParam, LPARAM lParam);

// In-place editing of the first column.
HWND BeginListLabelEdit(HWND hwnd, int index);
void EndListLabelEdit(HWND hwnd, bool commit);

}  // namespace controls
