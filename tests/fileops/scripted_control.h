// Engine-level test helpers: a control that answers the operation
// questions from a script (through the real question table, so that the
// "all" answers are remembered as in the program), target sets made from
// device names, and snapshots of host trees to compare before and after.
#pragma once

#include "fileops/operation_control.h"
#include "fileops/operation_errors.h"
#include "pane/file_entry.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace karvo_test {

struct AskedQuestion {
    DWORD code = 0;
    bool system = false;
    int kind = -1;
    std::u16string message;
    std::u16string source;
    std::u16string destination;
};

class ScriptedControl : public OperationControl_c {
public:
    ScriptedControl();
    ~ScriptedControl() override;

    int Ask(DWORD code, bool system, std::u16string_view source, std::u16string_view destination) override;
    void Tell(std::u16string_view header, std::u16string_view text) override;
    bool CancelRequested() override { return cancelNow; }

    // Answers for the questions that show a window, in order; when it runs
    // out, `fallback` answers.
    std::deque<int> answers;
    int fallback = kAnswerCancel;
    std::vector<AskedQuestion> shown;  // questions that reached the window
    int asks = 0;                      // every Ask, remembered answers included
    std::vector<std::u16string> told;  // header + "|" + text
    bool cancelNow = false;

private:
    DWORD pendingCode_ = 0;
    bool pendingSystem_ = false;
};

// The entries `names` of device folder `folder` (ending with a backslash)
// as a pane would hand them over.
class Targets {
public:
    Targets(std::u16string folder, const std::vector<std::u16string>& names);
    const TargetSet& Set() const { return set_; }

private:
    std::deque<FileEntry> entries_;
    TargetSet set_;
};

// A host tree: relative path -> "d" for a folder, "l:" + target for a link,
// "f:" + contents for a file, "s" for anything else.
using HostTree = std::map<std::string, std::string>;
HostTree SnapshotHostTree(const std::string& root);
// Relative paths in the tree whose name is one of the engine's temporaries.
std::vector<std::string> TemporariesIn(const HostTree& tree);

}  // namespace karvo_test
