// The unit dialog and the animation page opened from the run page after a
// run of the real engine, and movies recorded from it, checked with Debian's
// ffprobe and ffmpeg as an independent decoder.
#include "app/animation/KtWzAnimate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "app/animation/frmUnits.h"
#include "platform/basic/format_pattern.h"
#include "platform/basic/number_parse.h"
#include "platform/ui/controls.h"
#include "tests/app/shell/run_page_fixture.h"
#include "tests/support/movie_probe.h"

namespace {

namespace fs = std::filesystem;
using namespace sedtrace;
using ::testing::ElementsAre;

// A profile file read item by item: the blocks' times and values.
struct ProfileBlocks {
    int points = 0;
    double step = 0;
    std::vector<double> times;
    std::vector<std::vector<double>> values;
};

ProfileBlocks read_blocks(const std::string& path) {
    std::ifstream in(path);
    std::string title, item;
    std::getline(in, title);
    std::vector<double> items;
    while (in >> item) items.push_back(basic::parse_number(item).value());
    ProfileBlocks b;
    b.points = static_cast<int>(items.at(1));
    b.step = items.at(2);
    for (size_t at = 3; at + b.points + 1 < items.size(); at += b.points + 2) {
        b.times.push_back(items[at]);
        b.values.emplace_back(items.begin() + at + 1, items.begin() + at + 2 + b.points);
    }
    return b;
}

class KtWzAnimateTest : public shell_test::RunPageTest {
protected:
    KtWzAnimateTest() { pd.AviFileName = dir.file("lake data/lake.avi"); }

    void run() {
        show_run_page();
        button("Run").click();
        gui.settle();
        ASSERT_EQ(status_text(), "Model completed successfully");
    }
    // Asks for the animation of constituent i (from 1) in unit option k.
    void animate(int i, int option) {
        choose(6, i - 1);
        gui.on_modal("frmUnits", [this, option](ui::Form&) {
            gui.click("frmUnits", ui::array_name("Option1", option));
            gui.click("frmUnits", "OKButton");
        });
        gui.click("KtWzRun", "plot");
        gui.settle();
    }
    KtWzAnimate& page() { return static_cast<KtWzAnimate&>(gui.form(KtWzAnimate::kFormName)); }
    void record() {
        gui.click(KtWzAnimate::kFormName, "Go");
        gui.settle();
    }
    // Runs action once, after the recording's picture of time t.
    void after_picture(int16_t t, std::function<void()> action) {
        auto* timer = new QTimer(&page());
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, timer, [this, t, timer, action] {
            if (!page().recording() || pd.AnimTimeIndex != t) return;
            timer->stop();
            action();
        });
        timer->start();
    }
};

TEST_F(KtWzAnimateTest, EachUnitShowsTheLastStoredTimeOfTheRunsProfiles) {
    run();
    const ProfileBlocks sediment = read_blocks(project_dir() + "/profile1.dat");
    const ProfileBlocks porewater = read_blocks(project_dir() + "/pwprofile1.dat");
    ASSERT_EQ(sediment.times.size(), 11u);
    ASSERT_GT(sediment.values.back()[0], 0);
    const double per_mass = (1 - pd.DeepSedPorosity) * pd.DeepSedParticleDen * 1e6;
    const struct {
        int option;
        double first, second;  // the values at depth 0 and one step down
        const char* axis;
    } cases[] = {
        {0, sediment.values.back()[0] / per_mass, sediment.values.back()[1] / per_mass,
         "Total Sediment Concentration (mg/kg)"},
        {1, basic::parse_number(basic::format_pattern(sediment.values.back()[0], "0.00E+00")).value(),
         basic::parse_number(basic::format_pattern(sediment.values.back()[1], "0.00E+00")).value(),
         "Total Sediment Concentration (ug/m^3)"},
        {2, sediment.values.back()[0] / 1e6, sediment.values.back()[1] / 1e6, "Total Sediment Concentration (mg/L)"},
        {3, porewater.values.back()[0] / 1e6, porewater.values.back()[1] / 1e6,
         "Dissolved Phase Pore Water Concentration (mg/L)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        animate(1, c.option);
        EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzAnimate", "KtWzRun"));
        EXPECT_FALSE(gui.is_loaded("frmUnits"));
        KtWzAnimate& p = page();
        EXPECT_EQ(p.ProfileUnit, c.option + 1);
        EXPECT_EQ(p.caption(), "VORNEX Applications - SEDTRACE Version 4.3.4");
        EXPECT_EQ(p.size(), QSize(800, 583));
        EXPECT_EQ(pd.AnimTimeIndex, 11);
        const ui::XYChart& chart = *p.MSChart1;
        ASSERT_EQ(chart.point_count(1), sediment.points + 1);
        EXPECT_NEAR(chart.point(1, 0).x(), c.first, c.first * 1e-14);
        EXPECT_NEAR(chart.point(1, 1).x(), c.second, c.second * 1e-14);
        EXPECT_NEAR(chart.point(1, 1).y(), sediment.step, 1e-15);
        EXPECT_EQ(chart.title(), "NAPHTHALENE Concentration Profile Below the Mixed Layer");
        EXPECT_EQ(chart.axis_title(ui::XYChart::kX), c.axis);
        EXPECT_EQ(chart.axis_title(ui::XYChart::kY), "Depth (m)");
        EXPECT_EQ(chart.label_format(ui::XYChart::kX), c.option == 1 ? "%.2E" : "%.4g");
        EXPECT_EQ(p.Label2->text(), "Year:    10.00");
        EXPECT_FALSE(p.Label1->isVisible());
        EXPECT_TRUE(p.Go->isVisible());
        EXPECT_FALSE(p.cmdCancel->isVisible());
        gui.click(KtWzAnimate::kFormName, "Back");
        gui.settle();
        EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzRun"));
    }
    EXPECT_TRUE(gui.messages().empty());

    // Cancel on the unit dialog opens nothing.
    gui.on_modal("frmUnits", [this](ui::Form&) { gui.click("frmUnits", "CancelButton"); });
    gui.click("KtWzRun", "plot");
    gui.settle();
    EXPECT_THAT(ui::loaded_forms(), ElementsAre("KtWzRun"));
}

TEST_F(KtWzAnimateTest, ARecordingHasAPictureOfEveryStoredTimeAsTheChartDrawsIt) {
    if (!test_support::have_ffmpeg()) GTEST_SKIP() << "ffmpeg/ffprobe are not installed: the movie is not checked";
    run();
    animate(1, 0);
    record();
    KtWzAnimate& p = page();
    EXPECT_TRUE(p.Go->isVisible());
    EXPECT_FALSE(p.cmdCancel->isVisible());
    EXPECT_TRUE(p.Back->isEnabled());
    EXPECT_TRUE(p.Label1->isVisible());
    EXPECT_EQ(p.Label1->text(), "Total Years:  10");
    EXPECT_EQ(pd.AnimTimeIndex, 11);
    // The concentration axis stays fixed at the largest value of every time.
    EXPECT_EQ(p.MSChart1->axis_minimum(ui::XYChart::kX), 0);
    EXPECT_DOUBLE_EQ(p.MSChart1->axis_maximum(ui::XYChart::kX), pd.ProfileMaxMgKg(1));

    auto kv = test_support::probe_movie(pd.AviFileName);
    EXPECT_EQ(kv["codec_name"], "msvideo1");
    EXPECT_EQ(kv["width"], "800");
    EXPECT_EQ(kv["height"], "575");
    EXPECT_EQ(kv["nb_read_frames"], "11");
    EXPECT_EQ(kv["r_frame_rate"], "10/1");
    const std::vector<uint8_t> frames = test_support::decode_movie(pd.AviFileName, "rgb555le");
    const size_t picture = size_t{800} * 575 * 2;
    ASSERT_EQ(frames.size(), 11 * picture);

    // The chart's own rendering of the last time against the movie's pictures where whole
    // 4 x 4 blocks lie: the share of pixels within the rounding to RGB555.
    const QImage chart = p.MSChart1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint at = p.MSChart1->pos();
    auto matching = [&](size_t f) {
        size_t near = 0, compared = 0;
        for (int y = 0; y < chart.height() && at.y() + y < 572; ++y)
            for (int x = 0; x < chart.width(); ++x, ++compared) {
                const QRgb want = chart.pixel(x, y);
                const size_t i = f * picture + 2 * (size_t(at.y() + y) * 800 + at.x() + x);
                const uint32_t v = frames[i] | frames[i + 1] << 8;
                near += std::abs(int(v >> 10 & 31) - qRed(want) / 8) <= 1 &&
                        std::abs(int(v >> 5 & 31) - qGreen(want) / 8) <= 1 &&
                        std::abs(int(v & 31) - qBlue(want) / 8) <= 1;
            }
        return double(near) / double(compared);
    };
    // Blocks of more than two colours (smoothed lines and text) are coded with two.
    EXPECT_GT(matching(10), 0.99);
    EXPECT_LT(matching(0), 0.99);  // the first time's profile is another picture
    EXPECT_TRUE(gui.messages().empty());
}

TEST_F(KtWzAnimateTest, CancelOrCloseAfterTheSecondPictureLeavesAWholeShorterMovie) {
    run();
    for (const bool close : {false, true}) {
        SCOPED_TRACE(close ? "closed" : "cancelled");
        animate(1, 2);
        after_picture(2, [&] {
            if (close)
                page().close();
            else
                gui.click(KtWzAnimate::kFormName, "cmdCancel");
        });
        record();
        if (close) {
            EXPECT_FALSE(gui.is_loaded(KtWzAnimate::kFormName));
        } else {
            EXPECT_TRUE(page().Go->isVisible());
            EXPECT_FALSE(page().cmdCancel->isVisible());
            EXPECT_TRUE(page().Back->isEnabled());
            gui.click(KtWzAnimate::kFormName, "Back");
            gui.settle();
        }
        if (test_support::have_ffmpeg()) {
            auto kv = test_support::probe_movie(pd.AviFileName);
            EXPECT_EQ(kv["codec_name"], "msvideo1");
            EXPECT_EQ(kv["nb_read_frames"], "2");
        }
    }
    EXPECT_THAT(ui::loaded_forms(), ElementsAre("KtWzRun"));
}

TEST_F(KtWzAnimateTest, WithoutProfilesTheChartIsEmptyAndTheMovieHasNoPicture) {
    run();
    fs::remove(project_dir() + "/profile1.dat");
    fs::remove(project_dir() + "/pwprofile1.dat");
    // An unnamed project's movie is temp.avi in the program folder.
    pd.AviFileName.clear();
    gui.expect_message("Error Reading profile File: File not found");
    gui.expect_message("Error Reading pore water profile File: File not found");
    animate(1, 3);
    EXPECT_EQ(page().MSChart1->point_count(1), 0);
    record();
    EXPECT_EQ(page().MSChart1->point_count(1), 0);
    const std::string movie = program.file("temp.avi");
    ASSERT_TRUE(fs::exists(movie));
    if (test_support::have_ffmpeg()) {
        auto kv = test_support::probe_movie(movie);
        EXPECT_EQ(kv["codec_name"], "msvideo1");
        EXPECT_EQ(kv["nb_read_frames"], "N/A");  // ffprobe's count of none
    }
}

TEST_F(KtWzAnimateTest, AMovieThatCannotBeMadeOrWrittenWholeIsSaidSo) {
    run();
    animate(1, 0);
    pd.AviFileName = dir.file("no such folder/lake.avi");
    gui.expect_message("Cannot create AVI file\r" + pd.AviFileName);
    record();
    ASSERT_EQ(gui.messages().size(), 1u);
    EXPECT_EQ(gui.messages()[0].style, unsigned(basic::Critical));
    EXPECT_EQ(gui.messages()[0].title, "Error");
    EXPECT_TRUE(page().Go->isVisible());
    EXPECT_TRUE(page().Back->isEnabled());

    // The disk fills after the first picture.
    pd.AviFileName = dir.file("lake data/lake.avi");
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto previous = signal(SIGXFSZ, SIG_IGN);
    after_picture(1, [&] {
        rlimit full = saved;
        full.rlim_cur = 200'000;
        setrlimit(RLIMIT_FSIZE, &full);
    });
    gui.expect_message("Cannot write AVI file\r" + pd.AviFileName);
    record();
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);
    EXPECT_LT(pd.AnimTimeIndex, 11);
    EXPECT_TRUE(page().Go->isVisible());
    if (test_support::have_ffmpeg() && fs::exists(pd.AviFileName)) {
        const std::string frames = test_support::probe_movie(pd.AviFileName)["nb_read_frames"];
        EXPECT_EQ(frames, std::to_string(pd.AnimTimeIndex - 1));  // the pictures written before it
    }
}

TEST_F(KtWzAnimateTest, ThePageKeepsTheConstituentItWasOpenedFor) {
    run();
    animate(2, 0);
    EXPECT_EQ(page().profiles().constituent(), 2);
    // A plot of constituent 1 beneath the open page.
    choose(0, 0);
    gui.click("KtWzRun", "plot");
    gui.settle();
    EXPECT_EQ(pd.CurContaminant, 1);
    page().activateWindow();
    record();
    EXPECT_EQ(page().MSChart1->title(), "PHENANTHRENE Concentration Profile Below the Mixed Layer");
    EXPECT_EQ(page().MSChart1->point_count(1), read_blocks(project_dir() + "/profile2.dat").points + 1);
    EXPECT_DOUBLE_EQ(page().MSChart1->axis_maximum(ui::XYChart::kX), pd.ProfileMaxMgKg(2));
    EXPECT_TRUE(gui.messages().empty());
}

TEST_F(KtWzAnimateTest, AViewedBundleInAFolderWithADotAnimatesItsProfileCopies) {
    run();
    fs::create_directory(dir.file("saved.v1"));
    const std::string bundle = dir.file("saved.v1/run.sdo");
    gui.expect_file_dialog(bundle);
    button("Saveoutput").click();
    gui.settle();
    ui::unload_all_forms();
    gui.settle();
    InitProjectData(pd);
    pd.ProgramDir = program.path();
    ASSERT_TRUE(ui::show_form("KtWzSelOp"));
    gui.click("KtWzSelOp", "Option1_3");
    gui.expect_file_dialog(bundle);
    gui.click("KtWzSelOp", "Next");
    gui.settle();
    ASSERT_THAT(ui::visible_forms(), ElementsAre("KtWzRun"));

    animate(2, 3);
    EXPECT_EQ(pd.ProfileFileBase, dir.file("saved.v1/run.p02"));
    EXPECT_EQ(pd.PwProfileFileBase, dir.file("saved.v1/run.d02"));
    EXPECT_EQ(page().profiles().time_count(), 11);
    EXPECT_EQ(page().MSChart1->point_count(1), read_blocks(dir.file("saved.v1/run.d02")).points + 1);
    EXPECT_TRUE(gui.messages().empty());
}

}  // namespace
