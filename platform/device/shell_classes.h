// The shell's window classes, registered on first use (tests reset the
// window system, and with it every class, between cases).
#pragma once

namespace device {

// "SIPPREF", and once per run the shell's library functions and dump state.
void EnsureShellClasses();
// Makes "UnregisterFunc1" of "coredll.dll" available to GetProcAddressW.
void InstallShellLibrary();

}  // namespace device
