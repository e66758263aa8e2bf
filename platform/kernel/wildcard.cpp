// Name pattern matching.
#include "kernel/wildcard.h"

#include <platform/wide.h>

namespace kernel {
namespace {

// Matches without recursion, remembering only the latest star and where its run ends in the name.
// For "a*bc" and "abbc", the star first takes nothing, "c" fails against the second "b", and the
// retry with the star taking one "b" succeeds.
bool Glob(std::u16string_view p, std::u16string_view n) {
    size_t pi = 0, ni = 0;
    size_t starP = std::u16string_view::npos, starN = 0;
    while (ni < n.size()) {
        if (pi < p.size() && p[pi] == u'*') {
            starP = pi++;
            starN = ni;
        } else if (pi < p.size() && (p[pi] == u'?' || towlower(p[pi]) == towlower(n[ni]))) {
            ++pi;
            ++ni;
        } else if (starP != std::u16string_view::npos) {
            // Mismatch after a star: let it swallow one more character and retry the pattern right
            // behind it.
            pi = starP + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == u'*') ++pi;
    return pi == p.size();
}

}  // namespace

bool HasWildcards(std::u16string_view pattern) { return pattern.find_first_of(u"*?") != std::u16string_view::npos; }

bool MatchesEverything(std::u16string_view pattern) { return pattern == u"*" || pattern == u"*.*"; }

bool MatchName(std::u16string_view pattern, std::u16string_view name) {
    if (MatchesEverything(pattern)) return true;
    if (Glob(pattern, name)) return true;
    const bool noDot = name.find(u'.') == std::u16string_view::npos;
    // Drops the ".*" and matches the rest: "read.*" accepts "read" through the pattern "read".
    // Names with a dot had their only chance in the plain match above.
    if (noDot && pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == u".*")
        return Glob(pattern.substr(0, pattern.size() - 2), name);
    if (noDot && !pattern.empty() && pattern.back() == u'.') return Glob(pattern.substr(0, pattern.size() - 1), name);
    return false;
}

}  // namespace kernel
