// The fit of an animation's 256 colours into the 236 palette entries 10 to 245
// that an 8-bit buffer leaves free.
#include <cstdint>

#include "graphics/files/flic_player.h"

namespace tl {
namespace {

constexpr int kKept = 236;
constexpr int kFirstEntry = 10;

int32_t distance(const uint8_t a[3], const uint8_t b[3]) {
    const int32_t dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
    return dr * dr + dg * dg + db * db;
}

}  // namespace

void fit_colours(const uint8_t colours[256][3], uint8_t map[256], uint8_t fitted[236][3]) {
    bool in_use[256];
    for (int i = 0; i < 256; ++i) in_use[i] = true, map[i] = static_cast<uint8_t>(i);

    // For each colour i, its nearest later colour j in use; among pairs at one
    // distance the later pair wins (a larger i, then a larger j).
    int32_t best[256];
    int nearest[256];
    auto find_nearest = [&](int i) {
        best[i] = INT32_MAX;
        nearest[i] = -1;
        for (int j = i + 1; j < 256; ++j) {
            if (!in_use[j]) continue;
            const int32_t d = distance(colours[i], colours[j]);
            if (d <= best[i]) best[i] = d, nearest[i] = j;
        }
    };
    for (int i = 0; i < 256; ++i) find_nearest(i);

    for (int used = 256; used > kKept; --used) {
        int i = -1;
        for (int k = 0; k < 256; ++k)
            if (in_use[k] && nearest[k] >= 0 && (i < 0 || best[k] <= best[i])) i = k;
        const int j = nearest[i];
        for (int k = 0; k < 256; ++k)
            if (map[k] == i) map[k] = static_cast<uint8_t>(j);
        in_use[i] = false;
        // Only colours whose nearest was i have to look again.
        for (int k = 0; k < i; ++k)
            if (in_use[k] && nearest[k] == i) find_nearest(k);
    }

    uint8_t renumbered[256]{};
    int next = 0;
    for (int i = 0; i < 256; ++i) {
        if (!in_use[i]) continue;
        renumbered[i] = static_cast<uint8_t>(next);
        for (int c = 0; c < 3; ++c) fitted[next][c] = colours[i][c];
        ++next;
    }
    for (int k = 0; k < 256; ++k) map[k] = static_cast<uint8_t>(renumbered[map[k]] + kFirstEntry);
}

}  // namespace tl
