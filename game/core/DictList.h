#pragma once
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace Vantora {

// A dictionary that also keeps its entries in the order their keys were first added, so they can be
// read by key or by position. Values are held by value: store pointers to share objects.
template <typename K, typename V, typename Hash = std::hash<K>, typename KeyEqual = std::equal_to<K>>
class DictList {
public:
    const std::unordered_map<K, V, Hash, KeyEqual>& dict() const { return _dict; }
    const std::vector<V>& list() const { return _list; }
    const std::vector<K>& keys() const { return _keys; }

    // An existing key keeps its position and takes the new value.
    void Add(const K& key, const V& value) {
        if (auto entry = _dict.find(key); entry != _dict.end()) {
            entry->second = value;
            _list[PositionOf(key)] = value;
            return;
        }
        if (_spare.nodes.empty()) {
            _dict.emplace(key, value);
        } else {
            Node node = std::move(_spare.nodes.back());
            _spare.nodes.pop_back();
            node.key() = key;
            node.mapped() = value;
            _dict.insert(std::move(node));
        }
        _list.push_back(value);
        _keys.push_back(key);
    }

    void Set(const K& key, const V& value) { Add(key, value); }

    // The removed value, or V{} when the key is absent.
    V Remove(const K& key) {
        auto entry = _dict.find(key);
        if (entry == _dict.end()) return V{};
        V removed = std::move(entry->second);
        size_t position = PositionOf(key);
        _dict.erase(entry);
        _list.erase(_list.begin() + static_cast<std::ptrdiff_t>(position));
        _keys.erase(_keys.begin() + static_cast<std::ptrdiff_t>(position));
        return removed;
    }

    void RemoveAt(int index) { Remove(GetKeyByIndex(index)); }

    const std::vector<K>& GetKeys() const { return _keys; }
    const K& GetKeyByIndex(int index) const { return _keys[CheckedIndex(index)]; }
    bool ContainsKey(const K& key) const { return _dict.contains(key); }

    V GetValueByKey(const K& key) const {
        auto entry = _dict.find(key);
        return entry == _dict.end() ? V{} : entry->second;
    }

    const V& GetValueByIndex(int index) const { return _list[CheckedIndex(index)]; }

    void MergeTo(std::vector<V>& target) const { target.insert(target.end(), _list.begin(), _list.end()); }

    std::vector<V> GetRange(int index, int count) const {
        if (index < 0 || count < 0 || index > Count() - count) {
            throw std::out_of_range("DictList::GetRange: " + std::to_string(count) + " values from " +
                                    std::to_string(index) + " are outside " + std::to_string(Count()));
        }
        auto first = _list.begin() + index;
        return std::vector<V>(first, first + count);
    }

    int Count() const { return static_cast<int>(_list.size()); }

    // The entries' storage is kept for the next Adds: a table refilled every frame allocates nothing.
    void Clear() {
        while (!_dict.empty()) {
            Node node = _dict.extract(_dict.begin());
            node.mapped() = V{};  // a spare holds on to nothing
            _spare.nodes.push_back(std::move(node));
        }
        _list.clear();
        _keys.clear();
    }

private:
    size_t PositionOf(const K& key) const {
        KeyEqual equal;
        auto found =
            std::find_if(_keys.begin(), _keys.end(), [&](const K& each) { return equal(each, key); });
        return static_cast<size_t>(found - _keys.begin());
    }

    size_t CheckedIndex(int index) const {
        if (index < 0 || index >= Count()) {
            throw std::out_of_range("DictList: index " + std::to_string(index) + " is outside " +
                                    std::to_string(Count()));
        }
        return static_cast<size_t>(index);
    }

    using Map = std::unordered_map<K, V, Hash, KeyEqual>;
    using Node = typename Map::node_type;
    // Storage only: a copy of the table starts without spares.
    struct SpareNodes {
        std::vector<Node> nodes;
        SpareNodes() = default;
        SpareNodes(const SpareNodes&) {}
        SpareNodes& operator=(const SpareNodes&) { return *this; }
        SpareNodes(SpareNodes&&) noexcept = default;
        SpareNodes& operator=(SpareNodes&&) noexcept = default;
        ~SpareNodes() = default;
    };

    Map _dict;
    std::vector<V> _list;
    std::vector<K> _keys;
    SpareNodes _spare;
};

}  // namespace Vantora
