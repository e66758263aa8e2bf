#include "fileops/typed_destination.h"

#include "base/path_helpers.h"
#include "fileops/check_destination.h"

#include <string>

namespace {

// Whether every name of `path` from the first one that does not exist on
// can be created.
bool NewNamesValid(std::u16string_view path) {
    bool exists = true, valid = true;
    ForEachPathName(path, [&](std::u16string_view name, std::u16string_view prefix) {
        // A wildcard would find some other entry: such a name exists nowhere.
        if (exists) exists = name.find_first_of(u"*?") == std::u16string_view::npos && ProbeEntry(prefix);
        valid = exists || TypedPathIsValid(name);
        return valid;
    });
    return valid;
}

}  // namespace

bool AcceptTypedDestination(OperationContext_c& context, const TypedDestination& typed, std::u16string_view resolved,
                            std::u16string_view source) {
    if (typed.text.empty()) {
        context.Tell(u"Warning", typed.emptyMessage);
        return false;
    }
    if (typed.cut) {
        context.Tell(u"Error", u"Incorrect destination");
        return false;
    }
    if (!NewNamesValid(resolved)) {
        // Nothing to try again: the text stays what it is.
        context.Ask(ERROR_INVALID_NAME, true, source, resolved);
        return false;
    }
    return true;
}
