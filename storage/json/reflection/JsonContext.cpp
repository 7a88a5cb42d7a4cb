#include "storage/json/reflection/JsonContext.h"

#include "storage/json/JsonExceptions.h"
#include "storage/json/reflection/JsonClassInfo.h"
#include "storage/json/reflection/JsonFieldInfo.h"
#include "storage/json/reflection/JsonReflectionParser.h"

namespace VARNOK::Components::Json {

namespace {

std::string NestingMessage() {
    return "Nesting depth must be less than " + std::to_string(JsonContext::MaximumNestingDepth);
}

// Batches nest within their own direction only: reading and writing never overlap.
void EnterBatch(int32_t& depth, int32_t otherDepth, const char* overlapMessage) {
    if (otherDepth != 0) throw JsonSerializationException(overlapMessage);
    if (++depth > JsonContext::MaximumNestingDepth) throw JsonSerializationException(NestingMessage());
}

// Whether the outermost batch of the direction has ended.
bool LeaveBatch(int32_t& depth, const char* unmatchedMessage) {
    if (depth == 0) throw JsonSerializationException(unmatchedMessage);
    return --depth == 0;
}

const storage::TypeDescriptor& Unwrapped(const storage::TypeDescriptor& type) {
    const storage::TypeDescriptor* t = &type;
    while (t->kind == storage::TypeKind::Optional || t->kind == storage::TypeKind::Pointer)
        t = t->element;
    return *t;
}

// Reads a reference into a fresh value and moves it into the field only once it
// is complete, so that a failure leaves the field as it was.
void ResolveInto(const JsonContext::DeserializeByKeyReferenceData& entry, JsonContext& context) {
    const storage::TypeDescriptor& fieldType = entry.field->FieldType();
    if (!fieldType.makeShared) throw JsonReflectionException("JSON reflection cannot make a " + fieldType.fullName);
    std::shared_ptr<void> value = fieldType.makeShared();
    Internal::JsonReflectionParser::ReadReference(fieldType, entry.json, context, value.get());
    entry.field->SetValue(entry.obj.object, value.get());
}

} // namespace

void JsonContext::BeginDeserialize() {
    EnterBatch(nestedDeserializeCounter, nestedSerializeCounter,
               "Call to BeginDeserialize() while already doing a Serialization Batch Job.");
}

void JsonContext::EndDeserialize() {
    if (LeaveBatch(nestedDeserializeCounter, "Call to EndDeserialize() but not doing a Deserialization Batch Job.")) {
        ResolveReferences();
        InvokeSerializationEvents();
    }
}

void JsonContext::BeginSerialize() {
    EnterBatch(nestedSerializeCounter, nestedDeserializeCounter,
               "Call to BeginSerialize() while already doing a Deserialization Batch Job.");
}

void JsonContext::EndSerialize() {
    if (LeaveBatch(nestedSerializeCounter, "Call to EndSerialize() but not doing a Serialization Batch Job."))
        ValidateReferences();
}

void JsonContext::EnterRead() {
    if (++m_readDepth > MaximumNestingDepth) {
        --m_readDepth;
        throw JsonSerializationException(NestingMessage());
    }
}

std::shared_ptr<void> JsonContext::ExchangeReadOwner(std::shared_ptr<void> owner) {
    std::swap(m_readOwner, owner);
    return owner;
}

void JsonContext::RegisterDeserializeByKeyReference(JsonObjectRef obj, std::shared_ptr<const JsonClassInfo> fieldOwner,
                                                    const JsonFieldInfo& field, const JsonValue& json) {
    if (json.IsNull()) return;
    _referenceDataToBeResolved.push_back({std::move(obj), std::move(fieldOwner), &field, json});
}

void JsonContext::RegisterSerializeByKeyReference(std::shared_ptr<const JsonClassInfo> fieldOwner,
                                                  const JsonFieldInfo& field, const std::optional<std::string>& json) {
    if (TolerateBlindReferencesOnSerialize || !json) return;
    _referenceDataToBeValidated.push_back({std::move(fieldOwner), &field, *json});
}

void JsonContext::RegisterSerializationCallBack(JsonObjectRef serializedInterface, void (*invoke)(void* object)) {
    _serializationCallbacks.push_back({std::move(serializedInterface), invoke});
}

JsonContext JsonContext::Duplicate() const {
    JsonContext copy;
    copy.CustomSerializers = CustomSerializers.Duplicate();
    copy.ObjectStore = ObjectStore.Duplicate();
    copy.TolerateBlindReferencesOnSerialize = TolerateBlindReferencesOnSerialize;
    return copy;
}

std::map<const storage::TypeDescriptor*, std::set<std::string>> JsonContext::CollectUnknownReferences() {
    std::map<const storage::TypeDescriptor*, std::set<std::string>> unknown;
    for (auto it = _referenceDataToBeResolved.rbegin(); it != _referenceDataToBeResolved.rend(); ++it)
        Internal::JsonReflectionParser::CollectReferenceUnknownKeys(it->field->FieldType(), it->json, *this, unknown);
    return unknown;
}

void JsonContext::ResolveKnownReferences() {
    std::vector<DeserializeByKeyReferenceData> kept;
    // Most recent first, as the chain runs; the kept ones keep their order.
    for (auto it = _referenceDataToBeResolved.rbegin(); it != _referenceDataToBeResolved.rend(); ++it) {
        try {
            ResolveInto(*it, *this);
        } catch (const JsonReferenceException&) {
            kept.push_back(*it);
        }
    }
    _referenceDataToBeResolved.assign(kept.rbegin(), kept.rend());
}

void JsonContext::ResolveReferences() {
    while (!_referenceDataToBeResolved.empty()) {
        ResolveInto(_referenceDataToBeResolved.back(), *this);
        _referenceDataToBeResolved.pop_back();
    }
}

void JsonContext::InvokeSerializationEvents() {
    while (!_serializationCallbacks.empty()) {
        SerializationCallback callback = std::move(_serializationCallbacks.front());
        _serializationCallbacks.pop_front();
        callback.invoke(callback.serializedInterface.object);
    }
}

void JsonContext::ValidateReferences() {
    if (TolerateBlindReferencesOnSerialize) {
        _referenceDataToBeValidated.clear();
        return;
    }
    while (!_referenceDataToBeValidated.empty()) {
        const SerializeByKeyReferenceData& entry = _referenceDataToBeValidated.back();
        const storage::TypeDescriptor& type = Unwrapped(*entry.field->ValueType);
        if (!ObjectStore.HasObject(type, entry.json)) {
            throw JsonReferenceException("Json references object " + Internal::JsonReflectionParser::ShortName(type) +
                                         " with key " + entry.json + " which doesn't exist.");
        }
        _referenceDataToBeValidated.pop_back();
    }
}

} // namespace VARNOK::Components::Json

namespace storage {

const TypeDescriptor& ExternalType<VARNOK::Components::Json::JsonContext*>::Get() {
    static const TypeDescriptor& descriptor = []() -> const TypeDescriptor& {
        TypeDescriptor& d = *new TypeDescriptor; // never destroyed, like every descriptor
        d.kind = TypeKind::Dynamic;
        d.fullName = "VARNOK.Components.Json.JsonContext";
        detail::FillLifetime<VARNOK::Components::Json::JsonContext*>(d);
        return d;
    }();
    return descriptor;
}

} // namespace storage
