#include "shell/file_commands.h"

#include "dialogs/options/options_sheet.h"
#include "shell/shell_options_owner.h"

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
void ShowOptions() { ShowOptionsSheet(ShellOptionsOwner()); }
void ShowProperties() { Note(FileCommand::Properties); }
void AddBookmark() { Note(FileCommand::AddBookmark); }

std::vector<FileCommand> TakeReachedFileCommands() { return std::exchange(Reached(), {}); }
