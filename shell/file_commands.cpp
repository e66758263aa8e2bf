#include "shell/file_commands.h"

#include "dialogs/add_bookmark_dialog.h"
#include "pane/file_panel.h"
#include "shell/shell_state.h"

#include <utility>

namespace {

std::vector<FileCommand>& Reached() {
    static std::vector<FileCommand> reached;
    return reached;
}

void Note(FileCommand command) { Reached().push_back(command); }

}  // namespace

void StartCopyMove() { Note(FileCommand::CopyMove); }
void StartRename() { Note(FileCommand::Rename); }
void StartDelete() { Note(FileCommand::Delete); }
void StartCreateFolder() { Note(FileCommand::CreateFolder); }
void StartFind() { Note(FileCommand::Find); }
void ShowOptions() { Note(FileCommand::Options); }
void ShowProperties() { Note(FileCommand::Properties); }
void AddBookmark() {
    Note(FileCommand::AddBookmark);
    if (const FilePanel_c* pane = ActivePane()) AddBookmarkDialog(MainWindow(), pane->GetPath(), Shell().recentLists);
}

std::vector<FileCommand> TakeReachedFileCommands() { return std::exchange(Reached(), {}); }
