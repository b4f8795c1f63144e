// A fixture for the wizard's pages: the shell's fixture (registered forms,
// a fresh project with empty reference stores, the GUI harness, an
// observable program end), stand-ins for the pages not built here, and
// helpers to act on input boxes.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <string>

#include "app/core/project_file.h"
#include "app/core/references/reference_store.h"
#include "app/wizard/input_form.h"
#include "platform/ui/form_registry.h"
#include "tests/app/shell/shell_fixture.h"

namespace wizard_test {

class WizardTest : public shell_test::ShellTest {
protected:
    WizardTest() {
        pd.CurrentField = "";
        pd.ModelParametersChanged = false;
        // Pages this build does not have yet are stood in for.
        for (const char* page : {"KtWzCont", "KtWzEd2a", "KtWzEd4", "KtWzSelOp"})
            if (!ui::is_registered(page)) gui.add_stub_form(page);
    }

    void show(const std::string& page) {
        ASSERT_TRUE(ui::show_form(page));
        gui.settle();
    }
    QLineEdit& box(const std::string& page, const std::string& name) { return gui.control<QLineEdit>(page, name); }
    std::string text(const std::string& page, const std::string& name) { return box(page, name).text().toStdString(); }
    std::string label(const std::string& page, const std::string& name) {
        return gui.control<QLabel>(page, name).text().toStdString();
    }
    bool save_enabled(const std::string& page) { return gui.control<QPushButton>(page, "Save").isEnabled(); }
    // Types into a box (its whole text is selected on focus, so typing
    // replaces it) and leaves it for another control of the page.
    void enter(const std::string& page, const std::string& name, const std::string& typed, const std::string& next) {
        gui.type(page, name, typed);
        gui.focus(page, next);
    }
    bool has_focus(const std::string& page, const std::string& name) {
        return QApplication::focusWidget() == gui.find<QWidget>(page, name);
    }
    uint32_t colour(const std::string& page, const std::string& key) {
        return static_cast<sedtrace::InputForm&>(gui.form(page)).field(key).colour();
    }

    // Writes the sample lake (adjusted by the caller) to path, then opens it
    // as the program does: a reset record, the file read back, nothing
    // changed yet.
    void load_lake_project(const std::string& path, const std::function<void(sedtrace::ProjectData&)>& adjust = {}) {
        ASSERT_TRUE(test_support::write_lake(path, adjust).ok());
        sedtrace::InitProjectData(pd);
        pd.ProjectFile = path;
        ASSERT_TRUE(sedtrace::ReadProjectFile(pd, false).ok());
        pd.ProjectChanged = false;
    }
};

}  // namespace wizard_test
