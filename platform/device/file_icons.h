// The shell's file-type icons and the system image lists that hold them.
#pragma once

#include <platform/types.h>

#include <string_view>

namespace device {

enum class FileKind { Folder, StorageCard, File, Text, Image, Audio, Archive, Executable, Document, Count };

// The kind of a file from its extension (without the dot), case-insensitively.
FileKind KindOfExtension(std::u16string_view extension);
// The system image list of small (16x16) or large (32x32) icons, doubled on
// a high-resolution screen; the index of a kind is its enum value.
HIMAGELIST SystemImageList(bool small);

}  // namespace device
