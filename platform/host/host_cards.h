// The user's own files as storage cards: the home folder as "Home", and
// every removable medium the desktop mounts for the user as a card under its
// label, inserted and removed as the medium is mounted and unmounted.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct HostCardSources {
    std::string home;                     // empty: no home card
    std::vector<std::string> mediaRoots;  // a medium is mounted on a folder right inside one of them
    std::string mountTable = "/proc/self/mounts";
};

// $HOME, and /media/<user> and /run/media/<user> for the user running.
HostCardSources UserHostCardSources();

// A free card name for `wanted`: `wanted` itself, else `wanted` with 2, 3...
// appended; a name the device cannot hold becomes "Storage Card" first.
std::u16string FreeCardName(std::u16string_view wanted);

// The mount points of a mount table's text ("/proc/self/mounts" form, octal
// escapes undone), in its order.
std::vector<std::string> MountPoints(std::string_view table);

class HostCards_c {
public:
    explicit HostCards_c(HostCardSources sources);
    ~HostCards_c();
    HostCards_c(const HostCards_c&) = delete;
    HostCards_c& operator=(const HostCards_c&) = delete;

    // Inserts the home card and the media mounted now. False, with a
    // reason, when the home folder cannot be a card.
    bool Start(std::string& error);
    // Follows the mount table: cheap when it has not changed.
    void Check();

    struct Medium {
        std::string mountPoint;
        std::u16string card;  // the name the device gave it
    };
    const std::vector<Medium>& Media() const { return media_; }

private:
    bool TableChanged();
    void Update();
    void Insert(const std::string& mountPoint);

    HostCardSources sources_;
    std::vector<Medium> media_;
    int tableFd_ = -1;
    bool procTable_ = false;
    // What a stand-in table's file looked like when last read.
    ino_t ino_ = 0;
    off_t size_ = -1;
    timespec mtime_{};
};

}  // namespace host
