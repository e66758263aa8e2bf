// The mount table: device root and storage cards, and the card notice.
#include "kernel/mount_table.h"

#include "kernel/card_folder.h"
#include "kernel/folded_names.h"
#include "kernel/path_resolver.h"

#include <platform/device_setup.h>

#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>

namespace kernel {
namespace {

struct Mount {
    std::u16string name;
    std::string hostDir;
    SharedFd dir;                        // the device root's, held for good
    std::shared_ptr<CardFolder> folder;  // a card's, open only while in use
};

std::mutex g_mutex;
std::optional<Mount> g_root;
std::vector<Mount> g_cards;
std::vector<std::u16string> g_absent;  // removed cards' names
platform::CardNotice g_notice;

// Called with the lock held; a card's folder is opened by CardView after.
MountView View(const Mount& m, int index) {
    MountView v;
    v.index = index;
    v.name = m.name;
    v.hostDir = m.hostDir;
    v.dir = m.dir;
    return v;
}

// A card's view, its folder opened (or found open) without the lock held.
std::optional<MountView> CardView(std::optional<MountView> view, const std::shared_ptr<CardFolder>& folder) {
    if (view && folder) view->dir = folder->Dir();
    return view;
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
    std::optional<MountView> view;
    std::shared_ptr<CardFolder> folder;
    {
        std::lock_guard lock(g_mutex);
        const auto found = [&](size_t i) {
            view = View(g_cards[i], static_cast<int>(i));
            folder = g_cards[i].folder;
        };
        for (size_t i = 0; i < g_cards.size() && !view; ++i) {
            if (g_cards[i].name == name) found(i);
        }
        for (size_t i = 0; i < g_cards.size() && !view; ++i) {
            if (EqualFolded(g_cards[i].name, name)) found(i);
        }
    }
    return CardView(std::move(view), folder);
}

std::vector<std::u16string> CardNames() {
    std::lock_guard lock(g_mutex);
    std::vector<std::u16string> names;
    for (const auto& card : g_cards) names.push_back(card.name);
    return names;
}

std::optional<MountView> CardAt(size_t index) {
    std::optional<MountView> view;
    std::shared_ptr<CardFolder> folder;
    {
        std::lock_guard lock(g_mutex);
        if (index >= g_cards.size()) return std::nullopt;
        view = View(g_cards[index], static_cast<int>(index));
        folder = g_cards[index].folder;
    }
    return CardView(std::move(view), folder);
}

bool IsAbsentCard(std::u16string_view name) {
    std::lock_guard lock(g_mutex);
    for (const auto& absent : g_absent) {
        if (EqualFolded(absent, name)) return true;
    }
    return false;
}

namespace {

// `name`, or the first of name2, name3, ... that neither a root entry nor
// another card holds, as the handheld names a card whose name is taken:
// a card's mount never hides a folder of the root. Empty when a card of
// that very name is mounted. Called with the lock held.
std::u16string FreeCardName(std::u16string_view name) {
    const auto cardHolds = [](std::u16string_view n) {
        for (const auto& card : g_cards) {
            if (EqualFolded(card.name, n)) return true;
        }
        return false;
    };
    if (cardHolds(name)) return {};
    for (int n = 1; n < 1000; ++n) {
        std::u16string candidate(name);
        if (n > 1) {
            for (const char c : std::to_string(n)) candidate.push_back(static_cast<char16_t>(c));
        }
        if (cardHolds(candidate)) continue;
        if (g_root && !LookupFolded(g_root->dir.Get(), candidate).empty()) continue;
        return candidate;
    }
    return {};
}

}  // namespace

}  // namespace kernel

namespace platform {

bool MountRoot(const std::string& hostDir) {
    kernel::SharedFd dir = kernel::OpenMountFolder(hostDir);
    if (!dir.Valid()) return false;
    std::vector<kernel::Mount> removed;
    platform::CardNotice notice;
    {
        std::lock_guard lock(kernel::g_mutex);
        kernel::g_root = kernel::Mount{u"", hostDir, std::move(dir), nullptr};
        removed.swap(kernel::g_cards);
        kernel::g_absent.clear();
        notice = kernel::g_notice;
    }
    if (notice) {
        for (const auto& card : removed) notice(card.name, false);
    }
    return true;
}

bool InsertCard(std::u16string_view name, const std::string& hostDir, std::u16string* mountedAs) {
    if (name.empty()) return false;
    for (const char16_t c : name) {
        if (c == u'\\' || c == u'/' || c == 0) return false;
    }
    if (name == u"." || name == u"..") return false;
    auto folder = kernel::CardFolder::Insert(hostDir);
    if (!folder) return false;
    platform::CardNotice notice;
    std::u16string given;
    {
        std::lock_guard lock(kernel::g_mutex);
        given = kernel::FreeCardName(name);
        if (given.empty()) return false;
        std::erase_if(kernel::g_absent, [&](const std::u16string& n) { return kernel::EqualFolded(n, name); });
        kernel::g_cards.push_back(kernel::Mount{given, hostDir, {}, std::move(folder)});
        notice = kernel::g_notice;
    }
    if (mountedAs) *mountedAs = given;
    if (notice) notice(given, true);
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
        kernel::g_absent.push_back(removedName);
        notice = kernel::g_notice;
    }
    if (notice) notice(removedName, false);
    return true;
}

// Cards already mounted are not announced to the new notice, and a change under way may still call
// the old one from its copy.
void SetCardNotice(CardNotice notice) {
    std::lock_guard lock(kernel::g_mutex);
    kernel::g_notice = std::move(notice);
}

}  // namespace platform
