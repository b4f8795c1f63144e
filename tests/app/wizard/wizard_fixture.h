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

    // Writes a lake project with both pages' values and a reference on Zw
    // (adjusted by the caller) to path, then opens it as the program does:
    // a reset record and stores, the file read back, nothing changed yet.
    void load_lake_project(const std::string& path, const std::function<void(sedtrace::ProjectData&)>& adjust = {}) {
        pd.ProjectFile = path;
        pd.NumContaminants = 1;
        pd.ChemName(1) = "NAPHTHALENE";
        pd.WaterSurfaceArea = 250000;
        pd.WaterDepth = 3.5;
        pd.FlowThrough = 1.2e6;
        pd.Tau = 0;
        pd.SuspSolidsConcInH2O = 15;
        pd.WghtFracCarbonSolidsInH2O = 0.05;
        pd.L_contamSedDepth = 0.3;
        pd.Z_depthOfMixedLayer = 10;
        pd.MixedLyrSurfaceArea = 250000;
        pd.MixedSedPorosity = 0.6;
        pd.MixedSedParticleDen = 2.65;
        pd.WghtFracCarbonSolidsInMixed = 0.04;
        if (adjust) adjust(pd);
        sedtrace::ProjectRefs().Add(1, "Survey", "Lake survey 2004", "_1_");
        sedtrace::ProjectFields().Add("KtWzEd1", "Zw", 1, 0, "KtWzEd1_Zw_0");
        ASSERT_TRUE(sedtrace::WriteProjectFile(pd).ok());
        sedtrace::InitProjectData(pd);
        sedtrace::ProjectRefs().Clear();
        sedtrace::ProjectFields().Clear();
        pd.ProjectFile = path;
        ASSERT_TRUE(sedtrace::ReadProjectFile(pd, false).ok());
        pd.ProjectChanged = false;
    }
};

}  // namespace wizard_test
