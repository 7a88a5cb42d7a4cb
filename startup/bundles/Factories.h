#pragma once
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "engine/resources/AssetBundle.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "progression/records/Characters.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Which bundles each character needs, with every outfit and per outfit.
struct AssetBundleMapping {
    std::string CharacterTypeName;
    std::string _serializedCharacter = "amsterdamCharacter01";
    std::vector<std::string> DefaultAssetBundleNames;
    std::vector<std::vector<std::string>> OutfitAssetBundleNames;

    std::optional<Characters::CharacterId> characterId() const;
    void SetCharacterId(Characters::CharacterId id);
    std::vector<std::string> GetAllAssetBundleNames() const;
    // The outfit number must be below the number of outfits; a larger one adds no outfit names.
    std::vector<std::string> GetAssetBundleNamesForOutfit(size_t outfit, bool includeIdles) const;

private:
    mutable std::optional<std::optional<Characters::CharacterId>> _parsedId;
};

// Hands out copies of a bundle's main asset (the template named like the bundle)
// and releases the bundle at the end of the first frame in which no copy of it is
// alive and no request for it is outstanding. Every caller gets its own instance.
class AssetBundleFactory {
public:
    using OnItem = std::function<void(engine::GameObject*)>;

    explicit AssetBundleFactory(engine::Event<>& lateUpdate);
    AssetBundleFactory(const AssetBundleFactory&) = delete;
    AssetBundleFactory& operator=(const AssetBundleFactory&) = delete;

    // A count above zero (a request not yet answered) or an instance still alive.
    bool IsAssetBundleInUse(const std::string& assetBundleName) const;
    // onSuccess receives the instance, or nullptr when the bundle cannot be opened
    // or holds no main asset.
    void RequestItemInstance(std::string name, OnItem onSuccess, bool asynchronous);
    void HandleOnLateUpdate();
    int32_t outstandingRequests(const std::string& name) const;
    size_t liveInstances(const std::string& name) const;

private:
    void LoadAssetFromBundles(const std::shared_ptr<engine::AssetBundle>& bundle, const std::string& name,
                              const OnItem& onSuccess);
    // Waits half a second first under the loading-delay tester switch.
    engine::Routine LoadAssetFromBundlesAsync(std::shared_ptr<engine::AssetBundle> bundle, std::string name,
                                              OnItem onSuccess);
    void Answered(const std::string& name);

    std::map<std::string, int32_t> _requests;
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> _disposableReferences;
    std::vector<std::string> _toRemove;
    engine::Connection _lateUpdate;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The factories of every asset kind and the character-to-bundles table.
class Factories {
public:
    static Factories& Instance();
    static void ResetForTests();

    AssetBundleFactory& CharacterCustomizationBundle() { return *_factories[0]; }
    AssetBundleFactory& CharacterIdlesBundle() { return *_factories[1]; }
    AssetBundleFactory& CharacterAssetsBundle() { return *_factories[2]; }
    AssetBundleFactory& MaterialFactory() { return *_factories[3]; }
    AssetBundleFactory& TextureFactory() { return *_factories[4]; }

    bool IsAssetBundleInUse(const std::string& assetBundleName) const;
    std::vector<std::string> GetReferencedAssetBundleNames(Characters::CharacterId characterId) const;
    std::vector<std::string> GetReferencedAssetBundleNames(Characters::CharacterId characterId, size_t theme,
                                                           bool includeIdles) const;
    void SetMappings(std::vector<AssetBundleMapping> mappings) { _assetBundleMappings = std::move(mappings); }
    // Reads the table from a JSON resource: an array of {"character", "defaults", "outfits"}.
    bool LoadMappings(std::string_view resourcePath);

    // Raised once per frame after all per-frame work.
    engine::Event<> OnLateUpdate;

private:
    Factories();
    const AssetBundleMapping* Find(Characters::CharacterId id) const;

    std::vector<AssetBundleMapping> _assetBundleMappings;
    std::vector<std::unique_ptr<AssetBundleFactory>> _factories;
    engine::Ref<engine::GameObject> _driver;
};
