// The Find command's search as the program runs it, one step at a time,
// for bench/find_files.sh to time beside rg and find on the same data:
//   karvo_find_search_bench text DIR TEXT      case-sensitive "Containing
//       text:" over every file of host folder DIR (mounted as the device)
//   karvo_find_search_bench names DIR MASK     name search over DIR's tree
// Each prints "<mode> <seconds> <hits>"; the seconds are the search alone,
// without start-up.
#include "fileops/find/find_job.h"

#include <platform/device_setup.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

std::u16string Wide(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s text DIR TEXT | names DIR MASK\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    if (!platform::MountRoot(argv[2])) return 1;
    FindCriteria criteria = StartingCriteria();
    criteria.area = kFindWholeDevice;
    criteria.flags = FIND_SUBFOLDERS;
    if (mode == "text") {
        criteria.flags |= FIND_TEXT | FIND_CASE;
        criteria.text = Wide(argv[3]);
    } else if (mode == "names") {
        criteria.mask = Wide(argv[3]);
    } else {
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    FindJob job(criteria, TargetSet{});
    while (job.Step()) {}
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s %.6f %zu\n", mode.c_str(), seconds, job.Results().size());
    return 0;
}
