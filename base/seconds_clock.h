// The device's performance counter in seconds: for pacing work that runs in
// steps (a wait cursor after a second, a callback once a second).
#pragma once

double SecondsNow();
