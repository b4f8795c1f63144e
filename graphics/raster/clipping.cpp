// The clip rectangle of the active buffer, kept with the buffer's slot.
#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"

namespace tl {

int32_t op_setclip(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax) {
    // Stored as passed: callers keep the limits inside the buffer.
    tl_state.clip_xmin = xmin;
    tl_state.clip_xmax = xmax;
    tl_state.clip_ymin = ymin;
    tl_state.clip_ymax = ymax;
    if (tl_state.active >= 0) {
        const int32_t slot = tl_state.active;
        tl_state.slots[slot].clip_xmin = xmin;
        tl_state.slots[slot].clip_xmax = xmax;
        tl_state.slots[slot].clip_ymin = ymin;
        tl_state.slots[slot].clip_ymax = ymax;
    }
    return 0;
}

int32_t op_setclipw(double xmin, double xmax, double ymin, double ymax) {
    // World y grows upwards, so the world's top limit gives the screen's top row.
    return op_setclip(op_xscreen(xmin), op_xscreen(xmax), op_yscreen(ymax), op_yscreen(ymin));
}

int32_t op_getclip(int32_t* xmin, int32_t* xmax, int32_t* ymin, int32_t* ymax) {
    *xmin = tl_state.clip_xmin;
    *xmax = tl_state.clip_xmax;
    *ymin = tl_state.clip_ymin;
    *ymax = tl_state.clip_ymax;
    return 0;
}

}  // namespace tl
