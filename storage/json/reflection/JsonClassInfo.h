#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "storage/TypeDescriptor.h"
#include "storage/json/reflection/JsonFieldInfo.h"

// What the in-house JSON mapper knows of a class: the fields it maps, in order
// (the root base's first), each with its JSON name and limits, the key field by
// which objects of the class are referred to, and the field into which the
// mapping's JsonContext is put when an object is made.
//
// A field is mapped when it is public or carries `SerializeField`, unless it
// carries `NonSerialized` (which wins when both are given); the other attributes
// come from the record's attribute table (storage/FieldAttributes.h).
// Descriptions are built once per class and thread and cached in that thread.
namespace VARNOK::Components::Json {

class JsonContext;

class JsonClassInfo {
public:
    explicit JsonClassInfo(const storage::TypeDescriptor& reflectedType);
    JsonClassInfo(const JsonClassInfo&) = delete;
    JsonClassInfo& operator=(const JsonClassInfo&) = delete;

    const storage::TypeDescriptor* type = nullptr;
    std::vector<JsonFieldInfo> CachedSerializedFields;
    std::vector<JsonFieldInfo> CachedSerializedStaticFields;

    // The calling thread's description of the type, built on first request; none
    // for no type.
    static std::shared_ptr<const JsonClassInfo> GetJsonTypeReflection(const storage::TypeDescriptor* reflectedType);
    template <class T>
    static std::shared_ptr<const JsonClassInfo> GetJsonTypeReflection() {
        return GetJsonTypeReflection(&storage::TypeOf<T>());
    }
    static std::shared_ptr<const JsonClassInfo>
    GetNonCachedTypeReflection(const storage::TypeDescriptor* reflectedType);
    static bool IsClassInfoCached(const storage::TypeDescriptor* reflectedType);
    static void DiscardClassInfoCache();

    bool TypeHasKey() const { return _keyField != nullptr; }
    const JsonFieldInfo* KeyField() const { return _keyField; }
    bool HasContextField() const { return _jsonContextField != nullptr; }

    // The key text of `obj`, an object of `objType`: none for no object, no key
    // field or a key field holding none; JsonReflectionException when `objType` is
    // not the described class or derived from it.
    std::optional<std::string> GetKey(const void* obj, const storage::TypeDescriptor& objType) const;

    // A new object with its defaults and the context in its context field; none
    // for an abstract class. JsonReflectionException for a class that cannot be
    // made without constructor arguments.
    std::shared_ptr<void> Construct(JsonContext* context) const;
    // The same on an object that exists: it gets its defaults again.
    void ConstructInPlace(void* obj, JsonContext* context) const;

    // The field's JSON name: its `SerializedAs` name, else its name.
    static std::optional<std::string> GetSerializedName(const storage::FieldInfo* field);
    static const storage::TypeDescriptor* LookupValueType(const storage::FieldInfo& field);

    struct FieldDecision {
        bool mapped = false;
        bool serializeByKey = false;
        bool key = false;
        bool enumAsString = false;
        std::string serializedName;
        int32_t sizeLimit = -1;
        bool failOnSizeLimit = false;
    };
    static FieldDecision ShouldSerializeField(const storage::FieldInfo& field);

private:
    // `keyIndex` is none for static fields, which name no key or context field.
    std::vector<JsonFieldInfo> GetJsonFields(const std::vector<storage::FieldInfo>& fields, size_t* keyIndex);

    const JsonFieldInfo* _keyField = nullptr;
    const storage::FieldInfo* _jsonContextField = nullptr;
};

} // namespace VARNOK::Components::Json
