#include "platform/win/handle_table.h"

namespace win {

HANDLE HandleTable::add(HandleType type, std::unique_ptr<HandleObject> object) {
    // Skip 0 and ids still in use when the counter wraps.
    while (m_next == 0 || m_entries.count(m_next) != 0) ++m_next;
    HANDLE id = m_next++;
    m_entries.emplace(id, Entry{type, std::move(object)});
    return id;
}

HandleObject* HandleTable::find(HANDLE id, HandleType type) const {
    auto it = m_entries.find(id);
    if (it == m_entries.end() || it->second.type != type) return nullptr;
    return it->second.object.get();
}

HandleType HandleTable::type_of(HANDLE id) const {
    auto it = m_entries.find(id);
    return it == m_entries.end() ? HandleType::None : it->second.type;
}

bool HandleTable::remove(HANDLE id, HandleType type) {
    auto it = m_entries.find(id);
    if (it == m_entries.end() || it->second.type != type) return false;
    m_entries.erase(it);
    return true;
}

size_t HandleTable::count(HandleType type) const {
    size_t n = 0;
    for (const auto& [id, entry] : m_entries)
        if (entry.type == type) ++n;
    return n;
}

HandleTable& handles() {
    static HandleTable table;
    return table;
}

HandleType GetHandleType(HANDLE id) { return handles().type_of(id); }

}  // namespace win
