/*
 * Predicts what a file operation leaves in a tree of entries and which questions it asks, and
 * compares that with what was seen. A Simulation replays the operation on its own copy of the
 * earlier tree and takes the answers it needs from the recorded questions, marking each record it
 * uses. It gathers an Expectation: the tree afterwards, the problems met and the places where a
 * run may differ from that tree. CompareExact holds the seen tree to this one outcome, while
 * CompareAllowed accepts states a run stopped half way can leave. CheckRemembered needs the
 * records alone.
 */
#include "ops_model.h"

#include "fileops/operation_errors.h"

#include <platform/api.h>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>

namespace karvo_test {

// The character after the prefix must be a backslash or the end, or a longer name that merely
// begins like the card's would count as on it. Were the card "\Card", then "\CARD" and "\card\a"
// would match and "\Cards" would not.
bool OnCard(std::string_view path) {
    const std::string_view card = kCardPath;
    return path.size() >= card.size() && Lower(path.substr(0, card.size())) == Lower(card) &&
           (path.size() == card.size() || path[card.size()] == '\\');
}

// An empty folder stands for the root: Join("", "a") gives "\a".
std::string Join(std::string_view folder, std::string_view name) {
    return std::string(folder) + "\\" + std::string(name);
}

// Changes ASCII letters only and keeps the length, so an offset found in the lowered text also
// fits the original. Names that differ in the case of other letters stay different.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

namespace {

const char* KindName(OpKind kind) {
    switch (kind) {
        case OpKind::Copy: return "copy";
        case OpKind::Move: return "move";
        case OpKind::Delete: return "delete";
        case OpKind::Rename: return "rename";
        case OpKind::CreateFolder: return "create folder";
        case OpKind::Properties: return "properties";
    }
    return "?";
}

// Uses a stream of its own, so std::hex does not stick to the stream the caller is writing to.
std::string Hex(DWORD value) {
    std::ostringstream out;
    out << "0x" << std::hex << value;
    return out.str();
}

// Children of `folder` in the tree, by name.
std::vector<std::string> Children(const ModelTree& tree, const std::string& folder) {
    // Starts at the first key not below the prefix and stops at the first without it, so the
    // tree's order must keep the keys of one folder together whatever their case. For "\a", the
    // key "\a\b" leaves "b" and is taken, while "\a\b\c" leaves "b\c" and is passed over as
    // deeper.
    std::vector<std::string> names;
    const std::string prefix = folder + "\\";
    for (auto it = tree.lower_bound(prefix);
         it != tree.end() && Lower(it->first.substr(0, prefix.size())) == Lower(prefix); ++it) {
        const std::string rest = it->first.substr(prefix.size());
        if (rest.find('\\') == std::string::npos) names.push_back(rest);
    }
    return names;
}

// A path as compared: lower case, no trailing backslash.
std::string Norm(std::string_view path) {
    std::string lower = Lower(path);
    while (!lower.empty() && lower.back() == '\\') lower.pop_back();
    return lower;
}

// A folder is not inside itself, and "\ab" is not inside "\a", because the character after the
// prefix has to be a backslash.
bool Inside(const std::string& path, const std::string& folder) {
    const std::string p = Lower(path), f = Lower(folder);
    return p.size() > f.size() && p.compare(0, f.size(), f) == 0 && p[f.size()] == '\\';
}

// The row of the question table a code is asked with: "all" answers are
// remembered per row.
std::string RowOf(DWORD code, bool system) {
    // A system code outside this list shares the row "other" with ERR_OTHER, so one "all" answer
    // there covers all of them. The prefixes keep a system code and an own code of the same number
    // apart: system 32 gives "system 32", own 32 gives "own 32".
    static const std::set<DWORD> listed = {2,  3,  4,  5,   87,  8,   19,  21,  26, 27,
                                           29, 30, 31, 108, 123, 183, 112, 145, 32, 33};
    if (system) return listed.count(code) ? "system " + std::to_string(code) : "other";
    return code == ERR_OTHER ? "other" : "own " + std::to_string(code);
}

// Plays one operation on result.after, with the recorded answers in the place of the user. The
// used marks and placed paths build up during Run, so each operation needs a fresh object.
class Simulation {
public:
    Simulation(const ModelTree& before, const std::vector<AskRecord>& asks, bool exact, bool cardIn,
               DWORD cardAttributes)
        : asks_(asks), used_(asks.size(), false), exact_(exact), cardIn_(cardIn), cardAttributes_(cardAttributes) {
        result.after = before;
    }

    void Run(const Operation& op) {
        switch (op.kind) {
            case OpKind::Copy: Transfer(op, op.destination, false); break;
            case OpKind::Move: Transfer(op, op.destination, true); break;
            case OpKind::Rename: Transfer(op, Join(op.folder, op.destination), true); break;
            case OpKind::Delete:
                for (const auto& name : op.names) Delete(Join(op.folder, name));
                break;
            case OpKind::CreateFolder: CreateFolder(op.destination); break;
            case OpKind::Properties:
                for (const auto& name : op.names) Properties(Join(op.folder, name), op);
                break;
        }
        // A record still unused here is a question the model did not foresee. It counts as a
        // problem only in exact mode.
        if (exact_)
            for (size_t i = 0; i < asks_.size(); ++i)
                if (!used_[i]) result.problems.push_back("unexpected question " + DescribeAsk(asks_[i]));
    }

    Expectation result;

private:
    ModelTree& Tree() { return result.after; }
    const ModelEntry* Find(const std::string& path) const {
        const auto it = result.after.find(path);
        return it == result.after.end() ? nullptr : &it->second;
    }
    // The root and the card's own folder count as present without an entry in the tree. Callers
    // that may be given a path on the card test cardIn_ before they come here.
    bool Present(const std::string& path) const {
        return path.empty() || Find(path) || Lower(path) == Lower(kCardPath);
    }
    bool IsFolder(const std::string& path) const {
        if (path.empty() || Lower(path) == Lower(kCardPath)) return true;
        const ModelEntry* entry = Find(path);
        return entry && entry->folder;
    }

    // The answer to the question `code` about the paths, or 0 when it was
    // not asked.
    int Decide(DWORD code, bool system, const std::string& source, const std::string& destination) {
        // Takes the first unused record that fits, so a question asked twice about the same paths
        // gets its answers in the order they were given. With no fit the result is 0, which
        // callers treat like any answer but Overwrite: the entry stays as it is.
        for (size_t i = 0; i < asks_.size(); ++i) {
            const AskRecord& ask = asks_[i];
            if (used_[i] || ask.code != code || ask.system != system || Norm(ask.source) != Norm(source) ||
                Norm(ask.destination) != Norm(destination))
                continue;
            used_[i] = true;
            return ask.answer;
        }
        if (exact_) {
            AskRecord missing{code, system, source, destination, false, 0, 0};
            result.problems.push_back("expected question not asked: " + DescribeAsk(missing));
        }
        return 0;
    }
    // A question whose Retry meets the same condition again.
    int DecideUntilNotRetry(DWORD code, bool system, const std::string& source, const std::string& destination) {
        // Each Retry uses up one record, so the loop ends at another answer or when the records
        // run out. Retry, Retry, Skip takes three records and returns Skip.
        for (;;) {
            const int answer = Decide(code, system, source, destination);
            if (answer != kAnswerRetry) return answer;
        }
    }
    // Every question asked with one of `codes`, whatever its paths.
    void ConsumeAll(std::initializer_list<DWORD> codes, bool system) {
        // Serves refusals of a whole operation, where the paths in the question are not checked.
        // It takes any number of matching records but in exact mode wants at least one; `codes`
        // must not be empty, as its first is named in the problem.
        bool any = false;
        for (size_t i = 0; i < asks_.size(); ++i)
            if (!used_[i] && asks_[i].system == system &&
                std::find(codes.begin(), codes.end(), asks_[i].code) != codes.end()) {
                used_[i] = true;
                any = true;
            }
        if (exact_ && !any)
            result.problems.push_back("expected a question with code " + std::to_string(*codes.begin()));
    }

    // On the card only the attributes in the mask survive, so the expected entry must lose the
    // others too or it would differ from the one seen.
    DWORD KeptOn(const std::string& path, DWORD attributes) const {
        return OnCard(path) ? attributes & cardAttributes_ : attributes;
    }

    // Copy and move (to another volume as a copy and the removal of each
    // source, within one as a rename of each listed entry); rename is a
    // move to a new name.
    void Transfer(const Operation& op, const std::string& destination, bool move) {
        if (!cardIn_ && OnCard(destination)) {
            // The card is out: path not found, and nothing may land where
            // its mount will be.
            ConsumeAll({ERROR_PATH_NOT_FOUND}, true);
            return;
        }
        // True when both ends are on the card or both are off it. A copy is never treated so, even
        // inside one volume, since its sources have to stay.
        const bool withinVolume = move && OnCard(destination) == OnCard(op.folder);
        bool anyFolder = false;
        for (const auto& name : op.names) anyFolder = anyFolder || IsFolder(Join(op.folder, name));
        bool intoFolder = false;  // each entry goes into the destination folder
        bool makeFolder = false;
        if (IsFolder(destination)) {
            intoFolder = true;
        } else if (Present(destination)) {
            // Files alone may go onto an existing file, and intoFolder then stays false: with a
            // and b sent to the file x, both have x as their target. If a replaces it, b meets a
            // file this run placed and is asked about with ERR_DESTINATION_WRITTEN.
            if (anyFolder) {
                ++result.tells;  // "Incorrect destination"
                return;
            }
        } else if (op.names.size() > 1) {
            // Several entries sent to a new name go into a new folder of it.
            intoFolder = makeFolder = true;
        }
        const DWORD ontoItself = move ? ERR_MOVE_ONTO_ITSELF : ERR_COPY_ONTO_ITSELF;
        // Looks at all entries before the first is touched, because one folder sent into itself
        // refuses the others as well. Merged with the loop below, it would leave earlier entries
        // transferred in the expectation.
        for (const auto& name : op.names) {
            const std::string source = Join(op.folder, name);
            const std::string target = intoFolder ? Join(destination, name) : destination;
            if (IsFolder(source) && Inside(target, source)) {
                // Into itself: refused as a whole before anything moves.
                ConsumeAll({ontoItself}, false);
                return;
            }
        }
        // Comes after the check above, so that a refused operation leaves no new folder behind.
        if (makeFolder) {
            Tree()[destination] = ModelEntry{true, {}, 0};
            result.written.insert(destination);
        }
        for (const auto& name : op.names) {
            const std::string source = Join(op.folder, name);
            const std::string target = intoFolder ? Join(destination, name) : destination;
            // Entries already handled keep their new places and later ones are not reached. The
            // comparison ignores case, so a rename that changes nothing but the case of ASCII
            // letters ends here too.
            if (Lower(source) == Lower(target)) {
                // Onto itself: the run ends at this entry.
                ConsumeAll({ontoItself}, false);
                return;
            }
            if (withinVolume) Rename(source, target, op.moveOver);
            else CopyEntry(source, target, move, move ? op.moveOver : op.copyOver);
        }
    }

    // What this run put at `path` is replaced by its own later entry (the
    // user answered for it): a run stopped half way may leave either, and a
    // file moved there is no longer owed a place.
    void Replaced(const std::string& path) {
        // Has to run while the earlier entry is still in the tree, since that entry is what gets
        // stored as also allowed.
        result.alsoAllowed[path].push_back(*Find(path));
        std::erase_if(result.moved, [&](const auto& m) { return Lower(m.to) == Lower(path); });
    }

    // Asks about an existing destination file; true to replace it. A file
    // this run put there itself is always asked about.
    bool ReplaceExisting(const std::string& source, const std::string& target, bool confirm, bool move) {
        // A question asked only because this run put a file there, or only
        // because that file is read-only, goes unasked when that file never
        // arrived (a failure stopped it): then this one may have gone there.
        const auto unsure = [&] {
            result.alsoAllowed[target].push_back(*Find(source));
            // For a move, the source may be gone as well. The pair is then noted in `moved`, so
            // CompareAllowed still wants the file unchanged at its source or its data whole at the
            // target.
            if (!move) return;
            result.mayBeGone.insert(source);
            result.moved.push_back({source, target, Find(source)->data});
        };
        if (confirm || placed_.count(target)) {
            // A file the run put there is asked about on a row of its own,
            // which no "all" answer given to the files found there covers.
            const int answer =
                Decide(placed_.count(target) ? ERR_DESTINATION_WRITTEN : ERR_DESTINATION_EXISTS, false, source, target);
            // With confirm on, the question was due whether or not this run had put the file
            // there, so a missing answer leaves no doubt about the outcome.
            if (answer == 0 && !confirm) unsure();
            if (answer != kAnswerOverwrite) return false;
        }
        // A second question, after the first was answered with Overwrite or was not due. With
        // confirm on, replacing a read-only file thus takes two such answers; with it off, a
        // read-only file found there takes this one alone.
        if (Find(target)->attributes & FILE_ATTRIBUTE_READONLY) {
            const int answer = Decide(ERR_READ_ONLY, false, source, target);
            if (answer == 0 && placed_.count(target)) unsure();
            if (answer != kAnswerOverwrite) return false;
        }
        return true;
    }

    void CopyEntry(const std::string& source, const std::string& target, bool move, bool confirm) {
        // A copy, not a pointer, because the source may be erased from the tree further down while
        // its data is still needed.
        const ModelEntry entry = *Find(source);
        if (!entry.folder) {
            if (const ModelEntry* existing = Find(target)) {
                if (existing->folder) {
                    result.problems.push_back("not modelled: file " + source + " onto folder " + target);
                    return;
                }
                if (!ReplaceExisting(source, target, confirm, move)) return;
            }
            // Must be read before the assignment below, after which there is always an entry at
            // the target.
            const bool replacing = Find(target) != nullptr;
            if (placed_.count(target)) Replaced(target);
            // A copy is archive, as everything the device writes, and has
            // its source's time.
            Tree()[target] =
                ModelEntry{false, entry.data, KeptOn(target, entry.attributes | FILE_ATTRIBUTE_ARCHIVE), entry.time};
            placed_.insert(target);
            if (move && (entry.attributes & FILE_ATTRIBUTE_READONLY)) {
                // The device refuses to delete a read-only source; its copy
                // goes again unless it replaced a file.
                DecideUntilNotRetry(ERROR_ACCESS_DENIED, true, source, target);
                if (!replacing) {
                    // The copy is stored before it is erased: a run stopped between the two steps
                    // still has it at the target.
                    result.alsoAllowed[target].push_back(Tree()[target]);
                    Tree().erase(target);
                }
                // The source stays in the tree, which also keeps the folders above it when a whole
                // folder is moved.
                return;
            }
            if (move) {
                Tree().erase(source);
                result.moved.push_back({source, target, entry.data});
            }
            return;
        }
        if (const ModelEntry* existing = Find(target)) {
            if (!existing->folder) {
                result.problems.push_back("not modelled: folder " + source + " onto file " + target);
                return;
            }
        } else {
            // A new folder takes the source's attributes without the archive bit being added;
            // `written` lets that bit differ when trees are compared. An existing folder is merged
            // into and keeps its own.
            Tree()[target] = ModelEntry{true, {}, KeptOn(target, entry.attributes)};
            result.written.insert(target);
        }
        // Children returns a list of its own, so the recursion may erase entries of the tree while
        // this loop goes on.
        for (const auto& child : Children(Tree(), source))
            CopyEntry(Join(source, child), Join(target, child), move, confirm);
        // The folder goes only once it is empty. One skipped or read-only file inside keeps it,
        // and with it each moved folder above.
        if (move && Children(Tree(), source).empty()) Tree().erase(source);
    }

    void Rename(const std::string& source, const std::string& target, bool confirm) {
        const ModelEntry entry = *Find(source);
        if (const ModelEntry* existing = Find(target)) {
            if (existing->folder || entry.folder) {
                result.problems.push_back("not modelled: move " + source + " onto existing " + target);
                return;
            }
            if (!ReplaceExisting(source, target, confirm, true)) return;
        }
        // The entry and everything inside it take the new path.
        std::vector<std::pair<std::string, ModelEntry>> moving;
        // Takes all entries out before putting any back, so the loop cannot meet one under its new
        // path. Moving "\a" to "\b" turns "\a\x" into "\b" plus the rest from offset 2, "\x",
        // which gives "\b\x".
        for (auto it = Tree().begin(); it != Tree().end();) {
            if (it->first == source || Inside(it->first, source)) {
                moving.emplace_back(target + it->first.substr(source.size()), it->second);
                if (!it->second.folder) result.moved.push_back({it->first, moving.back().first, it->second.data});
                it = Tree().erase(it);
            } else {
                ++it;
            }
        }
        for (auto& [path, moved] : moving) {
            if (placed_.count(path) && Find(path)) Replaced(path);
            Tree()[path] = moved;
            placed_.insert(path);
        }
    }

    // Deletes an entry; false when something of it was kept.
    bool Delete(const std::string& path) {
        // The path must be in the tree, as the result of Find is used without a test. The entry is
        // copied because it may be erased below.
        const ModelEntry entry = *Find(path);
        if (!entry.folder) {
            if ((entry.attributes & FILE_ATTRIBUTE_READONLY) &&
                Decide(ERR_READ_ONLY, false, path, "") != kAnswerOverwrite)
                return false;
            Tree().erase(path);
            return true;
        }
        // Only the deepest folder left with nothing but kept files is asked about. If "\p\f\r" is
        // kept, "\p\f" gets the question; "\p" then holds a kept folder and stays without one.
        bool keptFolderInside = false, keptInside = false;
        for (const auto& child : Children(Tree(), path)) {
            const std::string childPath = Join(path, child);
            const bool childFolder = Find(childPath)->folder;
            if (!Delete(childPath)) {
                keptInside = true;
                keptFolderInside = keptFolderInside || childFolder;
            }
        }
        if (!keptInside) {
            Tree().erase(path);
            return true;
        }
        // A folder that holds a kept folder is kept without a question;
        // one that holds only kept files is asked about as not empty.
        if (!keptFolderInside) DecideUntilNotRetry(ERROR_DIR_NOT_EMPTY, true, path, "");
        return false;
    }

    // The missing card is tested first because Present counts the card's folder as there even when
    // the card is out.
    void CreateFolder(const std::string& path) {
        if (!cardIn_ && OnCard(path)) {
            ConsumeAll({ERROR_PATH_NOT_FOUND}, true);
            return;
        }
        if (Present(path)) {
            DecideUntilNotRetry(ERROR_ALREADY_EXISTS, true, path, "");
            return;
        }
        Tree()[path] = ModelEntry{true, {}, 0};
        result.written.insert(path);
    }

    void Properties(const std::string& path, const Operation& op) {
        // operator[] would add an entry for an unknown path, so callers pass only paths that are
        // in the tree.
        ModelEntry& entry = Tree()[path];
        const DWORD current = entry.attributes;
        // A bit in both masks is left as it was. With current 0x20, on 0x3 and off 0x22, set is
        // 0x1 and cleared is 0x20; the result is 0x1 before the cut to kModelAttributes, and bit
        // 0x2 is untouched.
        const DWORD set = op.onMask & ~op.offMask, cleared = op.offMask & ~op.onMask;
        entry.attributes = ((current | set) & ~cleared) & kModelAttributes;
        if (!entry.folder || !op.contents) return;
        for (const auto& child : Children(Tree(), path)) Properties(Join(path, child), op);
    }

    // A reference to the caller's records, which must outlive the simulation; used_ runs parallel
    // to it with one mark per record.
    const std::vector<AskRecord>& asks_;
    std::vector<bool> used_;
    // Holds the targets of copied files and of renamed entries. Folders the run creates are noted
    // in result.written instead.
    std::set<std::string, PathLess> placed_;  // what this run put in place
    bool exact_;
    bool cardIn_;
    DWORD cardAttributes_;
};

}  // namespace

// The destination is a full path for a copy, a move or a new folder, but a bare name within
// `folder` for a rename, as in Simulation::Run.
std::string Operation::Describe() const {
    std::ostringstream out;
    out << KindName(kind) << " [";
    for (size_t i = 0; i < names.size(); ++i) out << (i ? ", " : "") << Join(folder, names[i]);
    out << "]";
    switch (kind) {
        case OpKind::Copy:
        case OpKind::Move: out << " to \"" << destination << "\""; break;
        case OpKind::Rename: out << " as \"" << destination << "\""; break;
        case OpKind::CreateFolder: out << " \"" << destination << "\""; break;
        case OpKind::Properties:
            out << " on " << Hex(onMask) << " off " << Hex(offMask) << (contents ? " with contents" : "");
            break;
        case OpKind::Delete: break;
    }
    if (kind == OpKind::Copy && !copyOver) out << " (no overwrite question)";
    if ((kind == OpKind::Move || kind == OpKind::Rename) && !moveOver) out << " (no overwrite question)";
    return out.str();
}

// With `exact` false, questions that were asked but not foreseen, or foreseen but not asked, are
// passed over, as a run cut short needs. Cases reported as "not modelled" become problems either
// way.
Expectation Predict(const ModelTree& before, const Operation& op, const std::vector<AskRecord>& asks, bool exact,
                    bool cardIn, DWORD cardAttributes) {
    Simulation simulation(before, asks, exact, cardIn, cardAttributes);
    simulation.Run(op);
    return simulation.result;
}

std::vector<std::string> CheckRemembered(const std::vector<AskRecord>& asks) {
    std::vector<std::string> problems;
    std::map<std::string, int> remembered;
    // The order of the records matters, since an "all" answer binds only the questions after it.
    // From then on each question of its row must come without a window and with the remembered
    // answer.
    for (const AskRecord& ask : asks) {
        const std::string row = RowOf(ask.code, ask.system);
        const auto it = remembered.find(row);
        if (it != remembered.end()) {
            if (ask.shown || ask.answer != it->second)
                problems.push_back("an \"all\" answer was not kept for " + DescribeAsk(ask));
            continue;
        }
        if (!ask.shown) problems.push_back("answered without a window or an \"all\" answer: " + DescribeAsk(ask));
        // The single answer is stored, not the "all" one, because that is what later records
        // carry: after Overwrite All, each later record of the row must have kAnswerOverwrite.
        if (ask.window == kAnswerSkipAll) remembered[row] = kAnswerSkip;
        if (ask.window == kAnswerOverwriteAll) remembered[row] = kAnswerOverwrite;
    }
    return problems;
}

std::string DescribeEntry(const ModelEntry* entry) {
    if (!entry) return "nothing";
    if (entry->folder) return "folder " + Hex(entry->attributes);
    // The hash, cut to 24 bits, lets a reader tell files of equal size apart in a message. The
    // comparisons below use the data itself.
    const size_t hash = std::hash<std::string>{}(entry->data);
    std::ostringstream out;
    out << "file of " << entry->data.size() << " bytes #" << std::hex << (hash & 0xFFFFFF) << " attributes "
        << Hex(entry->attributes) << std::dec << " time " << entry->time;
    return out.str();
}

std::string DescribeAsk(const AskRecord& ask) {
    std::ostringstream out;
    out << (ask.system ? "system " : "own ") << ask.code << " \"" << ask.source << "\" -> \"" << ask.destination
        << "\"";
    // A question that was never asked has the answer 0, as in the record Decide makes up for its
    // report, and gets no answer text.
    if (ask.answer) out << " answered " << ask.answer << (ask.shown ? "" : " (remembered)");
    return out.str();
}

namespace {

const ModelEntry* At(const ModelTree& tree, const std::string& path) {
    const auto it = tree.find(path);
    return it == tree.end() ? nullptr : &it->second;
}

// Two null pointers are the same, meaning absent on both sides; one null alone is a difference.
bool Same(const ModelEntry* a, const ModelEntry* b) { return a == b || (a && b && *a == *b); }

// As Same, the archive bit aside when `free`.
bool Like(const ModelEntry* a, const ModelEntry* b, bool free) {
    // The archive bit can be set aside only where both entries exist; an absent entry still
    // differs from a present one.
    if (!free || !a || !b) return Same(a, b);
    ModelEntry x = *a, y = *b;
    x.attributes &= ~DWORD{FILE_ATTRIBUTE_ARCHIVE};
    y.attributes &= ~DWORD{FILE_ATTRIBUTE_ARCHIVE};
    return x == y;
}

// Joins the paths of all the trees, so an entry that exists in just one of them is visited too and
// cannot slip past a comparison.
std::set<std::string, PathLess> Paths(std::initializer_list<const ModelTree*> trees) {
    std::set<std::string, PathLess> paths;
    for (const ModelTree* tree : trees)
        for (const auto& item : *tree) paths.insert(item.first);
    return paths;
}

}  // namespace

// Does not read alsoAllowed or mayBeGone: a run that went to its end has one right outcome, apart
// from the archive bit of written paths.
std::vector<std::string> CompareExact(const Expectation& expected, const ModelTree& seen) {
    std::vector<std::string> problems;
    for (const std::string& path : Paths({&expected.after, &seen})) {
        const ModelEntry *e = At(expected.after, path), *s = At(seen, path);
        if (!Like(e, s, expected.written.count(path) != 0))
            problems.push_back(path + ": expected " + DescribeEntry(e) + ", seen " + DescribeEntry(s));
    }
    return problems;
}

std::vector<std::string> CompareAllowed(const ModelTree& before, const Expectation& expected, const ModelTree& seen) {
    std::vector<std::string> problems;
    for (const std::string& path : Paths({&before, &expected.after, &seen})) {
        const ModelEntry *b = At(before, path), *a = At(expected.after, path), *s = At(seen, path);
        // Each path is judged by itself, as a stopped run may have reached some and not others.
        // The state before is taken without leeway, the state after with the archive bit free for
        // written paths.
        if (Same(s, b) || Like(s, a, expected.written.count(path) != 0)) continue;
        if (!s && expected.mayBeGone.count(path)) continue;  // the moved files are checked below
        // Only the kind and the data are compared here, so attributes and time may differ from the
        // stored entry.
        if (const auto also = expected.alsoAllowed.find(path);
            s && also != expected.alsoAllowed.end() &&
            std::any_of(also->second.begin(), also->second.end(),
                        [&](const ModelEntry& e) { return e.folder == s->folder && e.data == s->data; }))
            continue;
        // A folder the run made may not have its attributes yet.
        if (s && s->folder && !b && a && a->folder) continue;
        problems.push_back(path + ": seen " + DescribeEntry(s) + ", allowed " + DescribeEntry(b) + " or " +
                           DescribeEntry(a));
    }
    // Needed because the loop above judges paths singly. For a move of "\a" to "\b" it accepts
    // "\a" gone, as after, and "\b" absent, as before, though together they mean a lost file. Here
    // "\a" must be unchanged or "\b" must hold its data.
    for (const auto& m : expected.moved) {
        if (Same(At(seen, m.from), At(before, m.from))) continue;
        if (At(seen, m.to) && At(seen, m.to)->data == m.data) continue;
        problems.push_back("moved file " + m.from + " is neither there nor whole at " + m.to);
    }
    return problems;
}

}  // namespace karvo_test
