// Making a folder: by full path, its failures asked with Retry and Cancel
// only, Retry past a failing call, and a typed name no folder can take.
#include "fileops/create_folder.h"
#include "scripted_control.h"
#include "support/temp_device.h"

#include <platform/device_setup.h>

#include <gtest/gtest.h>

namespace karvo_test {
namespace {

TEST_F(TempDeviceTest, CreateFolderAsksRetryOrCancelForEveryFailure) {
    ScriptedControl control;
    device.MakeHostDir("a");
    EXPECT_TRUE(CreateFolder(control, u"\\a\\New"));
    EXPECT_TRUE(device.HostExists("a/New"));
    EXPECT_EQ(CurrentOperation, OP_CREATE_FOLDER);
    EXPECT_TRUE(control.shown.empty());

    struct Case {
        const char* label;
        std::u16string path;
        bool nameValid;
        DWORD code;
    } cases[] = {
        {"exists", u"\\a\\New", true, ERROR_ALREADY_EXISTS},
        {"no parent", u"\\missing\\New", true, ERROR_PATH_NOT_FOUND},
        {"a dot-dot component", u"\\a\\..\\b", true, ERROR_INVALID_NAME},
        {"a typed name refused before the disk", u"\\a\\dot.", false, ERROR_INVALID_NAME},
    };
    for (const auto& c : cases) {
        control.shown.clear();
        control.answers = {kAnswerRetry, kAnswerCancel};
        EXPECT_FALSE(CreateFolder(control, c.path, c.nameValid)) << c.label;
        ASSERT_EQ(control.shown.size(), 2u) << c.label << ": Retry asks again";
        EXPECT_EQ(control.shown[0].code, c.code) << c.label;
        EXPECT_EQ(control.shown[0].kind, QUESTION_RETRY) << c.label;
        EXPECT_EQ(control.shown[0].source, c.path) << c.label;
    }
    EXPECT_FALSE(device.HostExists("a/dot.")) << "nothing made under a refused name";
    EXPECT_FALSE(device.HostExists("b"));

    // Retry gets past a failure of the call itself.
    control.shown.clear();
    control.answers = {kAnswerRetry};
    platform::InjectFault("CreateDirectoryW", 1, ERROR_WRITE_FAULT);
    EXPECT_TRUE(CreateFolder(control, u"\\a\\Second"));
    platform::ClearFaults();
    ASSERT_EQ(control.shown.size(), 1u);
    EXPECT_EQ(control.shown[0].code, static_cast<DWORD>(ERROR_WRITE_FAULT));
    EXPECT_TRUE(device.HostExists("a/Second"));
}

}  // namespace
}  // namespace karvo_test
