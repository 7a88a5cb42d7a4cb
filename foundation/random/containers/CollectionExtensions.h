#pragma once
#include "foundation/random/TRandom.h"
#include "foundation/random/containers/OrderedMap.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// Helpers over lists, sequences and dictionaries used by ownership lists, mission
// tables and prize orders. The random picks and shuffles draw from TRandom or from a
// generator seeded by the caller, never from a run's reproducible generator.
namespace Tessal::Common::Extensions {

namespace detail {

// A value reads as null when it is an empty pointer, handle or optional.
template <class V>
bool IsNullValue(const V& value) {
    if constexpr (requires { value == nullptr; })
        return value == nullptr;
    else if constexpr (requires { value.has_value(); })
        return !value.has_value();
    else
        return false;
}

template <class V>
bool IsNullOrEmptyText(const V& value) {
    if constexpr (requires { value.has_value(); })
        return !value.has_value() || value->empty();
    else
        return IsNullValue(value) || std::empty(value);
}

// -1, 0 or 1 from the elements' own ordering.
template <class T>
int CompareValues(const T& a, const T& b) {
    if (a < b) return -1;
    if (b < a) return 1;
    return 0;
}

// Comparers that can be empty: a std::function or a function pointer.
template <class Equal>
struct IsNullableComparer : std::is_pointer<Equal> {};
template <class Signature>
struct IsNullableComparer<std::function<Signature>> : std::true_type {};

} // namespace detail

template <class Map, class Key, class Value>
void AddOrSet(Map& dictionary, Key&& key, Value&& value) {
    dictionary.insert_or_assign(std::forward<Key>(key), std::forward<Value>(value));
}

// True at the first element the comparer finds equal to value. An empty comparer
// (a null function or pointer) means the elements' own equality.
template <class Sequence, class T, class Equal = std::equal_to<>>
bool ContainsValue(const Sequence& source, const T& value, Equal comparer = {}) {
    if constexpr (detail::IsNullableComparer<Equal>::value) {
        if (!comparer) return ContainsValue(source, value);
    }
    for (const auto& element : source)
        if (comparer(element, value)) return true;
    return false;
}

template <class List, class T, class Equal = std::equal_to<>>
bool AddDistinct(List& list, const T& value, Equal comparer = {}) {
    if (ContainsValue(list, value, comparer)) return false;
    list.push_back(value);
    return true;
}

// True only when every value was appended; an empty sequence gives true.
template <class List, class Sequence, class Equal = std::equal_to<>>
bool AddRangeDistinct(List& list, const Sequence& values, Equal comparer = {}) {
    bool all = true;
    for (const auto& value : values)
        all = AddDistinct(list, value, comparer) && all;
    return all;
}

template <class List>
bool ValidIndex(const List& list, int64_t index) {
    return index >= 0 && static_cast<uint64_t>(index) < std::size(list);
}

template <class Map, class Key, class Value>
bool TryGetValueNotNull(const Map& dictionary, const Key& key, Value& value) {
    auto it = dictionary.find(key);
    if (it == dictionary.end() || detail::IsNullValue(it->second)) return false;
    value = it->second;
    return true;
}

template <class Map, class Key, class Value>
bool TryGetValueNotNullOrEmpty(const Map& dictionary, const Key& key, Value& value) {
    auto it = dictionary.find(key);
    if (it == dictionary.end() || detail::IsNullOrEmptyText(it->second)) return false;
    value = it->second;
    return true;
}

// Tests every pair before removing any, so a throwing predicate leaves the dictionary whole.
template <class Map, class Predicate>
void RemoveWhere(Map& dictionary, Predicate&& predicate) {
    std::vector<typename Map::key_type> doomed;
    for (const auto& pair : dictionary)
        if (predicate(pair)) doomed.push_back(pair.first);
    for (const auto& key : doomed)
        dictionary.erase(key);
}

// Keeps ascending order: equal items go after equals at the end, before equals at
// the front, and before the equal element the binary search lands on elsewhere.
template <class List, class T>
void AddSorted(List& list, const T& item) {
    using detail::CompareValues;
    if (list.empty() || CompareValues(list.back(), item) <= 0) {
        list.push_back(item);
        return;
    }
    if (CompareValues(list.front(), item) >= 0) {
        list.insert(list.begin(), item);
        return;
    }
    ptrdiff_t lo = 0;
    auto hi = static_cast<ptrdiff_t>(list.size()) - 1;
    while (lo <= hi) {
        const ptrdiff_t mid = lo + ((hi - lo) >> 1);
        const int c = CompareValues(list[static_cast<size_t>(mid)], item);
        if (c == 0) {
            lo = mid;
            break;
        }
        if (c < 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    list.insert(list.begin() + lo, item);
}

// Does nothing when either index is outside the list.
template <class List>
void SwitchPlaces(List& list, int64_t i, int64_t j) {
    if (!ValidIndex(list, i) || !ValidIndex(list, j)) return;
    using std::swap;
    swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
}

// The first round swaps with the position past the end and so does nothing, and
// positions 0 and 1 only move as the lower partner: a two-element list never changes.
template <class List>
void Shuffle(List& list) {
    for (auto n = static_cast<int32_t>(std::size(list)); n >= 2; --n) {
        const int32_t k = Utility::TRandom::Range(0, n);
        SwitchPlaces(list, n, k);
    }
}

// One seed always gives one order (stored prize pools keep seed and position). Every
// element moves: the result is a single cycle through all positions.
template <class List>
void Shuffle(List& list, int32_t seed) {
    Utility::PseudoRandom random(static_cast<uint32_t>(seed));
    for (auto m = static_cast<int32_t>(std::size(list)); m >= 1; --m) {
        const int32_t k = random.Next(0, m);
        SwitchPlaces(list, m, k);
    }
}

template <class List>
decltype(auto) GetRandomElement(List& list) requires requires {
    list[0];
    std::size(list);
}
{
    if (std::size(list) == 0) throw std::out_of_range("GetRandomElement: the list is empty");
    return list[static_cast<size_t>(Utility::TRandom::Range(0, static_cast<int32_t>(std::size(list))))];
}

// Any sequence: copied into an array first when it cannot be indexed.
template <class Sequence>
auto GetRandomElement(const Sequence& sequence) requires(!requires { sequence[0]; }) {
    using Element = std::decay_t<decltype(*std::begin(sequence))>;
    std::vector<Element> array(std::begin(sequence), std::end(sequence));
    return Element(GetRandomElement(array));
}

// Each element's own clone, in order; an empty element stays empty.
template <class List>
List Clone(const List& list) {
    List clones;
    clones.reserve(list.size());
    for (const auto& element : list) {
        if constexpr (requires { element->Clone(); })
            clones.push_back(element ? typename List::value_type(element->Clone()) : typename List::value_type{});
        else
            clones.push_back(element.Clone());
    }
    return clones;
}

// Filled in list order (kept by the default insertion-ordered map); a repeated key
// is an error, as when adding it to a dictionary by hand.
template <class Map = void, class Key, class Value>
auto ToDictionary(const std::vector<std::pair<Key, Value>>& list) {
    using Result = std::conditional_t<std::is_void_v<Map>, OrderedMap<Key, Value>, Map>;
    Result dictionary;
    if constexpr (requires { dictionary.reserve(list.size()); }) dictionary.reserve(list.size());
    for (const auto& [key, value] : list) {
        if (!dictionary.emplace(key, value).second)
            throw std::invalid_argument("An item with the same key has already been added.");
    }
    return dictionary;
}

template <class Map>
auto ToKeyValueList(const Map& dictionary) {
    std::vector<std::pair<typename Map::key_type, typename Map::mapped_type>> list;
    list.reserve(dictionary.size());
    for (const auto& [key, value] : dictionary)
        list.emplace_back(key, value);
    return list;
}

} // namespace Tessal::Common::Extensions
