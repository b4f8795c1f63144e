#include "platform/basic/run_error.h"

namespace basic {

std::string error_description(int number) {
    switch (number) {
        case 5: return "Invalid procedure call or argument";
        case 6: return "Overflow";
        case 7: return "Out of memory";
        case 9: return "Subscript out of range";
        case 11: return "Division by zero";
        case 13: return "Type mismatch";
        case 52: return "Bad file name or number";
        case 53: return "File not found";
        case 57: return "Device I/O error";
        case 61: return "Disk full";
        case 62: return "Input past end of file";
        case 70: return "Permission denied";
        case 75: return "Path/File access error";
        case 76: return "Path not found";
        case 457: return "This key is already associated with an element of this collection";
        default: return "Application-defined or object-defined error";
    }
}

void raise_error(int number) { throw RunErrorException(RunError::of(number)); }

void raise_error(RunError error) { throw RunErrorException(std::move(error)); }

}  // namespace basic
