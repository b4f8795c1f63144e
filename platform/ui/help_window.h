// The program's help window: HTML pages from the program folder's help/
// shown at page#anchor in one program-wide window that stays open beside
// the pages. ui::ShowHelp goes through an installable handler so that tests
// record what was asked for; the handler reports false when no help window
// results (the page does not exist).
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace ui {

// file: absolute path of the page; anchor: without "#", possibly empty.
using HelpHandler = std::function<bool(QWidget* owner, const std::string& file, const std::string& anchor)>;

HelpHandler set_help_handler(HelpHandler handler);
bool ShowHelp(QWidget* owner, const std::string& file, const std::string& anchor);

// Installs the help window.
void install_help_window();

}  // namespace ui
