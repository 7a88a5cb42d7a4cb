/*
 * Loads settings in the constructor and serves them from a cache afterwards. Each serialized
 * static field of the root type is built either from its own file or from a member of the root
 * text. ReflectionReadSettings then finds objects by unwrapped type descriptor, and callers share
 * ownership of the cached objects.
 */
#include "storage/settings/CachingRootFileJsonSettingsParser.h"

#include "foundation/logging/Log.h"
#include "storage/json/JsonApi.h"
#include "storage/json/JsonExceptions.h"
#include "storage/json/files/JsonFileSerializer.h"
#include "storage/json/reflection/JsonClassInfo.h"
#include "storage/json/reflection/JsonReflectionParser.h"
#include "storage/json/tree/JsonDict.h"
#include "storage/settings/SettingsHelper.h"

namespace VARNOK::Components::Settings {

namespace {

using Json::JsonContext;

// Peels off optional and pointer layers, so an optional of a pointer to X takes two steps and ends
// at X. The result's address is the cache key; storing and lookup must both unwrap to meet at the
// same entry.
const storage::TypeDescriptor& SettingsTypeOf(const storage::TypeDescriptor& fieldType) {
    const storage::TypeDescriptor* t = &fieldType;
    while (t->kind == storage::TypeKind::Optional || t->kind == storage::TypeKind::Pointer)
        t = t->element;
    return *t;
}

} // namespace

CachingRootFileJsonSettingsParser::CachingRootFileJsonSettingsParser(GetFileTextFunc getFileText,
                                                                     const storage::TypeDescriptor& rootSettingsType,
                                                                     const std::string& rootSettingsPath)
    : _getFileText(std::move(getFileText)) {
    // Settings never fail on a broken text: one whose numbers do not parse counts
    // as missing, so its record keeps its defaults.
    auto readText = [this](const std::string& path) -> std::optional<std::string> {
        std::optional<std::string> text = GetFileText(path);
        if (!text) return std::nullopt;
        try {
            // The parsed tree is thrown away; the call serves only to find out whether the text
            // parses.
            Json::JsonApi::DeserializeDom(*text);
        } catch (const std::exception& e) {
            Log::Settings().LogErrorFormat("[CachingRootFileJsonSettingsParser] Settings resource {0} is not valid "
                                           "JSON ({1}); its defaults are used",
                                           path, e.what());
            return std::nullopt;
        }
        return text;
    };
    Json::JsonFileSerializer files(readText, nullptr);

    std::optional<std::string> rootText = readText(rootSettingsPath);
    Json::JsonDictPtr root = rootText ? Json::JsonDict::Deserialize(*rootText) : std::make_shared<Json::JsonDict>();

    for (const storage::FieldInfo* field : SettingsHelper::GetAllSerializedFieldsStatic(rootSettingsType)) {
        const storage::TypeDescriptor& settingsType = SettingsTypeOf(*field->type);
        std::shared_ptr<void> value;
        if (!field->attributes.serializeFile.empty()) {
            JsonContext context;
            value = files.DeserializeFromMultipleFiles(settingsType, std::string(field->attributes.serializeFile),
                                                       &context);
        } else {
            std::string name = Json::JsonClassInfo::GetSerializedName(field).value_or(std::string());
            const Json::JsonValue* member = root->Find(name);
            // A member that is absent or not an object gives null here, and the empty dictionary
            // then takes its place.
            const Json::JsonDict* object = member ? member->DictOrNull() : nullptr;
            Json::JsonDict empty;
            JsonContext context;
            value = Json::Internal::JsonReflectionParser::ReflectionDeserialize(settingsType, object ? *object : empty,
                                                                                context);
        }
        std::lock_guard lock(m_cacheMutex);
        // If two fields unwrap to the same type, the later one replaces the earlier.
        _cachedSettings[&settingsType] = std::move(value);
    }
}

std::shared_ptr<void>
CachingRootFileJsonSettingsParser::ReflectionReadSettings(const storage::TypeDescriptor& settingsType) {
    const storage::TypeDescriptor& type = SettingsTypeOf(settingsType);
    // The lock covers search, construction and insertion, so two threads asking for the same
    // unread type get one object. The mutex is not recursive: construction must not call back into
    // this method.
    std::lock_guard lock(m_cacheMutex);
    auto found = _cachedSettings.find(&type);
    if (found != _cachedSettings.end()) return found->second;
    JsonContext context;
    std::shared_ptr<void> created = Json::JsonClassInfo::GetJsonTypeReflection(&type)->Construct(&context);
    _cachedSettings.emplace(&type, created);
    return created;
}

std::optional<std::string> CachingRootFileJsonSettingsParser::GetFileText(const std::string& path) const {
    // Calling an empty std::function would throw, so a missing reader counts as a missing text.
    return _getFileText ? _getFileText(path) : std::nullopt;
}

} // namespace VARNOK::Components::Settings
