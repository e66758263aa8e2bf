/*
 * Mounts the home folder and removable media as storage cards and keeps the media in step with the
 * host's mount table. Start mounts the home folder, opens the table and runs the first Update;
 * after that, Check runs Update only when TableChanged reports a difference. `media_` pairs each
 * mounted medium with the card name the device gave it, and Update compares that list with the
 * table to decide what to remove and insert. The home card is not in `media_`, so Update does not
 * remove it.
 */
#include "host/host_cards.h"

#include "host/options.h"
#include "kernel/mount_table.h"
#include "kernel/utf8.h"

#include <platform/device_setup.h>

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace host {
namespace {

constexpr char16_t kStandardCardName[] = u"Storage Card";

bool CardTaken(std::u16string_view name) { return kernel::FindCard(name).has_value(); }

// The name the device gave the card mounted last from `dir` (the one just
// inserted, when the same folder is also a card of the user's own).
std::u16string CardOfFolder(const std::string& dir) {
    std::u16string name;
    for (size_t i = 0;; ++i) {
        const auto card = kernel::CardAt(i);
        if (!card) return name;
        // Keeps going after a match so that the last one wins; the result is empty when no card
        // uses the folder.
        if (card->hostDir == dir) name = card->name;
    }
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[16 * 1024];
    off_t at = 0;
    for (;;) {
        // Reads by explicit offset from 0, so the same open descriptor can be read afresh on each
        // update. An error ends the text just as the end of the file does.
        const ssize_t n = pread(fd, buffer, sizeof buffer, at);
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
        at += n;
    }
    return text;
}

std::string UnescapeMountField(std::string_view field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // The mount table writes a space as "\040": 0*64 + 4*8 + 0 = 32. A backslash without three
        // octal digits after it is kept as it is.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string_view octal = field.substr(i + 1, 3);
            if (octal.size() == 3 && octal.find_first_not_of("01234567") == std::string_view::npos) {
                out.push_back(static_cast<char>((octal[0] - '0') * 64 + (octal[1] - '0') * 8 + (octal[2] - '0')));
                i += 3;
                continue;
            }
        }
        out.push_back(field[i]);
    }
    return out;
}

}  // namespace

HostCardSources UserHostCardSources() {
    HostCardSources s;
    if (const char* home = std::getenv("HOME"); home && *home) s.home = home;
    std::string user;
    // The account record comes first and USER is only the fallback. With neither, there are no
    // media roots and so no media cards.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name) user = pw->pw_name;
    if (user.empty())
        if (const char* u = std::getenv("USER"); u && *u) user = u;
    if (!user.empty()) s.mediaRoots = {"/media/" + user, "/run/media/" + user};
    return s;
}

std::u16string FreeCardName(std::u16string_view wanted) {
    std::u16string base(wanted);
    // A name the device would not accept is replaced by the standard one, which is then numbered
    // like any other.
    if (!CardNameProblem(base).empty()) base = kStandardCardName;
    if (!CardTaken(base)) return base;
    // Numbering starts at 2: with "Home" and "Home2" taken, the result is "Home3".
    for (int n = 2;; ++n) {
        std::u16string name = base;
        for (char c : std::to_string(n)) name.push_back(static_cast<char16_t>(c));
        if (!CardTaken(name)) return name;
    }
}

std::vector<std::string> MountPoints(std::string_view table) {
    std::vector<std::string> points;
    size_t start = 0;
    while (start < table.size()) {
        size_t end = table.find('\n', start);
        if (end == std::string_view::npos) end = table.size();
        const std::string_view line = table.substr(start, end - start);
        start = end + 1;
        const size_t a = line.find(' ');
        if (a == std::string_view::npos) continue;
        const size_t b = line.find(' ', a + 1);
        // The mount point is the second field: "/dev/sdb1 /media/u/My\040Disk vfat" yields
        // "/media/u/My Disk". With no second space, the rest of the line is taken.
        points.push_back(UnescapeMountField(line.substr(a + 1, b == std::string_view::npos ? b : b - a - 1)));
    }
    return points;
}

HostCards_c::HostCards_c(HostCardSources sources) : sources_(std::move(sources)) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    procTable_ = sources_.mountTable.rfind("/proc/", 0) == 0;
}

HostCards_c::~HostCards_c() {
    if (tableFd_ >= 0) close(tableFd_);
}

bool HostCards_c::Start(std::string& error) {
    if (!sources_.home.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(sources_.home, ec)) {
            error = "the home folder " + sources_.home + " is not a folder";
            return false;
        }
        if (!platform::InsertCard(FreeCardName(u"Home"), sources_.home)) {
            error = "cannot mount the home folder " + sources_.home + " as a storage card";
            return false;
        }
    }
    // A table that cannot be opened is not an error: the descriptor stays negative, and Update and
    // TableChanged then do nothing.
    tableFd_ = open(sources_.mountTable.c_str(), O_RDONLY | O_CLOEXEC);
    Update();
    return true;
}

bool HostCards_c::TableChanged() {
    if (tableFd_ < 0) return false;
    if (procTable_) {
        // The kernel flags its mount table as changed with an exceptional
        // condition on the open file.
        pollfd p{tableFd_, POLLPRI, 0};
        // The zero timeout makes this a check that does not block.
        return poll(&p, 1, 0) > 0 && (p.revents & (POLLPRI | POLLERR));
    }
    // A stand-in table is a plain file, rewritten as a whole.
    struct stat st;
    // A file that is missing for the moment, as it may be while being replaced, counts as
    // unchanged; a later check looks again.
    if (stat(sources_.mountTable.c_str(), &st) != 0) return false;
    const bool changed = st.st_ino != ino_ || st.st_size != size_ || st.st_mtim.tv_sec != mtime_.tv_sec ||
                         st.st_mtim.tv_nsec != mtime_.tv_nsec;
    if (changed) {
        close(tableFd_);
        // If the file was replaced by a new one, the old descriptor would still read the old
        // contents.
        tableFd_ = open(sources_.mountTable.c_str(), O_RDONLY | O_CLOEXEC);
    }
    return changed;
}

void HostCards_c::Check() {
    if (TableChanged()) Update();
}

void HostCards_c::Insert(const std::string& mountPoint) {
    const std::string label = std::filesystem::path(mountPoint).filename().string();
    std::u16string wanted;
    if (!kernel::Utf8ToUtf16(label, wanted)) wanted = kStandardCardName;
    // A refused medium is not recorded, so the next Update tries it again.
    if (!platform::InsertCard(FreeCardName(wanted), mountPoint)) return;
    // Asks the device for the card's name, because removal later goes by that name.
    media_.push_back({mountPoint, CardOfFolder(mountPoint)});
}

void HostCards_c::Update() {
    if (tableFd_ < 0) return;
    if (!procTable_) {
        struct stat st;
        // Taken from the open descriptor, not the path, so the recorded state belongs to the file
        // that is read below. TableChanged compares against it.
        if (fstat(tableFd_, &st) == 0) {
            ino_ = st.st_ino;
            size_ = st.st_size;
            mtime_ = st.st_mtim;
        }
    }
    // The media mounted now: folders right inside a media root.
    std::vector<std::string> mounted;
    for (const std::string& point : MountPoints(ReadAll(tableFd_))) {
        // Only direct children of a root count: with root "/media/u", "/media/u/DISK" matches but
        // "/media/u/DISK/sub" does not.
        const std::string parent = std::filesystem::path(point).parent_path().string();
        bool medium = false;
        for (const std::string& root : sources_.mediaRoots) medium = medium || parent == root;
        // Mounts stacked on one folder list the same path repeatedly; it should yield one card.
        bool seen = false;
        for (const std::string& m : mounted) seen = seen || m == point;
        if (medium && !seen) mounted.push_back(point);
    }
    // Gone first, so that a medium mounted again under the same label gets
    // its name back.
    for (auto it = media_.begin(); it != media_.end();) {
        bool still = false;
        for (const std::string& m : mounted) still = still || m == it->mountPoint;
        if (still) {
            ++it;
            continue;
        }
        platform::RemoveCard(it->card);
        it = media_.erase(it);
    }
    for (const std::string& point : mounted) {
        bool known = false;
        for (const Medium& m : media_) known = known || m.mountPoint == point;
        // A medium that stayed mounted keeps its card and its name.
        if (!known) Insert(point);
    }
}

}  // namespace host
