#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/json/tree/JsonValue.h"

// A JSON array of the in-house data tree: values in order, with every operation of
// the list it is, plus typed getters by index. An index outside the list raises
// std::out_of_range; a value of another kind gives the default.
namespace VARNOK::Components::Json {

class JsonList : public std::vector<JsonValue> {
public:
    JsonList() = default;
    explicit JsonList(size_t capacity) { reserve(capacity); }

    JsonDictPtr GetDict(size_t index) const;
    JsonListPtr GetList(size_t index) const;
    int32_t GetInt(size_t index, int32_t defaultValue) const;
    int64_t GetInt64(size_t index, int64_t defaultValue) const;
    float GetFloat(size_t index, float defaultValue) const;
    double GetDouble(size_t index, double defaultValue) const;
    bool GetBool(size_t index, bool defaultValue) const;
    // Unlike the dictionary's, a null element gives the default.
    std::optional<std::string> GetString(size_t index, std::optional<std::string> defaultValue = std::nullopt) const;

    // A new empty list on every call.
    static JsonListPtr EmptyList() { return std::make_shared<JsonList>(); }
    // The parsed array; none for an absent or malformed text or one whose top value
    // is not an array.
    static JsonListPtr ParseString(std::string_view json);
    static JsonListPtr ParseString(std::optional<std::string_view> json);
    static JsonListPtr ParseString(const char* json);
    static JsonListPtr ParseString(const std::string& json) { return ParseString(std::string_view(json)); }
};

} // namespace VARNOK::Components::Json
