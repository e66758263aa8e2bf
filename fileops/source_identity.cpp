#include "fileops/source_identity.h"

#include <string>

namespace {

bool Same(const FILE_IDENTITY& a, const FILE_IDENTITY& b) {
    return a.volume == b.volume && a.fileIndex == b.fileIndex && a.size == b.size &&
           CompareFileTime(&a.lastWriteTime, &b.lastWriteTime) == 0 &&
           CompareFileTime(&a.changeTime, &b.changeTime) == 0;
}

}  // namespace

bool SourceIdentity_c::Take(HANDLE file) {
    valid_ = GetFileIdentity(file, &taken_) != FALSE;
    return valid_;
}

bool SourceIdentity_c::Unchanged(HANDLE file, std::u16string_view path) const {
    FILE_IDENTITY now;
    return valid_ && GetFileIdentity(file, &now) && Same(now, taken_) && StillAt(path);
}

bool SourceIdentity_c::StillAt(std::u16string_view path) const {
    FILE_IDENTITY now;
    const std::u16string text(path);
    return valid_ && GetFileIdentityW(text.c_str(), &now) && Same(now, taken_);
}
