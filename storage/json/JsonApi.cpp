#include "storage/json/JsonApi.h"

namespace VARNOK::Components::Json {

std::optional<std::string> JsonApi::SerializeDom(const JsonValue& json, const JsonContext* context) {
    if (context) return Internal::JsonParser::SerializeDom(json, *context);
    JsonContext defaults;
    return Internal::JsonParser::SerializeDom(json, defaults);
}

} // namespace VARNOK::Components::Json
