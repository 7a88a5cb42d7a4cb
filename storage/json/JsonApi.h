#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "storage/json/JsonContext.h"
#include "storage/json/JsonParser.h"
#include "storage/json/JsonValue.h"

// The entry points of the in-house JSON library: text to tree and back, and the
// typed operations over the reflection mapper (JsonReflectionParser.h). An absent
// context stands for a new default one, which writes with indentation.
namespace VARNOK::Components::Json {

class JsonApi {
public:
    static int32_t BuilderCapacity() { return Internal::JsonParser::BuilderCapacity(); }
    static void SetBuilderCapacity(int32_t capacity) { Internal::JsonParser::SetBuilderCapacity(capacity); }

    static JsonValue DeserializeDom(std::string_view json) { return Internal::JsonParser::DeserializeDom(json); }
    static JsonValue DeserializeDom(std::optional<std::string_view> json) {
        return Internal::JsonParser::DeserializeDom(json);
    }
    static JsonValue DeserializeDom(const char* json) { return Internal::JsonParser::DeserializeDom(json); }
    static JsonValue DeserializeDom(const std::string& json) { return Internal::JsonParser::DeserializeDom(json); }
    static std::optional<std::string> SerializeDom(const JsonValue& json, const JsonContext* context = nullptr);
    static std::optional<std::string> SerializeDom(const JsonValue& json, const JsonContext& context) {
        return SerializeDom(json, &context);
    }

    static bool LastDecodeSuccessful() { return Internal::JsonParser::LastDecodeSuccessful(); }
    static int32_t GetLastErrorIndex() { return Internal::JsonParser::GetLastErrorIndex(); }
    static std::string GetLastErrorSnippet() { return Internal::JsonParser::GetLastErrorSnippet(); }
};

} // namespace VARNOK::Components::Json
