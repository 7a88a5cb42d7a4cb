#include "storage/json/reflection/JsonCustomSerializerCollection.h"

namespace VARNOK::Components::Json {

void JsonCustomSerializerCollection::AddSerializer(const storage::TypeDescriptor& type,
                                                   std::shared_ptr<JsonCustomSerializer> serializer) {
    _customSerializers[&type] = std::move(serializer);
}

JsonCustomSerializer& JsonCustomSerializerCollection::For(const storage::TypeDescriptor& type) const {
    auto found = _customSerializers.find(&type);
    if (found == _customSerializers.end() || !found->second)
        throw KeyNotFoundException("The given key '" + type.fullName + "' was not present in the dictionary.");
    return *found->second;
}

JsonDictPtr JsonCustomSerializerCollection::Serialize(const storage::TypeDescriptor& type, const JsonTypedObject& obj,
                                                      JsonContext& context) const {
    return For(type).Serialize(obj, context);
}

JsonTypedObject JsonCustomSerializerCollection::Deserialize(const storage::TypeDescriptor& type,
                                                            const JsonDictPtr& json, JsonContext& context) const {
    return For(type).Deserialize(json, context);
}

JsonListPtr JsonCustomSerializerCollection::SerializeList(const storage::TypeDescriptor& type,
                                                          const JsonTypedObject& obj, JsonContext& context) const {
    return For(type).SerializeList(obj, context);
}

JsonTypedObject JsonCustomSerializerCollection::DeserializeList(const storage::TypeDescriptor& type,
                                                                const JsonListPtr& json, JsonContext& context) const {
    return For(type).DeserializeList(json, context);
}

} // namespace VARNOK::Components::Json
