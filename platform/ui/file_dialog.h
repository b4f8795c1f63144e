// The open and save dialogs behind the common dialog control
// (common_dialog.h). A request carries the control's settings in the
// original's forms: the filter "description|pattern|description|pattern"
// (several patterns of one entry separated by ";"), the 1-based filter
// index, the default extension (".sdv" or "sdv"). The handler returns the
// chosen path, or nothing when the user cancelled.
//
// The program installs the Qt dialog at start-up; tests install a scripted
// one; with none installed every dialog counts as cancelled (and is noted on
// stderr), so an unattended run never waits.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ui {

struct FileDialogRequest {
    enum Mode { kOpen, kSave };
    Mode mode = kOpen;
    std::string title;
    std::string filter;
    int filter_index = 1;
    std::string default_ext;
    std::string file_name;  // preset name
    std::string initial_dir;
};

using FileDialogHandler = std::function<std::optional<std::string>(const FileDialogRequest&)>;

// Installs handler (an empty one: every dialog is cancelled); returns the previous one.
FileDialogHandler set_file_dialog_handler(FileDialogHandler handler);
std::optional<std::string> run_file_dialog(const FileDialogRequest& request);

struct FileFilter {
    std::string description;
    std::vector<std::string> patterns;
};
// The entries of an original filter; an odd piece count or an empty
// pattern makes the filter malformed (nothing).
std::optional<std::vector<FileFilter>> parse_file_filter(const std::string& filter);
// Qt name filters for the entries, with patterns that match without regard
// to case ("*.sdv" becomes "*.[sS][dD][vV]"); the description shows as given.
std::vector<std::string> qt_name_filters(const std::vector<FileFilter>& filters);

// The QFileDialog handler.
void install_file_dialogs();

}  // namespace ui
