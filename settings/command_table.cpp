#include "settings/command_table.h"

#include <span>

#include "base/wide_text.h"
#include "settings/tokenizer.h"

CommandTable_c::CommandTable_c(Tokenizer_c& tokenizer) : tokenizer_(tokenizer) { arguments_.resize(16); }

void CommandTable_c::Add(std::u16string_view keyword, std::unique_ptr<ExecutableCommand_c> handler) {
    // A second handler for the same keyword replaces and destroys the first, so earlier pointers
    // from Find for it end here.
    handlers_[wide::LowerCopy(keyword)] = std::move(handler);
}

ExecutableCommand_c* CommandTable_c::Find(std::u16string_view keyword) const {
    auto it = handlers_.find(keyword);
    return it == handlers_.end() ? nullptr : it->second.get();
}

bool CommandTable_c::LastFileFound() const { return tokenizer_.FileFound(); }

bool CommandTable_c::ExecuteFile(std::u16string_view path) {
    if (!tokenizer_.Open(path)) return false;
    return ExecuteOpened();
}

bool CommandTable_c::ExecuteOpened() {
    bool ok = true;
    for (;;) {
        TokenKind kind = tokenizer_.NextToken();
        if (kind == TOKEN_EOF) break;
        if (kind != TOKEN_IDENT) {
            ok = false;
            break;
        }
        ExecutableCommand_c* handler = Find(tokenizer_.TokenText());
        Outcome outcome = handler ? ReadStatement(*handler) : SkipStatement();
        if (outcome == Outcome::Fail) {
            ok = false;
            break;
        }
    }
    tokenizer_.Reset();
    return ok;
}

// Skips numbers and strings up to the statement's ';'.
CommandTable_c::Outcome CommandTable_c::SkipStatement() {
    for (;;) {
        TokenKind kind = tokenizer_.NextToken();
        if (kind == TOKEN_NUMBER || kind == TOKEN_STRING) continue;
        return tokenizer_.IsPunct(u';') ? Outcome::Next : Outcome::Fail;
    }
}

CommandArg& CommandTable_c::NextArgument() {
    // Slots still hold values from earlier statements, so the caller must set every field.
    if (argumentCount_ == arguments_.size()) arguments_.emplace_back();
    return arguments_[argumentCount_++];
}

CommandTable_c::Outcome CommandTable_c::ReadStatement(ExecutableCommand_c& handler) {
    argumentCount_ = 0;
    const size_t wanted = handler.ArgumentCount() < 0 ? 0 : size_t(handler.ArgumentCount());
    for (;;) {
        TokenKind kind = tokenizer_.NextToken();
        if (kind == TOKEN_NUMBER) {
            CommandArg& arg = NextArgument();
            arg.isNumber = true;
            arg.number = tokenizer_.TokenNumber();
            arg.text.clear();
        } else if (kind == TOKEN_STRING) {
            CommandArg& arg = NextArgument();
            arg.isNumber = false;
            arg.number = 0.0;
            arg.text.assign(tokenizer_.TokenText());
        } else if (tokenizer_.IsPunct(u';')) {
            // Too few arguments also end here: the handler is not run, yet the reading goes on.
            if (argumentCount_ == wanted)
                handler.Execute(std::span<const CommandArg>(arguments_.data(), argumentCount_));
            return Outcome::Next;
        } else {
            return Outcome::Fail;
        }
        // For a handler taking 2, the third argument sends the rest to SkipStatement, so a long
        // statement cannot fill the vector.
        if (argumentCount_ > wanted) return SkipStatement();
    }
}
