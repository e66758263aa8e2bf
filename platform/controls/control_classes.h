// Registers every control class of the device (once; again after the
// window system was reset). The window system calls this before it looks a
// class up; tests and the host may call it directly.
#pragma once

namespace controls {

void RegisterControlClasses();

}  // namespace controls
