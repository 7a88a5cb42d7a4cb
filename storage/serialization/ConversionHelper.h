#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "storage/TypeDescriptor.h"
#include "storage/Value.h"

// What a value looks like before either writer of the reflection serializer
// encodes it: which key/value pairs a record or dictionary becomes (members in
// declaration order, own before inherited, under their names or mapped keys, none
// values left out), and which values are written as text and with what text.
// Texts are those of the invariant culture.
namespace Tessal::Common::Serialization {
class TessalSerializerMapping;
}

namespace Tessal::Common::Serialization::Parsing {

using storage::TypeDescriptor;

// A typed value seen through its descriptor; none when `type` is null.
struct ValueRef {
    const TypeDescriptor* type = nullptr;
    const void* object = nullptr;

    bool IsNone() const { return type == nullptr; }
    template <class T>
    static ValueRef Of(const T& value) {
        return {&storage::TypeOf<T>(), &value};
    }
    static ValueRef Of(const storage::Value& value) { return {&storage::TypeOf<storage::Value>(), &value}; }
};

// Any typed value other than a ValueRef itself (templates that take one).
template <class T>
concept TypedValue = !std::is_same_v<std::remove_cvref_t<T>, ValueRef>;

// Looks through optionals, shared pointers (to the object's run-time type) and
// dynamic values to what they hold; none when they hold nothing.
ValueRef ResolveHeld(ValueRef value);
inline ValueRef Resolve(ValueRef value) {
    if (!value.type) return value;
    switch (value.type->kind) {
    case storage::TypeKind::Optional:
    case storage::TypeKind::Pointer:
    case storage::TypeKind::Dynamic:
        return ResolveHeld(value);
    default:
        return value; // the writers' every scalar and most records: no call
    }
}

// A copy of a typed value as a dynamic one: basic kinds as themselves, dynamic
// values as they are, anything else boxed.
storage::Value ToValue(ValueRef value);

class ConversionHelper {
public:
    // The text form of a value, or none when it has none (records, dictionaries,
    // other sequences, none).
    static std::optional<std::string> ValueAsString(ValueRef value);
    template <TypedValue T>
    static std::optional<std::string> ValueAsString(const T& value) {
        return ValueAsString(ValueRef::Of(value));
    }

    // The pairs of a record or dictionary, produced one at a time as the caller
    // advances: member values are read at that moment.
    class KeyValuePairs {
    public:
        KeyValuePairs(ValueRef obj, const TessalSerializerMapping* mapping) : m_obj(obj), m_mapping(mapping) {}
        // Advances to the next pair; false after the last. Raises the missing-argument
        // error "obj" on the first advance when there is no value.
        bool MoveNext();
        std::string_view Key() const { return m_keyView; }
        // Whether the key is a dictionary's (data) rather than a member's name.
        bool KeyFromData() const { return m_source == Source::Map; }
        ValueRef Value() const { return m_value; }

    private:
        enum class Source { Unstarted, Map, Fields, Properties, Done };
        bool NextMapEntry();
        bool NextField();
        bool NextProperty();

        ValueRef m_obj;
        const TessalSerializerMapping* m_mapping;
        Source m_source = Source::Unstarted;
        ValueRef m_record;
        const storage::RecordInfo* m_info = nullptr; // a record's, from the first advance
        size_t m_index = 0;
        std::string m_key; // holds the key when it is not a member name
        std::string_view m_keyView;
        ValueRef m_value;
        // Map entries gathered on the first advance (maps iterate through callbacks).
        std::vector<std::pair<const void*, const void*>> m_entries;
        // A property value read into a temporary owned here.
        std::shared_ptr<void> m_temporary;
    };

    static KeyValuePairs ValueAsKeyValuePairs(ValueRef obj, const TessalSerializerMapping* mapping) {
        return KeyValuePairs(obj, mapping);
    }
    template <TypedValue T>
    static KeyValuePairs ValueAsKeyValuePairs(const T& obj, const TessalSerializerMapping* mapping = nullptr) {
        return KeyValuePairs(ValueRef::Of(obj), mapping);
    }

    // The same pairs in a new dictionary with exact keys; none for none. Two pairs
    // with one key fail with the dictionary's duplicate-key error.
    static std::shared_ptr<storage::ValueDict> ValueAsDictionary(ValueRef obj, const TessalSerializerMapping* mapping);
};

// The text of one enumeration value: its member's name, flag members joined by
// ", ", or the decimal number when it names no member.
std::string EnumToString(const storage::EnumInfo& info, int64_t value);

} // namespace Tessal::Common::Serialization::Parsing
