#pragma once

namespace fenro {

// How a command ended. The window only shows messages; the command-line tool turns this into its exit status.
enum class Outcome {
    None,        // nothing has ended yet (an operation is still running)
    Success,     // done, or the device / file matches
    Cancelled,   // the user said No or closed a chooser
    Mismatch,    // a compare found a difference, a blank check a programmed byte, a burn or erase was refused
    NoBoard,     // no port, port cannot be opened, no or wrong answer to the hello
    Timeout,     // the board stopped answering during an operation or an erase
    Unsupported, // the ROM type selection names no row, or the device cannot do this
    FileError,   // a file could not be opened, created, read or written
};

} // namespace fenro
