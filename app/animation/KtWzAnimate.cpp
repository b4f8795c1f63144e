#include "app/animation/KtWzAnimate.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <cstring>

#include "app/animation/frmUnits.h"
#include "app/animation/tl_win.h"
#include "app/shell/wizard_caption.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/message_box.h"
#include "platform/win/input_state.h"
#include "platform/win/window_capture.h"

namespace sedtrace {
namespace {

// Twips of the design, at 15 a pixel.
QRect twips(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }

// The chart's form of a unit's label format.
QString chart_format(const std::string& number_format) { return number_format.empty() ? QString() : "%.2E"; }

// The run page's constituent choice (list index + 1), else the current constituent.
int16_t chosen_constituent(const ProjectData& pd) {
    if (ui::Form* run = ui::loaded_form("KtWzRun"))
        if (auto* list = run->findChild<QComboBox*>("Combo2"); list && list->currentIndex() >= 0)
            return static_cast<int16_t>(list->currentIndex() + 1);
    return pd.CurContaminant;
}

int16_t chosen_unit() {
    auto* units = static_cast<frmUnits*>(ui::loaded_form(frmUnits::kFormName));
    if (units == nullptr || units->Option1[0]->isChecked()) return kUnitMgPerKg;
    if (units->Option1[1]->isChecked()) return kUnitUgPerM3;
    if (units->Option1[2]->isChecked()) return kUnitMgPerL;
    return kUnitPorewaterMgPerL;
}

}  // namespace

KtWzAnimate::KtWzAnimate() : ui::Form(kFormName), pd(project_data()) {
    MSChart1 = new ui::XYChart(this, "MSChart1");
    MSChart1->setGeometry(twips(120, 120, 11655, 7935));
    Go = ui::command_button(this, "Go", "Run Animation");
    cmdCancel = ui::command_button(this, "cmdCancel", "&Cancel");
    Back = ui::command_button(this, "Back", "Back");
    // Right-aligned where the design puts them, wide enough for their captions.
    for (auto [button, left] : {std::pair{Go, 9120}, std::pair{cmdCancel, 9120}, std::pair{Back, 10680}}) {
        QRect r = twips(left, 8280, 1215, 375);
        r.setLeft(std::min(r.left(), r.right() - button->sizeHint().width()));
        button->setGeometry(r);
    }
    cmdCancel->hide();
    Label1 = ui::label(this, "Label1", "Total Years:");
    Label2 = ui::label(this, "Label2", "Year:");
    QFont large = Label1->font();
    large.setPointSizeF(13.5);
    // Wide enough for a caption with its number: up to the next control.
    for (auto [label, left, right] : {std::tuple{Label1, 1800, 5640}, std::tuple{Label2, 5640, 9120}}) {
        label->setFont(large);
        label->setGeometry(twips(left, 8280, right - left - 60, 360));
        label->hide();
    }
    ui::on_click(Go, [this] { Go_Click(); });
    ui::on_click(cmdCancel, [this] { cmdCancel_Click(); });
    ui::on_click(Back, [this] { Unload(); });
    setFixedSize(kClientWidth, kClientHeight);
}

KtWzAnimate::~KtWzAnimate() = default;

void KtWzAnimate::Form_Load() {
    set_caption(WizardCaption());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    win::WindowInfo info;
    info.client = win::RECT{0, 0, kClientWidth, kClientHeight};
    m_window = win::register_window(info);
    win::set_window_rendering(m_window, [this](std::vector<uint32_t>& pixels, int& width, int& height) {
        render_window(pixels, width, height);
    });
    std::string missing;
    if (TLWin::bind_all(missing)) {
        m_graphics.start(m_window);
    } else {
        ui::MsgBox(std::string("Cannot load the graphics library\r") + missing, basic::OKOnly | basic::Critical,
                   "Error");
        Go->setEnabled(false);
    }
    ProfileUnit = chosen_unit();

    m_profiles = std::make_unique<ProfileAnimation>(pd, chosen_constituent(pd), ProfileUnit);
    m_profiles->read_profiles();
    pd.AnimTimeIndex = m_profiles->first_time();
    DrawProfileFrame();
    CancelRequested = false;
}

void KtWzAnimate::Form_Unload() {
    if (m_recording) {
        // The recording still uses the buffer and the movie: it ends them, then the library.
        CancelRequested = true;
        m_unloaded_while_recording = true;
        return;
    }
    release_graphics();
}

void KtWzAnimate::release_graphics() {
    if (m_graphics.started()) m_graphics.end();
    if (m_window != 0) win::DestroyWindow(m_window);
    m_window = 0;
}

void KtWzAnimate::closeEvent(QCloseEvent* event) {
    if (m_recording && !is_unloading()) {
        event->ignore();
        CancelRequested = true;
        m_close_when_done = true;
        return;
    }
    ui::Form::closeEvent(event);
}

bool KtWzAnimate::event(QEvent* event) {
    if (event->type() == QEvent::DeferredDelete && m_recording) {
        m_delete_when_done = true;
        return true;
    }
    return ui::Form::event(event);
}

void KtWzAnimate::set_concentration_format() {
    MSChart1->set_label_format(ui::XYChart::kX, chart_format(concentration_number_format(ProfileUnit)));
}

void KtWzAnimate::DrawProfileFrame() {
    const ProfilePicture picture = m_profiles->picture(pd.AnimTimeIndex);
    set_concentration_format();
    MSChart1->set_title(QString::fromStdString(picture.title));
    MSChart1->set_chart_type(ui::XYChart::kChartTypeXY);
    MSChart1->set_series(1, picture.values, picture.depths);
    MSChart1->set_axis_reversed(ui::XYChart::kY, true);
    MSChart1->set_axis_title(ui::XYChart::kY, kDepthAxisTitle);
    MSChart1->set_axis_title(ui::XYChart::kX, QString::fromStdString(concentration_axis_title(ProfileUnit)));
    Label1->setText(QString::fromStdString(picture.total_years));
    Label2->setText(QString::fromStdString(picture.year));
}

void KtWzAnimate::render_window(std::vector<uint32_t>& pixels, int& width, int& height) {
    if (m_rendering.size() != size()) m_rendering = QImage(size(), QImage::Format_RGB32);
    render(&m_rendering);
    width = m_rendering.width();
    height = m_rendering.height();
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width), m_rendering.constScanLine(y),
                    static_cast<size_t>(width) * 4);
}

void KtWzAnimate::Go_Click() {
    Go->hide();
    cmdCancel->show();
    Back->setEnabled(false);
    const double maximum = m_profiles->axis_maximum();
    set_concentration_format();
    MSChart1->set_axis_scale(ui::XYChart::kX, 0, maximum);

    const std::string file = movie_file_name(pd);
    PictureWidth = width();
    PictureHeight = height() - 8;
    if (m_graphics.begin_movie(file, PictureWidth, PictureHeight) < 0) {
        ui::MsgBox(std::string("Cannot create AVI file\r") + file, basic::OKOnly | basic::Critical, "Error");
        Go->show();
        cmdCancel->hide();
        Back->setEnabled(true);
        return;
    }
    Label1->show();
    Label2->show();
    update();
    MSChart1->set_axis_scale(ui::XYChart::kX, 0, maximum);
    MSChart1->set_axis_divisions(ui::XYChart::kX, 5);

    m_recording = true;
    bool written = true;
    const int16_t times = m_profiles->time_count();
    for (int16_t t = 1; t <= times; ++t) {
        pd.AnimTimeIndex = t;
        DrawProfileFrame();
        update();
        if (!m_graphics.add_picture()) {
            written = false;
            break;
        }
        QCoreApplication::processEvents();
        if (CancelRequested) break;
    }
    m_graphics.end_movie();
    m_recording = false;

    cmdCancel->hide();
    Go->show();
    Back->setEnabled(true);
    CancelRequested = false;
    // A movie cut short is whole but not the one asked for.
    if (!written) ui::MsgBox(std::string("Cannot write AVI file\r") + file, basic::OKOnly | basic::Critical, "Error");

    if (m_unloaded_while_recording) {
        release_graphics();
        if (m_delete_when_done) deleteLater();
    } else if (m_close_when_done) {
        m_close_when_done = false;
        ui::close_form_by_user(kFormName);
    }
}

}  // namespace sedtrace
