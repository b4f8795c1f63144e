// A fixture for the wizard's pages: the shell's fixture (registered forms,
// a fresh project, the GUI harness, an observable program end) with empty
// reference stores, stand-ins for the pages not built here, and helpers to
// act on input boxes.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "app/core/reference_store.h"
#include "app/wizard/input_form.h"
#include "platform/ui/form_registry.h"
#include "tests/app/core/shell_fixture.h"

namespace wizard_test {

class WizardTest : public shell_test::ShellTest {
protected:
    WizardTest() {
        sedtrace::ProjectRefs().Clear();
        sedtrace::ProjectFields().Clear();
        pd.CurrentField = "";
        pd.ModelParametersChanged = false;
        for (const char* page : {"KtWzCont", "KtWzEd2a"}) gui.add_stub_form(page);
    }
    ~WizardTest() override {
        sedtrace::ProjectRefs().Clear();
        sedtrace::ProjectFields().Clear();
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
};

}  // namespace wizard_test
