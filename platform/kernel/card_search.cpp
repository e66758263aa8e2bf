// Storage card enumeration: FindFirstFlashCard / FindNextFlashCard.
#include "kernel/error_map.h"
#include "kernel/fault_injection.h"
#include "kernel/file_info.h"
#include "kernel/handle_table.h"
#include "kernel/mount_table.h"

#include <platform/kernel.h>

#include <algorithm>

#include <fcntl.h>

namespace kernel {
namespace {

// State of one enumeration behind a search handle: a fixed list of names and a position in it.
// Cards are looked up again by name at each step, so one mounted later is not reported.
class CardSearch : public KernelObject {
public:
    static constexpr Kind kKind = Kind::CardSearch;
    CardSearch() : KernelObject(kKind) {}

    std::vector<std::u16string> names;  // the cards mounted when the enumeration began
    // Moves on before the lookup, so a card that was skipped is not tried again.
    size_t next = 0;

    bool Next(WIN32_FIND_DATAW& data) {
        while (next < names.size()) {
            const auto card = FindCard(names[next++]);
            if (!card) continue;  // removed meanwhile
            struct statx st;
            // The empty path with AT_EMPTY_PATH queries the card's open directory itself.
            if (statx(card->dir.Get(), "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT,
                      STATX_TYPE | STATX_MODE | STATX_ATIME | STATX_MTIME | STATX_BTIME | STATX_INO, &st) != 0)
                continue;
            data = WIN32_FIND_DATAW{};
            FillFindData(st, nullptr, AttributesOf(card->dir.Get(), "", {}, st, nullptr, true), data);
            // Leaves room for the terminator: a name longer than 259 units is cut.
            const size_t n = std::min<size_t>(card->name.size(), MAX_PATH - 1);
            card->name.copy(data.cFileName, n);
            data.cFileName[n] = 0;
            return true;
        }
        return false;
    }
};

}  // namespace
}  // namespace kernel

using namespace kernel;

HANDLE FindFirstFlashCard(LPWIN32_FIND_DATAW data) {
    if (FaultDue("FindFirstFlashCard")) return INVALID_HANDLE_VALUE;
    if (!data) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    auto search = std::make_unique<CardSearch>();
    search->names = CardNames();
    // The first step runs before a handle exists. With no card to report, the search object is
    // freed on return and the caller has nothing to close.
    if (!search->Next(*data)) {
        SetLastError(ERROR_NO_MORE_FILES);
        return INVALID_HANDLE_VALUE;
    }
    return AddHandle(std::move(search));
}

BOOL FindNextFlashCard(HANDLE handle, LPWIN32_FIND_DATAW data) {
    if (FaultDue("FindNextFlashCard")) return FALSE;
    auto* search = Lookup<CardSearch>(handle);
    if (!search) return Fail(ERROR_INVALID_HANDLE);
    if (!data) return Fail(ERROR_INVALID_PARAMETER);
    // The position stays at the end of the list, so further calls keep failing with the same code.
    if (!search->Next(*data)) return Fail(ERROR_NO_MORE_FILES);
    return TRUE;
}
