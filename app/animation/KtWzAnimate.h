// The profile animation page: the deep-sediment concentration profile of one
// constituent at one stored time as a depth chart, in the unit chosen on the
// unit dialog, first at the last stored time; Run Animation records one
// picture per stored time into a movie (AviFileName, or temp.avi in the
// program folder). The page is the program's only user of the graphics
// library, which lives exactly as long as the page.
//
// The constituent is the run page's choice when the page loads; the page
// keeps it while it is open, whatever the run page chooses beneath it.
// While it records, Cancel stops after the picture in hand, and closing or
// unloading the page stops the recording the same way: the movie is
// completed, then the page goes.
#pragma once

#include <QImage>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/animation/animation_graphics.h"
#include "app/animation/profile_animation.h"
#include "app/core/project_data.h"
#include "platform/ui/form.h"
#include "platform/ui/xy_chart.h"

class QLabel;
class QPushButton;

namespace sedtrace {

class KtWzAnimate : public ui::Form {
public:
    static constexpr const char* kFormName = "KtWzAnimate";
    // The designed client area in pixels; a picture leaves out its bottom 8 rows.
    static constexpr int kClientWidth = 800, kClientHeight = 583;

    KtWzAnimate();
    ~KtWzAnimate() override;
    void Form_Load() override;
    void Form_Unload() override;

    bool recording() const { return m_recording; }
    const ProfileAnimation& profiles() const { return *m_profiles; }
    // Draws time AnimTimeIndex: the load and every picture of a recording.
    void DrawProfileFrame();

    int16_t ProfileUnit = kUnitMgPerKg;
    ui::XYChart* MSChart1;
    QPushButton* Go;
    QPushButton* cmdCancel;
    QPushButton* Back;
    QLabel* Label1;
    QLabel* Label2;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Go_Click();
    void cmdCancel_Click() { CancelRequested = true; }
    // What the window shows now, for the pictures of the movie.
    void render_window(std::vector<uint32_t>& pixels, int& width, int& height);
    void set_concentration_format();
    // Ends the library and gives the page's window back.
    void release_graphics();

    ProjectData& pd;
    std::unique_ptr<ProfileAnimation> m_profiles;
    AnimationGraphics m_graphics;
    uint32_t m_window = 0;
    QImage m_rendering;  // the window's last rendering, kept for the next
    bool CancelRequested = false;
    int32_t PictureWidth = 0, PictureHeight = 0;
    bool m_recording = false;
    bool m_close_when_done = false;  // the close box was used while recording
    bool m_unloaded_while_recording = false;
    bool m_delete_when_done = false;  // the unload asked for the page's deletion meanwhile
};

}  // namespace sedtrace
