#include "settings/colour_group.h"

const ColourGroup* FindColourGroup(const ColourGroupList_c& list, const ColourGroupSubject& entry) {
    const bool card = (entry.flags & ColourGroupSubject::kStorageCard) != 0;
    // The extension is prepared once for all groups (every group's filter
    // prepares a name the same way); none when it is too long to match.
    PreparedName extension;
    bool prepared = false, preparable = true;
    for (const ColourGroup& group : list.Groups()) {
        if (group.device != card) continue;
        if (group.anyAttributes != 0 && (entry.attributes & group.anyAttributes) == 0) continue;
        if (group.otherAttributes != 0 && (entry.attributes & ~group.otherAttributes) == 0) continue;
        if (!group.extensions.Masks().empty()) {
            if (!prepared) {
                preparable = group.extensions.PrepareName(entry.name, extension);
                prepared = true;
            }
            if (!preparable || !group.extensions.MatchesPrepared(extension.View())) continue;
        }
        return &group;
    }
    return nullptr;
}
