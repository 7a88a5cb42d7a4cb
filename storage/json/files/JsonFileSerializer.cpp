#include "storage/json/files/JsonFileSerializer.h"

#include "storage/json/JsonApi.h"
#include "storage/json/reflection/JsonReflectionParser.h"
#include "storage/json/tree/JsonDict.h"

namespace VARNOK::Components::Json {

namespace {

// The record a field stored apart holds: the field itself, or what it points to.
const storage::TypeDescriptor& RecordOf(const storage::TypeDescriptor& type) {
    const storage::TypeDescriptor* t = &type;
    while (t->kind == storage::TypeKind::Optional || t->kind == storage::TypeKind::Pointer)
        t = t->element;
    return *t;
}

const void* RecordIn(const storage::TypeDescriptor& type, const void* value) {
    if (type.kind == storage::TypeKind::Optional)
        return type.hasValue(value) ? RecordIn(*type.element, type.value(const_cast<void*>(value))) : nullptr;
    if (type.kind == storage::TypeKind::Pointer) return type.value(const_cast<void*>(value));
    return value;
}

JsonDictPtr ReadObject(const JsonFileSerializer::GetFileTextDelegate& getFileText, const std::string& filename) {
    std::optional<std::string> text = getFileText ? getFileText(filename) : std::nullopt;
    return text ? JsonDict::Deserialize(*text) : std::make_shared<JsonDict>();
}

} // namespace

JsonFileSerializer::JsonFileSerializer(GetFileTextDelegate getFileText, WriteFileTextDelegate writeFileText)
    : getFileText(std::move(getFileText)), writeFileText(std::move(writeFileText)) {}

void JsonFileSerializer::SerializeToFile(const storage::TypeDescriptor& type, const void* obj,
                                         const std::string& filename, JsonContext& context) const {
    const storage::TypeDescriptor& recordType = RecordOf(type);
    const void* record = obj ? RecordIn(type, obj) : nullptr;
    JsonDictPtr tree = record ? Internal::JsonReflectionParser::ReflectionSerialize(recordType, record, context)
                              : std::make_shared<JsonDict>();
    std::string text = JsonApi::SerializeDom(JsonValue(tree), context).value_or(std::string());
    if (writeFileText) writeFileText(filename, text);
}

void JsonFileSerializer::SerializeToMultipleFiles(const storage::TypeDescriptor& type, const void* obj,
                                                  const std::string& filename, JsonContext* context) const {
    JsonContext fresh;
    JsonContext& run = context ? *context : fresh;
    SerializeToFile(type, obj, filename, run);
    // Breadth first: what a child's text names is written after its siblings.
    while (!run.JsonFileReferences.empty()) {
        JsonContext::SubtreeFileReference reference = run.JsonFileReferences.front();
        const JsonFieldInfo& field = *reference.Field;
        SerializeToFile(field.FieldType(), field.GetValue(reference.SubObject.object), reference.Filename, run);
        run.JsonFileReferences.erase(run.JsonFileReferences.begin());
    }
}

std::shared_ptr<void> JsonFileSerializer::DeserializeFromFile(const storage::TypeDescriptor& type,
                                                              const std::string& filename, JsonContext& context) const {
    return Internal::JsonReflectionParser::ReflectionDeserialize(RecordOf(type), *ReadObject(getFileText, filename),
                                                                 context);
}

std::shared_ptr<void> JsonFileSerializer::DeserializeFromMultipleFiles(const storage::TypeDescriptor& type,
                                                                       const std::string& filename,
                                                                       JsonContext* context) const {
    JsonContext fresh;
    JsonContext& run = context ? *context : fresh;
    std::shared_ptr<void> root = DeserializeFromFile(type, filename, run);
    while (!run.JsonFileReferences.empty()) {
        JsonContext::SubtreeFileReference reference = run.JsonFileReferences.front();
        const JsonFieldInfo& field = *reference.Field;
        const storage::TypeDescriptor& fieldType = field.FieldType();
        const storage::TypeDescriptor& recordType = RecordOf(fieldType);
        void* slot = field.GetValue(reference.SubObject.object);
        JsonDictPtr tree = ReadObject(getFileText, reference.Filename);
        if (fieldType.kind == storage::TypeKind::Pointer) {
            std::shared_ptr<void> child = Internal::JsonReflectionParser::ReflectionDeserialize(recordType, *tree, run);
            if (child)
                fieldType.assignShared(slot, child, recordType);
            else
                fieldType.reset(slot);
        } else {
            // Read in place, so that what the child names in turn points into the field.
            if (fieldType.kind == storage::TypeKind::Optional) slot = fieldType.emplaceValue(slot);
            JsonClassInfo::GetJsonTypeReflection(&recordType)->ConstructInPlace(slot, &run);
            std::shared_ptr<void> previous = run.ExchangeReadOwner(reference.SubObject.owner);
            Internal::JsonReflectionParser::ReflectionDeserializeOnto(recordType, slot, *tree, run);
            run.ExchangeReadOwner(std::move(previous));
        }
        run.JsonFileReferences.erase(run.JsonFileReferences.begin());
    }
    return root;
}

} // namespace VARNOK::Components::Json
