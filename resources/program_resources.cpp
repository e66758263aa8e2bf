#include "resources/program_resources.h"

#include "resources/dialog_resources.h"
#include "resources/header_bitmaps.h"

void RegisterProgramResources() {
    RegisterDialogResources();
    RegisterHeaderBitmaps();
}
