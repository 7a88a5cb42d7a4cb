#include "storage/json/tree/JsonList.h"

#include "storage/json/JsonApi.h"
#include "storage/json/tree/JsonDict.h"

namespace VARNOK::Components::Json {

namespace {

template <class T>
T GetNumber(const JsonValue& value, T defaultValue) {
    try {
        return ConvertTo<T>(value);
    } catch (const std::exception&) {
        return defaultValue;
    }
}

} // namespace

JsonDictPtr JsonList::GetDict(size_t index) const {
    const JsonValue& value = at(index);
    return value.IsDict() ? value.AsDict() : std::make_shared<JsonDict>();
}

JsonListPtr JsonList::GetList(size_t index) const {
    const JsonValue& value = at(index);
    return value.IsList() ? value.AsList() : std::make_shared<JsonList>();
}

int32_t JsonList::GetInt(size_t index, int32_t defaultValue) const {
    const JsonValue& value = at(index);
    return value.AsInt32() ? *value.AsInt32() : GetNumber(value, defaultValue);
}

int64_t JsonList::GetInt64(size_t index, int64_t defaultValue) const {
    const JsonValue& value = at(index);
    return value.AsInt64() ? *value.AsInt64() : GetNumber(value, defaultValue);
}

float JsonList::GetFloat(size_t index, float defaultValue) const {
    return GetNumber(at(index), defaultValue);
}

double JsonList::GetDouble(size_t index, double defaultValue) const {
    const JsonValue& value = at(index);
    return value.AsDouble() ? *value.AsDouble() : GetNumber(value, defaultValue);
}

bool JsonList::GetBool(size_t index, bool defaultValue) const {
    const JsonValue& value = at(index);
    return value.AsBool() ? *value.AsBool() : defaultValue;
}

std::optional<std::string> JsonList::GetString(size_t index, std::optional<std::string> defaultValue) const {
    const JsonValue& value = at(index);
    if (const std::string* text = value.AsString()) return *text;
    return defaultValue;
}

JsonListPtr JsonList::ParseString(std::string_view json) {
    JsonValue value = JsonApi::DeserializeDom(json);
    return value.IsList() ? value.AsList() : nullptr;
}

JsonListPtr JsonList::ParseString(std::optional<std::string_view> json) {
    if (!json) {
        JsonApi::DeserializeDom(std::nullopt);
        return nullptr;
    }
    return ParseString(*json);
}

JsonListPtr JsonList::ParseString(const char* json) {
    return json ? ParseString(std::string_view(json)) : ParseString(std::optional<std::string_view>());
}

} // namespace VARNOK::Components::Json
