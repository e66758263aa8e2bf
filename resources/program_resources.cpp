#include "resources/program_resources.h"

#include "resources/dialog_resources.h"

void RegisterProgramResources() { RegisterDialogResources(); }
