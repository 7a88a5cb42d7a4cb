#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "storage/TypeDescriptor.h"
#include "storage/json/reflection/JsonClassInfo.h"
#include "storage/json/reflection/JsonContext.h"
#include "storage/json/tree/JsonDict.h"
#include "storage/json/tree/JsonValue.h"

// Maps typed objects to the JSON data tree and back, steered by the class
// descriptions (JsonClassInfo) and the run's JsonContext.
//
// Reading converts each tree value to the declared type: numbers by the general
// conversion, flags and texts as they are, lists from arrays or from one text
// split at commas, maps from objects (keys by name, enum member or number, or the
// keyed object itself), dates from UTC texts in either pattern (a text in neither
// gives the zero date and three log lines), enums by name in any letter case or by
// number, and records field by field (missing and null members keep the field).
// Writing gives primitives as they are, dates as UTC texts, enums as numbers (or
// names with `EnumAsString`), lists and maps as arrays and objects, key-only fields
// as the key, and other records by their own run-time class. Texts, dates,
// identifiers and enum names pass the field's size limit. Unsigned 64-bit fields
// cannot be written; decimal and date-with-offset fields are refused too rather
// than written as nothing.
//
// Objects are read in place into the slot that holds them; what a read registers
// in the context (key references, callbacks, file fields) points into that slot.
namespace VARNOK::Components::Json::Internal {

class JsonReflectionParser {
public:
    static constexpr const char* DateTimeFormatString = "yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFF'Z'";
    static constexpr const char* DateTimeFormatString2 = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'Z'";

    // One read batch around reading `json` as `type` into `out`, an object of `type`.
    static void Deserialize(const storage::TypeDescriptor& type, const JsonValue& json, JsonContext& context,
                            void* out);
    // The same into a new object; none when the tree value is null or the class abstract.
    static std::shared_ptr<void> DeserializeShared(const storage::TypeDescriptor& type, const JsonValue& json,
                                                   JsonContext& context);
    template <class T>
    static T Deserialize(const JsonValue& json, JsonContext* context = nullptr);

    // One write batch around writing `obj`, an object of `type`.
    static JsonValue Serialize(const storage::TypeDescriptor& type, const void* obj, JsonContext& context);
    template <class T>
    static JsonValue Serialize(const T& obj, JsonContext* context = nullptr) {
        JsonContext defaults;
        return Serialize(storage::TypeOf<T>(), &obj, context ? *context : defaults);
    }

    // Without batches: a new object filled from `json` (none for an abstract class),
    // or an existing one filled, or an object's fields as a dictionary.
    static std::shared_ptr<void> ReflectionDeserialize(const storage::TypeDescriptor& objType, const JsonDict& json,
                                                       JsonContext& context);
    static void ReflectionDeserializeOnto(const storage::TypeDescriptor& objType, void* obj, const JsonDict& json,
                                          JsonContext& context);
    template <class T>
    static void DeserializeOnto(T& obj, const JsonDict& json, JsonContext& context) {
        ReflectionDeserializeOnto(storage::TypeOf<T>(), &obj, json, context);
    }
    static JsonDictPtr ReflectionSerialize(const storage::TypeDescriptor& type, const void* obj, JsonContext& context);

    // Builds the descriptions of the types and, recursively, of their fields' value types.
    static void PrepareReflectionForSerialization(const std::vector<const storage::TypeDescriptor*>& types);

    // References by key (see JsonContext).
    static void ReadReference(const storage::TypeDescriptor& type, const JsonValue& value, JsonContext& context,
                              void* out);
    static void DictionaryResolveKey(const std::string& key, const storage::TypeDescriptor& type, JsonContext& context,
                                     void* out);
    static void CollectReferenceUnknownKeys(const storage::TypeDescriptor& type, const JsonValue& value,
                                            JsonContext& context,
                                            std::map<const storage::TypeDescriptor*, std::set<std::string>>& output);

    // The single steps, for the context and the file serializer.
    static void RecursiveReadValue(const storage::TypeDescriptor& type, const JsonValue& value, JsonContext& context,
                                   void* out);
    static JsonValue RecursiveWriteValue(const void* value, const storage::TypeDescriptor& ft,
                                         const JsonFieldInfo* field, JsonContext& context);

    // A value's text form: what it reads as in messages, keys and comma lists.
    static std::optional<std::string> TextForm(const void* value, const storage::TypeDescriptor& type);
    // The type as messages name it: the last part of its name, scalars by their
    // platform names (Int32, UInt64, ...).
    static std::string ShortName(const storage::TypeDescriptor& type);
};

template <class T>
T JsonReflectionParser::Deserialize(const JsonValue& json, JsonContext* context) {
    JsonContext defaults;
    JsonContext& run = context ? *context : defaults;
    // Read on the heap: what the read leaves pending (an inner batch, an error)
    // keeps the object alive instead of pointing into a dead local.
    auto result = std::make_shared<T>();
    std::shared_ptr<void> previous = run.ExchangeReadOwner(result);
    try {
        Deserialize(storage::TypeOf<T>(), json, run, result.get());
    } catch (...) {
        run.ExchangeReadOwner(std::move(previous));
        throw;
    }
    run.ExchangeReadOwner(std::move(previous));
    return std::move(*result);
}

} // namespace VARNOK::Components::Json::Internal

namespace VARNOK::Components::Json {

template <class T>
T JsonContext::Deserialize(const JsonValue& json) {
    BeginDeserialize();
    T result = Internal::JsonReflectionParser::Deserialize<T>(json, this);
    EndDeserialize();
    return result;
}

template <class T>
JsonValue JsonContext::Serialize(const T& data) {
    BeginSerialize();
    JsonValue result = Internal::JsonReflectionParser::Serialize<T>(data, this);
    EndSerialize();
    return result;
}

} // namespace VARNOK::Components::Json
