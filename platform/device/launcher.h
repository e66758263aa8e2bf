// Starting host programs for the shell (the default application of a file,
// the browser for help) with an argument vector, never a shell command
// line. Headless runs and tests record the requests instead.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace device {

struct LaunchRequest {
    std::string program;
    std::vector<std::string> args;
};

// On: requests are recorded and report success without starting anything.
void SetLaunchRecording(bool on);
bool LaunchRecording();
// The recorded requests, oldest first; the record is emptied.
std::vector<LaunchRequest> TakeLaunchRequests();
// Starts the program detached. False when it could not be executed or
// ended with a failure within a moment of its start.
bool Launch(const LaunchRequest& request);

// The host path of a device path; empty (with the last error set) when it
// cannot be resolved or does not exist.
std::string HostPathOf(std::u16string_view devicePath);

}  // namespace device
