// FormatMessageW: the device's English texts for its error codes, and the
// local memory it hands them out in.
#include "kernel/error_map.h"
#include "kernel/fault_injection.h"

#include <platform/kernel.h>

#include <algorithm>
#include <platform/wide.h>

#include <cstdlib>
#include <cstring>

namespace {

// Turns error codes into English sentences and hands them out in the caller's buffer or in a newly
// allocated block. FormatMessageW takes its text from the caller or, through TextFor, from the
// table, measures it and copies it with its terminator. A block it allocates is the caller's to
// give back through LocalFree. LocalAlloc and LocalFree belong together, because the pointer
// handed out lies 16 bytes behind the start of the real heap block.
struct ErrorText {
    DWORD code;
    const char16_t* text;
};

// Each text ends with a line feed, as the handheld's do.
constexpr ErrorText kTexts[] = {
    {ERROR_SUCCESS, u"Done without error.\n"},
    {ERROR_INVALID_FUNCTION, u"This operation is not available here.\n"},
    {ERROR_FILE_NOT_FOUND, u"There is no file of that name.\n"},
    {ERROR_PATH_NOT_FOUND, u"A folder on the way to that file does not exist.\n"},
    {ERROR_TOO_MANY_OPEN_FILES, u"Too many files are open to open another one.\n"},
    {ERROR_ACCESS_DENIED, u"You have no permission for this, or the file is read-only.\n"},
    {ERROR_INVALID_HANDLE, u"The file or search is no longer open.\n"},
    {ERROR_NOT_ENOUGH_MEMORY, u"There is not enough memory for this.\n"},
    {ERROR_INVALID_DATA, u"The data is not valid.\n"},
    {ERROR_OUTOFMEMORY, u"There is not enough memory to finish this.\n"},
    {ERROR_INVALID_DRIVE, u"There is no such drive or storage card.\n"},
    {ERROR_NOT_SAME_DEVICE, u"A file cannot be moved to another storage card this way.\n"},
    {ERROR_NO_MORE_FILES, u"There are no more files.\n"},
    {ERROR_WRITE_PROTECT, u"The storage is write-protected.\n"},
    {ERROR_NOT_READY, u"The storage card is not ready.\n"},
    {ERROR_CRC, u"The data could not be read back correctly.\n"},
    {ERROR_SEEK, u"The storage could not find the place to read or write.\n"},
    {ERROR_NOT_DOS_DISK, u"The storage card cannot be read: its format is not known.\n"},
    {ERROR_SECTOR_NOT_FOUND, u"Part of the storage could not be found.\n"},
    {ERROR_WRITE_FAULT, u"The storage failed while writing.\n"},
    {ERROR_READ_FAULT, u"The storage failed while reading.\n"},
    {ERROR_GEN_FAILURE, u"The storage is not working.\n"},
    {ERROR_SHARING_VIOLATION, u"The file is in use by another program.\n"},
    {ERROR_LOCK_VIOLATION, u"Another program has locked part of the file.\n"},
    {ERROR_HANDLE_EOF, u"The end of the file was reached.\n"},
    {ERROR_HANDLE_DISK_FULL, u"The storage is full.\n"},
    {ERROR_NOT_SUPPORTED, u"The storage does not support this.\n"},
    {ERROR_DEV_NOT_EXIST, u"The storage is no longer there.\n"},
    {ERROR_FILE_EXISTS, u"A file of that name exists already.\n"},
    {ERROR_CANNOT_MAKE, u"The file or folder could not be made.\n"},
    {ERROR_INVALID_PARAMETER, u"A value given to the operation is not valid.\n"},
    {ERROR_DRIVE_LOCKED, u"The storage is locked by another program.\n"},
    {ERROR_BROKEN_PIPE, u"The connection was closed.\n"},
    {ERROR_OPEN_FAILED, u"The file could not be opened.\n"},
    {ERROR_BUFFER_OVERFLOW, u"The name is too long.\n"},
    {ERROR_DISK_FULL, u"There is no space left on the storage.\n"},
    {ERROR_CALL_NOT_IMPLEMENTED, u"This device cannot do that.\n"},
    {ERROR_INSUFFICIENT_BUFFER, u"The answer does not fit in the room given for it.\n"},
    {ERROR_INVALID_NAME, u"The name is not valid for a file or folder.\n"},
    {ERROR_MOD_NOT_FOUND, u"The program library could not be found.\n"},
    {ERROR_PROC_NOT_FOUND, u"The program library does not have that function.\n"},
    {ERROR_NEGATIVE_SEEK, u"The position lies before the start of the file.\n"},
    {ERROR_DIR_NOT_EMPTY, u"The folder is not empty.\n"},
    {ERROR_BAD_PATHNAME, u"The path is not valid.\n"},
    {ERROR_BUSY, u"It is busy with something else.\n"},
    {ERROR_ALREADY_EXISTS, u"Something of that name exists already.\n"},
    {ERROR_FILENAME_EXCED_RANGE, u"The name or its extension is too long.\n"},
    {ERROR_MORE_DATA, u"There is more data than was read.\n"},
    {ERROR_CANNOT_COPY, u"The file cannot be copied.\n"},
    {ERROR_DIRECTORY, u"That is not a valid folder name.\n"},
    {ERROR_NOT_OWNER, u"The lock is held by someone else.\n"},
    {ERROR_TOO_MANY_POSTS, u"Too many signals were sent.\n"},
    {ERROR_INVALID_ADDRESS, u"The memory address is not valid.\n"},
    {ERROR_ARITHMETIC_OVERFLOW, u"The number is too large.\n"},
    {ERROR_OPERATION_ABORTED, u"The operation was stopped.\n"},
    {ERROR_IO_PENDING, u"The operation is still going on.\n"},
    {ERROR_NOACCESS, u"The memory cannot be reached.\n"},
    {ERROR_DEVICE_NOT_CONNECTED, u"The device is not connected.\n"},
    {ERROR_NOT_FOUND, u"It was not found.\n"},
    {ERROR_CANCELLED, u"You cancelled the operation.\n"},
    {ERROR_DISK_CORRUPT, u"The storage is damaged and cannot be read.\n"},
    {ERROR_RESOURCE_NAME_NOT_FOUND, u"The program has no resource of that number.\n"},
    {ERROR_TIMEOUT, u"The operation took too long.\n"},
    {ERROR_CANT_RESOLVE_FILENAME, u"The links to that file go round in a circle.\n"},
};

// Searches from the top, so the first entry for a code would win over a later one. The result
// points at static text that nobody frees, and is null for a code without an entry.
const char16_t* TextFor(DWORD code) {
    for (const auto& t : kTexts) {
        if (t.code == code) return t.text;
    }
    return nullptr;
}

// Local memory blocks carry their size in front, so LocalFree can check them.
constexpr size_t kHeader = 16;

}  // namespace

// Allocates 16 bytes more than asked and returns the address behind them. For 100 bytes the heap
// block has 116, and the caller's part starts at byte 16. A request for 0 bytes still gives a
// pointer that is not null and has to be freed.
HANDLE LocalAlloc(UINT flags, size_t bytes) {
    if (kernel::FaultDue("LocalAlloc")) return nullptr;
    void* block = (flags & LMEM_ZEROINIT) ? std::calloc(1, bytes + kHeader) : std::malloc(bytes + kHeader);
    if (!block) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    std::memcpy(block, &bytes, sizeof bytes);
    // A step of 16 bytes leaves a 16-byte alignment of the heap block intact.
    return static_cast<char*>(block) + kHeader;
}

// Steps back over the header to the address that malloc or calloc gave, so only pointers from
// LocalAlloc may be passed in. Null is accepted and does nothing, and the result is null either
// way.
HANDLE LocalFree(HANDLE mem) {
    if (mem) std::free(static_cast<char*>(mem) - kHeader);
    return nullptr;
}

DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD, LPWSTR buffer, DWORD size, void*) {
    if (kernel::FaultDue("FormatMessageW")) return 0;
    const char16_t* text = nullptr;
    // If both source flags are set, the caller's string wins and messageId is not looked at. That
    // string must end with a terminator, since its length is measured below.
    if (flags & FORMAT_MESSAGE_FROM_STRING) {
        text = static_cast<const char16_t*>(source);
    } else if (flags & FORMAT_MESSAGE_FROM_SYSTEM) {
        text = TextFor(messageId);
    }
    // Three cases arrive here: a null source string, a code the table lacks, and a call with
    // neither source flag.
    if (!text) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    const size_t length = wcslen(text);
    // The buffer is needed in both modes: when a block is allocated, it is the address of the
    // pointer that receives the block.
    if (!buffer) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
        // Here size is a minimum and not a limit. A text of 25 units gets a block of 26 units for
        // size 0 and one of 64 units for size 64.
        const size_t units = std::max<size_t>(length + 1, size);
        // This also counts as a LocalAlloc call for injected faults. On null the last error is
        // already set, so the next line only returns.
        auto* block = static_cast<char16_t*>(LocalAlloc(LMEM_FIXED, units * sizeof(char16_t)));
        if (!block) return 0;
        std::memcpy(block, text, (length + 1) * sizeof(char16_t));
        *reinterpret_cast<char16_t**>(buffer) = block;
        return static_cast<DWORD>(length);
    }
    // "There are no more files." with its line feed has 25 units, so size must be at least 26. The
    // value returned is 25, as the terminator is not counted.
    if (length + 1 > size) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(buffer, text, (length + 1) * sizeof(char16_t));
    return static_cast<DWORD>(length);
}
