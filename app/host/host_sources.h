// The host's source modules as objects: water flux sources (`wff` of
// `srcWFF`, each with its `modules` of `modWFF`) and air deposition sources
// (`ato` of `srcATO`, and `ato_modules` of `modATO`). The program keeps the
// sources its own module uses in the project record (ReadGidFile); these
// types complete the model of the host's modules.
//
// The collections are the keyed collection (1-based, case-insensitive keys,
// insertion order) with the runtime's errors for what is not there: Item
// and Remove raise 9 for a position out of range and 5 for a key that is
// not in the collection; Add raises 457 for a key already present. Use them
// inside run_guarded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "app/core/references/keyed_collection.h"
#include "platform/basic/run_error.h"

namespace sedtrace {

template <class T>
class HostCollection {
public:
    T& Item(int index) {
        T* item = m_items.Item(index);
        if (!item) basic::raise_error(basic::kSubscriptOutOfRange);
        return *item;
    }
    T& Item(std::string_view key) {
        T* item = m_items.Item(key);
        if (!item) basic::raise_error(basic::kInvalidProcedureCall);
        return *item;
    }
    int32_t Count() const { return m_items.Count(); }
    void Remove(int index) {
        (void)Item(index);
        m_items.Remove(index);
    }
    void Remove(std::string_view key) {
        (void)Item(key);
        m_items.Remove(key);
    }
    // NewEnum: the elements in order.
    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }

protected:
    // A new element with its ID, under sKey when that is not empty.
    T& add(std::string ID, std::string_view sKey) {
        T item;
        item.ID(std::move(ID));
        return m_items.Add(std::move(item), sKey);
    }

private:
    KeyedCollection<T> m_items;
};

// An element that is only an identity.
class HostModuleId {
public:
    const std::string& ID() const { return m_ID; }
    void ID(std::string id) { m_ID = std::move(id); }

private:
    std::string m_ID;
};

class modWFF : public HostModuleId {};
class srcATO : public HostModuleId {};
class modATO : public HostModuleId {};

class modules : public HostCollection<modWFF> {
public:
    modWFF& Add(std::string ID, std::string_view sKey = {}) { return add(std::move(ID), sKey); }
};

class srcWFF : public HostModuleId {
public:
    // The source's modules; an empty collection is made on first use when none was set.
    sedtrace::modules& modules() {
        if (!m_modules) m_modules = std::make_shared<sedtrace::modules>();
        return *m_modules;
    }
    void modules(std::shared_ptr<sedtrace::modules> list) { m_modules = std::move(list); }

private:
    std::shared_ptr<sedtrace::modules> m_modules;
};

class wff : public HostCollection<srcWFF> {
public:
    srcWFF& Add(std::string ID, std::shared_ptr<sedtrace::modules> modules, std::string_view sKey = {}) {
        srcWFF& source = add(std::move(ID), sKey);
        source.modules(std::move(modules));
        return source;
    }
};

class ato : public HostCollection<srcATO> {
public:
    srcATO& Add(std::string ID, std::string_view sKey = {}) { return add(std::move(ID), sKey); }
};

class ato_modules : public HostCollection<modATO> {
public:
    modATO& Add(std::string ID, std::string_view sKey = {}) { return add(std::move(ID), sKey); }
};

}  // namespace sedtrace
