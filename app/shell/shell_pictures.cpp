#include "app/shell/shell_pictures.h"

#include <QFont>
#include <QPainter>

namespace sedtrace {

QPixmap water_body_picture(int width, int height) {
    QPixmap image(width, height);
    QPainter p(&image);
    const struct Band {
        double top;
        QColor colour;
    } bands[] = {{0.0, QColor(0xd8, 0xec, 0xf8)},
                 {0.25, QColor(0x4a, 0x90, 0xc8)},
                 {0.62, QColor(0x9c, 0x7a, 0x4e)},
                 {0.74, QColor(0x6b, 0x4f, 0x32)}};
    for (std::size_t i = 0; i < std::size(bands); ++i) {
        const int top = static_cast<int>(bands[i].top * height);
        const int bottom = i + 1 < std::size(bands) ? static_cast<int>(bands[i + 1].top * height) : height;
        p.fillRect(0, top, width, bottom - top, bands[i].colour);
    }
    // Contaminated patches in the deep sediment.
    p.setBrush(QColor(0x8e, 0x2c, 0x2c));
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 5; ++k)
        p.drawEllipse(QPointF(width * (0.15 + 0.17 * k), height * (0.84 + 0.04 * (k % 2))), width * 0.05,
                      height * 0.025);
    return image;
}

QPixmap family_picture(int width, int height) {
    QPixmap image(width, height);
    image.fill(QColor(0x1f, 0x3c, 0x5a));
    QPainter p(&image);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(height / 2);
    p.setFont(font);
    p.drawText(image.rect(), Qt::AlignCenter, "VX");
    return image;
}

}  // namespace sedtrace
