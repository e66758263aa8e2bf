// A keyword's handler in a command file: told how many arguments its
// statements take, and run with them in file order.
#pragma once

#include <span>

#include "settings/command_arg.h"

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
