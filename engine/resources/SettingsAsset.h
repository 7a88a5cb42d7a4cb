/*
 * Reads JSON into described C++ records by picking, at compile time, a reader for each member's
 * type. ReadSettings checks the top value and starts Reader::ReadRecord, which calls Read for the
 * members present; Read leads back to itself or to ReadRecord for nested types. Apart from
 * records, which are filled in place, a value is built aside and stored once it has been read
 * whole, so a failure leaves the default. The field path handed down the calls serves the warnings
 * alone.
 */
#pragma once
#include "engine/animation/AnimationCurve.h"
#include "engine/loop/Debug.h"
#include "engine/math/Vector3.h"
#include "engine/resources/Json.h"

#include <boost/describe/enum.hpp>
#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Fills a record described with BOOST_DESCRIBE_STRUCT from a JSON object, the way
// settings assets are read: a field missing from the JSON keeps its code default
// (the member initializer); a field whose JSON value does not fit its type keeps
// the default too, with a warning naming the field. Members of JSON objects that
// the record does not describe are ignored.
//
// Field types: bool, integers (range-checked), float, double, std::string, enums
// (by described name, or by number), std::vector and std::map<std::string, _> of
// these, nested described records, and std::optional (JSON null clears it); a
// Vector3 is an object of "x", "y" and "z" (one left out keeps its default) and an
// AnimationCurve an array of keys {"time", "value", "inTangent", "outTangent"}
// (tangents 0 when left out).
// A container with one bad element keeps its whole default; a nested record is
// read field by field.
namespace engine {

namespace settings_detail {

// These traits match the exact standard templates. A map needs std::string keys, since JSON member
// names are strings; a std::map<int, _> field fails the assertion in Read at compile time.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
constexpr bool kIsRecord = boost::describe::has_describe_members<T>::value;

// Looks at the outer type only. The element type of a vector, map or optional is checked when Read
// is instantiated for it.
template <class T>
constexpr bool kIsSupported =
    std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_floating_point_v<T> || std::is_same_v<T, std::string> ||
    std::is_enum_v<T> || IsVector<T>::value || IsStringMap<T>::value || IsOptional<T>::value || kIsRecord<T> ||
    std::is_same_v<T, Vector3> || std::is_same_v<T, AnimationCurve>;

class Reader {
public:
    explicit Reader(std::string_view assetName) : m_asset(assetName) {}

    // Reads one value of a supported type; false means a warning was logged and out was left as it
    // was. The order of the branches matters: bool is also an integral type and float a
    // floating-point one, so each must come before the wider test.
    template <class T>
    bool Read(const JsonValue& json, T& out, const std::string& field) {
        static_assert(kIsSupported<T>, "settings field of an unsupported type");
        if constexpr (std::is_same_v<T, bool>) {
            if (auto b = json.GetBool()) return Store(out, *b);
            return Mismatch(field, "a bool", json);
        } else if constexpr (std::is_integral_v<T>) {
            return ReadInteger(json, out, field);
        } else if constexpr (std::is_same_v<T, float>) {
            if (!json.IsNumber()) return Mismatch(field, "a number", json);
            if (auto f = json.GetFloat()) return Store(out, *f);
            return OutOfRange(field, json);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (auto d = json.GetDouble()) return Store(out, static_cast<T>(*d));
            return Mismatch(field, "a number", json);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (const std::string* s = json.GetString()) return Store(out, *s);
            return Mismatch(field, "a string", json);
        } else if constexpr (std::is_enum_v<T>) {
            return ReadEnum(json, out, field);
        } else if constexpr (std::is_same_v<T, Vector3>) {
            return ReadVector3(json, out, field);
        } else if constexpr (std::is_same_v<T, AnimationCurve>) {
            return ReadCurve(json, out, field);
        } else if constexpr (IsVector<T>::value) {
            return ReadVector(json, out, field);
        } else if constexpr (IsStringMap<T>::value) {
            return ReadMap(json, out, field);
        } else if constexpr (IsOptional<T>::value) {
            // Null clears the optional before the inner type's reader sees it. Any other value is
            // read into a fresh inner object, so a field missing from an optional record takes
            // that record's own default, not what out held before.
            if (json.IsNull()) return Store(out, std::nullopt);
            typename T::value_type value{};
            if (!Read(json, value, field)) return false;
            return Store(out, std::move(value));
        } else {
            return ReadRecord(json, out, field);
        }
    }

    // Reads each described member found in the object; false when json is not an object.
    template <class T>
    bool ReadRecord(const JsonValue& json, T& record, const std::string& field) {
        const JsonObject* object = json.GetObject();
        if (!object) return Mismatch(field, "an object", json);
        using Members =
            boost::describe::describe_members<T, boost::describe::mod_any_access | boost::describe::mod_inherited>;
        // Covers members of any access, and inherited ones. The result of Read is not used, so one
        // bad field does not stop the others and the record still counts as read. In a vector of
        // records, [{"count": "x"}] for a numeric count therefore still gives one element, with
        // its default count.
        boost::mp11::mp_for_each<Members>([&](auto member) {
            if (const JsonValue* value = object->Find(member.name)) {
                Read(*value, record.*member.pointer, Join(field, member.name));
            }
        });
        return true;
    }

private:
    template <class T, class V>
    static bool Store(T& out, V&& value) {
        out = std::forward<V>(value);
        return true;
    }

    // The sign is tested before the cast to unsigned, which would turn -1 into the largest uint64.
    // For a uint8_t field 255 passes, while 256 and -1 do not.
    template <class T>
    static bool InRange(int64_t v) {
        if constexpr (std::is_signed_v<T>)
            return v >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
                   v <= static_cast<int64_t>(std::numeric_limits<T>::max());
        else
            return v >= 0 && static_cast<uint64_t>(v) <= static_cast<uint64_t>(std::numeric_limits<T>::max());
    }

    template <class T>
    bool ReadInteger(const JsonValue& json, T& out, const std::string& field) {
        if (!json.IsNumber()) return Mismatch(field, "an integer", json);
        if (auto i = json.GetInt64()) {
            if (!InRange<T>(*i)) return OutOfRange(field, json);
            return Store(out, static_cast<T>(*i));
        }
        // Whole numbers past int64 still fit a uint64 field.
        double d = *json.GetDouble();
        // 2^64 itself is excluded, because casting it to uint64 is undefined. 2^63, one past the
        // int64 range, is stored here. Doubles of that size lie 2048 apart, so numbers in between
        // arrive rounded.
        if constexpr (std::is_unsigned_v<T> && sizeof(T) == 8) {
            if (std::trunc(d) == d && d >= 0 && d < 18446744073709551616.0) return Store(out, static_cast<T>(d));
        }
        // Tells a wrong kind of number from one that is too large: 2.5 is reported as not an
        // integer, 1e300 as out of range. Infinity equals its own trunc, hence the isfinite test.
        if (std::trunc(d) != d || !std::isfinite(d)) return Mismatch(field, "an integer", json);
        return OutOfRange(field, json);
    }

    // A string is matched against the described enumerators. A number is checked against the range
    // of the underlying type only, so it may be stored without matching an enumerator.
    template <class T>
    bool ReadEnum(const JsonValue& json, T& out, const std::string& field) {
        using U = std::underlying_type_t<T>;
        if (const std::string* name = json.GetString()) {
            if constexpr (boost::describe::has_describe_enumerators<T>::value) {
                T value{};
                if (boost::describe::enum_from_string(name->c_str(), value)) return Store(out, value);
                Debug::LogWarning(Prefix(field) + "has no enumerator named \"" + *name + "\"; keeping the default");
                return false;
            } else {
                return Mismatch(field, "an enum number", json);
            }
        }
        if (!json.IsNumber()) return Mismatch(field, "an enum name or number", json);
        U number{};
        if (!ReadInteger(json, number, field)) return false;
        return Store(out, static_cast<T>(number));
    }

    template <class T>
    bool ReadVector(const JsonValue& json, T& out, const std::string& field) {
        const JsonValue::Array* items = json.GetArray();
        if (!items) return Mismatch(field, "an array", json);
        // Filled aside, so the default survives a bad element. On success the array replaces the
        // default whole, and an empty array gives an empty vector.
        T values;
        values.reserve(items->size());
        for (size_t i = 0; i < items->size(); ++i) {
            typename T::value_type value{};
            if (!Read((*items)[i], value, field + "[" + std::to_string(i) + "]")) return false;
            values.push_back(std::move(value));
        }
        return Store(out, std::move(values));
    }

    template <class T>
    bool ReadMap(const JsonValue& json, T& out, const std::string& field) {
        const JsonObject* object = json.GetObject();
        if (!object) return Mismatch(field, "an object", json);
        // As with vectors, nothing is merged: after a successful read the map holds only the keys
        // found in the JSON.
        T values;
        for (const auto& [key, item] : *object) {
            typename T::mapped_type value{};
            if (!Read(item, value, field + "[\"" + key + "\"]")) return false;
            values.emplace(key, std::move(value));
        }
        return Store(out, std::move(values));
    }

    bool ReadVector3(const JsonValue& json, Vector3& out, const std::string& field) {
        const JsonObject* object = json.GetObject();
        if (!object) return Mismatch(field, "an object", json);
        // Starts from the current value, so {"y": 2} over a default of (1, 1, 1) gives (1, 2, 1).
        // Because this is a copy, a bad "z" leaves x and y unchanged too.
        Vector3 value = out;
        const char* names[] = {"x", "y", "z"};
        for (int axis = 0; axis < 3; ++axis)
            if (const JsonValue* item = object->Find(names[axis]))
                if (!Read(*item, value[axis], Join(field, names[axis]))) return false;
        return Store(out, value);
    }

    // A key needs both a time and a value; a tangent left out keeps Keyframe's initial value. One
    // bad key rejects the whole curve, because SetKeys is reached only after the loop has read
    // them all.
    bool ReadCurve(const JsonValue& json, AnimationCurve& out, const std::string& field) {
        const JsonValue::Array* items = json.GetArray();
        if (!items) return Mismatch(field, "an array of keys", json);
        std::vector<Keyframe> keys;
        keys.reserve(items->size());
        for (size_t i = 0; i < items->size(); ++i) {
            const std::string name = field + "[" + std::to_string(i) + "]";
            const JsonObject* key = (*items)[i].GetObject();
            if (!key) return Mismatch(name, "a key object", (*items)[i]);
            Keyframe frame;
            const JsonValue* time = key->Find("time");
            const JsonValue* value = key->Find("value");
            if (!time || !value) return Mismatch(name, "a key with a time and a value", (*items)[i]);
            if (!Read(*time, frame.time, name + ".time") || !Read(*value, frame.value, name + ".value")) return false;
            if (const JsonValue* in = key->Find("inTangent"))
                if (!Read(*in, frame.inTangent, name + ".inTangent")) return false;
            if (const JsonValue* outTangent = key->Find("outTangent"))
                if (!Read(*outTangent, frame.outTangent, name + ".outTangent")) return false;
            keys.push_back(frame);
        }
        out.SetKeys(std::move(keys));
        return true;
    }

    // Builds the path shown in warnings: "spawn" and "waves" give "spawn.waves", ReadVector adds
    // "[2]", and the next member makes it "spawn.waves[2].count". The top record passes an empty
    // field, so its members get no leading dot.
    static std::string Join(const std::string& field, const char* name) {
        return field.empty() ? std::string(name) : field + "." + name;
    }

    std::string Prefix(const std::string& field) const {
        return "[Resources] " + m_asset + ": field \"" + field + "\" ";
    }

    bool Mismatch(const std::string& field, const char* expected, const JsonValue& found) const {
        Debug::LogWarning(Prefix(field) + "expects " + expected + ", found " + JsonTypeName(found.type()) +
                          "; keeping the default");
        return false;
    }

    bool OutOfRange(const std::string& field, const JsonValue& found) const {
        Debug::LogWarning(Prefix(field) + "value " + Json::Write(found) + " is out of range; keeping the default");
        return false;
    }

    std::string m_asset;
};

} // namespace settings_detail

// Fills record from a JSON object; assetName only labels the warnings. False
// (with a warning) when the JSON is not an object, leaving record as it was.
template <class T>
bool ReadSettings(const JsonValue& json, T& record, std::string_view assetName) {
    static_assert(settings_detail::kIsRecord<T>, "settings records are described with BOOST_DESCRIBE_STRUCT");
    settings_detail::Reader reader(assetName);
    // Tested here as well as in ReadRecord, since at the top there is no field name for the
    // warning to show.
    if (!json.IsObject()) {
        Debug::LogWarning("[Resources] " + std::string(assetName) + ": expected a JSON object, found " +
                          JsonTypeName(json.type()) + "; using the defaults");
        return false;
    }
    // True means that the JSON was an object; single fields may still have kept their defaults,
    // each with a warning.
    return reader.ReadRecord(json, record, std::string());
}

} // namespace engine
