// Context help: the pages of the program folder's help/ shown in the help
// window. A topic is a page inside help/ with an optional anchor,
// "files/wc_info.htm#Aw"; the empty topic opens "files/introduction.htm".
#pragma once

#include <string>

class QWidget;

namespace sedtrace {

inline constexpr const char* kDefaultHelpTopic = "files/introduction.htm";

// Shows the topic; a page that cannot be shown gets the message box
// "The help file could not be displayed." titled "Help File - Error 0".
void ShowHelpTopic(QWidget* owner, const std::string& topic);

}  // namespace sedtrace
