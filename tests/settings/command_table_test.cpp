/*
 * Runs settings texts through the tokenizer and a command table and checks which statements get
 * executed, and with what arguments. A Recorder is entered for each keyword and appends one line
 * per call to a log, so a test compares a whole run, order included, with a list of strings.
 * Execute sets up a new tokenizer and table for each text and returns the log together with the
 * result of the run.
 */
#include "settings/command_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "settings/tokenizer.h"

namespace {

// Records every executed statement as "keyword(arg,arg)", numbers as #value.
class Recorder : public ExecutableCommand_c {
public:
    // The count goes to the base class; a statement with another number of arguments never reaches
    // Execute. The log is kept by reference and must exist as long as statements are executed.
    Recorder(std::u16string name, int count, std::vector<std::u16string>& log)
        : ExecutableCommand_c(count), name_(std::move(name)), log_(log) {}
    void Execute(std::span<const CommandArg> args) override {
        std::u16string line = name_ + u"(";
        for (size_t i = 0; i < args.size(); ++i) {
            if (i) line += u",";
            if (args[i].isNumber) {
                // The cast drops any fraction, so the log shows whole numbers only.
                std::string n = std::to_string(static_cast<long long>(args[i].number));
                line += u"#" + std::u16string(n.begin(), n.end());
            } else {
                line += args[i].text;
            }
        }
        log_.push_back(line + u")");
    }

private:
    std::u16string name_;
    std::vector<std::u16string>& log_;
};

struct RunResult {
    bool ok;
    std::vector<std::u16string> log;
};

RunResult Execute(std::u16string_view text) {
    Tokenizer_c tokenizer;
    CommandTable_c table(tokenizer);
    RunResult run;
    table.Add(u"rf", std::make_unique<Recorder>(u"rf", 1, run.log));
    table.Add(u"two", std::make_unique<Recorder>(u"two", 2, run.log));
    table.Add(u"none", std::make_unique<Recorder>(u"none", 0, run.log));
    tokenizer.OpenText(text);
    run.ok = table.ExecuteOpened();
    // Holds for texts that fail halfway too: after the error in rf abc;rf "b"; the rest must not
    // come out as tokens.
    EXPECT_EQ(tokenizer.NextToken(), TOKEN_EOF) << "the tokenizer is reset after a file";
    return run;
}

struct StatementCase {
    const char* what;
    std::u16string_view input;
    bool ok;
    std::vector<std::u16string> log;
};

TEST(CommandTable, StatementRules) {
    // The 511 units are too long for one string token, so the tokenizer reports an error there and
    // the third statement is not reached.
    const std::u16string longString = u"rf \"a\";rf \"" + std::u16string(511, u'x') + u"\";rf \"c\";";
    // Two outcomes must be kept apart. A wrong number of arguments or an unknown keyword costs
    // only that statement, and the run goes on with ok true. A token that cannot stand where it is
    // ends the run with ok false, even inside a statement that would be ignored, but what was
    // executed before it stays. A statement runs only once its ; has been read, so rf "a" at the
    // end of the text logs nothing.
    const StatementCase cases[] = {
        {"empty file", u"", true, {}},
        {"mark and comments only", u"\uFEFF# x\n\n# y", true, {}},
        {"statements in order", u"rf \"a\";\nnone;\ntwo 1 \"b\";", true, {u"rf(a)", u"none()", u"two(#1,b)"}},
        {"# right after ; stops the file", u"rf \"a\";#x\nrf \"b\";", false, {u"rf(a)"}},
        {"# after a space is a comment", u"rf \"a\"; #x\nrf \"b\";", true, {u"rf(a)", u"rf(b)"}},
        {"too many arguments: ignored", u"rf \"a\" \"b\";rf \"c\";", true, {u"rf(c)"}},
        {"too few arguments: ignored", u"rf;two 1;rf \"c\";", true, {u"rf(c)"}},
        {"missing ; at the end", u"rf \"a\"", false, {}},
        {"unterminated string ends at the line", u"rf \"abc\n;", true, {u"rf(abc)"}},
        {"keyword in capitals is unknown", u"RF \"a\";rf \"b\";", true, {u"rf(b)"}},
        {"unknown keyword with numbers and strings", u"zz 1 \"x\" 0x2;rf \"b\";", true, {u"rf(b)"}},
        {"unknown keyword with an identifier", u"zz x;rf \"b\";", false, {}},
        {"unknown keyword at the end", u"zz 1", false, {}},
        {"identifier as argument", u"rf abc;rf \"b\";", false, {}},
        {"comma between arguments", u"two 1,2;", false, {}},
        {"comma after too many arguments", u"rf \"a\" \"b\",;", false, {}},
        {"statement not starting with a keyword", u"1 rf;", false, {}},
        {"kinds are not checked", u"rf 5;two \"x\" \"y\";", true, {u"rf(#5)", u"two(x,y)"}},
        {"error token stops the file", longString, false, {u"rf(a)"}},
        {"code unit FFFF is no end of the file", u"rf \"a\";\uFFFFrf \"b\";", false, {u"rf(a)"}},
        {"code unit FFFF in a string and a comment",
         u"rf \"a\uFFFF\"; # \uFFFF\nrf \"b\";",
         true,
         {u"rf(a\uFFFF)", u"rf(b)"}},
    };
    for (const StatementCase& c : cases) {
        RunResult run = Execute(c.input);
        EXPECT_EQ(run.ok, c.ok) << c.what;
        EXPECT_EQ(run.log, c.log) << c.what;
    }
}

TEST(CommandTable, KeywordsAreStoredLowerCase) {
    Tokenizer_c tokenizer;
    CommandTable_c table(tokenizer);
    std::vector<std::u16string> log;
    // Add lowers the keyword, but Find and the statements are compared as they stand.
    // Recent_Filter is therefore an unknown keyword and is skipped, which leaves one log line.
    table.Add(u"Recent_Filter", std::make_unique<Recorder>(u"x", 1, log));
    EXPECT_NE(table.Find(u"recent_filter"), nullptr);
    EXPECT_EQ(table.Find(u"Recent_Filter"), nullptr);
    tokenizer.OpenText(u"recent_filter \"a\"; Recent_Filter \"b\";");
    EXPECT_TRUE(table.ExecuteOpened());
    EXPECT_EQ(log, std::vector<std::u16string>{u"x(a)"});
}

TEST(CommandTable, ManyArgumentsGrowTheList) {
    Tokenizer_c tokenizer;
    CommandTable_c table(tokenizer);
    std::vector<std::u16string> log;
    table.Add(u"many", std::make_unique<Recorder>(u"m", 20, log));
    std::u16string text = u"many";
    for (int i = 0; i < 20; ++i) text += u" 1";
    tokenizer.OpenText(text + u";");
    EXPECT_TRUE(table.ExecuteOpened());
    ASSERT_EQ(log.size(), 1u);
    // The brackets and name take 3 units, twenty times "#1" takes 40 and the commas between them
    // 19, so 62 in all.
    EXPECT_EQ(log[0].size(), std::u16string(u"m()").size() + 20 * 2 + 19);
}

}  // namespace
