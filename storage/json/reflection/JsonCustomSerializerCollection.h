#pragma once
#include <map>
#include <memory>

#include "storage/json/reflection/JsonCustomSerializer.h"

// The custom serializers of a context, by exact type: a serializer for a base
// class is not used for a derived one. For fields that are optional or shared
// pointers, the type looked up is the held type.
namespace VARNOK::Components::Json {

class JsonCustomSerializerCollection {
public:
    // Replaces an earlier serializer of the type.
    void AddSerializer(const storage::TypeDescriptor& type, std::shared_ptr<JsonCustomSerializer> serializer);
    template <class T>
    void AddSerializer(std::shared_ptr<JsonCustomSerializer> serializer) {
        AddSerializer(storage::TypeOf<T>(), std::move(serializer));
    }
    bool HasSerializer(const storage::TypeDescriptor& type) const { return _customSerializers.count(&type) != 0; }
    size_t CustomSerializerCount() const { return _customSerializers.size(); }

    // The registered serializer's operation; KeyNotFoundException for a type
    // without one.
    JsonDictPtr Serialize(const storage::TypeDescriptor& type, const JsonTypedObject& obj, JsonContext& context) const;
    JsonTypedObject Deserialize(const storage::TypeDescriptor& type, const JsonDictPtr& json,
                                JsonContext& context) const;
    JsonListPtr SerializeList(const storage::TypeDescriptor& type, const JsonTypedObject& obj,
                              JsonContext& context) const;
    JsonTypedObject DeserializeList(const storage::TypeDescriptor& type, const JsonListPtr& json,
                                    JsonContext& context) const;

    // The same pairs; the serializers themselves are shared.
    JsonCustomSerializerCollection Duplicate() const { return *this; }

private:
    JsonCustomSerializer& For(const storage::TypeDescriptor& type) const;

    std::map<const storage::TypeDescriptor*, std::shared_ptr<JsonCustomSerializer>> _customSerializers;
};

} // namespace VARNOK::Components::Json
