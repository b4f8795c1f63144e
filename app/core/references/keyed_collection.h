// An ordered collection of objects, each optionally under a text key, as the
// runtime's collections behave:
//
//   * items keep insertion order and are numbered from 1;
//   * keys are compared without regard to letter case ("KtWzEd1_Zw_0" finds
//     an item added as "ktwzed1_zw_0");
//   * Add with a key the collection already holds raises error 457 and adds
//     nothing (use it inside run_guarded, like the checked arrays);
//   * Item gives nullptr and Remove does nothing for a position or key that
//     is not there;
//   * range-for walks the items in order.
//
// Items live on the heap, so a pointer or reference to one stays valid until
// that item is removed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/basic/run_error.h"

namespace sedtrace {

// Lower-case ASCII form of a key, as the collections compare them.
inline std::string fold_key(std::string_view key) {
    std::string folded(key);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

template <class T>
class KeyedCollection {
    struct Entry {
        std::string key;  // folded; empty when the item has no key
        std::unique_ptr<T> item;
    };

public:
    template <class Base, class Value>
    class basic_iterator {
    public:
        explicit basic_iterator(Base it) : m_it(it) {}
        Value& operator*() const { return *m_it->item; }
        Value* operator->() const { return m_it->item.get(); }
        basic_iterator& operator++() {
            ++m_it;
            return *this;
        }
        bool operator==(const basic_iterator& other) const { return m_it == other.m_it; }

    private:
        Base m_it;
    };
    using iterator = basic_iterator<typename std::vector<Entry>::iterator, T>;
    using const_iterator = basic_iterator<typename std::vector<Entry>::const_iterator, const T>;

    // Appends item under key (none when key is empty); error 457 when the
    // key is taken.
    T& Add(T item, std::string_view key = {}) {
        std::string folded = fold_key(key);
        if (!folded.empty() && m_index.count(folded) != 0) basic::raise_error(basic::kKeyAlreadyAssociated);
        auto owned = std::make_unique<T>(std::move(item));
        T& added = *owned;
        m_entries.push_back(Entry{folded, std::move(owned)});
        if (!folded.empty()) m_index.emplace(std::move(folded), &added);
        return added;
    }

    void Clear() {
        m_entries.clear();
        m_index.clear();
    }

    // The item at a 1-based position, or nullptr.
    T* Item(int index) {
        if (index < 1 || index > Count()) return nullptr;
        return m_entries[static_cast<std::size_t>(index - 1)].item.get();
    }
    const T* Item(int index) const { return const_cast<KeyedCollection*>(this)->Item(index); }

    // The item under key, or nullptr.
    T* Item(std::string_view key) {
        const auto found = m_index.find(fold_key(key));
        return found == m_index.end() ? nullptr : found->second;
    }
    const T* Item(std::string_view key) const { return const_cast<KeyedCollection*>(this)->Item(key); }
    T* Item(const char* key) { return Item(std::string_view(key)); }
    const T* Item(const char* key) const { return Item(std::string_view(key)); }
    T* Item(const std::string& key) { return Item(std::string_view(key)); }
    const T* Item(const std::string& key) const { return Item(std::string_view(key)); }

    int32_t Count() const { return static_cast<int32_t>(m_entries.size()); }

    void Remove(int index) {
        if (index < 1 || index > Count()) return;
        const auto at = m_entries.begin() + (index - 1);
        if (!at->key.empty()) m_index.erase(at->key);
        m_entries.erase(at);
    }
    void Remove(std::string_view key) {
        const T* item = Item(key);
        if (!item) return;
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].item.get() == item) {
                Remove(static_cast<int>(i + 1));
                return;
            }
        }
    }
    void Remove(const char* key) { Remove(std::string_view(key)); }
    void Remove(const std::string& key) { Remove(std::string_view(key)); }

    iterator begin() { return iterator(m_entries.begin()); }
    iterator end() { return iterator(m_entries.end()); }
    const_iterator begin() const { return const_iterator(m_entries.cbegin()); }
    const_iterator end() const { return const_iterator(m_entries.cend()); }

private:
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, T*> m_index;
};

}  // namespace sedtrace
