#pragma once
#include <cstddef>
#include <iterator>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>

// The error of any change through a read-only dictionary.
class ReadOnlyDictionaryException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The keys or the values of a map, read in the map's order. (std::views::keys would
// do, but clang 14 cannot instantiate it over libstdc++'s maps.)
template <class Map, bool Keys>
class MapMemberView {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using difference_type = std::ptrdiff_t;
        using value_type = std::conditional_t<Keys, typename Map::key_type, typename Map::mapped_type>;
        using reference = const value_type&;
        using pointer = const value_type*;

        iterator() = default;
        explicit iterator(typename Map::const_iterator at) : m_at(at) {}
        reference operator*() const {
            if constexpr (Keys)
                return m_at->first;
            else
                return m_at->second;
        }
        pointer operator->() const { return &**this; }
        iterator& operator++() {
            ++m_at;
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++m_at;
            return before;
        }
        bool operator==(const iterator&) const = default;

    private:
        typename Map::const_iterator m_at{};
    };

    explicit MapMemberView(const Map& map) : m_map(&map) {}
    iterator begin() const { return iterator(m_map->begin()); }
    iterator end() const { return iterator(m_map->end()); }
    size_t size() const { return m_map->size(); }

private:
    const Map* m_map;
};

// A read-only view of a dictionary that the caller keeps alive: reads forward to it
// (later changes show through), and every changing operation is refused.
template <class TKey, class TValue, class Map = std::unordered_map<TKey, TValue>>
class ReadOnlyDictionary {
public:
    using value_type = typename Map::value_type;
    using const_iterator = typename Map::const_iterator;

    explicit ReadOnlyDictionary(const Map& dictionary) : _dictionary(&dictionary) {}

    static ReadOnlyDictionaryException ReadOnlyException() {
        return ReadOnlyDictionaryException("This dictionary is read-only");
    }

    bool ContainsKey(const TKey& key) const { return _dictionary->find(key) != _dictionary->end(); }
    bool TryGetValue(const TKey& key, TValue& value) const {
        auto it = _dictionary->find(key);
        if (it == _dictionary->end()) return false;
        value = it->second;
        return true;
    }
    // A missing key throws std::out_of_range.
    const TValue& operator[](const TKey& key) const { return _dictionary->at(key); }
    MapMemberView<Map, true> Keys() const { return MapMemberView<Map, true>(*_dictionary); }
    MapMemberView<Map, false> Values() const { return MapMemberView<Map, false>(*_dictionary); }
    size_t Count() const { return _dictionary->size(); }
    bool Contains(const std::pair<TKey, TValue>& item) const {
        auto it = _dictionary->find(item.first);
        return it != _dictionary->end() && it->second == item.second;
    }
    void CopyTo(std::span<std::pair<TKey, TValue>> array, size_t arrayIndex) const {
        if (arrayIndex > array.size() || array.size() - arrayIndex < _dictionary->size())
            throw std::out_of_range("ReadOnlyDictionary.CopyTo: the array is too small");
        for (const auto& [key, value] : *_dictionary)
            array[arrayIndex++] = {key, value};
    }
    const_iterator begin() const { return _dictionary->begin(); }
    const_iterator end() const { return _dictionary->end(); }
    bool IsReadOnly() const { return true; }

    [[noreturn]] void Add(const TKey&, const TValue&) { throw ReadOnlyException(); }
    [[noreturn]] void Add(const std::pair<TKey, TValue>&) { throw ReadOnlyException(); }
    [[noreturn]] bool Remove(const TKey&) { throw ReadOnlyException(); }
    [[noreturn]] bool Remove(const std::pair<TKey, TValue>&) { throw ReadOnlyException(); }
    // The indexer's setter.
    [[noreturn]] void Set(const TKey&, const TValue&) { throw ReadOnlyException(); }
    [[noreturn]] void Clear() { throw ReadOnlyException(); }

private:
    const Map* _dictionary;
};
