// Process-wide table of 32-bit handle ids. Every platform object (memory block,
// device context, bitmap, palette, font, module, window, ...) lives here under an
// id that is never 0 and never a pointer, with a type tag checked on every look-up.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/win/win_types.h"

namespace win {

enum class HandleType : uint8_t {
    None,
    GlobalMemory,
    DeviceContext,
    Bitmap,
    Palette,
    Font,
    Module,
    Window,
    Cursor,
    Process,
};

struct HandleObject {
    virtual ~HandleObject() = default;
    bool stock = false;  // stock objects are never deleted
};

class HandleTable {
public:
    HANDLE add(HandleType type, std::unique_ptr<HandleObject> object);
    HandleObject* find(HANDLE id, HandleType type) const;
    HandleType type_of(HANDLE id) const;
    bool remove(HANDLE id, HandleType type);
    size_t count(HandleType type) const;

    template <typename T>
    T* get(HANDLE id) const {
        return static_cast<T*>(find(id, T::kType));
    }

private:
    struct Entry {
        HandleType type;
        std::unique_ptr<HandleObject> object;
    };
    std::unordered_map<HANDLE, Entry> m_entries;
    HANDLE m_next = 0x100;
};

// The one table of the process.
HandleTable& handles();

// Type of the object behind any handle (None for an unknown id).
HandleType GetHandleType(HANDLE id);

}  // namespace win
