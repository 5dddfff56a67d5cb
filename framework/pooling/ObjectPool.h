#pragma once
// A growable pool of items made by a factory: slots are handed out circularly from the one after the
// slot lent last, and a new slot is made only when every slot is out.

#include <cstddef>
#include <functional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/log/Log.h"

namespace Tallowpine::Pooling {

// How an item reads in the pool's warning; items without a text form read as "item".
template <class T>
std::string PoolItemText(const T& item) {
    if constexpr (requires(std::ostream& os) { os << item; }) {
        std::ostringstream out;
        out << item;
        return out.str();
    } else {
        return "item";
    }
}

// Keeps the nodes of erased map entries and reuses them, so a map that gains and loses an entry on
// every spawn and give-back stops allocating once it has held its largest number of entries.
template <class Map>
class RecycledNodes {
public:
    void Put(Map& map, const typename Map::key_type& key, typename Map::mapped_type value) {
        if (_spare.empty()) {
            map.insert_or_assign(key, std::move(value));
            return;
        }
        auto node = std::move(_spare.back());
        _spare.pop_back();
        node.key() = key;
        node.mapped() = std::move(value);
        auto result = map.insert(std::move(node));
        if (!result.inserted) {
            result.position->second = std::move(result.node.mapped());
            Keep(std::move(result.node));
        }
    }
    void Erase(Map& map, typename Map::iterator entry) { Keep(map.extract(entry)); }
    void Clear(Map& map) {
        map.clear();
        _spare.clear();
    }

private:
    void Keep(typename Map::node_type node) {
        node.mapped() = {};  // holds nothing alive while it waits
        _spare.push_back(std::move(node));
    }
    std::vector<typename Map::node_type> _spare;
};

// One slot of a pool.
template <class T>
class ObjectPoolContainer {
public:
    explicit ObjectPoolContainer(T item) : _item(std::move(item)) {}

    const T& Item() const { return _item; }
    bool Used() const { return _used; }
    void Consume() { _used = true; }
    void Release() { _used = false; }

private:
    T _item;
    bool _used = false;
};

template <class T, class Hash = std::hash<T>, class Eq = std::equal_to<T>>
class ObjectPool {
public:
    using Factory = std::function<T()>;

    ObjectPool(Factory factoryFunc, int initialSize) : _factoryFunc(std::move(factoryFunc)) {
        const auto room = static_cast<std::size_t>(initialSize > 0 ? initialSize : 0);
        _list.reserve(room);
        _lookup.reserve(room);
        Warm(initialSize);
    }

    void Warm(int capacity) {
        for (int i = 0; i < capacity; ++i) CreateConatiner();
    }

    // Appends one slot holding a new item from the factory; the returned index stays valid.
    std::size_t CreateConatiner() {
        _list.emplace_back(_factoryFunc());
        return _list.size() - 1;
    }

    T GetItem() {
        const std::size_t taken = TakeSlot();
        _nodes.Put(_lookup, _list[taken].Item(), taken);
        return _list[taken].Item();
    }

    // GetItem for a caller that keeps the slot index itself (the pool manager keeps it on its record
    // of the copy) and gives it back by ReleaseSlot: no lookup of the item either way.
    std::size_t TakeSlot() {
        const std::size_t count = _list.size();
        std::size_t taken = count;  // none yet
        for (std::size_t i = 0; i < count; ++i) {
            ++_lastIndex;
            if (_lastIndex > count - 1) _lastIndex = 0;
            if (!_list[_lastIndex].Used()) {
                taken = _lastIndex;
                break;
            }
        }
        // Every slot is out: grow by one, and keep the search position where it was.
        if (taken == count) taken = CreateConatiner();
        _list[taken].Consume();
        ++_usedCount;
        return taken;
    }
    const T& ItemAt(std::size_t slot) const { return _list[slot].Item(); }

    void ReleaseItem(const T& item) {
        const auto found = _lookup.find(item);
        if (found == _lookup.end()) {
            Host::Log::Warning("This object pool does not contain the item provided: " + PoolItemText(item));
            return;
        }
        const std::size_t slot = found->second;
        _nodes.Erase(_lookup, found);
        ReleaseSlot(slot);
    }
    void ReleaseSlot(std::size_t slot) {
        if (!_list[slot].Used()) return;
        _list[slot].Release();
        --_usedCount;
    }

    std::size_t Capacity() const { return _list.capacity(); }
    std::size_t Count() const { return _list.size(); }
    std::size_t CountUsedItems() const { return _usedCount; }

    // Read access for tools and tests: the slots in creation order.
    const std::vector<ObjectPoolContainer<T>>& Slots() const { return _list; }
    std::size_t LastIndex() const { return _lastIndex; }

private:
    std::vector<ObjectPoolContainer<T>> _list;
    std::unordered_map<T, std::size_t, Hash, Eq> _lookup;
    RecycledNodes<std::unordered_map<T, std::size_t, Hash, Eq>> _nodes;
    Factory _factoryFunc;
    std::size_t _lastIndex = 0;
    std::size_t _usedCount = 0;
};

}  // namespace Tallowpine::Pooling
