// Where a pane's listing comes from. The folder model asks a reader whether
// its folder still exists, searches the folder's entries and watches it for
// changes other programs make; the device's reader does this with the
// device's folder calls, tests give one over folders kept in memory. The
// storage cards the device has mounted are listed here too.
#pragma once

#include <platform/kernel.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One search of a folder's entries, open until it is destroyed.
class FolderSearch_c {
public:
    virtual ~FolderSearch_c() = default;
    // The next entry into `found`; false once there is none.
    virtual bool Next(WIN32_FIND_DATAW& found) = 0;
};

// A watch on one folder's changes, kept until it is destroyed.
class FolderWatch_c {
public:
    virtual ~FolderWatch_c() = default;
    // Whether the folder changed since the watch began or was last
    // re-armed; re-arms when it did.
    virtual bool Changed() = 0;
    // Forgets the changes seen so far.
    virtual void Rearm() = 0;
};

class FolderReader_c {
public:
    virtual ~FolderReader_c() = default;
    // Whether the folder (a path with its trailing backslash, not the root)
    // is there to be read.
    virtual bool Exists(std::u16string_view folder) = 0;
    // A search of the folder's entries with the first one in `first`; null
    // when the folder cannot be searched (or holds nothing).
    virtual std::unique_ptr<FolderSearch_c> Search(std::u16string_view folder, WIN32_FIND_DATAW& first) = 0;
    // A watch on the folder's changes; null when they cannot be followed.
    virtual std::unique_ptr<FolderWatch_c> Watch(std::u16string_view folder) = 0;
};

// The device's folders, through its folder search and change notification.
FolderReader_c& DeviceFolderReader();

// Follows the folder a pane shows through a reader's watch. A folder whose
// changes cannot be followed is simply not followed.
class FolderFollower_c {
public:
    explicit FolderFollower_c(FolderReader_c& reader) : reader_(reader) {}

    // Follows `folder` from now on: a new folder gets a new watch, the same
    // folder forgets the changes seen so far (the caller is about to read it).
    void Watch(std::u16string_view folder);
    void Stop();
    // Whether the folder changed since the last Watch or Changed; re-arms.
    bool Changed();
    bool Following() const { return watch_ != nullptr; }

private:
    FolderReader_c& reader_;
    std::u16string folder_;
    std::unique_ptr<FolderWatch_c> watch_;
};

// The storage cards that are mounted, in the order the device enumerates
// them: one list for the whole program, rebuilt when a card comes or goes.
class StorageCardList_c {
public:
    // Empties the list and enumerates the mounted cards again.
    void RebuildStorageCards();
    const std::vector<WIN32_FIND_DATAW>& Cards() const { return cards_; }
    // True when a card's name equals `name` exactly (case counts).
    bool IsCardName(std::u16string_view name) const;

private:
    std::vector<WIN32_FIND_DATAW> cards_;
};
