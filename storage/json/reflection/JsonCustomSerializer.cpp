#include "storage/json/reflection/JsonCustomSerializer.h"

namespace VARNOK::Components::Json {

JsonTypedObject JsonCustomSerializer::Deserialize(const JsonDictPtr&, JsonContext&) {
    throw NotImplementedException();
}

JsonDictPtr JsonCustomSerializer::Serialize(const JsonTypedObject&, JsonContext&) {
    throw NotImplementedException();
}

JsonTypedObject JsonCustomSerializer::DeserializeList(const JsonListPtr&, JsonContext&) {
    throw NotImplementedException();
}

JsonListPtr JsonCustomSerializer::SerializeList(const JsonTypedObject&, JsonContext&) {
    throw NotImplementedException();
}

} // namespace VARNOK::Components::Json
