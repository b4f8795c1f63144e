#include "graphics/raster/tl_state.h"

#include <new>

namespace tl {

static_assert(offsetof(TlState, palette_rgbquad) == offsetof(TlState, dib_header) + 108,
              "the header area lies directly ahead of the colour table");

TlData tl_data;

void reset_state_to_load() {
    tl_data.state.~TlState();
    new (&tl_data.state) TlState();
}

}  // namespace tl
