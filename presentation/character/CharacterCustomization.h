#pragma once
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/rendering/TexturedMaterial.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Subscription.h"
#include "presentation/character/CharacterCustomizationBundle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CharacterRig;

// Applies an outfit to a rig's renderers: it loads the outfit item, asks for its
// materials by level of detail, swaps meshes and materials, attaches the outfit's
// special prop and then tells the caller the outfit is in place. The materials it
// made live until the next outfit item arrives or the rig goes; special props
// until DeleteSpecialAssets (only those recorded when they were attached).
class CharacterCustomization : public engine::Behaviour {
public:
    static constexpr std::string_view kSpecialPropsFolder = "Prefabs/CharacterSpecialProps/";
    static constexpr std::string_view kAlternateSetupPopup = "CharacterNameEventPopup";

    using MaterialList = std::vector<std::shared_ptr<engine::TexturedMaterial>>;

    void Customize(const std::string& name, int32_t customizedVersion, engine::SkinnedMeshRenderer* model,
                   engine::SkinnedMeshRenderer* outfitMesh, engine::SkinnedMeshRenderer* headMesh,
                   CharacterRig* characterRig, bool useSpecialAsset, bool deleteSpecialAsset, bool forceLOD0,
                   bool asynchronous, std::function<void()> onSuccess);
    void DeleteSpecialAssets();

    engine::SkinnedMeshRenderer* OutfitRenderer() const { return m_applied.outfitRenderer.get(); }
    // The current outfit item's description; none before one has arrived.
    const OutfitInfo* GetOutfitInfo() const;

    const std::vector<engine::Ref<engine::GameObject>>& SpecialAssets() const { return m_applied.specialAssets; }
    const MaterialList& CustomMaterials() const { return m_applied.customMaterials; }
    const MaterialList& HeadMaterials() const { return m_applied.headMaterials; }
    const MaterialList& CachedMaterials() const { return m_applied.cachedMaterials; }

    void OnDestroy() override;

private:
    struct Request {
        std::string name;
        engine::Ref<engine::SkinnedMeshRenderer> model;
        engine::Ref<engine::SkinnedMeshRenderer> headMesh;
        engine::Ref<CharacterRig> rig;
        bool useSpecialAsset;
        bool deleteSpecialAsset;
        bool forceLOD0;
        bool asynchronous;
        std::function<void()> onSuccess;
        uint32_t generation;
    };

    void OnOutfitArrived(const std::shared_ptr<Request>& request, CharacterCustomizationBundle* bundle);
    void OnBodyMaterial(const std::shared_ptr<Request>& request, std::shared_ptr<engine::TexturedMaterial> material);
    void OnFirstExtraMaterial(const std::shared_ptr<Request>& request,
                              std::shared_ptr<engine::TexturedMaterial> material);
    void Finish(const std::shared_ptr<Request>& request);
    void RequestMaterial(const std::shared_ptr<Request>& request, const CharacterMaterialInfo& info,
                         std::function<void(std::shared_ptr<engine::TexturedMaterial>)> then);
    // A callback for an outfit that a newer Customize has replaced does nothing.
    bool IsCurrent(const Request& request) const { return request.generation == m_applied.generation; }
    void BuildProp(const OutfitInfo& outfitInfo, CharacterRig* characterRig, bool useSpecialAsset,
                   bool deleteSpecialAsset);
    void DestroyMaterials();

    // What was applied; a copy starts with nothing applied.
    struct Applied {
        engine::Ref<engine::SkinnedMeshRenderer> outfitRenderer;
        std::vector<engine::Ref<engine::GameObject>> specialAssets;
        MaterialList customMaterials;
        MaterialList headMaterials;
        MaterialList cachedMaterials;
        engine::Ref<CharacterCustomizationBundle> characterCustomizationBundle;
        uint32_t generation = 0;
    };
    engine::FreshInCopies<Applied> m_applied;
};
