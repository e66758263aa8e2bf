// What every file operation is to the runner that drives it: a state
// machine doing one bounded step per call.
#pragma once

#include <cstdint>
#include <string>

class OperationJob_c {
public:
    virtual ~OperationJob_c() = default;
    // One bounded step; false once the job has ended (done, refused or
    // cancelled). A step after the end does nothing.
    virtual bool Step() = 0;
    // Stops the job between steps: what is half done is undone, what is
    // done stays.
    virtual void Cancel() = 0;
    virtual bool Ended() const = 0;
};

// What a job shows of itself: pushed whole to the progress sink after its
// steps, so that a window reads nothing of the job but this.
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
