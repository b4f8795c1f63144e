#include "platform/ui/file_dialog.h"
#include "platform/basic/text_trim.h"

#include <QFileDialog>
#include <QStringList>
#include <cctype>
#include <cstdio>

namespace ui {
namespace {

FileDialogHandler& installed_handler() {
    static FileDialogHandler handler;
    return handler;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

std::string case_blind_pattern(const std::string& pattern) {
    std::string out;
    for (const char c : pattern) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalpha(u)) {
            out += '[';
            out += static_cast<char>(std::tolower(u));
            out += static_cast<char>(std::toupper(u));
            out += ']';
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> qt_file_dialog(const FileDialogRequest& request) {
    QFileDialog dialog(nullptr, QString::fromStdString(request.title), QString::fromStdString(request.initial_dir));
    const bool save = request.mode == FileDialogRequest::kSave;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    if (const auto filters = parse_file_filter(request.filter); filters && !filters->empty()) {
        QStringList names;
        for (const std::string& f : qt_name_filters(*filters)) names << QString::fromStdString(f);
        dialog.setNameFilters(names);
        const int index = request.filter_index >= 1 && request.filter_index <= names.size() ? request.filter_index : 1;
        dialog.selectNameFilter(names[index - 1]);
    }
    std::string ext = request.default_ext;
    if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
    dialog.setDefaultSuffix(QString::fromStdString(ext));
    if (!request.file_name.empty()) dialog.selectFile(QString::fromStdString(request.file_name));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

}  // namespace

FileDialogHandler set_file_dialog_handler(FileDialogHandler handler) {
    return std::exchange(installed_handler(), std::move(handler));
}

std::optional<std::string> run_file_dialog(const FileDialogRequest& request) {
    if (installed_handler()) return installed_handler()(request);
    std::fprintf(stderr, "sedtrace: no file dialog can be shown; taken as cancelled\n");
    return std::nullopt;
}

std::optional<std::vector<FileFilter>> parse_file_filter(const std::string& filter) {
    std::vector<FileFilter> entries;
    if (filter.empty()) return entries;
    const std::vector<std::string> pieces = split(filter, '|');
    if (pieces.size() % 2 != 0) return std::nullopt;
    for (std::size_t i = 0; i < pieces.size(); i += 2) {
        FileFilter entry{pieces[i], {}};
        for (const std::string& p : split(pieces[i + 1], ';')) {
            const std::string pattern(basic::trim_blanks(p));
            if (pattern.empty()) return std::nullopt;
            entry.patterns.push_back(pattern);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<std::string> qt_name_filters(const std::vector<FileFilter>& filters) {
    std::vector<std::string> names;
    for (const FileFilter& f : filters) {
        std::string patterns;
        for (const std::string& p : f.patterns) patterns += (patterns.empty() ? "" : " ") + case_blind_pattern(p);
        names.push_back(f.description + " (" + patterns + ")");
    }
    return names;
}

void install_file_dialogs() { set_file_dialog_handler(qt_file_dialog); }

}  // namespace ui
