// Making one folder, asking on failure (Retry and Cancel for every code).
#pragma once

#include "fileops/operation_context.h"
#include "fileops/operation_job.h"

#include <string>
#include <string_view>

// One folder at a full device path, in one step. A name the user typed that
// no folder can take (`nameValid` false) fails as the platform's
// invalid-name error without touching the disk.
class CreateFolderJob : public OperationJob_c {
public:
    CreateFolderJob(OperationContext_c& context, std::u16string_view path, bool nameValid = true);

    bool Step() override;
    void Cancel() override { ended_ = true; }
    bool Ended() const override { return ended_; }
    bool Created() const { return created_; }

private:
    OperationContext_c& context_;
    std::u16string path_;
    bool nameValid_;
    bool ended_ = false;
    bool created_ = false;
};

// Creates the folder at `path` as an operation of its own; true on success.
bool CreateFolder(OperationControl_c& control, std::u16string_view path, bool nameValid = true);
