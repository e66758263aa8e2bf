// What the file views and the pane's bands read from the pane that shows
// them. The file pane implements it; tests implement it over plain records.
#pragma once

#include "pane/file_entry.h"

#include <cstdint>
#include <string>
#include <string_view>

class ViewOwner_c {
public:
    virtual ~ViewOwner_c() = default;

    virtual int32_t GetEntryCount() const = 0;
    virtual const FileEntry& GetEntry(int32_t index) const = 0;
    // -1 when there is no cursor.
    virtual int32_t GetCursor() const = 0;
    // The index of the first visible entry.
    virtual int32_t GetTop() const = 0;
    // The entry's small-icon index in the system image list, or -1.
    virtual int32_t GetIconIndex(int32_t index) = 0;

    // For the header band.
    virtual const std::u16string& GetPath() const = 0;
    virtual int32_t GetMarkedCount() const = 0;
    virtual uint64_t GetMarkedSize() const = 0;
    // The active pane's header has its own colour.
    virtual bool IsPaneActive() const = 0;
    // A short message the info line shows instead of the cursor entry's
    // details, until the cursor or the folder changes; empty for none.
    virtual std::u16string_view InfoNotice() const { return {}; }
};
