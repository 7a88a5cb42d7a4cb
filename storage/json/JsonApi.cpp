/*
 * Forwards calls to the parser and the reflection mapper, which take a context by reference, while
 * callers may pass none. Such a call runs on a default context of its own, so whatever the run
 * leaves in that context is gone on return.
 */
#include "storage/json/JsonApi.h"

namespace VARNOK::Components::Json {

// Gives none when the tree holds a value without a JSON form; infinity, NaN and too deep nesting
// throw instead.
std::optional<std::string> JsonApi::SerializeDom(const JsonValue& json, const JsonContext* context) {
    if (context) return Internal::JsonParser::SerializeDom(json, *context);
    JsonContext defaults;
    return Internal::JsonParser::SerializeDom(json, defaults);
}

std::shared_ptr<void> JsonApi::ReflectionDeserializeDom(const storage::TypeDescriptor& type, const JsonValue& jsonobj,
                                                        JsonContext* context) {
    JsonContext defaults;
    return Internal::JsonReflectionParser::DeserializeShared(type, jsonobj, context ? *context : defaults);
}

// `data` is untyped and not checked here, so it must point to an object of the type that `type`
// describes.
JsonValue JsonApi::ReflectionSerializeDom(const storage::TypeDescriptor& type, const void* data, JsonContext* context) {
    JsonContext defaults;
    return Internal::JsonReflectionParser::Serialize(type, data, context ? *context : defaults);
}

std::shared_ptr<void> JsonApi::ReflectionDeserializeDomAsType(const storage::TypeDescriptor& objType,
                                                              const JsonDict& json, JsonContext* context) {
    JsonContext defaults;
    return Internal::JsonReflectionParser::ReflectionDeserialize(objType, json, context ? *context : defaults);
}

JsonDictPtr JsonApi::ReflectionSerializeDomAsType(const storage::TypeDescriptor& objType, const void* obj,
                                                  JsonContext* context) {
    JsonContext defaults;
    return Internal::JsonReflectionParser::ReflectionSerialize(objType, obj, context ? *context : defaults);
}

} // namespace VARNOK::Components::Json
