#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

// The engine's own small JSON: a DOM value with a strict RFC 8259 reader and a
// writer (RapidJSON underneath), used for settings assets and the preference file
// (game-side JSON formats have their own libraries with their own leniencies).
//
//  - Strict: no comments, trailing commas, leading zeros, NaN or single quotes;
//    strings must be valid UTF-8 without raw control characters; duplicate keys
//    and lone surrogate escapes are errors. A leading UTF-8 byte-order mark is
//    skipped. Nesting deeper than the depth cap is an error.
//  - Numbers are read and written in the "C" form whatever the process locale.
//    An integer literal that fits int64 keeps its exact value beside the double.
//  - Objects keep their members in insertion order.
//  - The writer always produces valid JSON: non-finite numbers become null and
//    invalid UTF-8 in strings becomes U+FFFD.
namespace engine {

class JsonValue;

enum class JsonType : int32_t { Null, Bool, Number, String, Array, Object };

const char* JsonTypeName(JsonType type);

// Members in insertion order with a name index; names are unique.
class JsonObject {
public:
    using Member = std::pair<std::string, JsonValue>;

    JsonObject() = default;
    JsonObject(const JsonObject& other);
    JsonObject(JsonObject&& other) noexcept = default;
    JsonObject& operator=(const JsonObject& other);
    JsonObject& operator=(JsonObject&& other) noexcept = default;
    ~JsonObject();

    size_t size() const;
    bool empty() const;
    const JsonValue* Find(std::string_view name) const;
    JsonValue* Find(std::string_view name);
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    // Replaces the value of an existing member in place (keeping its position).
    JsonValue& Set(std::string name, JsonValue value);
    // Adds only when the name is new; false when it was already there.
    bool TryAdd(std::string name, JsonValue value);
    bool Erase(std::string_view name);

    std::vector<Member>::const_iterator begin() const;
    std::vector<Member>::const_iterator end() const;
    const Member& at(size_t index) const;

    friend bool operator==(const JsonObject& a, const JsonObject& b);

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    void Reindex();
    std::vector<Member> m_members;
    std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> m_index;
};

class JsonValue {
public:
    using Array = std::vector<JsonValue>;

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool value) : m_data(value) {}
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) JsonValue(T value) {
        if (std::is_signed_v<T> || static_cast<uint64_t>(value) <= static_cast<uint64_t>(INT64_MAX))
            m_data = Number{static_cast<double>(value), static_cast<int64_t>(value), true, false};
        else
            m_data = Number{static_cast<double>(value), 0, false, false};
    }
    JsonValue(double value) : m_data(Number{value, 0, false, false}) {}
    // Written with the shortest text that reads back as the same float.
    JsonValue(float value) : m_data(Number{static_cast<double>(value), 0, false, true}) {}
    JsonValue(const char* value) : m_data(std::string(value)) {}
    JsonValue(std::string value) : m_data(std::move(value)) {}
    JsonValue(std::string_view value) : m_data(std::string(value)) {}
    JsonValue(Array value) : m_data(std::move(value)) {}
    JsonValue(JsonObject value) : m_data(std::move(value)) {}

    static JsonValue MakeArray() { return JsonValue(Array{}); }
    static JsonValue MakeObject() { return JsonValue(JsonObject{}); }

    JsonType type() const { return static_cast<JsonType>(m_data.index()); }
    bool IsNull() const { return type() == JsonType::Null; }
    bool IsBool() const { return type() == JsonType::Bool; }
    bool IsNumber() const { return type() == JsonType::Number; }
    bool IsString() const { return type() == JsonType::String; }
    bool IsArray() const { return type() == JsonType::Array; }
    bool IsObject() const { return type() == JsonType::Object; }
    // A number whose exact int64 value is known (an integer literal or an int64 set in code).
    bool IsInteger() const;

    // The value, or nullopt when the type differs.
    std::optional<bool> GetBool() const;
    std::optional<double> GetDouble() const;
    // The number rounded to a float; nullopt when it would round past the float range.
    std::optional<float> GetFloat() const;
    // Exact integers, and doubles that hold a whole number inside int64.
    std::optional<int64_t> GetInt64() const;
    const std::string* GetString() const;
    const Array* GetArray() const;
    Array* GetArray();
    const JsonObject* GetObject() const;
    JsonObject* GetObject();

    // Member of an object, or nullptr (also when this is not an object).
    const JsonValue* Find(std::string_view name) const;

    friend bool operator==(const JsonValue& a, const JsonValue& b);

private:
    friend class JsonWriterImpl;
    struct Number {
        double value;
        int64_t exact;
        bool hasExact;
        bool single;
        // Exact integers compare exactly; otherwise by double value.
        friend bool operator==(const Number& a, const Number& b) {
            return a.hasExact && b.hasExact ? a.exact == b.exact : a.value == b.value;
        }
    };
    std::variant<std::monostate, bool, Number, std::string, Array, JsonObject> m_data;
};

struct JsonError {
    size_t offset = 0; // bytes from the start of the text
    size_t line = 1;
    size_t column = 1; // in bytes, from 1
    std::string message;
    // "message at line L, column C (offset O)"
    std::string ToString() const;
};

struct JsonParseOptions {
    size_t maxDepth = 256; // arrays and objects nested deeper fail the parse
};

enum class JsonStyle : int32_t { Compact, Indented };

class Json {
public:
    // The value, or nullopt with the error filled in when the text is not one JSON value.
    static std::optional<JsonValue> Parse(std::string_view text, JsonError* error = nullptr,
                                          const JsonParseOptions& options = {});
    static std::string Write(const JsonValue& value, JsonStyle style = JsonStyle::Compact, int indent = 2);
    // The quoted, escaped form of a string.
    static std::string Quote(std::string_view text);
};

inline size_t JsonObject::size() const {
    return m_members.size();
}
inline bool JsonObject::empty() const {
    return m_members.empty();
}
inline std::vector<JsonObject::Member>::const_iterator JsonObject::begin() const {
    return m_members.begin();
}
inline std::vector<JsonObject::Member>::const_iterator JsonObject::end() const {
    return m_members.end();
}
inline const JsonObject::Member& JsonObject::at(size_t index) const {
    return m_members.at(index);
}

} // namespace engine
