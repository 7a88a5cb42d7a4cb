#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "storage/json/tree/JsonValue.h"

// A JSON object of the in-house data tree: text keys (compared ordinally, case
// sensitive) to values, enumerated in insertion order; storing under a key that is
// already there keeps its position and replaces the value. Next to the plain
// dictionary operations it has the typed getters that game code reads loosely
// shaped JSON with; none of them fails on a missing name or a value of another
// kind. Not locked: one thread uses a tree at a time.
namespace VARNOK::Components::Json {

namespace Internal {
class JsonTextReader;

// The allocator of a dictionary's entries: the heap, but for room that was laid out
// with the dictionary itself (one allocation for a parsed object), handed out once
// and never freed on its own. Copies of a dictionary take the heap only.
template <class T>
class EntryAllocator {
public:
    using value_type = T;
    using propagate_on_container_copy_assignment = std::false_type;
    using propagate_on_container_move_assignment = std::false_type;
    using propagate_on_container_swap = std::false_type;
    using is_always_equal = std::false_type;

    EntryAllocator() = default;
    EntryAllocator(T* room, size_t count) : m_room(room), m_count(count), m_available(room != nullptr) {}
    template <class U>
    EntryAllocator(const EntryAllocator<U>&) {}

    EntryAllocator select_on_container_copy_construction() const { return {}; }
    T* allocate(size_t n) {
        if (m_available && n <= m_count) {
            m_available = false;
            return m_room;
        }
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, size_t n) {
        if (p != m_room || !m_room) std::allocator<T>().deallocate(p, n);
    }
    friend bool operator==(const EntryAllocator& a, const EntryAllocator& b) { return a.m_room == b.m_room; }

private:
    T* m_room = nullptr;
    size_t m_count = 0;
    bool m_available = false;
};
} // namespace Internal

class JsonDict {
public:
    using Entry = std::pair<std::string, JsonValue>;
    using Entries = std::vector<Entry, Internal::EntryAllocator<Entry>>;
    using iterator = Entries::iterator;
    using const_iterator = Entries::const_iterator;

    JsonDict() = default;
    explicit JsonDict(size_t capacity) { m_entries.reserve(capacity); }
    JsonDict(const JsonDict&) = default;
    JsonDict& operator=(const JsonDict&) = default;
    JsonDict& operator=(JsonDict&&) = default;
    // The entries may lie in room that belongs to `other`, so they are moved one by one.
    JsonDict(JsonDict&& other)
        : m_entries(std::move(other.m_entries), Internal::EntryAllocator<Entry>()), m_slots(std::move(other.m_slots)) {
        other.m_entries.clear();
        other.m_slots.clear();
    }

    // Room for `count` entries laid out by the parser beside the dictionary.
    class Room {
        friend class Internal::JsonTextReader;
        Room(Entry* at, size_t count) : m_at(at), m_count(count) {}
        Entry* m_at;
        size_t m_count;
        friend class JsonDict;
    };
    explicit JsonDict(Room room) : m_entries(Internal::EntryAllocator<Entry>(room.m_at, room.m_count)) {
        m_entries.reserve(room.m_count);
    }

    // Dictionary operations. Keys must not be changed through the iterators.
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void reserve(size_t capacity) { m_entries.reserve(capacity); }
    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    JsonValue* Find(std::string_view key);
    const JsonValue* Find(std::string_view key) const;
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    bool TryGetValue(std::string_view key, JsonValue& value) const;
    // The value under `key`; a missing key is added holding null.
    JsonValue& operator[](std::string_view key);
    // The value under `key`; KeyNotFoundException when there is none.
    const JsonValue& at(std::string_view key) const;
    // Stores under `key`, replacing an earlier value in its place.
    void Set(std::string key, JsonValue value);
    // Adds a new key; ArgumentException when the key is already there.
    void Add(std::string key, JsonValue value);
    bool Remove(std::string_view key);
    void Clear();

    // Typed getters.
    JsonDictPtr GetDict(std::string_view name) const;
    JsonDictPtr GetOrCreateDict(std::string_view name);
    JsonListPtr GetList(std::string_view name) const;
    JsonListPtr GetOrCreateList(std::string_view name);
    int32_t GetInt(std::string_view name, int32_t defaultValue) const;
    int64_t GetInt64(std::string_view name, int64_t defaultValue) const;
    float GetFloat(std::string_view name, float defaultValue) const;
    double GetDouble(std::string_view name, double defaultValue) const;
    bool GetBool(std::string_view name, bool defaultValue) const;
    // A stored null gives none; a value that is not text gives the default.
    std::optional<std::string> GetString(std::string_view name,
                                         std::optional<std::string> defaultValue = std::nullopt) const;

    // The dictionary as indented JSON text; none when it holds a value that has no
    // JSON form.
    std::optional<std::string> Serialize() const;

    // A new empty dictionary on every call.
    static JsonDictPtr EmptyDict() { return std::make_shared<JsonDict>(); }
    // The parsed object; an empty dictionary for an absent or malformed text or one
    // whose top value is not an object. Number errors of the parser pass through.
    static JsonDictPtr Deserialize(std::string_view json);
    static JsonDictPtr Deserialize(std::optional<std::string_view> json);
    static JsonDictPtr Deserialize(const char* json);
    static JsonDictPtr Deserialize(const std::string& json) { return Deserialize(std::string_view(json)); }

private:
    // The parser fills parsed objects in place, under the rule of Set.
    friend class Internal::JsonTextReader;

    // Lookups go through a hash table of entry indices once the dictionary is large
    // enough for a linear scan to cost more.
    static constexpr size_t kIndexFrom = 12;
    size_t FindIndex(std::string_view key) const;
    void BuildIndex() const;
    void IndexInsert(size_t entry) const;
    // Brings the index up to date after an entry was appended.
    void IndexAppended() const;

    Entries m_entries;
    mutable std::vector<uint32_t> m_slots; // entry index + 1; 0 = empty; size is a power of two
};

} // namespace VARNOK::Components::Json
