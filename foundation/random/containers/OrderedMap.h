/*
 * Keeps entries in a list for order and in a hash index for lookup, so adding or removing a key
 * has to touch both. Lookups go through the index and hand back list iterators; inserts of new
 * keys end in try_emplace, which appends a node and then indexes it. Index keys refer into the
 * nodes, so a node must exist before it is indexed and leave the index before it is destroyed.
 */
#pragma once
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

// A map that iterates in insertion order, for maps whose order reaches bytes on
// disk or on the wire. Entries live in a list (stable addresses, O(1) erase that
// keeps the order of the rest); a hash index over references to the entries' keys
// gives O(1) lookup without storing keys twice. Assigning to an existing key keeps
// its place; erasing and inserting again puts the key last. Text keys can be
// looked up with std::string_view or a C string without building a std::string.
// Equality compares the entries in order.

template <class K>
struct OrderedMapHash {
    size_t operator()(const K& key) const { return std::hash<K>{}(key); }
};

template <>
struct OrderedMapHash<std::string> {
    using is_transparent = void;
    // A std::string converts to a view here, so equal text gives equal hashes whatever type the
    // lookup key has.
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

template <class K, class V, class Hash = OrderedMapHash<K>, class KeyEqual = std::equal_to<>>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using size_type = size_t;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;
    using reverse_iterator = typename std::list<value_type>::reverse_iterator;
    using const_reverse_iterator = typename std::list<value_type>::const_reverse_iterator;

    OrderedMap() = default;
    // The first of two equal keys wins: {1, a}, {1, b} keeps a.
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& entry : entries)
            insert(entry);
    }
    // The copied list has nodes of its own, so the index is built anew; the other map's index
    // refers to the other map's nodes.
    OrderedMap(const OrderedMap& other) : m_entries(other.m_entries) { Reindex(); }
    OrderedMap(OrderedMap&& other) noexcept = default;
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            // Copying before the swap leaves this map unchanged if the copy throws.
            OrderedMap copy(other);
            swap(copy);
        }
        return *this;
    }
    OrderedMap& operator=(OrderedMap&& other) noexcept {
        // The old contents leave with this local after the swap. On self-assignment the entries
        // move out and the swap brings them back.
        OrderedMap moved(std::move(other));
        swap(moved);
        return *this;
    }
    ~OrderedMap() = default;

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    const_iterator cbegin() const { return m_entries.cbegin(); }
    const_iterator cend() const { return m_entries.cend(); }
    reverse_iterator rbegin() { return m_entries.rbegin(); }
    reverse_iterator rend() { return m_entries.rend(); }
    const_reverse_iterator rbegin() const { return m_entries.rbegin(); }
    const_reverse_iterator rend() const { return m_entries.rend(); }

    size_type size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void clear() {
        // The index goes first, so it never refers to destroyed keys.
        m_index.clear();
        m_entries.clear();
    }

    template <class Q>
    iterator find(const Q& key) {
        const auto found = m_index.find(key);
        // The index has its own end iterator, so a miss is translated to the list's end, which
        // callers compare with.
        return found == m_index.end() ? m_entries.end() : found->second;
    }
    template <class Q>
    const_iterator find(const Q& key) const {
        const auto found = m_index.find(key);
        return found == m_index.end() ? m_entries.cend() : const_iterator(found->second);
    }
    template <class Q>
    bool contains(const Q& key) const {
        return m_index.find(key) != m_index.end();
    }
    template <class Q>
    size_type count(const Q& key) const {
        return contains(key) ? 1 : 0;
    }

    template <class Q>
    V& at(const Q& key) {
        const auto found = find(key);
        if (found == end()) throw std::out_of_range("OrderedMap has no such key");
        return found->second;
    }
    template <class Q>
    const V& at(const Q& key) const {
        const auto found = find(key);
        if (found == end()) throw std::out_of_range("OrderedMap has no such key");
        return found->second;
    }

    // A missing key is added at the end with a value-initialized V, so even a read through this
    // operator can grow the map.
    V& operator[](const K& key) { return try_emplace(key).first->second; }
    V& operator[](K&& key) { return try_emplace(std::move(key)).first->second; }

    // Adds at the end when the key is new; an existing entry is left as it is.
    template <class KK, class... Args>
    std::pair<iterator, bool> try_emplace(KK&& key, Args&&... args) {
        // The lookup comes before the key is forwarded, so a key passed as an rvalue is left
        // intact when it already exists.
        const auto found = m_index.find(key);
        if (found != m_index.end()) return {found->second, false};
        m_entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::forward<KK>(key)),
                               std::forward_as_tuple(std::forward<Args>(args)...));
        return {AddLastToIndex(), true};
    }
    template <class KK, class VV>
    std::pair<iterator, bool> emplace(KK&& key, VV&& value) {
        return try_emplace(std::forward<KK>(key), std::forward<VV>(value));
    }
    std::pair<iterator, bool> insert(const value_type& entry) { return try_emplace(entry.first, entry.second); }
    // The key of value_type is const and so is copied even here; only the value can be moved.
    std::pair<iterator, bool> insert(value_type&& entry) { return try_emplace(entry.first, std::move(entry.second)); }
    // Replaces the value of an existing key in its place, or adds the key at the end.
    template <class KK, class VV>
    std::pair<iterator, bool> insert_or_assign(KK&& key, VV&& value) {
        const auto found = m_index.find(key);
        if (found != m_index.end()) {
            // The key and its node stay, so the index needs no update.
            found->second->second = std::forward<VV>(value);
            return {found->second, false};
        }
        return try_emplace(std::forward<KK>(key), std::forward<VV>(value));
    }

    // The constraint turns iterators away from this overload, so they reach the ones that erase by
    // position.
    template <class Q>
    size_type erase(const Q& key) requires(!std::is_convertible_v<const Q&, const_iterator>) {
        const auto found = m_index.find(key);
        if (found == m_index.end()) return 0;
        // Copied out because erasing the index entry invalidates found. The list node goes last,
        // since the index key refers into it.
        const iterator entry = found->second;
        m_index.erase(found);
        m_entries.erase(entry);
        return 1;
    }
    // The position must be an entry of this map, not end(), because its key is read to find the
    // index entry. Returns the entry after the removed one, so a loop can erase as it walks.
    iterator erase(const_iterator position) {
        m_index.erase(m_index.find(position->first));
        return m_entries.erase(position);
    }
    iterator erase(iterator position) { return erase(const_iterator(position)); }

    // Swapping lists moves no elements, so the iterators and key references in each index still
    // match the list that travels with it.
    void swap(OrderedMap& other) noexcept {
        m_entries.swap(other.m_entries);
        m_index.swap(other.m_index);
    }

    bool operator==(const OrderedMap& other) const { return m_entries == other.m_entries; }

private:
    // The index holds references to keys inside the list nodes, which never move.
    using KeyRef = std::reference_wrapper<const K>;
    // Stored keys arrive wrapped and lookup keys plain; both must give the same hash for equal
    // keys, or find would miss.
    struct RefHash {
        using is_transparent = void;
        size_t operator()(KeyRef key) const { return Hash{}(key.get()); }
        template <class Q>
        size_t operator()(const Q& key) const {
            return Hash{}(key);
        }
    };
    // Either side may be a wrapped key, so both are unwrapped before KeyEqual sees them.
    struct RefEqual {
        using is_transparent = void;
        static const K& Unwrap(KeyRef key) { return key.get(); }
        template <class Q>
        static const Q& Unwrap(const Q& key) {
            return key;
        }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return KeyEqual{}(Unwrap(a), Unwrap(b));
        }
    };

    // Expects a just-appended entry whose key is not indexed yet. The reference is taken from the
    // node, not from the caller's argument, which may not outlive the call.
    iterator AddLastToIndex() {
        const iterator last = std::prev(m_entries.end());
        m_index.emplace(KeyRef(last->first), last);
        return last;
    }
    void Reindex() {
        m_index.clear();
        m_index.reserve(m_entries.size());
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            m_index.emplace(KeyRef(it->first), it);
    }

    std::list<value_type> m_entries;
    // Holds one element for each list entry. Declared after m_entries, it is destroyed first,
    // while the keys it refers to still exist.
    std::unordered_map<KeyRef, iterator, RefHash, RefEqual> m_index;
};
