/*
 * Turns the platform's file search, change notification and flash card calls into objects the pane
 * code can hold. The device reader hands out a search or a watch for each handle it opens, and
 * null when the open fails; the object then owns the handle and closes it when destroyed.
 * FolderFollower_c keeps one such watch together with the folder it belongs to, and
 * StorageCardList_c enumerates the cards by itself, without the reader.
 */
#include "pane/folder_reader.h"

#include "base/path_helpers.h"

#include <platform/change_notification.h>

namespace {

// Entries made, removed or renamed, and files written or changed.
constexpr DWORD kFollowed = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_ATTRIBUTES |
                            FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE;

// FindFirstFileW has already delivered the first entry when this object is made, so Next starts
// with the second one. Copying is barred because two owners would close the same handle twice.
class DeviceSearch_c final : public FolderSearch_c {
public:
    explicit DeviceSearch_c(HANDLE search) : search_(search) {}
    ~DeviceSearch_c() override { FindClose(search_); }
    DeviceSearch_c(const DeviceSearch_c&) = delete;
    DeviceSearch_c& operator=(const DeviceSearch_c&) = delete;

    bool Next(WIN32_FIND_DATAW& found) override { return FindNextFileW(search_, &found) != FALSE; }

private:
    HANDLE search_;
};

class DeviceWatch_c final : public FolderWatch_c {
public:
    explicit DeviceWatch_c(HANDLE change) : change_(change) {}
    ~DeviceWatch_c() override { FindCloseChangeNotification(change_); }
    DeviceWatch_c(const DeviceWatch_c&) = delete;
    DeviceWatch_c& operator=(const DeviceWatch_c&) = delete;

    bool Changed() override {
        // The zero timeout makes this a poll that returns at once. After a signal the handle must
        // be re-armed, or it would stay signalled and later calls would report the same change
        // again.
        if (WaitForSingleObject(change_, 0) != WAIT_OBJECT_0) return false;
        FindNextChangeNotification(change_);
        return true;
    }
    void Rearm() override { FindNextChangeNotification(change_); }

private:
    HANDLE change_;
};

class DeviceFolderReader_c final : public FolderReader_c {
public:
    bool Exists(std::u16string_view folder) override {
        // The folder's own entry, found in its parent.
        WIN32_FIND_DATAW found;
        // A search path that ends in a backslash fails, so "\Docs\" is looked up as "\Docs".
        HANDLE check = FindFirstFileW(RemoveTrailingBackslash(folder).c_str(), &found);
        if (check == INVALID_HANDLE_VALUE) return false;
        FindClose(check);
        return true;
    }

    std::unique_ptr<FolderSearch_c> Search(std::u16string_view folder, WIN32_FIND_DATAW& first) override {
        // The pattern is added without a separator, so the folder must bring its trailing
        // backslash: "\Docs\" becomes "\Docs\*.*".
        HANDLE search = FindFirstFileW((std::u16string(folder) + u"*.*").c_str(), &first);
        if (search == INVALID_HANDLE_VALUE) return nullptr;
        return std::make_unique<DeviceSearch_c>(search);
    }

    std::unique_ptr<FolderWatch_c> Watch(std::u16string_view folder) override {
        // The root keeps its backslash, as it would otherwise become an empty path. FALSE below
        // limits the watch to the folder itself, without its subfolders.
        const std::u16string path = folder == u"\\" ? std::u16string(folder) : RemoveTrailingBackslash(folder);
        HANDLE change = FindFirstChangeNotificationW(path.c_str(), FALSE, kFollowed);
        if (change == INVALID_HANDLE_VALUE) return nullptr;
        return std::make_unique<DeviceWatch_c>(change);
    }
};

}  // namespace

FolderReader_c& DeviceFolderReader() {
    static DeviceFolderReader_c reader;
    return reader;
}

void FolderFollower_c::Stop() {
    watch_.reset();
    folder_.clear();
}

void FolderFollower_c::Watch(std::u16string_view folder) {
    if (watch_ && folder == folder_) {
        watch_->Rearm();
        return;
    }
    // Stop also clears the remembered name, so after a failed watch the next call for this folder
    // tries again.
    Stop();
    watch_ = reader_.Watch(folder);
    if (watch_) folder_ = folder;
}

bool FolderFollower_c::Changed() { return watch_ && watch_->Changed(); }

void StorageCardList_c::RebuildStorageCards() {
    cards_.clear();
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFlashCard(&data);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if (data.cFileName[0] != 0) cards_.push_back(data);
    } while (FindNextFlashCard(search, &data));
    FindClose(search);
}

bool StorageCardList_c::IsCardName(std::u16string_view name) const {
    for (const auto& card : cards_)
        if (name == std::u16string_view(card.cFileName)) return true;
    return false;
}
