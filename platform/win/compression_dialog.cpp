#include "platform/win/compression_dialog.h"

namespace win {
namespace {

CompressionChoice& current() {
    static CompressionChoice choice = nullptr;
    return choice;
}

}  // namespace

void set_compression_choice(CompressionChoice choice) { current() = choice; }
CompressionChoice compression_choice() { return current(); }

}  // namespace win
