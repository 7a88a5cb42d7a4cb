#pragma once
#include <cstddef>
#include <ranges>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <utility>

// The error of any change through a read-only dictionary.
class ReadOnlyDictionaryException : public std::logic_error {
public:
    using std::logic_error::logic_error;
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
    auto Keys() const { return std::views::keys(*_dictionary); }
    auto Values() const { return std::views::values(*_dictionary); }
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
