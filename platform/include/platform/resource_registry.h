// The program's resources (dialog templates, menus, bitmaps, icons, strings)
// are data compiled into the program. The program registers each block once,
// before it runs, under its type and numeric identifier; the device's
// resource calls (FindResourceW, LoadBitmapW, DialogBoxParamW, ...) find them
// there. The registry keeps a view of the data: it must live for the program.
#pragma once

#include <platform/types.h>

#include <optional>
#include <span>
#include <vector>

#define RT_CURSOR MAKEINTRESOURCEW(1)
#define RT_BITMAP MAKEINTRESOURCEW(2)
#define RT_ICON MAKEINTRESOURCEW(3)
#define RT_MENU MAKEINTRESOURCEW(4)
#define RT_DIALOG MAKEINTRESOURCEW(5)
#define RT_STRING MAKEINTRESOURCEW(6)
#define RT_ACCELERATOR MAKEINTRESOURCEW(9)
#define RT_RCDATA MAKEINTRESOURCEW(10)
#define RT_GROUP_ICON MAKEINTRESOURCEW(14)

namespace platform {

// `type` is one of the RT_ values; `id` the resource's number. A second
// registration of the same type and id replaces the first.
void RegisterResource(LPCWSTR type, WORD id, std::span<const BYTE> data);
// The registered block, or nothing.
std::optional<std::span<const BYTE>> FindRegisteredResource(LPCWSTR type, WORD id);
// The ids registered under `type`, in ascending order.
std::vector<WORD> RegisteredResourceIds(LPCWSTR type);

}  // namespace platform

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
HANDLE LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HANDLE data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
