// Colour groups: rules of a colour scheme ("groups.ini") that colour file
// names by attributes, extension and whether the entry is a storage card,
// and the keywords that read them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/name_masks.h"

class CommandTable_c;

struct ColourGroup {
    uint32_t anyAttributes = 0;    // 0, or the entry has one of these bits
    uint32_t otherAttributes = 0;  // 0, or the entry has a bit outside these
    ExtFilter_c extensions;        // no masks: every entry passes
    uint32_t nameColour = 0;       // 0x00BBGGRR
    uint32_t cursorNameColour = 0;
    bool device = false;  // applies to storage-card folders only (else never to them)
};

// What the lookup sees of a listed entry, so that the pane's entry record can
// call it without this module knowing that record.
struct ColourGroupSubject {
    // Entry flags as the pane's entries carry them.
    static constexpr uint32_t kParent = 1;
    static constexpr uint32_t kMarked = 2;
    static constexpr uint32_t kStorageCard = 4;

    uint32_t attributes = 0;
    uint32_t flags = 0;
    std::u16string_view name;
};

class ColourGroupList_c {
public:
    void Clear() { groups_.clear(); }
    void Add(const ColourGroup& group) { groups_.push_back(group); }
    size_t Count() const { return groups_.size(); }
    const ColourGroup& At(size_t index) const { return groups_[index]; }
    const std::vector<ColourGroup>& Groups() const { return groups_; }

private:
    std::vector<ColourGroup> groups_;
};

// The first group in list order that fits the entry, or null. Allocates nothing.
const ColourGroup* FindColourGroup(const ColourGroupList_c& list, const ColourGroupSubject& entry);

// The six keywords of "groups.ini", which build colour groups one statement
// at a time into a group under construction and append copies of it.

// The long-lived state the keywords fill: the current scheme's groups and the
// group under construction (kept across files, as the format intends).
struct ColourGroupReader {
    ColourGroupList_c groups;
    ColourGroup building;
};

// Enters cg_start, cg_device, cg_attributes, cg_ext_mask, cg_color, cg_end.
void AddColourGroupCommands(CommandTable_c& table, ColourGroupReader& reader);
// Empties the group list and reads the scheme's "groups.ini" at `path`.
void LoadColourGroups(CommandTable_c& table, ColourGroupReader& reader, std::u16string_view path);
