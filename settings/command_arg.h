// One argument of a command statement: a number or a string, as read.
#pragma once

#include <string>

struct CommandArg {
    bool isNumber = false;
    double number = 0.0;
    std::u16string text;  // empty for a number

    bool IsString() const { return !isNumber; }
};
