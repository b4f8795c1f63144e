#include "platform/ui/painting_wait.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/form.h"
#include "tests/support/gui_harness.h"

namespace {

TEST(PaintingWait, InputAndCloseRequestsAreDroppedWhileEverythingElseRuns) {
    test_support::GuiHarness gui;
    ui::Form form("Waiting");
    auto* button = new QPushButton("Run", &form);
    (new QVBoxLayout(&form))->addWidget(button);
    form.show();
    gui.settle();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    bool timer_ran = false;
    QTimer::singleShot(0, [&] { timer_ran = true; });

    const QPointF centre(button->width() / 2.0, button->height() / 2.0);
    const auto post_click = [&] {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(button, new QMouseEvent(type, centre, button->mapToGlobal(centre),
                                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    };
    post_click();
    QCoreApplication::postEvent(button, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
    QCoreApplication::postEvent(&form, new QCloseEvent());
    ui::process_events_without_input();
    EXPECT_TRUE(timer_ran);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(form.isVisible());

    // Dropped, not kept for later: the wait over, nothing of it arrives, and new input does.
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 0);
    post_click();
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
