// Reads command files ("groups.ini", "recent.txt"): statements made of a
// keyword, numbers and strings separated by white space, and a ';'. Each
// statement goes to the handler entered for its keyword.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One argument of a command statement: a number or a string, as read.
struct CommandArg {
    bool isNumber = false;
    double number = 0.0;
    std::u16string text;  // empty for a number

    bool IsString() const { return !isNumber; }
};

// A keyword's handler in a command file: told how many arguments its
// statements take, and run with them in file order.
class ExecutableCommand_c {
public:
    explicit ExecutableCommand_c(int argumentCount) : argumentCount_(argumentCount) {}
    virtual ~ExecutableCommand_c() = default;
    ExecutableCommand_c(const ExecutableCommand_c&) = delete;
    ExecutableCommand_c& operator=(const ExecutableCommand_c&) = delete;

    virtual void Execute(std::span<const CommandArg> arguments) = 0;

    int ArgumentCount() const { return argumentCount_; }

private:
    const int argumentCount_;
};

class Tokenizer_c;

class CommandTable_c {
public:
    explicit CommandTable_c(Tokenizer_c& tokenizer);

    // Enters `handler` under the lower-cased `keyword`; the table owns it.
    void Add(std::u16string_view keyword, std::unique_ptr<ExecutableCommand_c> handler);
    ExecutableCommand_c* Find(std::u16string_view keyword) const;

    // Reads and executes the file; true when it was read to its end without
    // a syntax error. Statements before an error stay executed.
    bool ExecuteFile(std::u16string_view path);
    // Whether the last ExecuteFile found its file, whether or not it could
    // read it.
    bool LastFileFound() const;
    // Executes what the tokenizer holds now (already opened); resets it.
    bool ExecuteOpened();

private:
    enum class Outcome { Next, Fail };
    Outcome SkipStatement();
    Outcome ReadStatement(ExecutableCommand_c& handler);
    CommandArg& NextArgument();

    Tokenizer_c& tokenizer_;
    std::map<std::u16string, std::unique_ptr<ExecutableCommand_c>, std::less<>> handlers_;
    // Kept between statements so that their storage is reused.
    std::vector<CommandArg> arguments_;
    size_t argumentCount_ = 0;
};
