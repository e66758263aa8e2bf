// The tree a sequence of file operations should leave, kept by the random
// test beside the device: every entry by device path with its kind, its
// contents and its attributes; what one operation does to it given the
// answers the user gave to its questions; and the comparison with the tree
// the device holds, exact or within what a fault, a Cancel or a kill may
// leave (at each name nothing, the old entry whole or the new one whole;
// every moved file in at least one place).
#pragma once

#include <platform/types.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace karvo_test {

// The attributes the model follows: read-only, hidden, system, archive.
inline constexpr DWORD kModelAttributes = 0x27;
// The storage card's mount, as the device names it.
inline constexpr const char* kCardPath = "\\Card";

struct ModelEntry {
    bool folder = false;
    std::string data;      // a file's contents
    DWORD attributes = 0;  // within kModelAttributes
    int64_t time = 0;      // a file's last write, in 100 ns steps of the host's clock
    bool operator==(const ModelEntry&) const = default;
};
std::string Lower(std::string_view text);
// Device paths compare as the device looks them up: without regard to case.
struct PathLess {
    bool operator()(const std::string& a, const std::string& b) const { return Lower(a) < Lower(b); }
};
// Device path ("\A\x", "\Card\y") -> entry; the root and the card's mount
// folder are not entries.
using ModelTree = std::map<std::string, ModelEntry, PathLess>;

// One question an engine asked, with the answer it got.
struct AskRecord {
    DWORD code = 0;
    bool system = false;
    std::string source, destination;
    bool shown = false;  // reached the question window (not a remembered answer)
    int window = 0;      // the button pressed there (an "all" answer included)
    int answer = 0;      // what the engine was given
};

enum class OpKind { Copy, Move, Delete, Rename, CreateFolder, Properties };

struct Operation {
    OpKind kind = OpKind::Copy;
    std::string folder;              // the source folder, "" for the root
    std::vector<std::string> names;  // the entries chosen there
    // Copy, move: the resolved destination ("" the root); rename: the new
    // name; create folder: the new folder's path.
    std::string destination;
    DWORD onMask = 0, offMask = 0;  // properties
    bool contents = false;          // properties: also inside folders
    bool copyOver = true, moveOver = true;
    std::string Describe() const;
};

struct Expectation {
    ModelTree after;  // what a complete run leaves
    // Files moved: each must be whole at its old place or at its new one.
    struct Moved {
        std::string from, to, data;
    };
    std::vector<Moved> moved;
    // Sources a move stopped half way may have taken away, their files
    // whole at their new places (see moved).
    std::set<std::string, PathLess> mayBeGone;
    std::vector<std::string> problems;  // questions missing or unexpected (exact runs)
    int tells = 0;                      // refusals acknowledged with a message
    // Folders the run makes: their archive bit is not foretold.
    std::set<std::string, PathLess> written;
    // What a run stopped half way may leave beside the two outcomes (its
    // attributes aside): an earlier of several files sent to one name, the
    // copy of a moved file whose source could not be removed.
    std::map<std::string, std::vector<ModelEntry>, PathLess> alsoAllowed;
};

bool OnCard(std::string_view path);
// Folder path "" (root) or "\A", joined with a name.
std::string Join(std::string_view folder, std::string_view name);

// What `op` leaves in `before` given `asks`. With `exact` every question
// the operation must ask has to be among `asks` and no other may be; without
// it, a question that was not asked leaves its entry as it was.
// `cardAttributes`: the attribute bits the card's file system keeps.
Expectation Predict(const ModelTree& before, const Operation& op, const std::vector<AskRecord>& asks, bool exact,
                    bool cardIn, DWORD cardAttributes);

// "All" answers are remembered per question for the rest of the operation.
std::vector<std::string> CheckRemembered(const std::vector<AskRecord>& asks);

std::vector<std::string> CompareExact(const Expectation& expected, const ModelTree& seen);
// Each name holds what it held before or what the complete run leaves;
// every moved file is at its old or its new place.
std::vector<std::string> CompareAllowed(const ModelTree& before, const Expectation& expected, const ModelTree& seen);

std::string DescribeEntry(const ModelEntry* entry);
std::string DescribeAsk(const AskRecord& ask);

}  // namespace karvo_test
