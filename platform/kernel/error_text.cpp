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

struct ErrorText {
    DWORD code;
    const char16_t* text;
};

// Each text ends with a line feed, as the handheld's do.
constexpr ErrorText kTexts[] = {
    {ERROR_SUCCESS, u"The operation completed successfully.\n"},
    {ERROR_INVALID_FUNCTION, u"Incorrect function.\n"},
    {ERROR_FILE_NOT_FOUND, u"The system cannot find the file specified.\n"},
    {ERROR_PATH_NOT_FOUND, u"The system cannot find the path specified.\n"},
    {ERROR_TOO_MANY_OPEN_FILES, u"The system cannot open the file.\n"},
    {ERROR_ACCESS_DENIED, u"Access is denied.\n"},
    {ERROR_INVALID_HANDLE, u"The handle is invalid.\n"},
    {ERROR_NOT_ENOUGH_MEMORY, u"Not enough storage is available to process this command.\n"},
    {ERROR_INVALID_DATA, u"The data is invalid.\n"},
    {ERROR_OUTOFMEMORY, u"Not enough storage is available to complete this operation.\n"},
    {ERROR_INVALID_DRIVE, u"The system cannot find the drive specified.\n"},
    {ERROR_NOT_SAME_DEVICE, u"The system cannot move the file to a different disk drive.\n"},
    {ERROR_NO_MORE_FILES, u"There are no more files.\n"},
    {ERROR_WRITE_PROTECT, u"The media is write protected.\n"},
    {ERROR_NOT_READY, u"The device is not ready.\n"},
    {ERROR_CRC, u"Data error (cyclic redundancy check).\n"},
    {ERROR_SEEK, u"The drive cannot locate a specific area or track on the disk.\n"},
    {ERROR_NOT_DOS_DISK, u"The specified disk or diskette cannot be accessed.\n"},
    {ERROR_SECTOR_NOT_FOUND, u"The drive cannot find the sector requested.\n"},
    {ERROR_WRITE_FAULT, u"The system cannot write to the specified device.\n"},
    {ERROR_READ_FAULT, u"The system cannot read from the specified device.\n"},
    {ERROR_GEN_FAILURE, u"A device attached to the system is not functioning.\n"},
    {ERROR_SHARING_VIOLATION, u"The process cannot access the file because it is being used by another process.\n"},
    {ERROR_LOCK_VIOLATION, u"The process cannot access the file because another process has locked a portion of the file.\n"},
    {ERROR_HANDLE_EOF, u"Reached the end of the file.\n"},
    {ERROR_HANDLE_DISK_FULL, u"The disk is full.\n"},
    {ERROR_NOT_SUPPORTED, u"The request is not supported.\n"},
    {ERROR_DEV_NOT_EXIST, u"The specified network resource or device is no longer available.\n"},
    {ERROR_FILE_EXISTS, u"The file exists.\n"},
    {ERROR_CANNOT_MAKE, u"The directory or file cannot be created.\n"},
    {ERROR_INVALID_PARAMETER, u"The parameter is incorrect.\n"},
    {ERROR_DRIVE_LOCKED, u"The disk is in use or locked by another process.\n"},
    {ERROR_BROKEN_PIPE, u"The pipe has been ended.\n"},
    {ERROR_OPEN_FAILED, u"The system cannot open the device or file specified.\n"},
    {ERROR_BUFFER_OVERFLOW, u"The file name is too long.\n"},
    {ERROR_DISK_FULL, u"There is not enough space on the disk.\n"},
    {ERROR_CALL_NOT_IMPLEMENTED, u"This function is not supported on this system.\n"},
    {ERROR_INSUFFICIENT_BUFFER, u"The data area passed to a system call is too small.\n"},
    {ERROR_INVALID_NAME, u"The filename, directory name, or volume label syntax is incorrect.\n"},
    {ERROR_MOD_NOT_FOUND, u"The specified module could not be found.\n"},
    {ERROR_PROC_NOT_FOUND, u"The specified procedure could not be found.\n"},
    {ERROR_NEGATIVE_SEEK, u"An attempt was made to move the file pointer before the beginning of the file.\n"},
    {ERROR_DIR_NOT_EMPTY, u"The directory is not empty.\n"},
    {ERROR_BAD_PATHNAME, u"The specified path is invalid.\n"},
    {ERROR_BUSY, u"The requested resource is in use.\n"},
    {ERROR_ALREADY_EXISTS, u"Cannot create a file when that file already exists.\n"},
    {ERROR_FILENAME_EXCED_RANGE, u"The filename or extension is too long.\n"},
    {ERROR_MORE_DATA, u"More data is available.\n"},
    {ERROR_CANNOT_COPY, u"The copy functions cannot be used.\n"},
    {ERROR_DIRECTORY, u"The directory name is invalid.\n"},
    {ERROR_NOT_OWNER, u"Attempt to release mutex not owned by caller.\n"},
    {ERROR_TOO_MANY_POSTS, u"Too many posts were made to a semaphore.\n"},
    {ERROR_INVALID_ADDRESS, u"Attempt to access invalid address.\n"},
    {ERROR_ARITHMETIC_OVERFLOW, u"Arithmetic result exceeded 32 bits.\n"},
    {ERROR_OPERATION_ABORTED, u"The I/O operation has been aborted because of either a thread exit or an application request.\n"},
    {ERROR_IO_PENDING, u"Overlapped I/O operation is in progress.\n"},
    {ERROR_NOACCESS, u"Invalid access to memory location.\n"},
    {ERROR_DEVICE_NOT_CONNECTED, u"The device is not connected.\n"},
    {ERROR_NOT_FOUND, u"Element not found.\n"},
    {ERROR_CANCELLED, u"The operation was canceled by the user.\n"},
    {ERROR_DISK_CORRUPT, u"The disk structure is corrupted and unreadable.\n"},
    {ERROR_RESOURCE_NAME_NOT_FOUND, u"The specified resource name cannot be found in the image file.\n"},
    {ERROR_TIMEOUT, u"This operation returned because the timeout period expired.\n"},
    {ERROR_CANT_RESOLVE_FILENAME, u"The name of the file cannot be resolved by the system.\n"},
};

const char16_t* TextFor(DWORD code) {
    for (const auto& t : kTexts) {
        if (t.code == code) return t.text;
    }
    return nullptr;
}

// Local memory blocks carry their size in front, so LocalFree can check them.
constexpr size_t kHeader = 16;

}  // namespace

HANDLE LocalAlloc(UINT flags, size_t bytes) {
    if (kernel::FaultDue("LocalAlloc")) return nullptr;
    void* block = (flags & LMEM_ZEROINIT) ? std::calloc(1, bytes + kHeader) : std::malloc(bytes + kHeader);
    if (!block) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    std::memcpy(block, &bytes, sizeof bytes);
    return static_cast<char*>(block) + kHeader;
}

HANDLE LocalFree(HANDLE mem) {
    if (mem) std::free(static_cast<char*>(mem) - kHeader);
    return nullptr;
}

DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD, LPWSTR buffer, DWORD size, void*) {
    if (kernel::FaultDue("FormatMessageW")) return 0;
    const char16_t* text = nullptr;
    if (flags & FORMAT_MESSAGE_FROM_STRING) {
        text = static_cast<const char16_t*>(source);
    } else if (flags & FORMAT_MESSAGE_FROM_SYSTEM) {
        text = TextFor(messageId);
    }
    if (!text) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    const size_t length = wcslen(text);
    if (!buffer) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
        const size_t units = std::max<size_t>(length + 1, size);
        auto* block = static_cast<char16_t*>(LocalAlloc(LMEM_FIXED, units * sizeof(char16_t)));
        if (!block) return 0;
        std::memcpy(block, text, (length + 1) * sizeof(char16_t));
        *reinterpret_cast<char16_t**>(buffer) = block;
        return static_cast<DWORD>(length);
    }
    if (length + 1 > size) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(buffer, text, (length + 1) * sizeof(char16_t));
    return static_cast<DWORD>(length);
}
