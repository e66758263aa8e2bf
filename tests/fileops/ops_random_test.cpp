// A seeded random sequence of copy, move (within a volume and to a card),
// delete, rename, create folder and properties on real files, with random
// answers to the questions, random Cancel points, injected faults and a
// card removed and inserted, checked after each operation against the tree
// a model says it must leave. The suite runs a few fixed seeds briefly;
// tools/ops_random/run.sh runs any seed for as long as asked, with the
// operations in a child process killed at random points.
#include "ops_adapter.h"
#include "ops_model.h"
#include "scripted_control.h"
#include "settings/settings_vars.h"
#include "support/temp_device.h"

#include "fileops/temporary_files.h"

#include <platform/api.h>
#include <platform/device_setup.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace karvo_test {
namespace {

using Random = std::mt19937_64;

int Uniform(Random& random, int low, int high) {  // both included
    return low + static_cast<int>(random() % static_cast<uint64_t>(high - low + 1));
}
bool Chance(Random& random, int percent) { return Uniform(random, 1, 100) <= percent; }
template <typename T>
const T& Pick(Random& random, const std::vector<T>& items) {
    return items[static_cast<size_t>(Uniform(random, 0, static_cast<int>(items.size()) - 1))];
}

// The card: its own file system (a tmpfs) when the test may mount one,
// otherwise a second host folder.
class CardVolume {
public:
    CardVolume() {
        dir_ = MakeHostTempDir("karvo-card");
        if (geteuid() == 0 && mount("karvo-card", dir_.c_str(), "tmpfs", 0, "size=256m") == 0) mounted_ = true;
        Insert();
    }
    ~CardVolume() {
        if (in_) platform::RemoveCard(u"Card");
        if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
        RemoveHostTree(dir_);
    }
    void Insert() {
        if (!in_) in_ = platform::InsertCard(u"Card", dir_);
        EXPECT_TRUE(in_);
    }
    void Remove() {
        if (in_) in_ = !platform::RemoveCard(u"Card");
    }
    bool In() const { return in_; }
    const std::string& Dir() const { return dir_; }
    bool OwnFileSystem() const { return mounted_; }

private:
    std::string dir_;
    bool mounted_ = false;
    bool in_ = false;
};

// Answers each question at random among the buttons it offers, and keeps
// every question with its answer, remembered answers included.
class RandomControl : public ScriptedControl {
public:
    RandomControl(uint64_t seed, int pipe = -1) : random_(seed), pipe_(pipe) {
        SetQuestionWindow([this](const QuestionRequest& request) { return Choose(request.kind); });
    }

    int Ask(DWORD code, bool system, std::u16string_view source, std::u16string_view destination) override {
        AskRecord record{code, system, Utf8(source), Utf8(destination), false, 0, 0};
        window_ = 0;
        record.answer = ScriptedControl::Ask(code, system, source, destination);
        record.window = window_;
        record.shown = window_ != 0;
        log.push_back(record);
        if (pipe_ >= 0) Send(record);
        return record.answer;
    }

    std::vector<AskRecord> log;

private:
    int Choose(int kind) {
        std::vector<int> offered;
        switch (kind) {
            case QUESTION_CANCEL: offered = {kAnswerCancel}; break;
            case QUESTION_RETRY: offered = {kAnswerRetry, kAnswerCancel}; break;
            case QUESTION_SKIP: offered = {kAnswerRetry, kAnswerSkip, kAnswerSkipAll, kAnswerCancel}; break;
            default:
                offered = {kAnswerOverwrite, kAnswerOverwriteAll, kAnswerSkip, kAnswerSkipAll, kAnswerCancel};
                break;
        }
        // Cancel now and then; Retry a few times at most, since the same
        // condition may meet it again.
        std::vector<int> choices;
        for (int answer : offered) {
            if (answer == kAnswerCancel) continue;
            if (answer == kAnswerRetry && retries_ >= 3) continue;
            choices.push_back(answer);
        }
        int answer = kAnswerCancel;
        if (!choices.empty() && !Chance(random_, 8)) answer = Pick(random_, choices);
        if (answer == kAnswerRetry) ++retries_;
        window_ = answer;
        return answer;
    }
    // One line per question, for the parent of a killed run.
    void Send(const AskRecord& r) const {
        std::ostringstream line;
        line << r.code << '\t' << r.system << '\t' << r.shown << '\t' << r.window << '\t' << r.answer << '\t'
             << r.source << '\t' << r.destination << '\n';
        const std::string text = line.str();
        [[maybe_unused]] const ssize_t written = write(pipe_, text.data(), text.size());
    }

    Random random_;
    int pipe_;
    int window_ = 0;
    int retries_ = 0;
};

// The questions a child run sent, and how long its operation took in
// microseconds when it ended by itself (else -1).
std::vector<AskRecord> ReadAsks(int fd, long& duration) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    std::vector<AskRecord> asks;
    std::istringstream lines(text);
    std::string line;
    duration = -1;
    while (std::getline(lines, line)) {
        if (line.rfind("took\t", 0) == 0) {
            duration = std::stol(line.substr(5));
            continue;
        }
        if (std::count(line.begin(), line.end(), '\t') != 6) continue;  // cut short by the kill
        std::istringstream fields(line);
        std::string f[7];
        for (auto& field : f) std::getline(fields, field, '\t');
        asks.push_back({static_cast<DWORD>(std::stoul(f[0])), f[1] == "1", f[5], f[6], f[2] == "1", std::stoi(f[3]),
                        std::stoi(f[4])});
    }
    return asks;
}

constexpr const char* kFaultFunctions[] = {
    "GetFileAttributesW", "CreateFileW",      "GetFileSize",      "GetDiskFreeSpaceExW", "GetFileTime",
    "CopyFileRange",      "ReadFile",         "WriteFile",        "SetFileTime",         "SetFileAttributesW",
    "MoveFileExW",        "MoveFileW",        "CreateDirectoryW", "FindFirstFileW",      "FindNextFileW",
    "DeleteFileW",        "RemoveDirectoryW", "FlushVolumeW",     "short write",
};
constexpr DWORD kFaultCodes[] = {ERROR_WRITE_FAULT, ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION, ERROR_DISK_FULL,
                                 ERROR_GEN_FAILURE};

const std::vector<std::string> kNames = {"a.txt",     "b",        "Notes", "photo1.jpg", "photo2.jpg", "x y.doc",
                                         "Übersicht", "data.bin", "c",     "sub",        "deep",       "k.log",
                                         "readme",    "Z",        "e.tmp", "Holiday",    "m",          "n2"};

// Faults of the engines the run can be told to keep clear of, so that a
// run checks everything else while they are open.
struct Avoid {
    bool folderAttributes = false;       // a copied folder loses its attributes
    bool newFolderInsideSource = false;  // a move refused as into itself leaves the new folder it made
    bool killedProperties = false;       // a kill while attributes are set leaves some bits changed, some not
};
// Clear of every open fault above.
constexpr Avoid kClear{.folderAttributes = true, .newFolderInsideSource = true, .killedProperties = true};

// How the operations of a run are killed: not at all; at random times, in
// a child process the run kills (the long run); or in a child that kills
// itself before a drawn step, so that the run repeats exactly.
enum class Kills { None, AtRandomTimes, BeforeStep };

// Everything one seed's run keeps: the device, the card, the model and the
// random source the operations are drawn from.
class RandomRun {
public:
    RandomRun(uint64_t seed, Kills kills, int sizeScale, Avoid avoid = {})
        : seed_(seed), kills_(kills), scale_(sizeScale), avoid_(avoid), random_(seed) {
        config::conf_copy_over = config::conf_move_over = true;
        // What the card keeps: every attribute the root keeps, unless its
        // file system holds no extended attributes.
        const std::u16string probe = u"\\Card\\attribute probe";
        HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        CloseHandle(file);
        cardAttributes_ = FILE_ATTRIBUTE_READONLY;
        for (DWORD bit : {FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_SYSTEM, FILE_ATTRIBUTE_ARCHIVE})
            if (SetFileAttributesW(probe.c_str(), bit) && (GetFileAttributesW(probe.c_str()) & bit))
                cardAttributes_ |= bit;
        SetFileAttributesW(probe.c_str(), 0);
        DeleteFileW(probe.c_str());

        for (const char* top : {"\\A", "\\B", "\\C"}) Fill(top, 2);
        Fill(kCardPath, 2, true);
        model_ = Snapshot(nullptr);
    }
    ~RandomRun() {
        platform::ClearFaults();
        config::conf_copy_over = config::conf_move_over = true;
    }

    // Runs `count` operations; stops at the first that leaves a tree the
    // model does not allow. Returns the failures' report (empty when none).
    std::string Run(int count) {
        for (index_ = 1; index_ <= count; ++index_) {
            if (Chance(random_, 6)) ToggleCard();
            Operation op;
            if (!Generate(op)) continue;
            if (std::getenv("KARVO_OPS_TRACE")) std::cout << "operation " << index_ << ": " << op.Describe() << "\n";
            const bool kill = kills_ != Kills::None && !(avoid_.killedProperties && op.kind == OpKind::Properties);
            const std::string report = kill ? RunKilled(op) : RunInProcess(op);
            if (!report.empty()) return report;
        }
        return {};
    }

    bool CardOwnFileSystem() const { return card_.OwnFileSystem(); }
    // Operations checked against the exact outcome, and within what a
    // fault, a Cancel or a kill allows.
    int ExactChecks() const { return exactChecks_; }
    int LenientChecks() const { return lenientChecks_; }
    // Child runs killed half way, and ended by themselves before the kill.
    int Killed() const { return killed_; }
    int Finished() const { return finished_; }

private:
    // ---- The tree -----------------------------------------------------
    std::string HostPathOf(const std::string& devicePath) const {
        std::string rest;
        std::string base;
        if (OnCard(devicePath)) {
            base = card_.Dir();
            rest = devicePath.substr(std::strlen(kCardPath));
        } else {
            base = device_.Root();
            rest = devicePath;
        }
        for (char& c : rest)
            if (c == '\\') c = '/';
        return base + rest;
    }

    std::string Contents() {
        int size;
        const int roll = Uniform(random_, 1, 100);
        if (roll <= 5) size = 0;
        else if (roll <= 45) size = Uniform(random_, 1, 64);
        else if (roll <= 75) size = Uniform(random_, 65, 4096);
        else if (roll <= 93) size = Uniform(random_, 4097, 65536);
        else if (roll <= 96) size = 131072;
        else size = Uniform(random_, 131073, 300000);
        size *= scale_;
        std::string data(static_cast<size_t>(size), '\0');
        for (size_t i = 0; i < data.size(); i += 8) {
            const uint64_t bits = random_();
            std::memcpy(data.data() + i, &bits, std::min<size_t>(8, data.size() - i));
        }
        return data;
    }

    DWORD RandomAttributes(bool folder) {
        DWORD attributes = 0;
        if (folder && avoid_.folderAttributes) return 0;
        if (!folder && Chance(random_, 15)) attributes |= FILE_ATTRIBUTE_READONLY;
        if (Chance(random_, 15)) attributes |= FILE_ATTRIBUTE_HIDDEN;
        if (Chance(random_, 10)) attributes |= FILE_ATTRIBUTE_SYSTEM;
        if (Chance(random_, 30)) attributes |= FILE_ATTRIBUTE_ARCHIVE;
        return attributes;
    }

    // A random tree below `folder`, made on the host and given attributes
    // through the device.
    void Fill(const std::string& folder, int depth, bool exists = false) {
        if (!exists) {
            ASSERT_EQ(mkdir(HostPathOf(folder).c_str(), 0755), 0) << folder;
        }
        std::vector<std::string> names = kNames;
        std::shuffle(names.begin(), names.end(), random_);
        const int count = Uniform(random_, depth == 2 ? 2 : 0, 5);
        for (int i = 0; i < count; ++i) {
            const std::string path = Join(folder, names[static_cast<size_t>(i)]);
            const bool isFolder = depth > 0 && Chance(random_, 35);
            if (isFolder) {
                Fill(path, depth - 1);
            } else {
                {
                    std::ofstream out(HostPathOf(path), std::ios::binary);
                    const std::string data = Contents();
                    out.write(data.data(), static_cast<std::streamsize>(data.size()));
                }
                // Written some time in the last twenty years.
                const timespec times[2] = {
                    {0, UTIME_OMIT}, {1100000000 + Uniform(random_, 0, 630000000), Uniform(random_, 0, 999999999)}};
                EXPECT_EQ(utimensat(AT_FDCWD, HostPathOf(path).c_str(), times, 0), 0) << path;
            }
            DWORD attributes = RandomAttributes(isFolder);
            if (OnCard(path)) attributes &= cardAttributes_;
            if (attributes) {
                EXPECT_TRUE(SetFileAttributesW(Utf16(path).c_str(), attributes)) << path;
            }
        }
    }

    // The device's tree as the model names it. Temporaries are problems
    // unless a killed run may have left them (`problems` null: ignored).
    ModelTree Snapshot(std::vector<std::string>* problems) {
        ModelTree tree;
        auto add = [&](const HostTree& host, const std::string& prefix, const std::string& base) {
            for (const auto& [relative, what] : host) {
                std::string path = prefix + "\\" + relative;
                for (char& c : path)
                    if (c == '/') c = '\\';
                const size_t slash = relative.rfind('/');
                const std::string name = slash == std::string::npos ? relative : relative.substr(slash + 1);
                if (IsTemporaryName(Utf16(name)) || name.rfind(".karvo~", 0) == 0) {
                    if (problems && kills_ == Kills::None && !allowedTemporaries_.count(name)) {
                        if (temporariesAllowed_) allowedTemporaries_.insert(name);
                        else problems->push_back("temporary left: " + path);
                    }
                    continue;
                }
                ModelEntry entry;
                if (what == "d") {
                    entry.folder = true;
                } else if (what.rfind("f:", 0) == 0) {
                    entry.data = what.substr(2);
                    struct stat st;
                    if (lstat((base + "/" + relative).c_str(), &st) == 0)
                        entry.time = static_cast<int64_t>(st.st_mtim.tv_sec) * 10000000 + st.st_mtim.tv_nsec / 100;
                } else {
                    if (problems) problems->push_back("unexpected kind of entry " + path + ": " + what.substr(0, 40));
                    continue;
                }
                const DWORD attributes = GetFileAttributesW(Utf16(path).c_str());
                entry.attributes = attributes == INVALID_FILE_ATTRIBUTES ? 0 : attributes & kModelAttributes;
                tree[path] = entry;
            }
        };
        // A root folder named like the card would be hidden by its mount.
        HostTree root = SnapshotHostTree(device_.Root());
        const auto hidden = [](const std::string& relative) {
            return OnCard("\\" + relative.substr(0, relative.find('/')));
        };
        for (const auto& [relative, what] : root)
            if (hidden(relative) && problems) problems->push_back("a root entry the card hides: " + relative);
        std::erase_if(root, [&](const auto& item) { return hidden(item.first); });
        add(root, "", device_.Root());
        // A card that is out is put in for the look, to read its attributes.
        const bool out = !card_.In();
        if (out) card_.Insert();
        add(SnapshotHostTree(card_.Dir()), kCardPath, card_.Dir());
        if (out) card_.Remove();
        return tree;
    }

    // ---- Drawing an operation -----------------------------------------
    std::vector<std::string> Folders() const {
        std::vector<std::string> folders = {""};
        if (card_.In()) folders.push_back(kCardPath);
        for (const auto& [path, entry] : model_)
            if (entry.folder && (card_.In() || !OnCard(path))) folders.push_back(path);
        return folders;
    }
    std::vector<std::string> ChildrenOf(const std::string& folder) const {
        std::vector<std::string> names;
        const std::string prefix = folder + "\\";
        for (const auto& [path, entry] : model_)
            if (path.compare(0, prefix.size(), prefix) == 0 && path.find('\\', prefix.size()) == std::string::npos)
                names.push_back(path.substr(prefix.size()));
        if (folder.empty()) std::erase(names, std::string(kCardPath).substr(1));
        return names;
    }
    std::string NewName(const std::string& folder) {
        const std::vector<std::string> taken = ChildrenOf(folder);
        for (int attempt = 0; attempt < 50; ++attempt) {
            const std::string& name = Pick(random_, kNames);
            bool free = Lower(name) != Lower(std::string(kCardPath).substr(1)) || !folder.empty();
            for (const auto& t : taken) free = free && Lower(t) != Lower(name);
            if (free) return name;
        }
        return "n" + std::to_string(index_);
    }
    // Some entries of a folder that has any.
    bool PickSources(Operation& op, size_t most) {
        std::vector<std::string> folders;
        for (const auto& folder : Folders())
            if (!ChildrenOf(folder).empty() && folder != "") folders.push_back(folder);
        if (folders.empty()) return false;
        op.folder = Pick(random_, folders);
        std::vector<std::string> children = ChildrenOf(op.folder);
        std::shuffle(children.begin(), children.end(), random_);
        children.resize(std::min(children.size(), static_cast<size_t>(Uniform(random_, 1, static_cast<int>(most)))));
        op.names = children;
        return true;
    }
    std::string PickDestination(bool toCard) {
        std::vector<std::string> folders;
        for (const auto& folder : Folders())
            if (OnCard(folder) == toCard) folders.push_back(folder);
        if (toCard && !card_.In()) folders = {kCardPath};  // a recent destination on the card that is out
        if (folders.empty()) folders = {""};
        std::string folder = Pick(random_, folders);
        if (Chance(random_, 20)) return Join(folder, NewName(folder));
        if (Chance(random_, 30)) {
            const std::vector<std::string> children = ChildrenOf(folder);
            if (!children.empty()) return Join(folder, Pick(random_, children));
        }
        return folder;
    }

    bool Generate(Operation& op) {
        for (int attempt = 0; attempt < 30; ++attempt) {
            op = Operation{};
            op.copyOver = !Chance(random_, 15);
            op.moveOver = !Chance(random_, 15);
            const int roll = Uniform(random_, 1, 100);
            if (roll <= 28) {
                op.kind = OpKind::Copy;
                if (!PickSources(op, 3)) continue;
                op.destination = PickDestination(Chance(random_, 35));
            } else if (roll <= 55) {
                op.kind = OpKind::Move;
                if (!PickSources(op, 3)) continue;
                op.destination = PickDestination(Chance(random_, 40) ? !OnCard(op.folder) : OnCard(op.folder));
            } else if (roll <= 68) {
                op.kind = OpKind::Delete;
                if (!PickSources(op, 3)) continue;
            } else if (roll <= 80) {
                op.kind = OpKind::Rename;
                if (!PickSources(op, 1)) continue;
                if (Chance(random_, 30)) {
                    const std::vector<std::string> children = ChildrenOf(op.folder);
                    op.destination = Pick(random_, children);
                } else {
                    op.destination = NewName(op.folder);
                }
            } else if (roll <= 88) {
                op.kind = OpKind::CreateFolder;
                std::vector<std::string> folders = Folders();
                if (!card_.In()) folders.push_back(kCardPath);
                const std::string parent = Pick(random_, folders);
                if (Chance(random_, 15) && !ChildrenOf(parent).empty())
                    op.destination = Join(parent, Pick(random_, ChildrenOf(parent)));
                else op.destination = Join(parent, NewName(parent));
            } else {
                op.kind = OpKind::Properties;
                if (!PickSources(op, 3)) continue;
                op.contents = Chance(random_, 40);
                for (DWORD bit :
                     {FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_SYSTEM, FILE_ATTRIBUTE_ARCHIVE}) {
                    const int r = Uniform(random_, 1, 4);
                    if (r == 1) op.onMask |= bit;
                    if (r == 2) op.offMask |= bit;
                    if (r == 3) op.onMask |= bit, op.offMask |= bit;
                }
                // A read-only folder takes its contents with it (its files
                // could no longer be removed); bits the card cannot keep are
                // refused there.
                bool anyFolder = false;
                for (const auto& name : op.names) anyFolder = anyFolder || model_.at(Join(op.folder, name)).folder;
                if (anyFolder) op.onMask &= ~DWORD{FILE_ATTRIBUTE_READONLY};
                if (OnCard(op.folder)) op.onMask &= cardAttributes_, op.offMask &= cardAttributes_;
                if (avoid_.folderAttributes && anyFolder) op.onMask = 0;
            }
            if (avoid_.newFolderInsideSource && op.kind == OpKind::Move && op.names.size() > 1 &&
                !model_.count(op.destination) && std::any_of(op.names.begin(), op.names.end(), [&](const auto& n) {
                    return Lower(op.destination).rfind(Lower(Join(op.folder, n)) + "\\", 0) == 0;
                }))
                continue;
            // What the model cannot say (an entry onto one of another kind)
            // is drawn again.
            const Expectation dry = Predict(model_, op, {}, false, card_.In(), cardAttributes_);
            bool modelled = true;
            for (const auto& p : dry.problems) modelled = modelled && p.rfind("not modelled", 0) != 0;
            if (modelled) return true;
        }
        return false;
    }

    void ToggleCard() {
        if (card_.In()) card_.Remove();
        else card_.Insert();
    }

    // ---- Running an operation -----------------------------------------
    struct Disturbance {
        std::string fault;  // the injected fault, or empty
        std::string function;
        int nth = 0;
        DWORD code = 0;
        int cancelAt = -1;
        int cardOutAt = -1;
    };

    Disturbance Draw(const Operation& op) {
        Disturbance d;
        if (Chance(random_, 25)) {
            d.function = kFaultFunctions[Uniform(random_, 0, std::size(kFaultFunctions) - 1)];
            d.nth = Uniform(random_, 1, 6);
            d.code = d.function == "short write" ? static_cast<DWORD>(Uniform(random_, 0, 3000))
                                                 : kFaultCodes[Uniform(random_, 0, std::size(kFaultCodes) - 1)];
            d.fault = d.function + " #" + std::to_string(d.nth) + (d.function == "short write" ? " bytes " : " code ") +
                      std::to_string(d.code);
        }
        if (Chance(random_, 12)) d.cancelAt = Uniform(random_, 0, 6);
        const bool touchesCard = OnCard(op.folder) || OnCard(op.destination);
        if (kills_ == Kills::None && card_.In() && touchesCard && Chance(random_, 10))
            d.cardOutAt = Uniform(random_, 0, 6);
        return d;
    }

    // Runs `op` with the fault of `d` armed once its targets are taken.
    OpRun Start(const Operation& op, const Disturbance& d, OperationControl_c& control, const StepHook& between) {
        config::conf_copy_over = op.copyOver;
        config::conf_move_over = op.moveOver;
        std::vector<std::u16string> names;
        for (const auto& name : op.names) names.push_back(Utf16(name));
        const Targets targets(Utf16(op.folder) + u"\\", names);
        if (d.function == "short write") platform::InjectShortWrite(d.nth, d.code);
        else if (!d.function.empty()) platform::InjectFault(d.function, d.nth, d.code);
        switch (op.kind) {
            case OpKind::Copy: return RunCopy(control, targets.Set(), Utf16(op.destination), between);
            case OpKind::Move: return RunMove(control, targets.Set(), Utf16(op.destination), between);
            case OpKind::Rename: return RunRename(control, targets.Set(), Utf16(op.destination), between);
            case OpKind::Delete: return RunDelete(control, targets.Set(), between);
            case OpKind::CreateFolder: return RunCreateFolder(control, Utf16(op.destination));
            case OpKind::Properties: {
                PropertyChange change;
                change.onMask = op.onMask;
                change.offMask = op.offMask;
                change.flags = PropertyChange::kChangeAttributes | (op.contents ? PropertyChange::kIncludeContents : 0);
                return RunProperties(control, targets.Set(), change, between);
            }
        }
        return {};
    }

    // Checks the tree after `op`; `whole` when nothing but the answers
    // decided what happened; `tells` the messages shown (-1: not known).
    std::string Check(const Operation& op, const ModelTree& before, const std::vector<AskRecord>& asks, int tells,
                      bool whole, bool cardInBefore, const std::string& what) {
        std::vector<std::string> problems;
        const ModelTree seen = Snapshot(&problems);
        bool answeredCancel = false;
        // (The onto-itself question offers Cancel only: the refusal it
        // ends with is foretold exactly.)
        for (const auto& ask : asks)
            answeredCancel = answeredCancel ||
                             (ask.answer == kAnswerCancel &&
                              (ask.system || (ask.code != ERR_COPY_ONTO_ITSELF && ask.code != ERR_MOVE_ONTO_ITSELF)));
        const bool exact = whole && !answeredCancel;
        const Expectation expected = Predict(before, op, asks, exact, cardInBefore, cardAttributes_);
        for (const auto& p : CheckRemembered(asks)) problems.push_back(p);
        if (exact) {
            for (const auto& p : expected.problems) problems.push_back(p);
            for (const auto& p : CompareExact(expected, seen)) problems.push_back(p);
            if (tells >= 0 && tells != expected.tells)
                problems.push_back("messages: expected " + std::to_string(expected.tells) + ", seen " +
                                   std::to_string(tells));
        } else {
            for (const auto& p : CompareAllowed(before, expected, seen)) problems.push_back(p);
        }
        ++(exact ? exactChecks_ : lenientChecks_);
        if (problems.empty()) {
            model_ = seen;
            return {};
        }
        std::ostringstream report;
        report << "seed " << seed_ << ", operation " << index_ << ": " << op.Describe() << what
               << (exact ? "" : " (checked within what a fault, a Cancel or a kill allows)") << "\n";
        // What the operation started from: its entries and its destination.
        std::vector<std::string> shown;
        for (const auto& name : op.names) shown.push_back(Join(op.folder, name));
        if (op.kind == OpKind::Copy || op.kind == OpKind::Move) shown.push_back(op.destination);
        if (op.kind == OpKind::Rename) shown.push_back(Join(op.folder, op.destination));
        for (const auto& path : shown) {
            const auto it = before.find(path);
            report << "  before: " << path << ": " << DescribeEntry(it == before.end() ? nullptr : &it->second) << "\n";
        }
        for (const auto& ask : asks) report << "  asked " << DescribeAsk(ask) << "\n";
        for (const auto& p : problems) report << "  " << p << "\n";
        return report.str();
    }

    std::string RunInProcess(const Operation& op) {
        const Disturbance d = Draw(op);
        const bool cardInBefore = card_.In();
        bool cardRemoved = false;
        RandomControl control(seed_ * 1000003u + static_cast<uint64_t>(index_));
        const StepHook between = [&](int step) {
            if (step == d.cardOutAt) {
                card_.Remove();
                cardRemoved = true;
            }
            return step == d.cancelAt;
        };
        const ModelTree before = model_;
        const OpRun run = Start(op, d, control, between);
        platform::ClearFaults();
        std::string what;
        if (!d.fault.empty()) what += ", fault " + d.fault;
        if (run.cancelled) what += ", cancelled at step " + std::to_string(d.cancelAt);
        if (cardRemoved) what += ", card removed at step " + std::to_string(d.cardOutAt);
        if (run.endless)
            return "seed " + std::to_string(seed_) + ", operation " + std::to_string(index_) + ": " + op.Describe() +
                   what + ": the operation does not end\n";
        const bool whole = d.fault.empty() && !run.cancelled && !cardRemoved;
        // A card pulled out, or a failing call, can leave the temporary
        // the copy was writing.
        temporariesAllowed_ = cardRemoved || !d.fault.empty();
        return Check(op, before, control.log, static_cast<int>(control.told.size()), whole, cardInBefore, what);
    }

    // The operation in a child process killed at a random point; the tree
    // it leaves must be one the promises allow.
    std::string RunKilled(const Operation& op) {
        const Disturbance d = Draw(op);
        int fds[2];
        if (pipe(fds) != 0) return "pipe failed\n";
        // Killed somewhere within the time this kind of operation took
        // when it last ran to its end.
        long& usual = usualUs_[static_cast<int>(op.kind)];
        const int delayUs = Uniform(random_, 0, static_cast<int>(usual + usual / 4 + 100));
        // Or, for runs that repeat exactly, killed by itself before a step.
        const int killStep = kills_ == Kills::BeforeStep ? Uniform(random_, 0, 6) : -1;
        const uint64_t controlSeed = seed_ * 1000003u + static_cast<uint64_t>(index_);
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            RandomControl control(controlSeed, fds[1]);
            const auto start = std::chrono::steady_clock::now();
            Start(op, d, control, [&](int step) {
                if (step == killStep) raise(SIGKILL);
                return step == d.cancelAt;
            });
            const auto took =
                std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
            const std::string line = "took\t" + std::to_string(took.count()) + "\n";
            [[maybe_unused]] const ssize_t written = write(fds[1], line.data(), line.size());
            _exit(0);
        }
        close(fds[1]);
        if (killStep < 0) {
            usleep(static_cast<useconds_t>(delayUs));
            kill(child, SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        long took = -1;
        const std::vector<AskRecord> asks = ReadAsks(fds[0], took);
        if (took >= 0) usual = std::max(took, usual * 3 / 4);
        close(fds[0]);
        platform::ClearFaults();
        const bool killed = WIFSIGNALED(status);
        ++(killed ? killed_ : finished_);
        std::string what;
        if (!d.fault.empty()) what += ", fault " + d.fault;
        if (d.cancelAt >= 0) what += ", Cancel at step " + std::to_string(d.cancelAt);
        if (killed)
            what += killStep >= 0 ? ", killed before step " + std::to_string(killStep)
                                  : ", killed after " + std::to_string(delayUs) + " us";
        const ModelTree before = model_;
        // A run that ended by itself is held to what a whole run leaves.
        const bool whole = !killed && d.fault.empty() && d.cancelAt < 0;
        const std::string report = Check(op, before, asks, -1, whole, card_.In(), what);
        // The temporary a kill left is taken away here, so that the model
        // need not foresee it (the engines' own tests check their sweep).
        for (const std::string& dir : {device_.Root(), card_.Dir()})
            for (const std::string& temporary : TemporariesIn(SnapshotHostTree(dir)))
                unlink((dir + "/" + temporary).c_str());
        return report;
    }

    TempDevice device_;
    CardVolume card_;
    uint64_t seed_;
    Kills kills_;
    int scale_;
    Avoid avoid_;
    Random random_;
    DWORD cardAttributes_ = kModelAttributes;
    ModelTree model_;
    int index_ = 0;
    // A card pulled out under a copy keeps the temporary it was being
    // written to (by name: a move may carry it along with its folder); a
    // later operation in that folder sweeps it.
    bool temporariesAllowed_ = false;
    int exactChecks_ = 0, lenientChecks_ = 0;
    int killed_ = 0, finished_ = 0;
    long usualUs_[6] = {2000, 2000, 500, 500, 200, 500};  // by OpKind
    std::set<std::string> allowedTemporaries_;
};

// A fixed seed, how many operations it runs, which open faults it keeps
// clear of, and the open fault of the engines its run meets, if any: that
// seed is skipped, naming the fault, until the fault is mended.
struct FixedSeed {
    uint64_t seed;
    int operations;
    Avoid avoid;
    const char* openFault;
};

void PrintTo(const FixedSeed& s, std::ostream* out) { *out << "seed " << s.seed; }

class OpsRandomSeedTest : public ::testing::TestWithParam<FixedSeed> {};

TEST_P(OpsRandomSeedTest, TreeFollowsTheModel) {
    const FixedSeed& p = GetParam();
    RandomRun run(p.seed, Kills::None, 1, p.avoid);
    const std::string report = run.Run(p.operations);
    if (!report.empty() && p.openFault) GTEST_SKIP() << "open fault: " << p.openFault << "\n" << report;
    EXPECT_TRUE(report.empty()) << report;
    // A third of the operations at least is held to its exact outcome (a
    // short seed kept for a fault it met may be all faults).
    if (report.empty() && p.operations >= 10) {
        EXPECT_GE(3 * run.ExactChecks(), run.ExactChecks() + run.LenientChecks());
    }
}

constexpr Avoid kAll{};

INSTANTIATE_TEST_SUITE_P(
    Seeds, OpsRandomSeedTest,
    ::testing::Values(
        // Everything the run can draw.
        FixedSeed{1, 40, kAll, nullptr}, FixedSeed{2, 40, kAll, nullptr}, FixedSeed{3, 40, kAll, nullptr},
        FixedSeed{4, 40, kAll, nullptr}, FixedSeed{5, 40, kAll, nullptr}, FixedSeed{6, 40, kAll, nullptr},
        FixedSeed{7, 40, kAll, nullptr}, FixedSeed{8, 40, kAll, nullptr},
        // Clear of the faults of the past, so that the rest is checked meanwhile.
        FixedSeed{1, 40, kClear, nullptr}, FixedSeed{2, 40, kClear, nullptr}, FixedSeed{3, 40, kClear, nullptr},
        FixedSeed{4, 40, kClear, nullptr}, FixedSeed{5, 40, kClear, nullptr}, FixedSeed{6, 40, kClear, nullptr},
        FixedSeed{7, 40, kClear, nullptr}, FixedSeed{8, 40, kClear, nullptr},
        // Faults found by longer runs, kept once mended. Seed 13, operation 2
        // moves two files to the card, where the look-up of \Card\deep
        // fails: the file there was replaced without a question. Seed 177,
        // operation 2 moves folder m onto a file whose look-up fails: the
        // folder was lost. Seeds 297 (operation 15) and 158 (operation 12)
        // copy a file onto one whose look-up fails: it was replaced without a
        // question. Seed 222, and seed 7 above (operation 12), move two
        // entries to a new folder inside one of them: the refused move left
        // that folder. Seeds 1 to 8 drawing everything copied folders without
        // their attributes.
        FixedSeed{13, 2, kAll, nullptr}, FixedSeed{177, 2, kAll, nullptr}, FixedSeed{222, 5, kAll, nullptr},
        FixedSeed{297, 15, kClear, nullptr}, FixedSeed{158, 12, kAll, nullptr}),
    [](const ::testing::TestParamInfo<FixedSeed>& info) {
        const Avoid& a = info.param.avoid;
        const bool clear = a.folderAttributes && a.newFolderInsideSource && a.killedProperties;
        const bool none = !a.folderAttributes && !a.newFolderInsideSource && !a.killedProperties;
        return "Seed" + std::to_string(info.param.seed) + (clear ? "Clear" : none ? "" : "Partly");
    });

// Each operation in a child killed before a drawn step: the tree left at
// each kill is one the promises allow.
TEST(OpsRandomTest, KilledBeforeAStep) {
    for (uint64_t seed : {1, 2, 3}) {
        RandomRun run(seed, Kills::BeforeStep, 1, kClear);
        const std::string report = run.Run(20);
        EXPECT_TRUE(report.empty()) << report;
        EXPECT_GT(run.Killed(), 0) << "seed " << seed;
    }
}

uint64_t EnvNumber(const char* name, uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

// The long run's entry (tools/ops_random/run.sh): KARVO_OPS_SEED,
// KARVO_OPS_COUNT operations, KARVO_OPS_KILL=1 for the killed child runs,
// KARVO_OPS_CLEAR=1 to keep clear of the open faults.
TEST(OpsRandomTest, DISABLED_LongRun) {
    const uint64_t seed = EnvNumber("KARVO_OPS_SEED", 1);
    const bool kills = EnvNumber("KARVO_OPS_KILL", 0) != 0;
    const bool clear = EnvNumber("KARVO_OPS_CLEAR", 0) != 0;
    RandomRun run(seed, kills ? Kills::AtRandomTimes : Kills::None, kills ? 8 : 1, clear ? kClear : Avoid{});
    const std::string report = run.Run(static_cast<int>(EnvNumber("KARVO_OPS_COUNT", 200)));
    EXPECT_TRUE(report.empty()) << report;
    std::cout << "seed " << seed << ": " << run.ExactChecks() << " operations checked exactly, " << run.LenientChecks()
              << " within what a fault, a Cancel or a kill allows";
    if (kills) std::cout << "; " << run.Killed() << " killed half way, " << run.Finished() << " ended before the kill";
    std::cout << (run.CardOwnFileSystem() ? "; the card on a tmpfs of its own" : "; the card in a second folder");
    std::cout << "\n";
}

}  // namespace
}  // namespace karvo_test
