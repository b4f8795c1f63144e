// Tables that hand out 32-bit ids for the library's objects.  Ids come from
// one counter shared by all tables, so an id of one kind is never found in
// another kind's table while both are alive; 0 is never an id.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace avi {

uint32_t next_handle_id();

template <class T>
class HandleTable {
public:
    uint32_t add(std::shared_ptr<T> item) {
        uint32_t id;
        do id = next_handle_id();
        while (m_items.count(id));
        m_items.emplace(id, std::move(item));
        return id;
    }
    std::shared_ptr<T> find(uint32_t id) const {
        auto it = m_items.find(id);
        return it == m_items.end() ? nullptr : it->second;
    }
    // Removes and returns the item (nullptr when the id is unknown).
    std::shared_ptr<T> take(uint32_t id) {
        auto it = m_items.find(id);
        if (it == m_items.end()) return nullptr;
        auto item = std::move(it->second);
        m_items.erase(it);
        return item;
    }
    size_t size() const { return m_items.size(); }

private:
    std::unordered_map<uint32_t, std::shared_ptr<T>> m_items;
};

}  // namespace avi
