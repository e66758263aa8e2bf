/*
 * Holds what the sheet's pages share: the constructor derives the attribute masks and starts the
 * count, StepCount advances it and tells the pages, and Change turns the final decisions into the
 * job's input. The free functions make the texts and the icon that the pages show.
 */
#include "dialogs/properties_state.h"

#include "base/text_format.h"

#include <algorithm>
#include <string>

// A bit set in both masks differs among the entries. With attributes 0x01 and 0x21, onMask becomes
// 0x21 and offMask 0x66, so 0x20 is mixed, while 0x01 is on for both.
PropertiesState::PropertiesState(const TargetSet& chosen) : targets(chosen) {
    for (const FileEntry& e : targets.entries) {
        onMask |= e.dwFileAttributes;
        offMask |= ~e.dwFileAttributes;
    }
    onMask &= kShownAttributes;
    offMask &= kShownAttributes;
    counter.Start(targets);
}

PropertiesState::~PropertiesState() {
    if (icon) DestroyIcon(icon);
}

// The masks and the time are copied whether or not they changed; the flags say which of them
// count.
PropertyChange PropertiesState::Change() const {
    PropertyChange change;
    change.time = time;
    change.onMask = onMask;
    change.offMask = offMask;
    if (timeChanged) change.flags |= PropertyChange::kChangeTime;
    if (attributesChanged) change.flags |= PropertyChange::kChangeAttributes;
    if (applyToSubfolders) change.flags |= PropertyChange::kIncludeContents;
    return change;
}

void PropertiesState::StepCount() {
    counter.Step(kCountStepsPerTick);
    // A page may close while it hears of the count: tell a copy of the list.
    const std::vector<HWND> open = pages;
    // The copy may still name a page destroyed during an earlier send, hence the IsWindow test.
    for (HWND page : open)
        if (IsWindow(page)) SendMessageW(page, kCountChangedMessage, 0, 0);
}

void PropertiesState::Detach(HWND page) { pages.erase(std::remove(pages.begin(), pages.end(), page), pages.end()); }

namespace {

std::u16string Decimal(uint32_t n) {
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

std::u16string FilesAndFolders(uint32_t files, uint32_t folders) {
    return Decimal(files) + u" files, " + Decimal(folders) + u" folders";
}

std::u16string SizeWithBytes(uint64_t bytes) {
    return FormatSize(bytes, true) + u" (" + FormatGroupedNumber(bytes) + u" bytes)";
}

HICON EntryIcon(const std::u16string& path, DWORD attributes) {
    SHFILEINFO info{};
    const auto list = reinterpret_cast<HIMAGELIST>(SHGetFileInfo(
        path.c_str(), attributes, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_ICON | SHGFI_USEFILEATTRIBUTES));
    if (!list) return nullptr;
    // SHGFI_ICON also creates an icon that the caller must destroy; only the index is used, to
    // take a fresh copy from the system's list.
    if (info.hIcon) DestroyIcon(info.hIcon);
    HICON icon = ImageList_GetIcon(list, info.iIcon, ILD_NORMAL);
    return icon ? icon : ImageList_GetIcon(list, 1, ILD_NORMAL);
}
