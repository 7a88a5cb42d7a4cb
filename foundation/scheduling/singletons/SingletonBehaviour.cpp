/*
 * Holds the part of the scene managers that doesn't depend on the concrete type: the liveness
 * test, the saved-or-runtime mark, loading a template and the sign-off on destruction. The typed
 * template in the header calls these while it finds, makes or replaces an instance. The mark lives
 * in the scene object's hide flags, so components on the same object share it.
 */
#include "foundation/scheduling/singletons/SingletonBehaviour.h"

#include "engine/resources/Resources.h"
#include "engine/scene/Transform.h"
#include "foundation/logging/BuiltInLogSettings.h"

namespace VARNOK::Components::Utilities {

namespace {

constexpr std::string_view kPrefabSuffix = ".prefab";

// The length test comes first because the subtraction below would wrap around for a path shorter
// than the suffix.
bool EndsWithPrefab(std::string_view path) {
    if (path.size() < kPrefabSuffix.size()) return false;
    return Tessal::Common::Extensions::StringExtensions::EqualsIgnoreCase(
        path.substr(path.size() - kPrefabSuffix.size()), kPrefabSuffix);
}

} // namespace

bool SingletonBehaviour<void>::IsLive(const engine::Component* component) {
    if (!engine::IsAlive(component)) return false;
    // Climbs to the top of the hierarchy, so a manager stops counting as soon as an ancestor is
    // going away, before its own turn comes.
    for (const engine::Transform* t = component->transform(); t; t = t->parent())
        if (!engine::IsAlive(t->gameObject())) return false;
    return component->gameObject() != nullptr;
}

// Equality and the hash code both rest on this number, so components on one object share it.
int32_t SingletonBehaviour<void>::ID() const {
    engine::Transform* t = transform();
    return t ? t->GetInstanceID() : 0;
}

bool SingletonBehaviour<void>::IsSavedInHierarchy() const {
    const engine::GameObject* go = gameObject();
    if (!go) return false;
    // Only the full set of bits marks a run-time object: flags of 60 lack one bit of 61 and still
    // count as saved.
    return (static_cast<uint32_t>(go->hideFlags()) & kRuntimeFlags) != kRuntimeFlags;
}

void SingletonBehaviour<void>::SetIsSavedInHierarchy(bool value) {
    engine::GameObject* go = gameObject();
    if (!go) return;
    const uint32_t flags = static_cast<uint32_t>(go->hideFlags());
    // The two directions differ: true clears just these bits, so 63 becomes 2, while false
    // replaces the whole value with 61 and drops other flags.
    go->SetHideFlags(static_cast<engine::HideFlags>(value ? flags & ~kRuntimeFlags : kRuntimeFlags));
    LogFormat(1, "Just Set IsSavedInHierarchy={0} which is the same as flags={1}", value,
              static_cast<uint32_t>(go->hideFlags()) & kRuntimeFlags);
}

int32_t SingletonBehaviour<void>::LogLevel() {
    return BuiltInLogSettings::Get()->GetLogLevel(LogCategoryName);
}

engine::GameObject* SingletonBehaviour<void>::InstantiateGameObjectFromPath(std::string_view path) {
    std::string corrected(path);
    if (EndsWithPrefab(path)) {
        // "Maps/Tile.prefab" becomes "Maps/Tile", in whatever case the suffix is written; loading
        // then goes on with the shortened path.
        corrected.resize(path.size() - kPrefabSuffix.size());
        LogWarningFormat("Singleon.InstantiateFromPath({1}) The path of '{1}' has been automatically corrected to path "
                         "'{0}' for proper functionality. Please it yourself and recompile.",
                         corrected, path, "");
    }
    engine::GameObject* prefab = engine::Resources::LoadTemplate(corrected);
    if (!prefab) {
        LogErrorFormat("Singleon.InstantiateFromPath({0}) Path is not valid. Move prefab within any 'Resources' folder "
                       "and provide relative path within which excludes 'Resources'.",
                       corrected, "");
        return nullptr;
    }
    return engine::Instantiate(prefab);
}

void SingletonBehaviour<void>::OnDestroy() {
    // Logged before the flag is set, so the text can still show the ID. The outer level test
    // spares building that text when it wouldn't be printed.
    if (LogLevel() >= 1) LogFormat(1, "{0}.OnDestroy() IsDestroyed={1}", ToString(), m_life.isDestroyed);
    m_life.isDestroyed = true;
    // Asks first whether the registry exists, so that destruction doesn't request one merely to
    // sign off.
    if (SingletonBehaviourManager::IsInstantiated()) SingletonBehaviourManager::Instance().UnregisterSingleton(this);
}

std::string SingletonBehaviour<void>::RuntimeTypeName() const {
    // Typeid on the object gives the most derived class, so a manager reports its own name even
    // from this base. SplitName fills five strings, of which only the simple name is used.
    std::string simple, full, module, definitionSimple, definitionFull;
    TypeRegistry::SplitName(TypeRegistry::Demangle(typeid(*this)), simple, full, module, definitionSimple,
                            definitionFull);
    return simple;
}

} // namespace VARNOK::Components::Utilities
