/*
 * Turns bundle names into scene instances and gives each bundle back once nothing made from it is
 * left. A request goes through AssetBundleManager, the answer is instantiated and handed to the
 * caller, and the factory keeps track of open requests and of the instances made. Once per frame
 * HandleOnLateUpdate looks at both and unloads the bundles that have neither. Factories owns the
 * factories, the driver that wakes them and the mappings from characters to bundle names;
 * LoadMappings has to run before a character can be found.
 */
#include "startup/bundles/Factories.h"

#include "engine/loop/Debug.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Behaviour.h"
#include "foundation/LazyInstance.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "startup/bundles/AssetBundleManager.h"
#include "startup/records/Globals.h"

#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enum_to_string.hpp>

#include <algorithm>
#include <cctype>

using Tessal::Common::Utility::CoroutineUtil;

namespace {

// Taking each character as unsigned char matters: std::tolower is undefined for most negative
// values, which a plain char can hold for bytes above 127.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The size check comes first, or the subtraction would wrap for a text shorter than the tail.
bool EndsWith(const std::string& text, std::string_view tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Raises the factories' late update once per frame after all other per-frame work.
class FactoriesDriver : public engine::Behaviour {
public:
    engine::Event<>* lateUpdate = nullptr;
    void LateUpdate() override {
        if (lateUpdate && lateUpdate->HasSubscribers()) lateUpdate->Invoke();
    }
};

using Made = LazyInstance<Factories>;

} // namespace

// Parsed on first use and kept in two layers: the outer optional says whether parsing was tried,
// the inner one holds the result. An unknown name is therefore tried once, not on each lookup.
std::optional<Characters::CharacterId> AssetBundleMapping::characterId() const {
    if (!_parsedId) {
        Characters::CharacterId id{};
        // The id is kept by its member name.
        if (boost::describe::enum_from_string(_serializedCharacter.c_str(), id))
            _parsedId = std::optional<Characters::CharacterId>(id);
        else
            _parsedId = std::optional<Characters::CharacterId>();
    }
    return *_parsedId;
}

// Sets both forms together, so a result parsed earlier cannot outlive the name it came from.
void AssetBundleMapping::SetCharacterId(Characters::CharacterId id) {
    _parsedId = std::optional<Characters::CharacterId>(id);
    _serializedCharacter = boost::describe::enum_to_string(id, "");
}

std::vector<std::string> AssetBundleMapping::GetAllAssetBundleNames() const {
    std::vector<std::string> names = DefaultAssetBundleNames;
    for (const auto& outfit : OutfitAssetBundleNames)
        names.insert(names.end(), outfit.begin(), outfit.end());
    return names;
}

// The idles filter touches the defaults only: a_body and a_idles without idles leave a_body,
// followed by all names of the outfit. An outfit index past the list adds nothing and is no error.
std::vector<std::string> AssetBundleMapping::GetAssetBundleNamesForOutfit(size_t outfit, bool includeIdles) const {
    std::vector<std::string> names;
    for (const std::string& name : DefaultAssetBundleNames)
        if (includeIdles || !EndsWith(name, "_idles")) names.push_back(name);
    if (outfit < OutfitAssetBundleNames.size())
        names.insert(names.end(), OutfitAssetBundleNames[outfit].begin(), OutfitAssetBundleNames[outfit].end());
    return names;
}

AssetBundleFactory::AssetBundleFactory(engine::Event<>& lateUpdate)
    : _lateUpdate(lateUpdate.Subscribe([this] { HandleOnLateUpdate(); })) {}

// The keys are in lower case and the name is compared as given, so pass it in lower case. An open
// request counts as use even before anything is instantiated.
bool AssetBundleFactory::IsAssetBundleInUse(const std::string& assetBundleName) const {
    auto request = _requests.find(assetBundleName);
    if (request != _requests.end() && request->second > 0) return true;
    auto held = _disposableReferences.find(assetBundleName);
    if (held == _disposableReferences.end()) return false;
    return std::any_of(held->second.begin(), held->second.end(),
                       [](const engine::Ref<engine::GameObject>& r) { return engine::IsAlive(r.get()); });
}

int32_t AssetBundleFactory::outstandingRequests(const std::string& name) const {
    auto it = _requests.find(name);
    return it == _requests.end() ? 0 : it->second;
}

size_t AssetBundleFactory::liveInstances(const std::string& name) const {
    auto it = _disposableReferences.find(name);
    if (it == _disposableReferences.end()) return 0;
    return static_cast<size_t>(
        std::count_if(it->second.begin(), it->second.end(), [](const auto& r) { return engine::IsAlive(r.get()); }));
}

void AssetBundleFactory::Answered(const std::string& name) {
    auto it = _requests.find(name);
    if (it == _requests.end()) return;
    if (--it->second <= 0) _requests.erase(it);
}

// The count goes up before the manager is asked, because the callback that lowers it may run
// before GetAssetBundle returns. While it is above zero, HandleOnLateUpdate leaves the bundle
// alone.
void AssetBundleFactory::RequestItemInstance(std::string name, OnItem onSuccess, bool asynchronous) {
    name = Lower(std::move(name));
    ++_requests[name];
    std::weak_ptr<bool> alive = _alive;
    AssetBundleManager::Instance().GetAssetBundle(
        name,
        [this, alive, name, onSuccess, asynchronous](const std::shared_ptr<engine::AssetBundle>& bundle) {
            // The callback can outlive the factory, so this check comes before any member is
            // touched.
            if (alive.expired()) return;
            if (!bundle) {
                // Failed opens lower the count again, so the bundle is not held for ever.
                Answered(name);
                // Called on failure too, with null, so a waiting caller still gets an answer.
                if (onSuccess) onSuccess(nullptr);
                return;
            }
            if (!asynchronous) return LoadAssetFromBundles(bundle, name, onSuccess);
            // The request still counts as open during the wait; Answered runs only when the
            // routine reaches LoadAssetFromBundles.
            CoroutineUtil::StartCoroutine(LoadAssetFromBundlesAsync(bundle, name, onSuccess));
        },
        asynchronous);
}

void AssetBundleFactory::LoadAssetFromBundles(const std::shared_ptr<engine::AssetBundle>& bundle,
                                              const std::string& name, const OnItem& onSuccess) {
    engine::GameObject* asset = bundle->isLoaded() ? bundle->LoadTemplate(name) : nullptr;
    engine::GameObject* instance = asset ? engine::Instantiate(asset) : nullptr;
    // Listed also without an instance: the late release then closes a bundle that
    // holds no main asset instead of leaving it open for good.
    std::vector<engine::Ref<engine::GameObject>>& instances = _disposableReferences[name];
    if (instance) instances.emplace_back(instance);
    // Lowered only after the instance is listed, and before onSuccess, which may itself request
    // the same bundle again.
    Answered(name);
    if (onSuccess) onSuccess(instance);
}

// The arguments are taken by value because the routine outlives the callback that starts it, and
// references would dangle after the first wait.
engine::Routine AssetBundleFactory::LoadAssetFromBundlesAsync(std::shared_ptr<engine::AssetBundle> bundle,
                                                              std::string name, OnItem onSuccess) {
    std::weak_ptr<bool> alive = _alive;
    if (Globals::DEBUG_ENABLE_LOADING_DELAY) co_yield engine::WaitForSeconds{0.5f};
    // A background load hands the asset over on the next frame.
    co_yield engine::NextFrame{};
    if (!alive.expired()) LoadAssetFromBundles(bundle, name, onSuccess);
}

// With two instances and one destroyed the bundle stays; with both destroyed it is released in the
// same pass, unless a request is open. Names are collected first, since erasing an entry inside
// the loop would invalidate its iterator.
void AssetBundleFactory::HandleOnLateUpdate() {
    _toRemove.clear();
    for (auto& [name, instances] : _disposableReferences) {
        std::erase_if(instances, [](const engine::Ref<engine::GameObject>& r) { return !engine::IsAlive(r.get()); });
        if (instances.empty() && outstandingRequests(name) == 0) _toRemove.push_back(name);
    }
    for (const std::string& name : _toRemove) {
        _disposableReferences.erase(name);
        AssetBundleManager::Instance().UnloadAssetBundle(name, true);
    }
}

Factories& Factories::Instance() {
    return Made::Get([] { return new Factories(); });
}

// The driver goes first, because it points at OnLateUpdate, which is deleted with the instance.
void Factories::ResetForTests() {
    Factories* made = Made::Existing();
    if (made && made->_driver) engine::DestroyImmediate(made->_driver.get());
    Made::Reset();
}

Factories::Factories() {
    for (int i = 0; i < 5; ++i)
        _factories.push_back(std::make_unique<AssetBundleFactory>(OnLateUpdate));
    engine::GameObject* driver = engine::GameObject::Create("Factories");
    driver->AddComponent<FactoriesDriver>()->lateUpdate = &OnLateUpdate;
    // Without this a scene change would destroy the driver, and the factories would stop releasing
    // bundles.
    engine::DontDestroyOnLoad(driver);
    _driver = driver;
}

// Each factory counts for itself, so one alone cannot tell that a bundle is free.
bool Factories::IsAssetBundleInUse(const std::string& assetBundleName) const {
    return std::any_of(_factories.begin(), _factories.end(),
                       [&](const auto& factory) { return factory->IsAssetBundleInUse(assetBundleName); });
}

// The first match wins, and a mapping whose name did not parse matches no id. The pointer goes
// stale when LoadMappings replaces the list.
const AssetBundleMapping* Factories::Find(Characters::CharacterId id) const {
    for (const AssetBundleMapping& mapping : _assetBundleMappings)
        if (mapping.characterId() == id) return &mapping;
    engine::Debug::LogError("Missing asset bundle mapping for " + std::string(boost::describe::enum_to_string(id, "")));
    return nullptr;
}

std::vector<std::string> Factories::GetReferencedAssetBundleNames(Characters::CharacterId characterId) const {
    const AssetBundleMapping* mapping = Find(characterId);
    return mapping ? mapping->GetAllAssetBundleNames() : std::vector<std::string>{};
}

std::vector<std::string> Factories::GetReferencedAssetBundleNames(Characters::CharacterId characterId, size_t theme,
                                                                  bool includeIdles) const {
    const AssetBundleMapping* mapping = Find(characterId);
    return mapping ? mapping->GetAssetBundleNamesForOutfit(theme, includeIdles) : std::vector<std::string>{};
}

// Replaces all mappings or none: the new list is built aside, and a false result leaves the old
// one in place. An entry without a text for its character is skipped.
bool Factories::LoadMappings(std::string_view resourcePath) {
    std::optional<std::string> text = engine::Resources::LoadText(resourcePath);
    std::optional<engine::JsonValue> json = text ? engine::Json::Parse(*text) : std::nullopt;
    const engine::JsonValue::Array* entries = json ? json->GetArray() : nullptr;
    if (entries == nullptr) return false;
    std::vector<AssetBundleMapping> mappings;
    // Lower-cased to agree with the keys the factories use. A missing or wrongly typed list gives
    // an empty one, and items that are not text are dropped.
    auto texts = [](const engine::JsonValue* list) {
        std::vector<std::string> out;
        if (const engine::JsonValue::Array* array = list ? list->GetArray() : nullptr)
            for (const engine::JsonValue& v : *array)
                if (const std::string* s = v.GetString()) out.push_back(Lower(*s));
        return out;
    };
    for (const engine::JsonValue& entry : *entries) {
        const engine::JsonValue* character = entry.Find("character");
        if (character == nullptr || character->GetString() == nullptr) continue;
        AssetBundleMapping mapping;
        mapping.CharacterTypeName = *character->GetString();
        mapping._serializedCharacter = *character->GetString();
        mapping.DefaultAssetBundleNames = texts(entry.Find("defaults"));
        // An outfit that is not a list is still stored, as an empty one, so that later outfits
        // keep their index: in [[a], 5, [b]] the name b stays at index 2.
        if (const engine::JsonValue* outfits = entry.Find("outfits"))
            if (const engine::JsonValue::Array* list = outfits->GetArray())
                for (const engine::JsonValue& outfit : *list)
                    mapping.OutfitAssetBundleNames.push_back(texts(&outfit));
        mappings.push_back(std::move(mapping));
    }
    _assetBundleMappings = std::move(mappings);
    return true;
}
