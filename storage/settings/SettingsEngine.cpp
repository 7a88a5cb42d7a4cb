#include "storage/settings/SettingsEngine.h"

#include <atomic>
#include <mutex>

#include "engine/loop/Debug.h"
#include "engine/resources/Resources.h"
#include "foundation/logging/BuiltInLogSettings.h"
#include "foundation/logging/LogManager.h"
#include "foundation/logging/LogSettingsStore.h"
#include "storage/settings/CachingRootFileJsonSettingsParser.h"
#include "storage/settings/DefaultSettingsProvider.h"
#include "storage/settings/SettingsHelper.h"
#include "storage/settings/StaticSettings.h"

namespace VARNOK::Components::Settings {

namespace {

constexpr const char* _rootResourceName = "VarnokSettings";
constexpr const char* _resourceLoadPath = "Settings/{0}";

// The load state; every member is touched only under the lock, except `complete`,
// which lets readers skip the lock once everything is in place.
struct State {
    std::recursive_mutex _loadLock;
    bool _isLoaded = false;
    std::atomic<bool> complete{false};
    std::shared_ptr<ISettingsProvider> _settingsProvider;
    SettingsEngine::TextSource textSource;
};

State& TheState() {
    static State state;
    return state;
}

// Puts a loaded settings object into a static field.
void Assign(const storage::FieldInfo& field, const std::shared_ptr<void>& settings) {
    const storage::TypeDescriptor& type = *field.type;
    void* slot = field.Address(static_cast<void*>(nullptr));
    if (!settings) {
        if (type.kind == storage::TypeKind::Pointer) type.reset(slot);
        return;
    }
    if (type.kind == storage::TypeKind::Pointer)
        type.assignShared(slot, settings, *type.element);
    else
        type.copyAssign(slot, settings.get());
}

// The log manager saves its settings through the engine that loaded them.
class EngineLogSettingsStore final : public ILogSettingsStore {
public:
    void Save() override { SettingsEngine::Save(); }
};

// Marks the load finished on every way out, a failed one included.
struct Completion {
    State& state;
    ~Completion() { state.complete.store(true, std::memory_order_release); }
};

} // namespace

void SettingsEngine::Load() {
    State& state = TheState();
    if (state.complete.load(std::memory_order_acquire)) return;
    std::lock_guard lock(state._loadLock);
    if (state._isLoaded) return;
    // Set first: a failed load is not tried again, and a nested call returns at once.
    state._isLoaded = true;
    Completion completion{state};
    // Changes the log manager makes to the log settings are saved through this engine.
    // Never destroyed: the log manager may still change its settings at exit.
    static EngineLogSettingsStore& store = *new EngineLogSettingsStore;
    LogSettingsStore::Install(&store);

    auto parser = std::make_shared<CachingRootFileJsonSettingsParser>(
        &SettingsEngine::ReadFileText, storage::TypeOf<StaticSettings>(), _rootResourceName);
    state._settingsProvider = std::make_shared<DefaultSettingsProvider>(parser);
    for (const storage::FieldInfo* field :
         SettingsHelper::GetAllSerializedFieldsStatic(storage::TypeOf<StaticSettings>())) {
        const storage::TypeDescriptor* settingsType = field->type;
        while (settingsType->kind == storage::TypeKind::Pointer || settingsType->kind == storage::TypeKind::Optional)
            settingsType = settingsType->element;
        Assign(*field, state._settingsProvider->ReflectionGetSettings(*settingsType));
    }
    // The log system reads its part of the settings through the foundation.
    if (StaticSettings::s_log) {
        ::BuiltInLogSettings::Install(StaticSettings::s_log);
        LogManager::Instance().SetSettings(StaticSettings::s_log);
    }
}

void SettingsEngine::Reload() {
    State& state = TheState();
    {
        std::lock_guard lock(state._loadLock);
        state._isLoaded = false;
        state.complete.store(false, std::memory_order_release);
    }
    Load();
}

std::shared_ptr<ISettingsProvider> SettingsEngine::GetSettingsProvider() {
    State& state = TheState();
    std::lock_guard lock(state._loadLock);
    return state._settingsProvider;
}

std::optional<std::string> SettingsEngine::ReadFileText(const std::string& filename) {
    TextSource source;
    {
        State& state = TheState();
        std::lock_guard lock(state._loadLock);
        source = state.textSource;
    }
    if (source) return source(filename);
    return engine::Resources::LoadText(engine::FormatIndexed(_resourceLoadPath, {filename}));
}

void SettingsEngine::Save() {
    engine::Debug::LogWarning("SettingsEngine.Save() is available only #if ENGINE_EDITOR.");
}

void SettingsEngine::SetTextSourceForTests(TextSource source) {
    State& state = TheState();
    std::lock_guard lock(state._loadLock);
    state.textSource = std::move(source);
}

void SettingsEngine::ResetForTests() {
    State& state = TheState();
    std::lock_guard lock(state._loadLock);
    state._isLoaded = false;
    state.complete.store(false, std::memory_order_release);
    state._settingsProvider.reset();
    StaticSettings::SetDefaults();
}

} // namespace VARNOK::Components::Settings
