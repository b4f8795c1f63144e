#include "app/shell/help_topic.h"

#include "app/core/project_data.h"
#include "platform/basic/msgbox.h"
#include "platform/ui/help_window.h"

namespace sedtrace {

void ShowHelpTopic(QWidget* owner, const std::string& topic) {
    const std::string& shown = topic.empty() ? std::string(kDefaultHelpTopic) : topic;
    const std::size_t hash = shown.find('#');
    const std::string page = shown.substr(0, hash);
    const std::string anchor = hash == std::string::npos ? "" : shown.substr(hash + 1);
    const std::string file = project_data().ProgramDir + "/help/" + page;
    if (ui::ShowHelp(owner, file, anchor)) return;
    // As when the help call returns no window: error 0 without a description.
    basic::MsgBox(std::string("The help file could not be displayed.") + "\r\n\r\n", basic::Critical,
                  "Help File - Error 0");
}

}  // namespace sedtrace
