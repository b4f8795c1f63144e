// The choice of operation after the start screen: create a new project,
// edit or run an existing project file, or view the output bundle of an
// earlier run. DoNext opens the file through the common file dialog, reads
// it, prepares the project and shows the next page of that road:
//
//   0 "Create New File"            reset the project        -> constituent list
//   1 "Edit/Modify Existing File"  read a project file      -> constituent list
//   2 "Run Existing File"          read it, recompute       -> model parameters
//   3 "View Existing Output"       read the bundle's input  -> run page
//                                  copy, recompute
//
// A file that cannot be read keeps the page shown with the reader's message.
#pragma once

#include "app/core/project_data.h"
#include "platform/ui/form.h"

class QRadioButton;

namespace sedtrace {

class KtWzSelOp : public ui::Form {
public:
    static constexpr const char* kFormName = "KtWzSelOp";
    static constexpr int kOptions = 5;  // the last, "Run TBP/BSAF", is not shown
    KtWzSelOp();
    void Form_Load() override;

    // True when the road was taken or the dialog gave no name; false after
    // an error (the page stays).
    bool DoNext();

    QRadioButton* Option1[kOptions];

private:
    bool open_chosen_file();

    ProjectData& pd;
};

}  // namespace sedtrace
