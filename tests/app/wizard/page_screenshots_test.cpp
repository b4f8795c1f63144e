// Pictures of the pages filled from a loaded project, taken from real
// windows under a virtual X server, so that their layout can be looked at.
// They are written to the build folder's screenshots/.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QComboBox>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QScreen>
#include <QTimer>
#include <filesystem>

#include "app/core/compound_database.h"
#include "app/core/partition.h"
#include "app/core/project_file.h"
#include "app/shell/KtWzPlot.h"
#include "app/wizard/compound_selection.h"
#include "tests/app/shell/interactive_road.h"
#include "tests/app/wizard/wizard_fixture.h"
#include "tests/support/engine_folder.h"
#include "tests/support/temp_dir.h"

namespace {

class PageScreenshotTest : public wizard_test::WizardTest {
protected:
    PageScreenshotTest() {
        QDir().mkpath(SEDTRACE_SCREENSHOT_DIR);
        // Q 0 and a particle specific gravity of 0 show the host-mode colours of both outcomes.
        load_lake_project(dir.file("lake.sdv"), [](sedtrace::ProjectData& p) {
            p.FlowThrough = 0;
            p.Tau = 0.75;
            p.MixedSedParticleDen = 0;
        });
    }

    // Shows the page as a real window and saves its picture.
    QImage picture(const std::string& page, const std::string& file) {
        ui::show_form(page);
        ui::Form& form = gui.form(page);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        gui.settle();
        QImage image = form.grab().toImage();
        EXPECT_TRUE(image.save(QString(SEDTRACE_SCREENSHOT_DIR) + "/" + QString::fromStdString(file)));
        return image;
    }

    test_support::TempDir dir;
};

TEST_F(PageScreenshotTest, WaterColumnPage) {
    const QImage image = picture("KtWzEd1", "KtWzEd1.png");
    EXPECT_GE(image.width(), 500);
    EXPECT_EQ(text("KtWzEd1", "Text4"), "250000.0000");
    EXPECT_EQ(label("KtWzEd1", "Label14"), "Calculated Flow Through (m^3/yr)");
    // Every box is wide enough for its text.
    for (const char* name : {"Text4", "Text5", "Text6", "Text7", "Text8", "Text9", "Text10"}) {
        QLineEdit& b = box("KtWzEd1", name);
        EXPECT_GE(b.width(), b.fontMetrics().horizontalAdvance(b.text())) << name;
    }
}

TEST_F(PageScreenshotTest, WaterColumnPageInHostMode) {
    pd.FrameworkMode = true;
    const QImage image = picture("KtWzEd1", "KtWzEd1_host.png");
    const QLineEdit& zero = box("KtWzEd1", "Text6");
    const QPoint inside = zero.mapTo(&gui.form("KtWzEd1"), QPoint(zero.width() - 4, zero.height() / 2));
    EXPECT_EQ(image.pixelColor(inside * image.devicePixelRatio()), QColor(0xFF, 0x80, 0x80));
}

TEST_F(PageScreenshotTest, MixedSedimentPage) {
    picture("KtWzEd2", "KtWzEd2.png");
    EXPECT_EQ(text("KtWzEd2", "Text2"), "0.1000");
}

TEST_F(PageScreenshotTest, DeepSedimentPage) {
    picture("KtWzEd2a", "KtWzEd2a.png");
    EXPECT_EQ(text("KtWzEd2a", "Text6"), "2.6000");
}

TEST_F(PageScreenshotTest, SystemPropertyPage) {
    pd.MixedSedParticleDen = 2.65;
    pd.BurialVelocity = 0.001;  // the resuspension velocity follows, above 0
    pd.HKEnhancedDiff = 1.5e-5;
    pd.HKEnhancedMixDepth = 10;
    picture("KtWzEd3", "KtWzEd3.png");
    EXPECT_EQ(label("KtWzEd3", "Label18"), "Calculated Resuspension Velocity (m/yr)");
    QLineEdit& derived = box("KtWzEd3", "Text10");
    EXPECT_GE(derived.width(), derived.fontMetrics().horizontalAdvance(derived.text()));
}

TEST_F(PageScreenshotTest, DepthProfileEditor) {
    pd.NumVarPor = 3;
    for (int k = 1; k <= 3; ++k) {
        pd.DeepSedPorosityZ(k) = 0.05 * k;
        pd.LDeepSedPorosity(k) = 0.55 - 0.05 * k;
    }
    ui::show_form("KtWzEd2a");
    gui.on_modal("KtWzProf", [this](ui::Form& dialog) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        gui.settle();
        EXPECT_TRUE(dialog.grab().save(QString(SEDTRACE_SCREENSHOT_DIR) + "/KtWzProf.png"));
        EXPECT_EQ(text("KtWzProf", "depth_2"), "0.1500");
        gui.click("KtWzProf", "Cancel");
    });
    gui.click("KtWzEd2a", "profile_1");
}

TEST_F(PageScreenshotTest, ConstituentList) {
    picture("KtWzCont", "KtWzCont.png");
    EXPECT_EQ(gui.control<QListWidget>("KtWzCont", "List1").count(), 2);
}

TEST_F(PageScreenshotTest, CompoundDatabasePage) {
    // The database that comes with the program, read only.
    pd.ProgramDir = SEDTRACE_BIN_DIR;
    ui::show_form("KtWzSC");
    gui.type("KtWzSC", "Text1", "benzo");
    QListWidget& list = gui.control<QListWidget>("KtWzSC", "List1");
    ASSERT_GE(list.currentRow(), 0);
    list.item(list.currentRow())->setSelected(true);
    const QImage image = picture("KtWzSC", "KtWzSC.png");
    EXPECT_GE(list.count(), 30);
    EXPECT_EQ(list.currentItem()->text().left(5), "BENZO");
    EXPECT_GE(image.width(), 500);
}

TEST_F(PageScreenshotTest, CompoundDialog) {
    pd.ProgramDir = SEDTRACE_BIN_DIR;
    ASSERT_TRUE(sedtrace::ReadCompoundDatabase(pd).ok());
    pd.AddCompoundMode = false;
    pd.SelectedCompound = static_cast<int16_t>(sedtrace::find_compound(pd, "NAPHTHALENE"));
    ASSERT_GT(pd.SelectedCompound, 0);
    pd.EditCompoundName = pd.CompoundName(pd.SelectedCompound);
    picture("KtWzAddChem", "KtWzAddChem.png");
    EXPECT_EQ(label("KtWzAddChem", "Label1"), "NAPHTHALENE Properties");
    for (const char* name : {"Text1", "Text2", "Text3", "Text8", "Text9", "Text10"}) {
        QLineEdit& b = box("KtWzAddChem", name);
        EXPECT_GE(b.width(), b.fontMetrics().horizontalAdvance(b.text())) << name;
    }
}

TEST_F(PageScreenshotTest, ConstituentPage) {
    picture("KtWzEd4", "KtWzEd4.png");
    EXPECT_EQ(label("KtWzEd4", "Label1"), "NAPHTHALENE Properties");
    for (const auto& f : static_cast<sedtrace::InputForm&>(gui.form("KtWzEd4")).fields()) {
        const QLineEdit& b = *f->box();
        EXPECT_GE(b.width(), b.fontMetrics().horizontalAdvance(b.text())) << f->key();
    }
}

TEST_F(PageScreenshotTest, ConstituentPageInHostMode) {
    pd.FrameworkMode = true;
    pd.SteadyInflow = false;
    picture("KtWzEd4", "KtWzEd4_host.png");
    EXPECT_FALSE(gui.control<QWidget>("KtWzEd4", "Text12").isVisible());
}

TEST_F(PageScreenshotTest, PartitionCoefficientDialog) {
    pd.CurContaminant = 1;
    sedtrace::RecalculateAll(pd);
    pd.Kow(1) = 0;
    picture("KtWzEd5", "KtWzEd5.png");
    ui::unload_form("KtWzEd5");
    gui.settle();
    pd.Kow(1) = 2300;
    picture("KtWzEd5", "KtWzEd5_readonly.png");
    EXPECT_EQ(text("KtWzEd5", "Text13"), "70.95500000");
}

TEST_F(PageScreenshotTest, LoadingDataDialog) {
    pd.CurContaminant = 2;
    for (int k = 0; k < 12; ++k) {
        pd.WaterFlux(2).LetTime(k, 0.5 * k);
        pd.WaterFlux(2).LetFlux(k, 1000.0 / (k + 1));
    }
    pd.AirFlux(2).LetTime(0, 0.0);
    pd.AirFlux(2).LetFlux(0, 2.5e-9);
    picture("frmInput", "frmInput.png");
}

TEST_F(PageScreenshotTest, ReferenceDialog) {
    ui::show_form("KtWzEd1");
    gui.on_modal("frmReference", [this](ui::Form& dialog) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        gui.settle();
        EXPECT_TRUE(dialog.grab().save(QString(SEDTRACE_SCREENSHOT_DIR) + "/frmReference.png"));
        gui.click("frmReference", "cmdCancel");
    });
    gui.key("KtWzEd1", "Text5", Qt::Key_F2);
}

TEST_F(PageScreenshotTest, ChoiceOfOperation) {
    picture("KtWzSelOp", "KtWzSelOp.png");
    EXPECT_TRUE(gui.find<QWidget>("KtWzSelOp", "Option1_1")->isVisible());
}

TEST_F(PageScreenshotTest, ModelParameterPage) {
    picture("KtWzParm", "KtWzParm.png");
    EXPECT_EQ(text("KtWzParm", "Text1"), "10.00");
}

// The run page after a run of the lake by the real engine, the status
// page, and one plot of each kind.
TEST_F(PageScreenshotTest, RunPageAndThePlotsOfARun) {
    test_support::EngineFolder program;
    program.install_real_engine();
    pd.ProgramDir = program.path();
    pd.MixedSedParticleDen = 2.65;
    pd.Fdpm(1) = 0.05;
    ui::show_form("KtWzRun");
    gui.settle();
    gui.click("KtWzRun", "Run");
    gui.settle();
    EXPECT_EQ(text("KtWzRun", "txtModelStatus"), "Model completed successfully");
    picture("KtWzRun", "KtWzRun.png");

    gui.on_modal("KtWzStatus", [this](ui::Form& status) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&status));
        gui.settle();
        EXPECT_TRUE(status.grab().save(QString(SEDTRACE_SCREENSHOT_DIR) + "/KtWzStatus.png"));
        gui.click("KtWzStatus", "Back");
    });
    gui.click("KtWzRun", "Viewstatus");

    for (int kind = 1; kind <= 6; ++kind) {
        gui.control<QComboBox>("KtWzRun", "Combo1").setCurrentIndex(kind - 1);
        gui.click("KtWzRun", "plot");
        gui.settle();
        const QImage image = picture("KtWzPlot", "KtWzPlot_" + std::to_string(kind) + ".png");
        EXPECT_EQ(static_cast<sedtrace::KtWzPlot&>(gui.form("KtWzPlot")).MSChart1->point_count(1), 101);
        EXPECT_GE(image.width(), 600);
    }
}

// The unit dialog and the profile animation after a run of the lake: its
// first picture (the last stored time), a picture while it records and the
// page after the recording.
TEST_F(PageScreenshotTest, ProfileAnimation) {
    test_support::EngineFolder program;
    program.install_real_engine();
    pd.ProgramDir = program.path();
    pd.MixedSedParticleDen = 2.65;
    pd.AviFileName = dir.file("lake.avi");
    ui::show_form("KtWzRun");
    gui.settle();
    gui.click("KtWzRun", "Run");
    gui.settle();
    gui.control<QComboBox>("KtWzRun", "Combo1").setCurrentIndex(6);
    gui.on_modal("frmUnits", [this](ui::Form& units) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&units));
        gui.settle();
        EXPECT_TRUE(units.grab().save(QString(SEDTRACE_SCREENSHOT_DIR) + "/frmUnits.png"));
        gui.click("frmUnits", "OKButton");
    });
    gui.click("KtWzRun", "plot");
    gui.settle();
    const QImage first = picture("KtWzAnimate", "KtWzAnimate.png");
    EXPECT_EQ(first.size() / first.devicePixelRatio(), QSize(800, 583));

    ui::Form& page = gui.form("KtWzAnimate");
    QImage recording;
    auto* timer = new QTimer(&page);
    QObject::connect(timer, &QTimer::timeout, timer, [&] {
        if (pd.AnimTimeIndex != 5) return;
        timer->stop();
        recording = page.grab().toImage();
    });
    timer->start(0);
    gui.click("KtWzAnimate", "Go");
    gui.settle();
    ASSERT_FALSE(recording.isNull());
    EXPECT_TRUE(recording.save(QString(SEDTRACE_SCREENSHOT_DIR) + "/KtWzAnimate_recording.png"));
    const QImage recorded = picture("KtWzAnimate", "KtWzAnimate_recorded.png");
    EXPECT_TRUE(std::filesystem::exists(pd.AviFileName));
    // The screen shows the last picture as the page draws it afresh: the pictures before it left no traces.
    const QImage screen = page.screen()->grabWindow(page.winId()).toImage().convertToFormat(recorded.format());
    ASSERT_EQ(screen.size(), recorded.size());
    size_t differing = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) differing += screen.pixel(x, y) != recorded.pixel(x, y);
    EXPECT_LT(differing, size_t(screen.width()) * size_t(screen.height()) / 1000);
}

// The whole interactive road in real windows, a picture of every page as
// it shows (road_<n>_<page>.png), the run page after the run and the plot.
class InteractiveRoadPictures : public shell_test::ShellTest {};

TEST_F(InteractiveRoadPictures, EveryPageOfTheRoad) {
    test_support::EngineFolder program;
    program.install_real_engine();
    program.install_program_files();
    program.use_as_program_folder();
    pd.DisclaimerShown = 1;
    int n = 0;
    shell_test::walk_interactive_road(gui, [&](const std::string& page) {
        ui::Form& form = gui.form(page);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        gui.settle();
        const QString file = QString("%1/road_%2_%3.png").arg(SEDTRACE_SCREENSHOT_DIR).arg(++n, 2, 10, QChar('0'));
        EXPECT_TRUE(form.grab().save(file.arg(QString::fromStdString(page))));
    });
    EXPECT_EQ(n, 14);
}

}  // namespace
