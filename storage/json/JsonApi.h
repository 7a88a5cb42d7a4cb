#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "storage/json/reflection/JsonContext.h"
#include "storage/json/reflection/JsonReflectionParser.h"
#include "storage/json/text/JsonParser.h"
#include "storage/json/tree/JsonValue.h"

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

    // Text to a T: a text that parses to nothing gives T's default, a top value
    // that already is a T (a JsonDictPtr for T = JsonDictPtr) is returned as it is.
    template <class T>
    static T Deserialize(std::string_view json, JsonContext* context = nullptr);
    // A T as text; none when its tree holds a value that has no JSON form.
    template <class T>
    static std::optional<std::string> Serialize(const T& obj, JsonContext* context = nullptr) {
        JsonContext defaults;
        JsonContext& run = context ? *context : defaults;
        return SerializeDom(Internal::JsonReflectionParser::Serialize<T>(obj, &run), run);
    }

    template <class T>
    static T ReflectionDeserializeDom(const JsonValue& jsonobj, JsonContext* context = nullptr) {
        return Internal::JsonReflectionParser::Deserialize<T>(jsonobj, context);
    }
    static std::shared_ptr<void> ReflectionDeserializeDom(const storage::TypeDescriptor& type, const JsonValue& jsonobj,
                                                          JsonContext* context = nullptr);
    template <class T>
    static JsonValue ReflectionSerializeDom(const T& data, JsonContext* context = nullptr) {
        return Internal::JsonReflectionParser::Serialize<T>(data, context);
    }
    static JsonValue ReflectionSerializeDom(const storage::TypeDescriptor& type, const void* data,
                                            JsonContext* context = nullptr);
    static std::shared_ptr<void> ReflectionDeserializeDomAsType(const storage::TypeDescriptor& objType,
                                                                const JsonDict& json, JsonContext* context = nullptr);
    static JsonDictPtr ReflectionSerializeDomAsType(const storage::TypeDescriptor& objType, const void* obj,
                                                    JsonContext* context = nullptr);
    static void PrepareReflectionForSerialization(const std::vector<const storage::TypeDescriptor*>& types) {
        Internal::JsonReflectionParser::PrepareReflectionForSerialization(types);
    }
};

template <class T>
T JsonApi::Deserialize(std::string_view json, JsonContext* context) {
    JsonValue tree = DeserializeDom(json);
    if (tree.IsNull()) return T{};
    if constexpr (std::is_same_v<T, JsonDictPtr>) {
        if (tree.IsDict()) return tree.AsDict();
    } else if constexpr (std::is_same_v<T, JsonListPtr>) {
        if (tree.IsList()) return tree.AsList();
    } else if constexpr (std::is_same_v<T, JsonValue>) {
        return tree;
    }
    return Internal::JsonReflectionParser::Deserialize<T>(tree, context);
}

} // namespace VARNOK::Components::Json
