// The emulator: sets up the device from its options and runs the program on it.
//   karvo [--root DIR] [--card NAME=DIR]... [--host-cards] [--screen WxH] [--scale N] [--headless] [--script FILE]
#include "host/data_folder.h"
#include "host/run_host.h"

int main(int argc, char** argv) {
    return host::RunHost(argc, argv, host::DataFolder(KARVO_DATA_FROM_PROGRAM, KARVO_DATA_DIR));
}
