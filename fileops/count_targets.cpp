#include "fileops/count_targets.h"

#include "fileops/file_iterator_panel.h"

namespace {

double Seconds() {
    LARGE_INTEGER count{}, frequency{};
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart ? static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart) : 0.0;
}

}  // namespace

TargetCount CountTargets(const TargetSet& targets, const std::function<void()>& slow) {
    TargetCount count;
    const double start = Seconds();
    bool told = false;
    FileIteratorPanel_c walk;
    walk.StartList(targets, true);
    while (walk.Next()) {
        if (slow && !told && Seconds() - start > 1.0) {
            told = true;
            slow();
        }
        const WIN32_FIND_DATAW* data = walk.FindData();
        if (walk.IsFolderEnd() || !data) continue;
        if (IsWalkedFolder(*data)) {
            ++count.folders;
        } else {
            ++count.files;
            count.bytes += (static_cast<uint64_t>(data->nFileSizeHigh) << 32) | data->nFileSizeLow;
        }
    }
    return count;
}
