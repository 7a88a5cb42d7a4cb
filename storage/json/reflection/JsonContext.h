#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "storage/json/reflection/JsonCustomSerializerCollection.h"
#include "storage/json/reflection/JsonObjectStore.h"
#include "storage/json/tree/JsonValue.h"

// The options and state of one or more mapping runs of the in-house JSON library.
//
// Options: the writer's whitespace, whether static fields are mapped, a field
// filter and the custom serializers. State: the nesting counters of read and
// write batches (at most MaximumNestingDepth deep, one direction at a time), the
// object store of keyed objects, references by key that are resolved (reading) or
// checked (writing) when the outermost batch ends, the after-reading callbacks,
// and the file references the file serializer completes.
//
// Everything registered keeps the object it points into alive (`owner`) until the
// batch end that uses it. An error that leaves a batch keeps its counter raised and
// the pending entries as they were: use a new context (or a fresh Duplicate) after
// an error. One thread uses a context at a time.
namespace storage {
struct TypeDescriptor;
}

namespace VARNOK::Components::Json {

class JsonFieldInfo;
class JsonClassInfo;

// An object inside a mapped tree: its address and what keeps it alive (none for
// objects the caller owns).
struct JsonObjectRef {
    void* object = nullptr;
    std::shared_ptr<void> owner;
};

class JsonContext {
public:
    static constexpr int32_t MaximumNestingDepth = 100;

    // A field stored in a file of its own, met while mapping.
    struct SubtreeFileReference {
        std::string Filename;
        JsonObjectRef SubObject; // the object that owns the field
        std::shared_ptr<const JsonClassInfo> FieldOwner;
        const JsonFieldInfo* Field = nullptr;
    };
    // A key-only field read but not yet resolved.
    struct DeserializeByKeyReferenceData {
        JsonObjectRef obj;
        std::shared_ptr<const JsonClassInfo> fieldOwner;
        const JsonFieldInfo* field = nullptr;
        JsonValue json; // a key text, or a list or dictionary of them
    };
    // A key written for a key-only field, checked at the end of the write.
    struct SerializeByKeyReferenceData {
        std::shared_ptr<const JsonClassInfo> fieldOwner;
        const JsonFieldInfo* field = nullptr;
        std::string json;
    };
    // An object to call once reading has ended.
    struct SerializationCallback {
        JsonObjectRef serializedInterface;
        void (*invoke)(void* object) = nullptr;
    };

    JsonContext() = default;

    JsonObjectStore ObjectStore;
    JsonCustomSerializerCollection CustomSerializers;
    bool TolerateBlindReferencesOnSerialize = false;
    bool RemoveWhitespace = false;
    bool IncludeStatics = false;
    std::function<bool(const JsonFieldInfo&)> ShouldFilterField;
    std::vector<SubtreeFileReference> JsonFileReferences;

    // One read (write) batch around the mapper's Deserialize (Serialize).
    template <class T>
    T Deserialize(const JsonValue& json);
    template <class T>
    JsonValue Serialize(const T& data);

    void BeginDeserialize();
    void EndDeserialize();
    void BeginSerialize();
    void EndSerialize();
    int32_t NestedDeserializeCounter() const { return nestedDeserializeCounter; }
    int32_t NestedSerializeCounter() const { return nestedSerializeCounter; }

    // A null `json` registers nothing.
    void RegisterDeserializeByKeyReference(JsonObjectRef obj, std::shared_ptr<const JsonClassInfo> fieldOwner,
                                           const JsonFieldInfo& field, const JsonValue& json);
    // Nothing when blind references are tolerated or there is no key.
    void RegisterSerializeByKeyReference(std::shared_ptr<const JsonClassInfo> fieldOwner, const JsonFieldInfo& field,
                                         const std::optional<std::string>& json);
    void RegisterSerializationCallBack(JsonObjectRef serializedInterface, void (*invoke)(void* object));

    // Custom serializers (copied), object store (copied, objects shared) and the
    // blind-reference flag; every other option and all state start fresh.
    JsonContext Duplicate() const;

    // The keys that pending references name and the store does not hold, by type.
    std::map<const storage::TypeDescriptor*, std::set<std::string>> CollectUnknownReferences();
    // Resolves what can be resolved now and keeps the rest pending, in order.
    void ResolveKnownReferences();
    void ResolveReferences();
    void InvokeSerializationEvents();
    void ValidateReferences();

    size_t PendingReferenceCount() const { return _referenceDataToBeResolved.size(); }
    size_t PendingCallbackCount() const { return _serializationCallbacks.size(); }

    // The object the mapper is reading into, so that what it registers keeps it alive.
    const std::shared_ptr<void>& CurrentReadOwner() const { return m_readOwner; }
    std::shared_ptr<void> ExchangeReadOwner(std::shared_ptr<void> owner);
    // Nesting of objects read by the mapper, which counts no batches: a tree built
    // in memory may be deeper than any text the parser accepts.
    void EnterRead();
    void LeaveRead() { --m_readDepth; }

private:
    int32_t nestedDeserializeCounter = 0;
    int32_t nestedSerializeCounter = 0;
    // Most recent last; resolving and checking start from the most recent.
    std::vector<DeserializeByKeyReferenceData> _referenceDataToBeResolved;
    std::vector<SerializeByKeyReferenceData> _referenceDataToBeValidated;
    // Oldest first.
    std::deque<SerializationCallback> _serializationCallbacks;
    std::shared_ptr<void> m_readOwner;
    int32_t m_readDepth = 0;
};

} // namespace VARNOK::Components::Json

// A record's field of this type receives the context that made the record.
namespace storage {
template <>
struct ExternalType<VARNOK::Components::Json::JsonContext*> {
    static constexpr bool known = true;
    static const TypeDescriptor& Get();
};
} // namespace storage
