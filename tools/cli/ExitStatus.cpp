/*
 * Turns an operation's outcome into fenro-cli's exit status. Device commands and file commands
 * each have their own mapping, and loading an input file reuses the file mapping but treats a
 * Mismatch more strictly.
 */
#include "ExitStatus.h"

namespace fenro::cli {

int ExitStatus::OfDevice(Outcome outcome) {
    switch (outcome) {
    case Outcome::Success:
        return kSuccess;
    case Outcome::NoBoard:
    case Outcome::Timeout:
        return kNoBoard;
    case Outcome::FileError:
        return kFileError;
    case Outcome::Mismatch:
    case Outcome::Unsupported:
    case Outcome::Cancelled:
    case Outcome::None:
        break;
    }
    // Mismatch, Unsupported, Cancelled and None all fall through to kDiffers, so a cancelled
    // device command exits with 1.
    return kDiffers;
}

int ExitStatus::OfFile(Outcome outcome) {
    switch (outcome) {
    case Outcome::Success:
        return kSuccess;
    case Outcome::Mismatch:
        return kDiffers;
    case Outcome::NoBoard:
    case Outcome::Timeout:
        return kNoBoard;
    case Outcome::Cancelled:
    case Outcome::FileError:
    case Outcome::Unsupported:
    case Outcome::None:
        break;
    }
    return kFileError;
}

int ExitStatus::OfInputFile(Outcome outcome) {
    // Only Mismatch is changed here; every other outcome gives what OfFile gives.
    return outcome == Outcome::Mismatch ? kFileError : OfFile(outcome);
}

} // namespace fenro::cli
