#pragma once
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/utilities/time/DateTime.h"
#include "storage/Exceptions.h"
#include "storage/Value.h"

// A loose view of one parsed JSON object (a text-keyed dictionary of plain values)
// with typed getters that convert leniently and fall back to defaults: the number
// 12 and the text "12" both read as 12, "true" and 1 as true, a date text without a
// zone as UTC. The dictionary is shared, not copied: two JsonObjects over the same
// dictionary see each other's changes. Static getters work on any value, so nested
// members can be read without checking their kind first. Numbers and dates are read
// in the invariant culture.
namespace Tessal::Common {

class JsonObject {
public:
    using Value = storage::Value;

    // A new empty dictionary with case-sensitive keys.
    JsonObject();
    explicit JsonObject(std::shared_ptr<storage::ValueDict> json);
    // None gives a new empty object, a dictionary is wrapped; anything else is an
    // InvalidCastException.
    static JsonObject FromValue(const Value& json);

    // Null or empty text gives an empty object; a top level other than an object
    // (an array, a number) is an InvalidCastException.
    static JsonObject Deserialize(std::string_view json);
    // Indented JSON, two spaces per level.
    std::string Serialize() const;

    const std::shared_ptr<storage::ValueDict>& Dictionary() const { return _json; }

    // The stored value, or none when the key is missing.
    Value operator[](std::string_view key) const;
    // Values that can be written as JSON are stored as they are, a date-time as its
    // UTC round-trip text, a JsonObject as its dictionary, anything else as its text.
    void Set(const std::string& key, const Value& value);
    void Set(const std::string& key, const JsonObject& value);
    void Set(const std::string& key, ::DateTime value);
    template <class T>
    void Set(const std::string& key, const T& value);
    void Remove(std::string_view key);

    bool HasKey(std::string_view key) const;
    static bool HasKey(const Value& jsonObject, std::string_view key);
    bool CanSerialize() const;
    static bool CanSerialize(const Value& value);

    // True with the converted member when the object holds the key and it converts.
    template <class T>
    bool TryGet(std::string_view key, T& result) const;
    template <class T>
    static bool TryGet(const Value& jsonObject, std::string_view key, T& result);
    template <class T>
    T Get(std::string_view key, T defaultValue) const;
    template <class T>
    static T Get(const Value& jsonObject, std::string_view key, T defaultValue);
    // Conversion errors (a missing member included) reach the caller.
    template <class T>
    T Get(std::string_view key) const;
    // (J is Value; a template so that Get<std::string>("key", "default") stays the
    // member form.)
    template <class T, class J>
    requires std::same_as<J, Value>
    static T Get(const J& jsonObject, std::string_view key);

    // T: bool, the integer and floating types, std::string, DateTime, JsonObject,
    // storage::ValueList, shared lists and dictionaries, or storage::Value. Raises
    // InvalidCastException, FormatException or OverflowException.
    template <class T>
    static T ConvertValue(const Value& json);

private:
    static Value Member(const Value& jsonObject, std::string_view key);
    // General conversions of one value.
    static int64_t ToInt64(const Value& value);
    static uint64_t ToUInt64(const Value& value);
    static double ToDouble(const Value& value);
    static bool ToBoolean(const Value& value);
    static std::string ToText(const Value& value);
    static ::DateTime ToDateTime(const Value& value);
    static std::string TextForm(const Value& value);

    std::shared_ptr<storage::ValueDict> _json;
};

template <class T>
void JsonObject::Set(const std::string& key, const T& value) {
    if constexpr (std::is_constructible_v<Value, const T&>)
        Set(key, Value(value));
    else
        Set(key, Value::Box(value));
}

template <class T>
T JsonObject::ConvertValue(const Value& json) {
    if (json.IsNull()) throw Utility::InvalidCastException("Null object cannot be converted to a value.");
    if constexpr (std::is_same_v<T, Value>) {
        return json;
    } else if constexpr (std::is_same_v<T, JsonObject>) {
        if (!json.IsDict()) throw Utility::InvalidCastException();
        return JsonObject(json.AsDict());
    } else if constexpr (std::is_same_v<T, std::shared_ptr<storage::ValueDict>>) {
        if (!json.IsDict()) throw Utility::InvalidCastException();
        return json.AsDict();
    } else if constexpr (std::is_same_v<T, std::shared_ptr<storage::ValueList>>) {
        if (!json.IsList()) throw Utility::InvalidCastException();
        return json.AsList();
    } else if constexpr (std::is_same_v<T, storage::ValueList>) {
        if (!json.IsList()) throw Utility::InvalidCastException();
        return *json.AsList();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return ToText(json);
    } else if constexpr (std::is_same_v<T, bool>) {
        return ToBoolean(json);
    } else if constexpr (std::is_same_v<T, ::DateTime>) {
        return ToDateTime(json);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        int64_t v = ToInt64(json);
        if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
            throw Utility::OverflowException("Value was either too large or too small for the target type.");
        return static_cast<T>(v);
    } else if constexpr (std::is_integral_v<T>) {
        uint64_t v = ToUInt64(json);
        if (v > std::numeric_limits<T>::max())
            throw Utility::OverflowException("Value was either too large or too small for the target type.");
        return static_cast<T>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(ToDouble(json));
    } else {
        static_assert(!sizeof(T), "JsonObject cannot convert to this type");
    }
}

template <class T>
bool JsonObject::TryGet(const Value& jsonObject, std::string_view key, T& result) {
    if (HasKey(jsonObject, key)) {
        try {
            result = ConvertValue<T>(Member(jsonObject, key));
            return true;
        } catch (const std::exception&) {
        }
    }
    result = T{};
    return false;
}

template <class T>
bool JsonObject::TryGet(std::string_view key, T& result) const {
    return TryGet(Value(_json), key, result);
}

template <class T>
T JsonObject::Get(const Value& jsonObject, std::string_view key, T defaultValue) {
    T result{};
    return TryGet(jsonObject, key, result) ? result : defaultValue;
}

template <class T>
T JsonObject::Get(std::string_view key, T defaultValue) const {
    return Get(Value(_json), key, std::move(defaultValue));
}

template <class T, class J>
requires std::same_as<J, storage::Value> T JsonObject::Get(const J& jsonObject, std::string_view key) {
    return ConvertValue<T>(Member(jsonObject, key));
}

template <class T>
T JsonObject::Get(std::string_view key) const {
    return ConvertValue<T>(Member(Value(_json), key));
}

} // namespace Tessal::Common
