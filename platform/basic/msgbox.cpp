#include "platform/basic/msgbox.h"

#include <cstdio>

namespace basic {
namespace {

MsgBoxHandler& installed_handler() {
    static MsgBoxHandler handler;
    return handler;
}

}  // namespace

unsigned msgbox_buttons(unsigned style) { return style & 7u; }
unsigned msgbox_icon(unsigned style) { return style & 0x70u; }

MsgBoxAnswer msgbox_default_answer(unsigned style) {
    const unsigned button = (style & 0x300u) >> 8;  // 0 first, 1 second, 2 third
    switch (msgbox_buttons(style)) {
        case OKCancel: return button == 0 ? MsgBoxAnswer::OK : MsgBoxAnswer::Cancel;
        case YesNo: return button == 0 ? MsgBoxAnswer::Yes : MsgBoxAnswer::No;
        case YesNoCancel:
            return button == 0 ? MsgBoxAnswer::Yes : (button == 1 ? MsgBoxAnswer::No : MsgBoxAnswer::Cancel);
        default: return MsgBoxAnswer::OK;
    }
}

MsgBoxHandler set_msgbox_handler(MsgBoxHandler handler) {
    MsgBoxHandler previous = std::move(installed_handler());
    installed_handler() = std::move(handler);
    return previous;
}

MsgBoxAnswer MsgBox(const std::string& text, unsigned style, const std::string& title) {
    const std::string& shown_title = title.empty() ? std::string(kProgramTitle) : title;
    if (installed_handler()) return installed_handler()(text, style, shown_title);
    std::fprintf(stderr, "%s: %s\n", shown_title.c_str(), text.c_str());
    return msgbox_default_answer(style);
}

}  // namespace basic
