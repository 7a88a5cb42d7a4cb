#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "foundation/utilities/time/DateTime.h"
#include "storage/Decimal.h"
#include "storage/Guid.h"
#include "storage/TypeDescriptor.h"

// The value tree of the reflection serializer: what the BSON reader and the plain
// JSON parser produce and what the typed conversion consumes. A value is none, one
// of the basic kinds (each integer width kept apart, as are the three date forms),
// bytes, a list, a text-keyed dictionary, or a boxed typed value (a record or
// enumeration a caller stored). Lists and dictionaries are shared: copying a Value
// copies a reference, as the trees are handed around and filled in place.
namespace storage {

class Value;
class ValueDict;
using ValueList = std::vector<Value>;

enum class ValueKind : uint8_t {
    Null,
    Bool,
    Char,
    SByte,
    Byte,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Single,
    Double,
    Decimal,
    String,
    DateTime,
    DateTimeOffset,
    Guid,
    Bytes,
    List,
    Dict,
    Boxed,
};

// A typed value held by a Value, with its descriptor.
struct BoxedValue {
    std::shared_ptr<const void> object;
    const TypeDescriptor* type = nullptr;
    // Boxes are the same when they hold the same object.
    friend bool operator==(const BoxedValue& a, const BoxedValue& b) { return a.object == b.object; }
};

class Value {
public:
    using Variant =
        std::variant<std::monostate, bool, char16_t, int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t,
                     uint64_t, float, double, Decimal, std::string, ::DateTime, ::DateTimeOffset, Guid,
                     std::vector<uint8_t>, std::shared_ptr<ValueList>, std::shared_ptr<ValueDict>, BoxedValue>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool v) : m_value(v) {}
    Value(char16_t v) : m_value(v) {}
    Value(int8_t v) : m_value(v) {}
    Value(uint8_t v) : m_value(v) {}
    Value(int16_t v) : m_value(v) {}
    Value(uint16_t v) : m_value(v) {}
    Value(int32_t v) : m_value(v) {}
    Value(uint32_t v) : m_value(v) {}
    Value(int64_t v) : m_value(v) {}
    Value(uint64_t v) : m_value(v) {}
    Value(float v) : m_value(v) {}
    Value(double v) : m_value(v) {}
    Value(Decimal v) : m_value(v) {}
    Value(std::string v) : m_value(std::move(v)) {}
    Value(std::string_view v) : m_value(std::string(v)) {}
    Value(const char* v) : m_value(std::string(v)) {}
    Value(::DateTime v) : m_value(v) {}
    Value(::DateTimeOffset v) : m_value(v) {}
    Value(Guid v) : m_value(v) {}
    Value(std::vector<uint8_t> v) : m_value(std::move(v)) {}
    Value(std::shared_ptr<ValueList> v);
    Value(std::shared_ptr<ValueDict> v);
    Value(ValueList v);
    Value(ValueDict v);

    // A typed record, enumeration or collection kept as it is (copied in).
    template <class T>
    static Value Box(T value) {
        Value v;
        v.m_value = BoxedValue{std::make_shared<const T>(std::move(value)), &TypeOf<T>()};
        return v;
    }
    static Value List(std::initializer_list<Value> items = {});

    ValueKind Kind() const { return static_cast<ValueKind>(m_value.index()); }
    bool IsNull() const { return m_value.index() == 0; }
    bool IsList() const { return Kind() == ValueKind::List; }
    bool IsDict() const { return Kind() == ValueKind::Dict; }
    bool IsString() const { return Kind() == ValueKind::String; }
    // Integers of every width, floats and decimals.
    bool IsNumber() const { return Kind() >= ValueKind::SByte && Kind() <= ValueKind::Decimal; }

    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(m_value);
    }
    template <class T>
    const T* TryGet() const {
        return std::get_if<T>(&m_value);
    }
    template <class T>
    T* TryGet() {
        return std::get_if<T>(&m_value);
    }
    template <class T>
    const T& Get() const {
        return std::get<T>(m_value);
    }

    // None when the value is not a list or dictionary.
    const std::shared_ptr<ValueList>& AsList() const;
    const std::shared_ptr<ValueDict>& AsDict() const;
    const std::string* AsString() const { return TryGet<std::string>(); }

    const Variant& Raw() const { return m_value; }
    Variant& Raw() { return m_value; }

    // The typed view of what is held: the descriptor and the address of the held
    // object (for lists and dictionaries the container, for boxes the box's object);
    // none for none.
    const TypeDescriptor* HeldType() const;
    const void* HeldObject() const;

    // Deep comparison of kinds and contents (dictionaries in order); boxes compare
    // by identity.
    friend bool operator==(const Value& a, const Value& b);

private:
    Variant m_value;
};

// A dictionary from text to values in insertion order, comparing keys exactly or,
// when asked, ignoring case (ordinal: ASCII and the common Latin, Greek and
// Cyrillic letters fold). Large dictionaries keep a hash index.
class ValueDict {
public:
    using key_type = std::string;
    using mapped_type = Value;
    using value_type = std::pair<std::string, Value>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    explicit ValueDict(bool ignoreCase = false) : m_ignoreCase(ignoreCase) {}
    ValueDict(std::initializer_list<value_type> entries, bool ignoreCase = false);

    bool IgnoreCase() const { return m_ignoreCase; }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void reserve(size_t n) { m_entries.reserve(n); }
    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

    const Value* Find(std::string_view key) const;
    Value* Find(std::string_view key);
    // The same, trying the entry at `hint` first and leaving `hint` after the entry
    // found: lookups in the order the entries were stored cost one comparison each.
    const Value* Find(std::string_view key, size_t& hint) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    // Adds a new key; a key already present (by this dictionary's comparison) is an
    // ArgumentException "An item with the same key has already been added. Key: k".
    void Add(std::string key, Value value);
    // Stores under the key, replacing an earlier value in its place.
    void Set(std::string key, Value value);
    bool Remove(std::string_view key);
    void clear();

    // The map interface the type descriptors use.
    std::pair<iterator, bool> emplace(std::string key, Value value);
    Value& operator[](std::string_view key);

    // Whether two keys are equal under this dictionary's comparison.
    bool KeysEqual(std::string_view a, std::string_view b) const;

    friend bool operator==(const ValueDict& a, const ValueDict& b) { return a.m_entries == b.m_entries; }

private:
    static constexpr size_t kIndexFrom = 16;
    uint32_t Hash(std::string_view key) const;
    uint32_t LookupHash(std::string_view key) const; // the hash when an index exists
    long FindIndex(std::string_view key, uint32_t hash) const;
    void Reindex();
    void IndexInsert(size_t entry);
    // Adds a key known to be absent, keeping the index up to date.
    void Append(std::string key, Value value, uint32_t hash);

    std::vector<value_type> m_entries;
    std::vector<uint32_t> m_hashes; // per entry while the index exists
    std::vector<uint32_t> m_index;  // open addressing: entry + 1, 0 = free
    bool m_ignoreCase;
};

// Case folding used by ignore-case dictionaries and comparisons.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

template <>
struct ExternalType<Value> {
    static constexpr bool known = true;
    static const TypeDescriptor& Get();
};

} // namespace storage
