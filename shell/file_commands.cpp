#include "shell/file_commands.h"

#include "base/path_helpers.h"
#include "dialogs/bookmark_dialogs.h"
#include "dialogs/copy_move.h"
#include "dialogs/delete_targets.h"
#include "dialogs/drive_properties_dialog.h"
#include "dialogs/find/find_results.h"
#include "dialogs/find/find_sheet.h"
#include "dialogs/name_dialogs.h"
#include "dialogs/options/options_pages.h"
#include "dialogs/properties_sheet.h"
#include "dialogs/question_window.h"
#include "fileops/create_folder.h"
#include "fileops/operation_targets.h"
#include "fileops/typed_destination.h"
#include "pane/file_panel.h"
#include "resources/operation_templates.h"
#include "resources/program_resources.h"
#include "shell/shell_state.h"
#include "ui/dialog_frame.h"
#include "ui/message_box.h"

#include <optional>
#include <utility>

#include "settings/settings_vars.h"

namespace {

std::vector<FileCommand>& Reached() {
    static std::vector<FileCommand> reached;
    return reached;
}

void Note(FileCommand command) { Reached().push_back(command); }

// The active pane's chosen entries, copied: what a command works on stays
// as it was chosen, whatever the pane reads meanwhile (a card that comes or
// goes while a dialog is open). Each run holds card changes back itself.
std::optional<OperationTargets_c> Chosen(FilePanel_c* pane) {
    TargetSet collected;
    if (!pane || !pane->CollectTargets(collected)) return std::nullopt;
    return OperationTargets_c(collected);
}

}  // namespace

// Each command is one run (OperationContext_c) from its first dialog to its
// last refresh: the questions, the remembered answers and the hold on card
// changes are the run's.

// Copies or moves the active pane's targets to the other pane's folder or
// a typed destination; each finished entry loses its mark, and both panes
// are read again keeping their marks.
void StartCopyMove() {
    Note(FileCommand::CopyMove);
    OperationContext_c run(OP_COPY);
    FilePanel_c* source = ActivePane();
    FilePanel_c* other = OtherPane();
    const std::optional<OperationTargets_c> chosen = Chosen(source);
    if (!other || !chosen) return;
    const TargetSet& targets = chosen->Set();
    RecentList& recent = Shell().recentLists.copymove;
    const CopyMoveChoice choice = AskCopyMove(MainWindow(), targets, other->GetPath(), recent);
    if (choice.id != kCopyButtonId && choice.id != kMoveButtonId) return;
    const auto unmark = [source](std::u16string_view name) { source->MarkByName(name, 0); };
    const std::u16string end = choice.id == kCopyButtonId
                                   ? Copy(MainWindow(), run, choice.destination, targets, unmark)
                                   : Move(MainWindow(), run, choice.destination, targets, unmark);
    if (!choice.destination.text.empty())
        RecentLists_c::AddRecent(recent, choice.destination.text, RecentLists_c::kLimit);
    source->Refresh();
    other->Refresh();
    // What was passed over is said where the user looks next.
    if (!end.empty()) source->ShowInfoNotice(end);
}

// Renames the active pane's single target to a typed name or path; both
// panes are read again keeping their marks, and a plain new name gets the
// cursor.
void StartRename() {
    Note(FileCommand::Rename);
    OperationContext_c run(OP_RENAME);
    FilePanel_c* source = ActivePane();
    FilePanel_c* other = OtherPane();
    const std::optional<OperationTargets_c> chosen = Chosen(source);
    if (!other || !chosen || chosen->Set().entries.size() != 1) return;
    const TargetSet& targets = chosen->Set();
    RecentList& recent = Shell().recentLists.rename;
    const FileEntry& entry = targets.entries.front().get();
    const NameChoice choice = AskNewName(MainWindow(), entry.Name(), entry.IsFolder(), recent);
    if (choice.id != IDOK) return;
    const std::u16string& typed = choice.typed.text;
    const bool renamed = Rename(MainWindow(), run, choice.typed, targets);
    source->Refresh();
    other->Refresh();
    // Only a rename that happened takes the cursor to the new name.
    if (renamed && typed.find_first_of(u"\\/") == std::u16string::npos) source->PlaceCursorOnName(typed);
    if (!typed.empty()) RecentLists_c::AddRecent(recent, typed, RecentLists_c::kLimit);
}

// Deletes the active pane's targets after one confirmation; both panes are
// read again keeping their marks.
void StartDelete() {
    Note(FileCommand::Delete);
    OperationContext_c run(OP_DELETE);
    FilePanel_c* source = ActivePane();
    FilePanel_c* other = OtherPane();
    const std::optional<OperationTargets_c> chosen = Chosen(source);
    if (!other || !chosen) return;
    const TargetSet& targets = chosen->Set();
    std::u16string end;
    if (!DeleteTargets(MainWindow(), run, targets, &end)) return;
    source->Refresh();
    other->Refresh();
    if (!end.empty()) source->ShowInfoNotice(end);
}

// Makes a folder by name (in the active pane's folder) or by path; the
// active pane, and the other one when it shows the same folder, are read
// again and the cursor goes onto a folder made by name. The typed text is
// remembered whether or not the folder could be made.
void StartCreateFolder() {
    Note(FileCommand::CreateFolder);
    OperationContext_c run(OP_CREATE_FOLDER);
    FilePanel_c* active = ActivePane();
    FilePanel_c* other = OtherPane();
    if (!active || !other) return;
    RecentList& recent = Shell().recentLists.dir;
    const NameChoice choice = AskFolderName(MainWindow(), recent);
    if (choice.id != IDOK) return;
    const std::u16string& typed = choice.typed.text;
    const std::u16string path = ResolveTypedPath(typed, active->GetPath());
    OwnerQuestions_c questions(MainWindow());
    const OperationContext_c::Attached attached(run, questions);
    if (AcceptTypedDestination(run, {typed, choice.typed.cut, u"Incorrect folder name"}, path, path)) {
        CreateFolderJob job(run, path);
        while (job.Step()) {}
        if (job.Created()) {
            const bool sameFolder = other->GetPath() == active->GetPath();
            active->Refresh();
            if (sameFolder) other->Refresh();
            active->PlaceCursorOnName(typed);
        }
    }
    if (!typed.empty()) RecentLists_c::AddRecent(recent, typed, RecentLists_c::kLimit);
}
// Find: the sheet, the search in the results window, and the active pane
// taken to the hit chosen with Navigate, its cursor on the hit.
void StartFind() {
    Note(FileCommand::Find);
    const OperationContext_c run(OP_FIND);
    FilePanel_c* pane = ActivePane();
    if (!pane) return;
    FindCriteria criteria = StartingCriteria();
    if (!ShowFindSheet(MainWindow(), criteria, Shell().recentLists)) return;
    TargetSet targets;
    pane->CollectTargets(targets);  // its folder is filled even when nothing is targeted
    const std::optional<FindNavigation> hit = RunFindResults(MainWindow(), criteria, targets);
    if (!hit) return;
    pane->ChangePath(hit->folder);
    pane->Read();
    pane->PlaceCursorOnName(hit->name);
}
void ShowOptions() { ShowOptionsSheet({Shell().mainWindow, &PaneDrawing(), Shell().programFolder + u"Colors"}); }
void ShowProperties() {
    Note(FileCommand::Properties);
    OperationContext_c run(OP_CHANGE_PROPERTIES);
    FilePanel_c* pane = ActivePane();
    const std::optional<OperationTargets_c> chosen = Chosen(pane);
    if (!chosen) return;
    const TargetSet& targets = chosen->Set();
    ShowTaskBarForDialog();
    // A storage card's folder in the root, by the cards mounted right now.
    StorageCardList_c cards;
    cards.RebuildStorageCards();
    if (targets.entries.size() == 1 && targets.path == u"\\" && cards.IsCardName(targets.entries[0].get().Name())) {
        DrivePropertiesDialog(MainWindow(), targets);
        return;
    }
    if (!PropertiesSheet(MainWindow(), run, targets)) return;
    pane->Refresh();
    if (FilePanel_c* other = OtherPane()) other->Refresh();
}
void AddBookmark() {
    Note(FileCommand::AddBookmark);
    if (const FilePanel_c* pane = ActivePane()) AddBookmarkDialog(MainWindow(), pane->GetPath(), Shell().recentLists);
}

std::vector<FileCommand> TakeReachedFileCommands() { return std::exchange(Reached(), {}); }

void SelectByMask(MaskMode mode) {
    RecentList& filters = Shell().recentLists.filters;
    const std::optional<std::u16string> mask = AskMask(MainWindow(), mode, filters);
    if (!mask) return;
    if (FilePanel_c* pane = ActivePane())
        pane->MarkByMask(*mask, config::filter_include_folders, mode == MaskMode::Select ? 1 : 0);
    // An empty mask marked everything; there is nothing to remember of it.
    if (!mask->empty()) RecentLists_c::AddRecent(filters, *mask, RecentLists_c::kLimit);
}
