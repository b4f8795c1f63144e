// Buffer-to-buffer copies: plain, with one transparent colour, with the
// per-index transparency flags, and with zero as the transparent value.
#include "graphics/raster/buffer_copies.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <bitset>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <vector>

#include "graphics/api/operations.h"
#include "graphics/raster/conversions.h"
#include "graphics/raster/tl_state.h"

namespace tl {
namespace {

// One row of the copy, already cut to both buffers.
struct Span {
    uint8_t* destination;
    const uint8_t* source;
    size_t pixels;
};

const BufferSlot* slot_in_use(int32_t slot) {
    if (static_cast<uint32_t>(slot) >= kSlots || tl_state.slots[slot].bits == nullptr) return nullptr;
    return &tl_state.slots[slot];
}

// The rows of the copy in the order they are handled: the source's bottom row
// (ymax) to destination row y, then one row up in both.
std::vector<Span> spans_of(const BufferSlot& from, const BufferSlot& to, int pixel_bytes, int32_t xmin, int32_t xmax,
                           int32_t ymin, int32_t ymax, int32_t x, int32_t y) {
    std::vector<Span> spans;
    const int64_t width = int64_t{xmax} - xmin + 1;
    const int64_t rows = int64_t{ymax} - ymin + 1;
    if (width <= 0 || rows <= 0) return spans;
    // Columns that lie in both rows: the source is read with the destination's pixel size.
    const int64_t skip = std::max<int64_t>({0, -int64_t{xmin}, -int64_t{x}});
    const int64_t end =
        std::min<int64_t>({width, from.rowbytes / pixel_bytes - int64_t{xmin}, to.rowbytes / pixel_bytes - int64_t{x}});
    if (end <= skip) return spans;
    spans.reserve(static_cast<size_t>(std::min<int64_t>(rows, std::max(from.height, to.height))));
    for (int64_t i = 0; i < rows; ++i) {
        const int64_t source_row = int64_t{ymax} - i, destination_row = int64_t{y} - i;
        if (source_row < 0 || source_row >= from.height || destination_row < 0 || destination_row >= to.height)
            continue;
        const uint8_t* s = from.bits + from.rowbytes * (from.height - 1 - source_row) + (xmin + skip) * pixel_bytes;
        uint8_t* d = to.bits + to.rowbytes * (to.height - 1 - destination_row) + (x + skip) * pixel_bytes;
        spans.push_back(Span{d, s, static_cast<size_t>(end - skip)});
    }
    return spans;
}

// Within one buffer the source is taken as it stood before the copy, so an
// overlapping move copies rather than smears.
void take_sources_apart(std::vector<Span>& spans, int pixel_bytes, std::vector<uint8_t>& store) {
    size_t bytes = 0;
    for (const Span& span : spans) bytes += span.pixels * pixel_bytes;
    store.resize(bytes);
    size_t at = 0;
    for (Span& span : spans) {
        std::memcpy(store.data() + at, span.source, span.pixels * pixel_bytes);
        span.source = store.data() + at;
        at += span.pixels * pixel_bytes;
    }
}

// Whole rows that follow each other in both buffers are handled as one run.
void join_adjacent(std::vector<Span>& spans, int pixel_bytes) {
    size_t kept = 0;
    for (size_t i = 1; i < spans.size(); ++i) {
        Span& last = spans[kept];
        const size_t bytes = last.pixels * pixel_bytes;
        if (spans[i].destination == last.destination + bytes && spans[i].source == last.source + bytes)
            last.pixels += spans[i].pixels;
        else
            spans[++kept] = spans[i];
    }
    if (!spans.empty()) spans.resize(kept + 1);
}

typedef uint8_t Lanes8 __attribute__((vector_size(16)));
typedef uint16_t Lanes16 __attribute__((vector_size(16)));
typedef uint32_t Lanes32 __attribute__((vector_size(16)));

#if defined(__x86_64__)
// With AVX-512 the pixels to write are stored under a mask, so the destination is
// never read: as few memory streams as a plain copy. Whole vectors first, then
// the rest under a mask of the lanes left.
__attribute__((target("avx512f,avx512bw"))) void masked_copy_avx512(const Span& span, int lane_bytes, uint32_t key,
                                                                    uint32_t compare, uint32_t keep) {
    uint8_t* d = span.destination;
    const uint8_t* s = span.source;
    const size_t bytes = span.pixels * static_cast<size_t>(lane_bytes);
    const size_t whole = bytes & ~size_t{63};
    const size_t rest = (bytes - whole) / static_cast<size_t>(lane_bytes);
    switch (lane_bytes) {
        case 1: {
            const __m512i k = _mm512_set1_epi8(static_cast<char>(key));
            for (size_t i = 0; i < whole; i += 64) {
                const __m512i p = _mm512_loadu_si512(s + i);
                _mm512_mask_storeu_epi8(d + i, _mm512_cmpneq_epi8_mask(p, k), p);
            }
            const __mmask64 live = (1ull << rest) - 1;
            const __m512i p = _mm512_maskz_loadu_epi8(live, s + whole);
            _mm512_mask_storeu_epi8(d + whole, live & _mm512_cmpneq_epi8_mask(p, k), p);
            break;
        }
        case 2: {
            const __m512i k = _mm512_set1_epi16(static_cast<short>(key));
            for (size_t i = 0; i < whole; i += 64) {
                const __m512i p = _mm512_loadu_si512(s + i);
                _mm512_mask_storeu_epi16(d + i, _mm512_cmpneq_epi16_mask(p, k), p);
            }
            const __mmask32 live = static_cast<__mmask32>((1u << rest) - 1);
            const __m512i p = _mm512_maskz_loadu_epi16(live, s + whole);
            _mm512_mask_storeu_epi16(d + whole, live & _mm512_cmpneq_epi16_mask(p, k), p);
            break;
        }
        default: {
            const __m512i k = _mm512_set1_epi32(static_cast<int>(key));
            const __m512i c = _mm512_set1_epi32(static_cast<int>(compare));
            const __m512i w = _mm512_set1_epi32(static_cast<int>(keep));
            for (size_t i = 0; i < whole; i += 64) {
                const __m512i p = _mm512_loadu_si512(s + i);
                _mm512_mask_storeu_epi32(d + i, _mm512_cmpneq_epi32_mask(_mm512_and_si512(p, c), k),
                                         _mm512_and_si512(p, w));
            }
            const __mmask16 live = static_cast<__mmask16>((1u << rest) - 1);
            const __m512i p = _mm512_maskz_loadu_epi32(live, s + whole);
            _mm512_mask_storeu_epi32(d + whole, live & _mm512_cmpneq_epi32_mask(_mm512_and_si512(p, c), k),
                                     _mm512_and_si512(p, w));
        }
    }
}

// With AVX2 the destination is read and blended: 32 bytes at a time, no branches.
__attribute__((target("avx2"))) void masked_copy_avx2(const Span& span, int lane_bytes, uint32_t key, uint32_t compare,
                                                      uint32_t keep) {
    uint8_t* d = span.destination;
    const uint8_t* s = span.source;
    const size_t bytes = span.pixels * static_cast<size_t>(lane_bytes);
    const size_t whole = bytes & ~size_t{31};
    const __m256i c = _mm256_set1_epi32(static_cast<int>(compare)), w = _mm256_set1_epi32(static_cast<int>(keep));
    const __m256i k = lane_bytes == 1   ? _mm256_set1_epi8(static_cast<char>(key))
                      : lane_bytes == 2 ? _mm256_set1_epi16(static_cast<short>(key))
                                        : _mm256_set1_epi32(static_cast<int>(key));
    for (size_t i = 0; i < whole; i += 32) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        const __m256i q = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        __m256i stay;
        if (lane_bytes == 1)
            stay = _mm256_cmpeq_epi8(p, k);
        else if (lane_bytes == 2)
            stay = _mm256_cmpeq_epi16(p, k);
        else
            stay = _mm256_cmpeq_epi32(_mm256_and_si256(p, c), k);
        const __m256i written = lane_bytes == 4 ? _mm256_and_si256(p, w) : p;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_blendv_epi8(written, q, stay));
    }
    // The last pixels one at a time.
    for (size_t i = whole; i < bytes; i += static_cast<size_t>(lane_bytes)) {
        uint32_t p = 0;
        std::memcpy(&p, s + i, static_cast<size_t>(lane_bytes));
        if (lane_bytes == 4 ? (p & compare) == key : p == key) continue;
        if (lane_bytes == 4) p &= keep;
        std::memcpy(d + i, &p, static_cast<size_t>(lane_bytes));
    }
}

int best_kernels() {
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")) return 2;
    return __builtin_cpu_supports("avx2") ? 1 : 0;
}
int g_kernels = best_kernels();
#else
int g_kernels = 0;
#endif

// Writes each pixel p whose (p & compare) differs from key, as p & keep; the
// others leave the destination's pixel. Whole vectors at a time, no branches.
template <typename V, typename L>
void masked_copy(const Span& span, L key, L compare, L keep) {
#if defined(__x86_64__)
    if (g_kernels == 2) return masked_copy_avx512(span, sizeof(L), key, compare, keep);
    if (g_kernels == 1) return masked_copy_avx2(span, sizeof(L), key, compare, keep);
#endif
    constexpr size_t lanes = sizeof(V) / sizeof(L);
    const V k = V{} + key, c = V{} + compare, w = V{} + keep;
    uint8_t* d = span.destination;
    const uint8_t* s = span.source;
    size_t i = 0;
    for (; i + lanes <= span.pixels; i += lanes) {
        V p, q;
        std::memcpy(&p, s + i * sizeof(L), sizeof p);
        std::memcpy(&q, d + i * sizeof(L), sizeof q);
        const V stay = reinterpret_cast<V>((p & c) == k);
        const V r = (q & stay) | (p & w & ~stay);
        std::memcpy(d + i * sizeof(L), &r, sizeof r);
    }
    for (; i < span.pixels; ++i) {
        L p;
        std::memcpy(&p, s + i * sizeof(L), sizeof p);
        if ((p & compare) == key) continue;
        p &= keep;
        std::memcpy(d + i * sizeof(L), &p, sizeof p);
    }
}

uint32_t pixel24(const uint8_t* p) { return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16; }

// Writes the 24-bit pixels whose value (0xRRGGBB) is not `skip`.
void copy24_except(const Span& span, uint32_t skip) {
    for (size_t i = 0; i < span.pixels; ++i)
        if (pixel24(span.source + 3 * i) != skip) std::memcpy(span.destination + 3 * i, span.source + 3 * i, 3);
}

// Pixels that stay out of a copy by the transparency flags: those whose colour is
// the pixel form of a palette entry and whose first such entry is flagged.
class FlaggedColours {
public:
    explicit FlaggedColours(int pixel_bytes) {
        std::unordered_set<uint32_t> seen;
        for (int i = 0; i < 256; ++i) {
            const win::PALETTEENTRY& e = tl_state.logpalette.palPalEntry[i];
            const uint32_t form = pixel_bytes == 2 ? rgb565(e.peRed, e.peGreen, e.peBlue)
                                                   : uint32_t{e.peRed} << 16 | uint32_t{e.peGreen} << 8 | e.peBlue;
            if (!seen.insert(form).second) continue;  // the first entry decides
            if (tl_state.transparent[i] == 0) continue;
            if (pixel_bytes == 2)
                m_sixteen.set(form);
            else
                m_deep.insert(form);
        }
    }
    bool any() const { return m_sixteen.any() || !m_deep.empty(); }
    bool sixteen(uint16_t pixel) const { return m_sixteen.test(pixel); }
    bool deep(uint32_t pixel) const { return m_deep.count(pixel) != 0; }

private:
    std::bitset<65536> m_sixteen;
    std::unordered_set<uint32_t> m_deep;
};

// `flagged` is null at 8 bits, where the flags are read by index.
void copy_except_flagged(const Span& span, int pixel_bytes, const FlaggedColours* flagged) {
    uint8_t* d = span.destination;
    const uint8_t* s = span.source;
    switch (pixel_bytes) {
        case 1:
            for (size_t i = 0; i < span.pixels; ++i)
                if (tl_state.transparent[s[i]] == 0) d[i] = s[i];
            break;
        case 2:
            for (size_t i = 0; i < span.pixels; ++i) {
                uint16_t p;
                std::memcpy(&p, s + 2 * i, 2);
                if (!flagged->sixteen(p)) std::memcpy(d + 2 * i, &p, 2);
            }
            break;
        case 3:
            for (size_t i = 0; i < span.pixels; ++i)
                if (!flagged->deep(pixel24(s + 3 * i))) std::memcpy(d + 3 * i, s + 3 * i, 3);
            break;
        default:
            // The whole pixel against the entry's form with alpha 0; written with alpha 0.
            for (size_t i = 0; i < span.pixels; ++i) {
                uint32_t p;
                std::memcpy(&p, s + 4 * i, 4);
                if (flagged->deep(p)) continue;
                p &= 0xFFFFFF;
                std::memcpy(d + 4 * i, &p, 4);
            }
    }
}

void copy_span(CopyRule rule, const Span& span, int pixel_bytes, uint32_t colour, const FlaggedColours* flagged) {
    switch (rule) {
        case CopyRule::Plain: std::memcpy(span.destination, span.source, span.pixels * pixel_bytes); return;
        case CopyRule::TransparentColour:
            switch (pixel_bytes) {
                case 1: masked_copy<Lanes8, uint8_t>(span, uint8_t(colour), 0xFF, 0xFF); return;
                case 2:
                    // The pixel zero-extended against the whole value: above 0xFFFF nothing matches.
                    if (colour > 0xFFFF) break;
                    masked_copy<Lanes16, uint16_t>(span, uint16_t(colour), 0xFFFF, 0xFFFF);
                    return;
                case 3: copy24_except(span, colour); return;
                default: masked_copy<Lanes32, uint32_t>(span, colour & 0xFFFFFF, 0xFFFFFF, 0xFFFFFF); return;
            }
            break;
        case CopyRule::TransparentZero:
            switch (pixel_bytes) {
                case 1: masked_copy<Lanes8, uint8_t>(span, 0, 0xFF, 0xFF); return;
                case 2: masked_copy<Lanes16, uint16_t>(span, 0, 0xFFFF, 0xFFFF); return;
                case 3: copy24_except(span, 0); return;
                default: masked_copy<Lanes32, uint32_t>(span, 0, 0xFFFFFF, 0xFFFFFF); return;
            }
        case CopyRule::TransparentFlags:
            if (flagged && !flagged->any()) {
                // No colour is flagged: every pixel is written, at 32 bits with alpha 0.
                if (pixel_bytes == 4)
                    masked_copy<Lanes32, uint32_t>(span, 1, 0, 0xFFFFFF);
                else
                    std::memcpy(span.destination, span.source, span.pixels * pixel_bytes);
                return;
            }
            copy_except_flagged(span, pixel_bytes, flagged);
            return;
    }
    // A 16-bit copy whose colour no pixel can have copies everything.
    std::memcpy(span.destination, span.source, span.pixels * pixel_bytes);
}

}  // namespace

void copy_between_buffers(CopyRule rule, int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax, int32_t x, int32_t y,
                          int32_t source, int32_t destination, uint32_t colour) {
    const BufferSlot* from = slot_in_use(source);
    const BufferSlot* to = slot_in_use(destination);
    if (!from || !to) return;
    const int32_t depth = to->depth;
    const int pixel_bytes = depth <= 8 ? 1 : depth <= 16 ? 2 : depth <= 24 ? 3 : 4;
    std::vector<Span> spans = spans_of(*from, *to, pixel_bytes, xmin, xmax, ymin, ymax, x, y);
    if (spans.empty()) return;
    std::vector<uint8_t> store;
    if (source == destination) take_sources_apart(spans, pixel_bytes, store);
    join_adjacent(spans, pixel_bytes);

    std::unique_ptr<FlaggedColours> flagged;
    if (rule == CopyRule::TransparentFlags && pixel_bytes > 1) flagged = std::make_unique<FlaggedColours>(pixel_bytes);
    for (const Span& span : spans) copy_span(rule, span, pixel_bytes, colour, flagged.get());
}

int use_kernels(int level) {
    const int before = g_kernels;
#if defined(__x86_64__)
    g_kernels = std::clamp(level, 0, best_kernels());
#else
    (void)level;
#endif
    return before;
}

int32_t op_vbcopy(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax, int32_t x, int32_t y, int32_t source,
                  int32_t destination) {
    copy_between_buffers(CopyRule::Plain, xmin, xmax, ymin, ymax, x, y, source, destination);
    return 0;
}

int32_t op_vbtcopy(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax, int32_t x, int32_t y, int32_t colour,
                   int32_t source, int32_t destination) {
    copy_between_buffers(CopyRule::TransparentColour, xmin, xmax, ymin, ymax, x, y, source, destination,
                         static_cast<uint32_t>(colour));
    return 0;
}

int32_t op_vbtccopy(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax, int32_t x, int32_t y, int32_t source,
                    int32_t destination) {
    copy_between_buffers(CopyRule::TransparentFlags, xmin, xmax, ymin, ymax, x, y, source, destination);
    return 0;
}

int32_t op_tcxfer(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax, int32_t x, int32_t y, int32_t source,
                  int32_t destination) {
    copy_between_buffers(CopyRule::TransparentFlags, xmin, xmax, ymin, ymax, x, y, source, destination);
    return 0;
}

int32_t op_vbtzcopy(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax, int32_t x, int32_t y, int32_t source,
                    int32_t destination) {
    copy_between_buffers(CopyRule::TransparentZero, xmin, xmax, ymin, ymax, x, y, source, destination);
    return 0;
}

}  // namespace tl
