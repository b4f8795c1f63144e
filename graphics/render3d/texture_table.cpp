// The current texture, the table of defined textures and the settings every
// texture fill reads: transparency, coordinate units and the perspective span.
#include <limits>
#include <new>
#include <unordered_map>
#include <vector>

#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"
#include "graphics/render3d/texture_state.h"
#include "platform/win/global_memory.h"

namespace tl {
namespace {

// Texture addresses under 32-bit ids (never 0), each held by the words that
// name it: the current texture and the table's slots.
class AddressBook {
public:
    // The id of p with one more holder; 0 for null (or when the book cannot grow).
    int32_t hold(const uint8_t* p) {
        if (!p) return 0;
        try {
            auto found = m_ids.find(p);
            if (found != m_ids.end()) {
                ++m_entries[found->second - 1].holders;
                return found->second;
            }
            int32_t id;
            if (!m_free.empty()) {
                id = m_free.back();
                m_free.pop_back();
                m_entries[id - 1] = {p, 1};
            } else {
                m_entries.push_back({p, 1});
                m_free.reserve(m_entries.size());  // so that a release never allocates
                id = static_cast<int32_t>(m_entries.size());
            }
            m_ids.emplace(p, id);
            return id;
        } catch (const std::bad_alloc&) {
            return 0;
        }
    }

    void release(int32_t id) {
        Entry* e = find(id);
        if (!e || --e->holders != 0) return;
        m_ids.erase(e->address);
        e->address = nullptr;
        m_free.push_back(id);
    }

    const uint8_t* address(int32_t id) const {
        const Entry* e = const_cast<AddressBook*>(this)->find(id);
        return e ? e->address : nullptr;
    }

private:
    struct Entry {
        const uint8_t* address;
        uint32_t holders;
    };
    Entry* find(int32_t id) {
        if (id < 1 || static_cast<size_t>(id) > m_entries.size()) return nullptr;
        Entry& e = m_entries[id - 1];
        return e.address ? &e : nullptr;
    }
    std::vector<Entry> m_entries;
    std::unordered_map<const uint8_t*, int32_t> m_ids;
    std::vector<int32_t> m_free;
};

AddressBook& book() {
    static AddressBook b;
    return b;
}

int32_t* words() { return tl_state.texture_state; }

// A slot of the table: texture id (0 = free), a word not used, width, extra value.
struct Slot {
    int32_t texture, unused, width, extra;
};
static_assert(sizeof(Slot) == 16);

Slot* table() {
    const auto id = static_cast<win::HGLOBAL>(words()[kTextureTable]);
    if (id == 0) return nullptr;
    void* p = win::GlobalLock(id);
    win::GlobalUnlock(id);
    return static_cast<Slot*>(p);
}

int32_t table_size() { return table() ? words()[kTextureTableSize] : 0; }

void set_current(const uint8_t* texels, int32_t width) {
    const int32_t id = book().hold(texels);
    book().release(words()[kTextureCurrent]);
    words()[kTextureCurrent] = id;
    words()[kTextureWidth] = width;
}

void free_slot(Slot& slot) {
    book().release(slot.texture);
    slot.texture = 0;
}

}  // namespace

bool current_texture(CurrentTexture& t) {
    const int32_t* w = words();
    t.texels = book().address(w[kTextureCurrent]);
    t.width = w[kTextureWidth];
    // A span below one pixel divides at every pixel.
    t.span = w[kTextureSpan] < 1 ? 1 : w[kTextureSpan];
    t.transparency = w[kTextureTransparency] != 0;
    t.float_units = w[kTextureUnits] != 0;
    return t.texels != nullptr && t.width > 0;
}

const uint8_t* texture_address(int32_t id) { return book().address(id); }

void release_texture_table() {
    Slot* slots = table();
    if (!slots) return;
    for (int32_t i = 0; i < words()[kTextureTableSize]; ++i) free_slot(slots[i]);
    win::GlobalFree(static_cast<win::HGLOBAL>(words()[kTextureTable]));
    words()[kTextureTable] = 0;
    words()[kTextureTableSize] = 0;
}

int32_t op_texture(const uint8_t* texels, int32_t width) {
    set_current(texels, width);
    return 0;
}

int32_t op_tminit(int32_t count) {
    // The size word must describe the block: counts whose bytes do not fit 32
    // bits are refused rather than wrapped.
    if (count < 1 || count > std::numeric_limits<int32_t>::max() / 16) return -1;
    const win::HGLOBAL id = win::GlobalAlloc(win::GMEM_ZEROINIT, static_cast<size_t>(count) * sizeof(Slot));
    if (id == 0) return -1;
    // A table made before is left allocated; the textures it held are let go.
    if (Slot* old = table())
        for (int32_t i = 0; i < words()[kTextureTableSize]; ++i) free_slot(old[i]);
    words()[kTextureTable] = static_cast<int32_t>(id);
    words()[kTextureTableSize] = count;
    return 0;
}

int32_t op_tmdefine(const uint8_t* texels, int32_t width, int32_t extra) {
    Slot* slots = table();
    for (int32_t i = 0; i < table_size(); ++i) {
        if (slots[i].texture != 0) continue;
        slots[i] = {book().hold(texels), slots[i].unused, width, extra};
        return i;
    }
    return -1;
}

int32_t op_tmselect(int32_t index) {
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(table_size())) return 0;
    const Slot& slot = table()[index];
    if (slot.texture == 0) return 0;
    set_current(book().address(slot.texture), slot.width);
    words()[kTextureExtra] = slot.extra;
    return 0;
}

int32_t op_tmfree(int32_t index) {
    Slot* slots = table();
    const int32_t size = table_size();
    if (index < 0) {
        for (int32_t i = 0; i < size; ++i) free_slot(slots[i]);
    } else if (index < size) {
        free_slot(slots[index]);
    }
    return 0;
}

int32_t op_tmevict() { return 0; }

int32_t op_tmspan(int32_t pixels) {
    words()[kTextureSpan] = pixels;
    return 0;
}

int32_t op_tmtransparency(int32_t flag) {
    words()[kTextureTransparency] = flag;
    return 0;
}

int32_t op_tmunits(int32_t flag) {
    words()[kTextureUnits] = flag;
    return 0;
}

}  // namespace tl
