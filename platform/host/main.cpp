// The emulator: sets up the device from its options and runs the program on it.
//   karvo [--root DIR] [--card NAME=DIR]... [--screen WxH] [--scale N] [--headless] [--script FILE]
#include "host/run_host.h"

int main(int argc, char** argv) { return host::RunHost(argc, argv, KARVO_DATA_DIR); }
