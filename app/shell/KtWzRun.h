// The run page: runs the engine for every constituent (the engine driver of
// the core), reads the outcome, shows one of six result plots or starts the
// profile animation, shows the engine's status text, computes a theoretical
// bioaccumulation potential, and saves the inputs and the output bundle.
// Viewing a saved bundle (OperationMode 3), its loading reads the bundle.
//
// Which buttons can be pressed follows one table of situations (the
// loading by OperationMode, a run, its outcome, the saved bundle); the plot
// can be asked for only while there are results of this run or of the
// viewed bundle. While the engine runs the window is painted but takes no
// input.
//
// Its calculator boxes are the wizard's input boxes, so the page is built
// into a library of its own after them.
#pragma once

#include "app/wizard/input_form.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace sedtrace {

class KtWzRun : public InputForm {
public:
    static constexpr const char* kFormName = "KtWzRun";
    KtWzRun();
    void Form_Load() override;
    bool colours_boxes() const override { return false; }

    enum class Situation {
        kNewOrEditedProject,  // reached from the model parameters (OperationMode 0 or 1)
        kRunningExisting,     // OperationMode 2
        kViewingBundle,       // OperationMode 3
        kDuringRun,
        kAfterSuccess,
        kAfterFailure,
        kAfterOutputSaved,
    };
    void enter(Situation situation);

    QComboBox* Combo1;
    QComboBox* Combo2;
    QPushButton* plot;
    QPushButton* Run;
    QPushButton* Viewstatus;
    QPushButton* Saveinput;
    QPushButton* Saveoutput;
    QPushButton* Back;
    QPushButton* Exit;
    QPushButton* Help;
    QPushButton* calculate;
    QLineEdit* txtModelStatus;
    QLineEdit* Text5;

protected:
    // The close box leaves as Exit does; during a run it does nothing.
    void closeEvent(QCloseEvent* event) override;

private:
    void Run_Click();
    void plot_Click();
    void calculate_Click();
    void Combo1_Change();
    void Saveinput_Click();
    void Saveoutput_Click();
    void Viewstatus_Click();
    void Back_Click();
    void Exit_Click();
    void Help_Click();

    // The plot button: results there, and not the bioaccumulation in host viewing.
    void update_plot_button();

    bool m_results = false;  // this run's, or the viewed bundle's
    bool m_plot_on = false;  // what the situations last said of the plot button
    bool m_running = false;
};

}  // namespace sedtrace
