// The mount table: device root and storage cards, and the card notice.
#include "kernel/mount_table.h"

#include "kernel/path_resolver.h"

#include <platform/device_setup.h>

#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>

namespace kernel {
namespace {

struct Mount {
    std::u16string name;
    std::string hostDir;
    SharedFd dir;
};

std::mutex g_mutex;
std::optional<Mount> g_root;
std::vector<Mount> g_cards;
platform::CardNotice g_notice;

MountView View(const Mount& m, int index) {
    MountView v;
    v.index = index;
    v.name = m.name;
    v.hostDir = m.hostDir;
    v.dir = m.dir;
    return v;
}

SharedFd OpenMountFolder(const std::string& hostDir) {
    return SharedFd(UniqueFd(open(hostDir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)));
}

}  // namespace

std::optional<MountView> RootMount() {
    std::lock_guard lock(g_mutex);
    if (!g_root) return std::nullopt;
    return View(*g_root, -1);
}

std::optional<MountView> FindCard(std::u16string_view name) {
    std::lock_guard lock(g_mutex);
    for (size_t i = 0; i < g_cards.size(); ++i) {
        if (g_cards[i].name == name) return View(g_cards[i], static_cast<int>(i));
    }
    for (size_t i = 0; i < g_cards.size(); ++i) {
        if (EqualFolded(g_cards[i].name, name)) return View(g_cards[i], static_cast<int>(i));
    }
    return std::nullopt;
}

std::vector<std::u16string> CardNames() {
    std::lock_guard lock(g_mutex);
    std::vector<std::u16string> names;
    for (const auto& card : g_cards) names.push_back(card.name);
    return names;
}

std::optional<MountView> CardAt(size_t index) {
    std::lock_guard lock(g_mutex);
    if (index >= g_cards.size()) return std::nullopt;
    return View(g_cards[index], static_cast<int>(index));
}

}  // namespace kernel

namespace platform {

bool MountRoot(const std::string& hostDir) {
    kernel::SharedFd dir = kernel::OpenMountFolder(hostDir);
    if (!dir.Valid()) return false;
    std::vector<kernel::Mount> removed;
    platform::CardNotice notice;
    {
        std::lock_guard lock(kernel::g_mutex);
        kernel::g_root = kernel::Mount{u"", hostDir, std::move(dir)};
        removed.swap(kernel::g_cards);
        notice = kernel::g_notice;
    }
    if (notice) {
        for (const auto& card : removed) notice(card.name, false);
    }
    return true;
}

bool InsertCard(std::u16string_view name, const std::string& hostDir) {
    if (name.empty()) return false;
    for (const char16_t c : name) {
        if (c == u'\\' || c == u'/' || c == 0) return false;
    }
    if (name == u"." || name == u"..") return false;
    kernel::SharedFd dir = kernel::OpenMountFolder(hostDir);
    if (!dir.Valid()) return false;
    platform::CardNotice notice;
    {
        std::lock_guard lock(kernel::g_mutex);
        for (const auto& card : kernel::g_cards) {
            if (kernel::EqualFolded(card.name, name)) return false;
        }
        kernel::g_cards.push_back(kernel::Mount{std::u16string(name), hostDir, std::move(dir)});
        notice = kernel::g_notice;
    }
    if (notice) notice(name, true);
    return true;
}

bool RemoveCard(std::u16string_view name) {
    std::u16string removedName;
    platform::CardNotice notice;
    {
        std::lock_guard lock(kernel::g_mutex);
        auto it = kernel::g_cards.begin();
        for (; it != kernel::g_cards.end(); ++it) {
            if (kernel::EqualFolded(it->name, name)) break;
        }
        if (it == kernel::g_cards.end()) return false;
        removedName = it->name;
        kernel::g_cards.erase(it);
        notice = kernel::g_notice;
    }
    if (notice) notice(removedName, false);
    return true;
}

void SetCardNotice(CardNotice notice) {
    std::lock_guard lock(kernel::g_mutex);
    kernel::g_notice = std::move(notice);
}

}  // namespace platform
