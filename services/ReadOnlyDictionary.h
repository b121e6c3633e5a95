#pragma once
// A map that can be read but not changed: wraps a given map (or a new empty one); lookups,
// keys, values, count, contains and iteration pass through, and every change (add, set,
// remove, clear) fails with "This dictionary is read-only".
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

template <class TKey, class TValue>
class ReadOnlyDictionary {
public:
    using Map = std::map<TKey, TValue>;
    static constexpr const char* kReadOnlyError = "This dictionary is read-only";

    ReadOnlyDictionary() : _map(std::make_shared<Map>()) {}
    explicit ReadOnlyDictionary(std::shared_ptr<const Map> map)
        : _map(map ? std::move(map) : std::make_shared<Map>()) {}

    bool IsReadOnly() const { return true; }
    size_t Count() const { return _map->size(); }
    bool ContainsKey(const TKey& key) const { return _map->contains(key); }
    // The value, or null when the key is absent.
    const TValue* TryGetValue(const TKey& key) const {
        auto found = _map->find(key);
        return found == _map->end() ? nullptr : &found->second;
    }
    const TValue& operator[](const TKey& key) const { return _map->at(key); }
    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        for (const auto& [key, value] : *_map) keys.push_back(key);
        return keys;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        for (const auto& [key, value] : *_map) values.push_back(value);
        return values;
    }
    typename Map::const_iterator begin() const { return _map->begin(); }
    typename Map::const_iterator end() const { return _map->end(); }

    [[noreturn]] void Add(const TKey&, const TValue&) { Refuse(); }
    [[noreturn]] void Set(const TKey&, const TValue&) { Refuse(); }
    [[noreturn]] bool Remove(const TKey&) { Refuse(); }
    [[noreturn]] void Clear() { Refuse(); }

private:
    [[noreturn]] static void Refuse() { throw std::logic_error(kReadOnlyError); }
    std::shared_ptr<const Map> _map;
};
