#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "storage/TypeDescriptor.h"
#include "storage/json/tree/JsonValue.h"

// One mapped field of a class description: the member, its JSON name, the type the
// mapper treats its elements as (`ValueType`: the element of a list, the value of a
// map, the record behind a shared pointer), its size limit and its flags.
namespace VARNOK::Components::Json {

class JsonDict;

class JsonFieldInfo {
public:
    const storage::FieldInfo* Field = nullptr;      // the described member
    const storage::TypeDescriptor* Owner = nullptr; // the described class whose objects hold it
    const storage::TypeDescriptor* ValueType = nullptr;
    bool SerializeByKey = false;
    bool EnumAsString = false;
    std::string SerializedName;
    int32_t SizeLimit = -1; // characters (UTF-16 code units); -1 = no limit
    bool FailOnSizeLimit = false;
    mutable std::string SerializedFileName; // set when the mapper meets a file field

    const storage::TypeDescriptor& FieldType() const { return *Field->type; }
    bool IsStatic() const { return Field->isStatic; }
    const storage::FieldAttributes& Attributes() const { return Field->attributes; }

    // The field inside `obj`, an object of Owner (ignored for static fields).
    void* GetValue(void* obj) const { return Field->Address(obj); }
    const void* GetValue(const void* obj) const { return Field->Address(obj); }
    // Moves `value`, an object of the field's type, into the field.
    void SetValue(void* obj, void* value) const { FieldType().moveAssign(GetValue(obj), value); }

    // The member under SerializedName; none when there is none.
    const JsonValue* ReadValue(const JsonDict& json) const;
    void WriteValue(JsonValue value, JsonDict& json) const;

    // The key text of an object of ValueType (or of a type derived from it).
    std::optional<std::string> GetKey(const void* obj, const storage::TypeDescriptor& objType) const;

    // The text cut to SizeLimit with an error log, or SizeLimitException when the
    // field fails on its limit. No text and no limit leave it as it is.
    std::optional<std::string> ToLimitedString(std::optional<std::string> value) const;
};

} // namespace VARNOK::Components::Json
