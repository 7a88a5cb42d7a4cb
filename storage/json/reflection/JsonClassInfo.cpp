#include "storage/json/reflection/JsonClassInfo.h"

#include <unordered_map>

#include "storage/json/JsonExceptions.h"
#include "storage/json/reflection/JsonContext.h"
#include "storage/json/reflection/JsonReflectionParser.h"

namespace VARNOK::Components::Json {

namespace {

using Cache = std::unordered_map<const storage::TypeDescriptor*, std::shared_ptr<const JsonClassInfo>>;

// Per thread, so that threads never share or lock descriptions.
Cache& ThreadCache() {
    thread_local Cache cache;
    return cache;
}

const storage::TypeDescriptor* Unwrap(const storage::TypeDescriptor* type) {
    while (type && (type->kind == storage::TypeKind::Optional || type->kind == storage::TypeKind::Pointer))
        type = type->element;
    return type;
}

} // namespace

JsonClassInfo::JsonClassInfo(const storage::TypeDescriptor& reflectedType) : type(&reflectedType) {
    if (!reflectedType.IsRecord()) return;
    const storage::RecordInfo& record = reflectedType.Record();
    size_t keyIndex = static_cast<size_t>(-1);
    CachedSerializedFields = GetJsonFields(record.fieldsRootFirst, &keyIndex);
    if (keyIndex != static_cast<size_t>(-1)) _keyField = &CachedSerializedFields[keyIndex];
    CachedSerializedStaticFields = GetJsonFields(record.staticFieldsRootFirst, nullptr);
}

std::vector<JsonFieldInfo> JsonClassInfo::GetJsonFields(const std::vector<storage::FieldInfo>& fields,
                                                        size_t* keyIndex) {
    std::vector<JsonFieldInfo> result;
    for (const auto& field : fields) {
        // Only an object's own field can hold the context that made it.
        if (keyIndex && field.type == &storage::TypeOf<JsonContext*>()) _jsonContextField = &field;
        FieldDecision decision = ShouldSerializeField(field);
        if (!decision.mapped) continue;
        JsonFieldInfo info;
        info.Field = &field;
        info.Owner = type;
        info.ValueType = LookupValueType(field);
        info.SerializeByKey = decision.serializeByKey;
        info.EnumAsString = decision.enumAsString;
        info.SerializedName = std::move(decision.serializedName);
        info.SizeLimit = decision.sizeLimit;
        info.FailOnSizeLimit = decision.failOnSizeLimit;
        // A later key field replaces an earlier one.
        if (decision.key && keyIndex) *keyIndex = result.size();
        result.push_back(std::move(info));
    }
    return result;
}

JsonClassInfo::FieldDecision JsonClassInfo::ShouldSerializeField(const storage::FieldInfo& field) {
    FieldDecision decision;
    const storage::FieldAttributes& attributes = field.attributes;
    decision.mapped = field.isPublic;
    decision.serializedName = GetSerializedName(&field).value_or(std::string());
    decision.sizeLimit = attributes.sizeLimit;
    decision.failOnSizeLimit = attributes.failOnSizeLimit;
    decision.enumAsString = attributes.enumAsString;
    decision.key = attributes.jsonKey;
    decision.serializeByKey = attributes.serializeKeyOnly;
    if (attributes.serializeField) decision.mapped = true;
    if (attributes.nonSerialized) decision.mapped = false;
    return decision;
}

std::optional<std::string> JsonClassInfo::GetSerializedName(const storage::FieldInfo* field) {
    if (!field) return std::nullopt;
    if (!field->attributes.serializedAs.empty()) return std::string(field->attributes.serializedAs);
    return std::string(field->name);
}

const storage::TypeDescriptor* JsonClassInfo::LookupValueType(const storage::FieldInfo& field) {
    const storage::TypeDescriptor* t = Unwrap(field.type);
    switch (t->kind) {
    case storage::TypeKind::List:
    case storage::TypeKind::Set:
    case storage::TypeKind::Map:
        return Unwrap(t->element);
    case storage::TypeKind::Bytes:
        return &storage::TypeOf<uint8_t>();
    default:
        return t;
    }
}

std::shared_ptr<const JsonClassInfo>
JsonClassInfo::GetJsonTypeReflection(const storage::TypeDescriptor* reflectedType) {
    if (!reflectedType) return nullptr;
    Cache& cache = ThreadCache();
    auto found = cache.find(reflectedType);
    if (found != cache.end()) return found->second;
    auto info = std::make_shared<const JsonClassInfo>(*reflectedType);
    cache.emplace(reflectedType, info);
    return info;
}

std::shared_ptr<const JsonClassInfo>
JsonClassInfo::GetNonCachedTypeReflection(const storage::TypeDescriptor* reflectedType) {
    if (!reflectedType) return nullptr;
    return std::make_shared<const JsonClassInfo>(*reflectedType);
}

bool JsonClassInfo::IsClassInfoCached(const storage::TypeDescriptor* reflectedType) {
    return ThreadCache().count(reflectedType) != 0;
}

void JsonClassInfo::DiscardClassInfoCache() {
    ThreadCache().clear();
}

std::optional<std::string> JsonClassInfo::GetKey(const void* obj, const storage::TypeDescriptor& objType) const {
    if (!obj) return std::nullopt;
    if (!objType.IsSameOrDerivedFrom(*type)) {
        throw JsonReflectionException(
            "Object must be descendant of the type associated with the JsonClassInfo instance. (" + type->fullName +
            ")");
    }
    if (!_keyField) return std::nullopt;
    const void* self = objType.UpcastTo(const_cast<void*>(obj), *type);
    return Internal::JsonReflectionParser::TextForm(_keyField->GetValue(self), _keyField->FieldType());
}

std::shared_ptr<void> JsonClassInfo::Construct(JsonContext* context) const {
    if (type->isAbstract) return nullptr;
    if (!type->makeShared)
        throw JsonReflectionException("JSON reflection needs a parameterless constructor for " + type->fullName);
    std::shared_ptr<void> obj = type->makeShared();
    if (_jsonContextField) *static_cast<JsonContext**>(_jsonContextField->Address(obj.get())) = context;
    return obj;
}

void JsonClassInfo::ConstructInPlace(void* obj, JsonContext* context) const {
    if (!type->assignDefault)
        throw JsonReflectionException("JSON reflection needs a parameterless constructor for " + type->fullName);
    type->assignDefault(obj);
    if (_jsonContextField) *static_cast<JsonContext**>(_jsonContextField->Address(obj)) = context;
}

} // namespace VARNOK::Components::Json
