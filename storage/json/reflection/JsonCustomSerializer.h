#pragma once
#include <memory>
#include <typeinfo>

#include "storage/TypeDescriptor.h"
#include "storage/json/JsonExceptions.h"
#include "storage/json/tree/JsonValue.h"

// A hand-written JSON form for one type, used by the reflection mapper in place of
// its own rules whenever a context carries it. A subclass overrides what it needs;
// the rest raise NotImplementedException. Objects cross the interface as a
// JsonTypedObject: what the mapper hands over for writing, and what a read returns
// (a value or a shared record, which the mapper moves or shares into the field).
namespace VARNOK::Components::Json {

class JsonContext;

struct JsonTypedObject {
    std::shared_ptr<void> object;
    const storage::TypeDescriptor* type = nullptr;

    explicit operator bool() const { return object != nullptr; }

    template <class T>
    static JsonTypedObject Of(T value) {
        return {std::make_shared<T>(std::move(value)), &storage::TypeOf<T>()};
    }
    template <class T>
    static JsonTypedObject Shared(std::shared_ptr<T> object) {
        return {std::static_pointer_cast<void>(std::move(object)), &storage::TypeOf<T>()};
    }
    // InvalidCastException when the object is not a T.
    template <class T>
    const T& As() const {
        if (!object || !type || *type->typeInfo != typeid(T)) throw InvalidCastException();
        return *static_cast<const T*>(object.get());
    }
};

class JsonCustomSerializer {
public:
    virtual ~JsonCustomSerializer() = default;

    // `json` is none when the tree value was not an object; an empty result is none.
    virtual JsonTypedObject Deserialize(const JsonDictPtr& json, JsonContext& context);
    virtual JsonDictPtr Serialize(const JsonTypedObject& obj, JsonContext& context);
    // `jsonList` is none when the tree value was not an array.
    virtual JsonTypedObject DeserializeList(const JsonListPtr& jsonList, JsonContext& context);
    virtual JsonListPtr SerializeList(const JsonTypedObject& obj, JsonContext& context);
};

} // namespace VARNOK::Components::Json
