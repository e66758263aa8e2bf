/*
 * Keeps the callbacks that contribute to a state dump in one shared Hooks object and runs or hands
 * them out on request. Setters in the platform namespace fill it and the readers in gui consult
 * it. A missing callback yields null or a default value, so registration may happen in any order.
 */
#include "gui/dump_hooks.h"

#include <map>
#include <string>

namespace gui {
namespace {

struct Hooks {
    std::map<std::u16string, platform::WindowDumpHook> windows;  // by lower-case class name
    platform::ProgramDumpProvider program;
    std::function<platform::ShellDumpState()> shell;

    static Hooks& Get() {
        static Hooks hooks;
        return hooks;
    }
};

// Folds A to Z and leaves other characters alone, so accented letters still compare by case.
std::u16string Lower(std::u16string_view s) {
    std::u16string out(s);
    for (char16_t& c : out) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return out;
}

}  // namespace

// The pointer refers into the map and goes stale when the class's hook is removed.
const platform::WindowDumpHook* WindowDumpHookFor(std::u16string_view className) {
    const auto& hooks = Hooks::Get().windows;
    const auto it = hooks.find(Lower(className));
    return it != hooks.end() && it->second ? &it->second : nullptr;
}

platform::DumpValue DumpedProgramState() {
    return Hooks::Get().program ? Hooks::Get().program() : platform::DumpValue();
}

platform::ShellDumpState DumpedShellState() {
    return Hooks::Get().shell ? Hooks::Get().shell() : platform::ShellDumpState{};
}

}  // namespace gui

namespace platform {

void SetWindowDumpHook(std::u16string_view className, WindowDumpHook hook) {
    auto& hooks = gui::Hooks::Get().windows;
    // An empty hook takes the entry out instead of storing something that cannot be called.
    if (hook) {
        hooks[gui::Lower(className)] = std::move(hook);
    } else {
        hooks.erase(gui::Lower(className));
    }
}

void SetProgramDumpProvider(ProgramDumpProvider provider) { gui::Hooks::Get().program = std::move(provider); }

void SetShellDumpProvider(std::function<ShellDumpState()> provider) { gui::Hooks::Get().shell = std::move(provider); }

}  // namespace platform
