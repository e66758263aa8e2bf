// The device's mounts: the root folder "\" and the storage cards, each a
// host folder resolved from its descriptor, so that a path is always
// resolved below its mount. The root's folder is held open; a card's only
// while the device works in it (see card_folder.h).
#pragma once

#include "kernel/unique_fd.h"

#include <optional>
#include <string>
#include <vector>

namespace kernel {

struct MountView {
    int index = -1;       // -1 for the device root, else the card's position
    std::u16string name;  // the card's name; empty for the root
    std::string hostDir;
    SharedFd dir;  // O_PATH descriptor of the mount folder; invalid for a card
                   // whose folder is gone or is no longer the one inserted
};

// The device root; nullopt when no root is mounted.
std::optional<MountView> RootMount();
// The card whose name matches `name` (exact first, then case-insensitively).
std::optional<MountView> FindCard(std::u16string_view name);
// Names of the mounted cards, in mount order.
std::vector<std::u16string> CardNames();
// Card by position in mount order.
std::optional<MountView> CardAt(size_t index);
// A card of this name (case-insensitively) was removed and is not back: a
// root entry of its name is not made meanwhile, so that nothing meant for
// the card lands in the root.
bool IsAbsentCard(std::u16string_view name);

}  // namespace kernel
