// The one check of typed destinations: empty and cut texts are refused
// with a message, new names no entry can take with the invalid-name
// question, and names that exist already are taken as they are.
#include "fileops/typed_destination.h"
#include "scripted_control.h"
#include "support/temp_device.h"

#include <gtest/gtest.h>

namespace karvo_test {
namespace {

TEST(TypedDestinationTest, RefusesWhatCannotBeMeantAndTakesWhatExists) {
    TempDevice device;
    device.MakeHostDir("src/odd.");
    device.WriteHostFile("src/bad1", "");
    struct Case {
        const char* label;
        std::u16string text;
        bool cut;
        bool accepted;
        const char16_t* told;  // or null
        DWORD asked;           // or 0
    } cases[] = {
        {"a new name", u"\\src\\New", false, true, nullptr, 0},
        {"an existing name the typed check would not take", u"\\src\\odd.\\x", false, true, nullptr, 0},
        {"empty", u"", false, false, u"Warning|Incorrect destination", 0},
        {"cut", u"\\src\\New", true, false, u"Error|Incorrect destination", 0},
        {"a new name with a wildcard matching another entry", u"\\src\\bad?", false, false, nullptr,
         ERROR_INVALID_NAME},
        {"a new name ending with a dot", u"\\src\\New\\dot.", false, false, nullptr, ERROR_INVALID_NAME},
    };
    for (const auto& c : cases) {
        ScriptedControl control;
        OperationContext_c context(control, OP_COPY);
        EXPECT_EQ(AcceptTypedDestination(context, {c.text, c.cut}, c.text, u"\\src\\a"), c.accepted) << c.label;
        EXPECT_EQ(control.told, c.told ? std::vector<std::u16string>{c.told} : std::vector<std::u16string>{})
            << c.label;
        ASSERT_EQ(control.shown.size(), c.asked ? 1u : 0u) << c.label;
        if (c.asked) {
            EXPECT_EQ(control.shown[0].code, c.asked) << c.label;
        }
    }
}

}  // namespace
}  // namespace karvo_test
