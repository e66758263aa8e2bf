// What a job shows of itself: pushed whole to the progress sink after its
// steps, so that a window reads nothing of the job but this.
#pragma once

#include <cstdint>
#include <string>

struct ProgressSnapshot {
    std::u16string source;       // the full path of the entry at hand
    std::u16string destination;  // where it goes, for copy and move
    uint64_t fileSize = 0, fileDone = 0;
    uint64_t jobTotal = 0, jobDone = 0;
    int filePercent = 0, jobPercent = 0;
    int entries = 0;        // entries handled so far, done or passed over
    int done = 0;           // of them: entries done (a copy counts files, not folders)
    int skipped = 0;        // of them: entries passed over, skipped or not possible
    std::u16string entry;   // the entry at hand, relative to the folder it is taken from
    bool folder = false;    // the entry at hand is a folder: it has no bytes of its own
    std::u16string target;  // where the job puts its entries: a folder, or the one new name
    std::u16string status;  // a phase worth naming ("Writing to the card..."), or empty
};
