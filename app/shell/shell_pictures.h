// The pictures of the start screen, the disclaimer and the About page,
// drawn rather than loaded so that the program needs no image files.
#pragma once

#include <QPixmap>

namespace sedtrace {

// A cut through a water body: air, water column, mixed layer, deep sediment.
QPixmap water_body_picture(int width, int height);
// The mark of the application family.
QPixmap family_picture(int width, int height);

}  // namespace sedtrace
