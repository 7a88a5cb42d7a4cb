#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

// Per-field attributes of a described record, shared by every serializer.
//
// A record describes its fields once with Boost.Describe and, when it needs any,
// lists attributes for some of them in one table next to the description:
//
//     struct PlayerRecord { int32_t coins = 0; std::string name; std::string cache; };
//     BOOST_DESCRIBE_STRUCT(PlayerRecord, (), (coins, name, cache))
//     STORAGE_FIELD_ATTRIBUTES(PlayerRecord,
//         storage::Field("cache").NonSerialized(),
//         storage::Field("name").SerializedAs("n").SizeLimit(32))
//
// The macro must stand in the record's namespace (it defines a function found by
// argument-dependent lookup, as Boost.Describe does). Members not in the table have
// no attributes. The table is read once per type and cached with the rest of the
// type's metadata (storage/TypeDescriptor.h).
//
// Which serializer honours what:
// - `Named`: the member's name for every serializer, where the C++ name cannot be
//   the stored one (a keyword such as `default`).
// - `NonSerialized`: the platform's "not serialized" mark; both serializers skip it.
// - `SerializeField`: the engine's "serialized field" mark; the in-house JSON mapper
//   then maps a non-public field.
// - `SerializedAs`, `SizeLimit`, `JsonKey`, `SerializeKeyOnly`, `EnumAsString`,
//   `SerializeFile`, `DebugSetting`: the in-house JSON library's attributes; the
//   reflection serializer (BSON/plain JSON) ignores them and renames only through
//   its member mapping.
namespace storage {

struct FieldAttributes {
    std::string_view member;        // the C++ member name as written in the description
    std::string_view name;          // name for all serializers; empty = the member name
    bool nonSerialized = false;     // skipped by every serializer
    bool serializeField = false;    // maps a non-public field in the in-house JSON mapper
    std::string_view serializedAs;  // in-house JSON name; empty = none
    int32_t sizeLimit = -1;         // characters; -1 = no limit
    bool failOnSizeLimit = false;   // raise instead of cutting
    bool jsonKey = false;           // the class's key field
    bool serializeKeyOnly = false;  // written as the referred object's key
    bool enumAsString = false;      // enumeration written by member name
    std::string_view serializeFile; // stored apart in a file of this name; empty = inline
    bool debugSetting = false;      // a debug-only setting

    constexpr FieldAttributes& Named(std::string_view value) { return name = value, *this; }
    constexpr FieldAttributes& NonSerialized() { return nonSerialized = true, *this; }
    constexpr FieldAttributes& SerializeField() { return serializeField = true, *this; }
    constexpr FieldAttributes& SerializedAs(std::string_view value) { return serializedAs = value, *this; }
    constexpr FieldAttributes& SizeLimit(int32_t size, bool failOnLimit = false) {
        sizeLimit = size;
        failOnSizeLimit = failOnLimit;
        return *this;
    }
    constexpr FieldAttributes& JsonKey() { return jsonKey = true, *this; }
    constexpr FieldAttributes& SerializeKeyOnly() { return serializeKeyOnly = true, *this; }
    constexpr FieldAttributes& EnumAsString() { return enumAsString = true, *this; }
    constexpr FieldAttributes& SerializeFile(std::string_view fileName) { return serializeFile = fileName, *this; }
    constexpr FieldAttributes& DebugSetting() { return debugSetting = true, *this; }
};

constexpr FieldAttributes Field(std::string_view member) {
    FieldAttributes attributes;
    attributes.member = member;
    return attributes;
}

// What a type says about itself beyond Boost.Describe: its field attributes and
// whether an enumeration is a set of flags.
struct TypeAttributes {
    std::vector<FieldAttributes> fields;
    bool flags = false;

    // The attributes of one member; a default (empty) set when it has none.
    FieldAttributes For(std::string_view member) const {
        for (const auto& field : fields)
            if (field.member == member) return field;
        return Field(member);
    }
};

// Tag that keeps a table to its own type: a derived record does not pick up the
// table of its base (each declaring type's fields use that type's table).
template <class T>
struct Exact {};

// Fallback found when a type declares nothing.
template <class T>
TypeAttributes StorageTypeAttributes(Exact<T>) {
    return {};
}

// The attributes a type declares (found by argument-dependent lookup).
template <class T>
TypeAttributes AttributesOf() {
    return StorageTypeAttributes(Exact<T>{});
}

} // namespace storage

#define STORAGE_FIELD_ATTRIBUTES(Type, ...)                                                                            \
    [[maybe_unused]] inline ::storage::TypeAttributes StorageTypeAttributes(::storage::Exact<Type>) {                  \
        return ::storage::TypeAttributes{{__VA_ARGS__}, false};                                                        \
    }

// Marks a described enumeration as flags: its text form joins member names by ", ".
#define STORAGE_FLAGS_ENUM(Enum)                                                                                       \
    [[maybe_unused]] inline ::storage::TypeAttributes StorageTypeAttributes(::storage::Exact<Enum>) {                  \
        return ::storage::TypeAttributes{{}, true};                                                                    \
    }
