#pragma once

// What the stand-in for a loaded virtual device driver answers; shared by the driver, in C, and the tests.

/// The question for the version.
#define LOADED_VXD_GET_VERSION 0x82006800

/// The tests' own question, with a 32-bit number of bytes from 0 to 8 that the device answers the question for the
/// version with from then on; at the start it answers with all 8.
#define LOADED_VXD_SET_REPLY_SIZE 0x82002804

/// The version that the device answers with.
#define LOADED_VXD_MAJOR 3
#define LOADED_VXD_MINOR 10
#define LOADED_VXD_BUILD 0
#define LOADED_VXD_REVISION 500
