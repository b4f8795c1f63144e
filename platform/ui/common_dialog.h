// The common dialog control (the cdlg of the hidden form CommDlg): set its
// properties, then ShowOpen or ShowSave, as the original does.
//
//   cdlg.FileName = "";
//   cdlg.DefaultExt = ".sdv";
//   cdlg.Filter = "Sedtrace 4 Format (*.sdv)|*.sdv";
//   cdlg.CancelError = true;
//   cdlg.ShowSave();          // raises 32755 when the user cancels
//   use(cdlg.FileName);
//
// With CancelError false a cancelled dialog raises nothing and leaves
// FileName as it was. Other errors: a malformed Filter raises 5 (invalid
// procedure call) before anything is shown. Use it inside run_guarded().
#pragma once

#include <QObject>
#include <string>

namespace ui {

// The error a cancelled dialog raises when CancelError is set.
inline constexpr int kCancelError = 32755;
inline constexpr const char* kCancelErrorText = "Cancel was selected.";

class CommonDialog : public QObject {
    Q_OBJECT

public:
    explicit CommonDialog(QObject* parent = nullptr, const char* name = "cdlg");

    std::string FileName;
    std::string DialogTitle;
    std::string Filter;
    int FilterIndex = 1;  // 1-based
    std::string DefaultExt;
    std::string InitDir;
    bool CancelError = false;

    void ShowOpen();
    void ShowSave();

private:
    void show(int mode);
};

}  // namespace ui
