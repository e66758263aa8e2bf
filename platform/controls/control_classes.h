// Registers every control class of the device (once; again after the
// window system was reset). The dialog manager runs it, as a class
// registrar, before it creates a template's items; tests and the host may
// call it directly.
#pragma once

namespace controls {

void RegisterControlClasses();

}  // namespace controls
