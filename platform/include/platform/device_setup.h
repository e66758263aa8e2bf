// Configuring the device: what the host (and tests) set up before the program
// runs. The program itself never includes this header.
#pragma once

#include <platform/types.h>

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// ---- File system -----------------------------------------------------------
// Makes the host folder `hostDir` the device root "\". Unmounts every card.
bool MountRoot(const std::string& hostDir);
// Mounts host folder `hostDir` as the storage card "\<name>". Fails when a
// card of that name (case-insensitively) is mounted or the folder is missing.
// When an entry of the root holds the name, the card is mounted as name2
// (or name3...), so that it hides nothing; `mountedAs` gets the name used.
// While a removed card is out, no root entry of its name is made (path not
// found), so that nothing meant for the card lands in the root.
bool InsertCard(std::u16string_view name, const std::string& hostDir, std::u16string* mountedAs = nullptr);
bool RemoveCard(std::u16string_view name);
// Called after a card was inserted (true) or removed (false).
using CardNotice = std::function<void(std::u16string_view name, bool inserted)>;
void SetCardNotice(CardNotice notice);

// The program's own file name as a device path.
void SetModuleFileName(std::u16string_view devicePath);
// Makes `proc` of `library` (for example "UnregisterFunc1" of "coredll.dll")
// available to LoadLibraryW / GetProcAddressW.
void RegisterLibraryProc(std::u16string_view library, std::u16string_view proc, void* function);

// ---- Clocks ----------------------------------------------------------------
// In virtual mode device time starts at `startMs` and moves only by
// AdvanceVirtualTime; Sleep advances it too. Real mode counts from start-up.
void UseVirtualTime(bool on, uint64_t startMs = 0);
bool VirtualTimeOn();
void AdvanceVirtualTime(uint64_t ms);
uint64_t DeviceTimeMs();
// In virtual mode the wall clock (GetLocalTime, GetSystemTime) starts at this
// file time (UTC) and moves with device time. Without it, or in real mode, the
// wall clock is the host's.
void SetVirtualWallTime(uint64_t fileTimeUtc);

// ---- Fault injection (tests) -----------------------------------------------
// The `nth` call (1-based, counted from now) of the named kernel function, for
// example "CreateFileW" or "WriteFile", fails with `code` and does nothing.
// The shell's "SipGetInfo" and "SHFullScreen" can fail the same way.
void InjectFault(std::string_view function, int nth, DWORD code);
// The `nth` WriteFile from now writes only `bytes` bytes and then fails with
// ERROR_DISK_FULL, as a full volume does.
void InjectShortWrite(int nth, DWORD bytes);
// The `nth` call of the named kernel function ends the process at once with
// SIGKILL, before it does anything: a kill at a chosen point, for tests that
// run a job in a child process.
void InjectKill(std::string_view function, int nth);
void ClearFaults();

}  // namespace platform
