// The question table: which question each failure gets in each operation,
// and the "all" answers remembered per row for one operation.
#include "fileops/operation_errors.h"
#include "scripted_control.h"

#include <gtest/gtest.h>

namespace karvo_test {
namespace {

// The remembered "all" answers and CurrentOperation live outside the fixture, so one test could
// change the next. SetUp forgets the answers before every test, and TearDown puts the operation
// back to OP_COPY. The control is a member, so its constructor has already built the question
// table and installed its window when SetUp runs.
class OperationErrorsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetOperationAnswers(); }
    void TearDown() override { CurrentOperation = OP_COPY; }
    ScriptedControl control;
};

TEST_F(OperationErrorsTest, KindsHeadersAndVerbsForEveryOperation) {
    struct Case {
        const char* label;
        DWORD code;
        bool system;
        std::u16string_view message;  // empty: the platform's text
        // Expected kind for each operation, indexed by CurrentOperation in the same order as
        // headers and verbs below. For read-only, {3, 3, 3, 1, 3, 3} means kind 1 under "Can't
        // create directory" (index 3) and kind 3 under the other five.
        int kinds[kOperationCount];
    } cases[] = {
        {"access denied", 5, true, {}, {2, 2, 2, 1, 2, 2}},
        {"disk full", 112, true, {}, {2, 2, 2, 1, 2, 2}},
        {"sharing violation", 32, true, u"The file is being used by another process", {2, 2, 2, 1, 2, 2}},
        {"lock violation", 33, true, u"The file is locked by another process", {2, 2, 2, 1, 2, 2}},
        {"copy onto itself", ERR_COPY_ONTO_ITSELF, false, u"Can't copy file onto itself", {0, 0, 0, 1, 2, 2}},
        {"move onto itself", ERR_MOVE_ONTO_ITSELF, false, u"Can't move file onto itself", {0, 0, 0, 1, 2, 2}},
        {"no space", ERR_NO_SPACE, false, u"Not enough space on the device", {2, 0, 0, 1, 2, 2}},
        {"exists", ERR_DESTINATION_EXISTS, false, u"Destination already exists", {3, 3, 3, 1, 2, 2}},
        {"read-only", ERR_READ_ONLY, false, u"The file is marked as read-only", {3, 3, 3, 1, 3, 3}},
        {"code without a row", 6, true, u"Error", {1, 1, 1, 1, 1, 1}},
        {"own code 0 is not platform code 0", 0, true, u"Error", {1, 1, 1, 1, 1, 1}},
    };
    const std::u16string_view headers[] = {u"Can't copy",   u"Can't move",
                                           u"Can't rename", u"Can't create directory",
                                           u"Can't delete", u"Can't change properties"};
    const std::u16string_view verbs[] = {u"Overwrite", u"Overwrite", u"Overwrite", u"Create", u"Delete", u"Change"};
    std::vector<QuestionRequest> requests;
    std::vector<std::u16string> messages;
    // Takes the place of the window installed by control, so that whole requests can be examined.
    // The message text is copied as well, so its check does not depend on what the request refers
    // to once the call has ended.
    SetQuestionWindow([&](const QuestionRequest& r) {
        requests.push_back(r);
        messages.emplace_back(r.message);
        return kAnswerCancel;
    });
    for (const auto& c : cases) {
        for (int op = 0; op < kOperationCount; ++op) {
            CurrentOperation = op;
            requests.clear();
            messages.clear();
            EXPECT_EQ(AskOperationError(nullptr, c.code, c.system, u"\\src", u"\\dst"), kAnswerCancel);
            ASSERT_EQ(requests.size(), 1u) << c.label;
            const QuestionRequest& r = requests[0];
            EXPECT_EQ(r.kind, c.kinds[op]) << c.label << " op " << op;
            EXPECT_EQ(r.header, headers[op]);
            EXPECT_EQ(r.verb, verbs[op]);
            EXPECT_EQ(r.withDestination, op == OP_COPY || op == OP_MOVE);
            if (!c.message.empty()) EXPECT_EQ(messages[0], c.message) << c.label;
            else EXPECT_FALSE(messages[0].empty()) << c.label;
        }
    }
    // The lambda refers to requests and messages, which end with this test, so it must not stay
    // installed.
    SetQuestionWindow({});
}

TEST_F(OperationErrorsTest, AllAnswersAreRememberedPerRowUntilTheNextOperation) {
    // Four answers serve six questions: the second 32 and the second ERR_DESTINATION_EXISTS are
    // answered from memory and take nothing from the list. Ask returns the plain form of an "all"
    // answer, such as kAnswerSkip for kAnswerSkipAll.
    control.answers = {kAnswerSkipAll, kAnswerRetry, kAnswerOverwriteAll, kAnswerSkip};
    EXPECT_EQ(control.Ask(32, true, u"a", u"b"), kAnswerSkip);  // Skip all
    EXPECT_EQ(control.Ask(32, true, u"c", u"d"), kAnswerSkip);  // remembered, no window
    EXPECT_EQ(control.Ask(33, true, u"e", u"f"), kAnswerRetry);
    EXPECT_EQ(control.Ask(ERR_DESTINATION_EXISTS, false, u"g", u"h"), kAnswerOverwrite);
    EXPECT_EQ(control.Ask(ERR_DESTINATION_EXISTS, false, u"i", u"j"), kAnswerOverwrite);
    EXPECT_EQ(control.Ask(ERR_READ_ONLY, false, u"k", u"l"), kAnswerSkip);
    EXPECT_EQ(control.shown.size(), 4u);
    // The second window belongs to e, so the question about c never reached one.
    EXPECT_EQ(control.shown[1].source, u"e");
    EXPECT_EQ(ActiveQuestion, nullptr);  // cleared also after a remembered answer
    ResetOperationAnswers();
    control.answers = {kAnswerRetry};
    EXPECT_EQ(control.Ask(32, true, u"a", u"b"), kAnswerRetry);
    EXPECT_EQ(control.shown.size(), 5u);
}

}  // namespace
}  // namespace karvo_test
