// Watches the folder a pane shows for changes that other programs make,
// through the device's folder change notification. A folder whose file
// system reports no changes is simply not followed.
#pragma once

#include <platform/kernel.h>

#include <string>
#include <string_view>

class FolderFollower_c {
public:
    FolderFollower_c() = default;
    ~FolderFollower_c();
    FolderFollower_c(const FolderFollower_c&) = delete;
    FolderFollower_c& operator=(const FolderFollower_c&) = delete;

    // Follows `folder` from now on: a new folder gets a new watch, the same
    // folder forgets the changes seen so far (the caller is about to read it).
    void Watch(std::u16string_view folder);
    void Stop();
    // Whether the folder changed since the last Watch or Changed; re-arms.
    bool Changed();
    bool Following() const { return change_ != INVALID_HANDLE_VALUE; }

private:
    std::u16string folder_;
    HANDLE change_ = INVALID_HANDLE_VALUE;
};
