/*
 * Dresses a character model in an outfit through a chain of requests that may complete later.
 * Customize asks for the outfit item; its arrival replaces the previous one and leads to the body
 * material, then up to two materials for the extra mesh, and Finish builds the prop and reports
 * success. What has been applied is kept in m_applied, and each Customize raises its generation so
 * that answers to earlier requests are dropped. A request that is overtaken on the way or receives
 * no outfit item does not report success.
 */
#include "presentation/character/CharacterCustomization.h"

#include "engine/math/Vector3.h"
#include "engine/resources/Resources.h"
#include "foundation/logging/SDebug.h"
#include "presentation/character/CharacterAssetFactory.h"
#include "presentation/character/CharacterCustomizationProp.h"
#include "presentation/character/CharacterRig.h"
#include "presentation/hooks/MenuScreens.h"

namespace {

void SetLayerRecursively(engine::Transform* t, int32_t layer) {
    t->gameObject()->SetLayer(layer);
    for (int32_t i = 0; i < t->childCount(); ++i)
        SetLayerRecursively(t->GetChild(i), layer);
}

} // namespace

void CharacterCustomization::Customize(const std::string& name, int32_t customizedVersion,
                                       engine::SkinnedMeshRenderer* model, engine::SkinnedMeshRenderer* outfitMesh,
                                       engine::SkinnedMeshRenderer* headMesh, CharacterRig* characterRig,
                                       bool useSpecialAsset, bool deleteSpecialAsset, bool forceLOD0, bool asynchronous,
                                       std::function<void()> onSuccess) {
    // Clears the recorded props and the old outfit item before the request goes out; without the
    // flag the old item stays until its replacement arrives.
    if (deleteSpecialAsset) DeleteSpecialAssets();
    m_applied.outfitRenderer = engine::Ref<engine::SkinnedMeshRenderer>(outfitMesh);
    // Hidden until OnBodyMaterial finds an extra mesh, so an outfit without one leaves it off.
    if (outfitMesh) outfitMesh->SetEnabled(false);

    // What the later steps need travels in this shared request. The scene objects are held as
    // references that can turn empty, since they may be destroyed while the request is pending.
    auto request = std::make_shared<Request>(Request{
        name, engine::Ref<engine::SkinnedMeshRenderer>(model), engine::Ref<engine::SkinnedMeshRenderer>(headMesh),
        engine::Ref<CharacterRig>(characterRig), useSpecialAsset, deleteSpecialAsset, forceLOD0, asynchronous,
        std::move(onSuccess), ++m_applied.generation});
    engine::Ref<CharacterCustomization> self(this);
    CharacterCustomizationAssetsFactory::GetAssetPrefab(name, customizedVersion, asynchronous,
                                                        [self, request](CharacterCustomizationBundle* bundle) {
                                                            // If this component is gone by the time the item
                                                            // arrives, nothing would own the new instance, so it
                                                            // is destroyed here.
                                                            if (CharacterCustomization* customization = self.get())
                                                                customization->OnOutfitArrived(request, bundle);
                                                            else if (bundle)
                                                                engine::Destroy(bundle->gameObject());
                                                        });
}

// Every material step passes through here: the continuation runs only while the component exists
// and the request is the latest, which is why the continuations can capture a plain this.
void CharacterCustomization::RequestMaterial(const std::shared_ptr<Request>& request, const CharacterMaterialInfo& info,
                                             std::function<void(std::shared_ptr<engine::TexturedMaterial>)> then) {
    engine::Ref<CharacterCustomization> self(this);
    CharacterMaterial::Request(info.TextureName, info.ShaderType, request->forceLOD0, DeviceInfo::PerformanceLevel::Low,
                               request->asynchronous,
                               [self, request, then = std::move(then)](std::shared_ptr<engine::TexturedMaterial> mat) {
                                   if (!self || !self->IsCurrent(*request)) return;
                                   then(std::move(mat));
                               });
}

void CharacterCustomization::OnOutfitArrived(const std::shared_ptr<Request>& request,
                                             CharacterCustomizationBundle* bundle) {
    if (!bundle) return;
    // An outfit asked for before the latest one would undo it when it came late.
    if (!IsCurrent(*request)) {
        engine::Destroy(bundle->gameObject());
        return;
    }
    // Each arriving outfit item replaces the one before and what was made for it.
    if (CharacterCustomizationBundle* previous = m_applied.characterCustomizationBundle.get();
        previous && previous != bundle)
        engine::Destroy(previous->gameObject());
    m_applied.characterCustomizationBundle = engine::Ref<CharacterCustomizationBundle>(bundle);
    // These materials belong to the previous outfit, so they go before the new requests start
    // filling the lists.
    DestroyMaterials();
    RequestMaterial(request, bundle->Outfit().MainMaterialInfo,
                    [this, request](std::shared_ptr<engine::TexturedMaterial> mat) { OnBodyMaterial(request, mat); });
}

void CharacterCustomization::OnBodyMaterial(const std::shared_ptr<Request>& request,
                                            std::shared_ptr<engine::TexturedMaterial> material) {
    const CharacterCustomizationBundle* bundle = m_applied.characterCustomizationBundle.get();
    if (!bundle) return;
    const OutfitInfo& outfit = bundle->Outfit();
    // Without a material the renderers keep the ones they have, and the mesh steps below still
    // run.
    if (material) {
        if (engine::SkinnedMeshRenderer* body = request->model.get()) body->SetMaterials({material});
        // Kept for disposal whether or not the head shows it.
        m_applied.cachedMaterials.push_back(material);
        engine::SkinnedMeshRenderer* head = request->headMesh.get();
        if (head && head->sharedMesh()) {
            // The head shows the same material on each submesh: 3 submeshes give a list of 3
            // entries. The list is recorded before it is moved into the renderer, and the list
            // that materials() returns is recorded too, so DestroyMaterials reaches both.
            MaterialList perSubMesh(static_cast<size_t>(std::max(head->sharedMesh()->subMeshCount(), 0)), material);
            m_applied.headMaterials.insert(m_applied.headMaterials.end(), perSubMesh.begin(), perSubMesh.end());
            head->SetSharedMaterials(std::move(perSubMesh));
            const MaterialList& copies = head->materials();
            m_applied.headMaterials.insert(m_applied.headMaterials.end(), copies.begin(), copies.end());
        }
    }
    if (outfit.MainMesh)
        if (engine::SkinnedMeshRenderer* body = request->model.get()) body->SetSharedMesh(outfit.MainMesh);

    engine::SkinnedMeshRenderer* outfitMesh = m_applied.outfitRenderer.get();
    if (!outfit.ExtraMesh || !outfitMesh) return Finish(request);
    outfitMesh->SetSharedMesh(outfit.ExtraMesh);
    outfitMesh->SetEnabled(true);
    if (outfit.ExtraMaterialInfo.empty()) return Finish(request);
    RequestMaterial(request, outfit.ExtraMaterialInfo[0],
                    [this, request](std::shared_ptr<engine::TexturedMaterial> mat) {
                        OnFirstExtraMaterial(request, std::move(mat));
                    });
}

void CharacterCustomization::OnFirstExtraMaterial(const std::shared_ptr<Request>& request,
                                                  std::shared_ptr<engine::TexturedMaterial> first) {
    const CharacterCustomizationBundle* bundle = m_applied.characterCustomizationBundle.get();
    if (!bundle) return;
    if (first) m_applied.cachedMaterials.push_back(first);
    // Null materials are dropped and the rest close up, so {first, null} sets one material and
    // {null, null} sets an empty list. The second material is kept only in customMaterials, which
    // DestroyMaterials also clears.
    const auto apply = [this, request](MaterialList materials) {
        m_applied.customMaterials.clear();
        for (auto& material : materials)
            if (material) m_applied.customMaterials.push_back(std::move(material));
        if (engine::SkinnedMeshRenderer* outfitMesh = m_applied.outfitRenderer.get())
            outfitMesh->SetMaterials(m_applied.customMaterials);
        Finish(request);
    };
    // Entries after the second are not used.
    if (bundle->Outfit().ExtraMaterialInfo.size() < 2) return apply({first});
    RequestMaterial(request, bundle->Outfit().ExtraMaterialInfo[1],
                    [first, apply](std::shared_ptr<engine::TexturedMaterial> second) {
                        apply({first, second});
                    });
}

// The prop is built before the callback, so onSuccess runs with it in place. If the outfit item
// has been destroyed meanwhile, the prop is left out but success is still reported.
void CharacterCustomization::Finish(const std::shared_ptr<Request>& request) {
    if (const CharacterCustomizationBundle* bundle = m_applied.characterCustomizationBundle.get())
        BuildProp(bundle->Outfit(), request->rig.get(), request->useSpecialAsset, request->deleteSpecialAsset);
    if (request->onSuccess) request->onSuccess();
}

void CharacterCustomization::BuildProp(const OutfitInfo& outfitInfo, CharacterRig* characterRig, bool useSpecialAsset,
                                       bool deleteSpecialAsset) {
    if (!useSpecialAsset || !characterRig) return;
    if (outfitInfo.SpecialAssetsName.empty() && !outfitInfo.SpecialAsset) return;
    const bool alternateSetup = MenuScreens::GetCurrentPopupName() == kAlternateSetupPopup;

    // A name wins over the direct reference; when the named prop fails to load there is no
    // fallback to SpecialAsset.
    const engine::GameObject* prefab = outfitInfo.SpecialAsset.get();
    if (!outfitInfo.SpecialAssetsName.empty()) {
        const std::string path = std::string(kSpecialPropsFolder) + outfitInfo.SpecialAssetsName;
        prefab = engine::Resources::LoadTemplate(path);
        if (!prefab) {
            // The outfit is complete without its prop.
            SDebug::LogError("[CharacterCustomization] special prop not found: " + path);
            return;
        }
    }
    engine::GameObject* instance = engine::Instantiate(prefab);
    SetLayerRecursively(instance->transform(), characterRig->gameObject()->layer());

    const std::vector<CharacterCustomizationProp*> props =
        instance->GetComponentsInChildren<CharacterCustomizationProp>();
    // The rig itself serves as the mount when it has no first attach point. The mount's scale is
    // reset before the prop is attached.
    engine::Transform* mount = characterRig->AttachPoint1() ? characterRig->AttachPoint1() : characterRig->transform();
    mount->SetLocalScale(engine::Vector3::one());
    instance->transform()->SetParent(mount, true);

    // Tells whether one of the props sits on the instance's root object. If none does, the root is
    // moved under the rig and recorded for deletion whatever the flag says. With the flag set, two
    // props on child objects give 3 entries, while one on the root and one on a child give 2.
    bool propOnRoot = false;
    for (CharacterCustomizationProp* prop : props) {
        if (deleteSpecialAsset) m_applied.specialAssets.emplace_back(prop->gameObject());
        prop->Initialize(characterRig, alternateSetup);
        propOnRoot = propOnRoot || prop->gameObject() == instance;
    }
    if (!propOnRoot) {
        instance->transform()->SetParent(characterRig->transform(), true);
        m_applied.specialAssets.emplace_back(instance);
    }
}

// Clears each material's main texture and lets go of the shared pointers; a material listed
// several times, as the head's can be, is just cleared again.
void CharacterCustomization::DestroyMaterials() {
    for (MaterialList* list : {&m_applied.cachedMaterials, &m_applied.headMaterials, &m_applied.customMaterials}) {
        for (const auto& material : *list)
            if (material) material->SetMainTexture(nullptr);
        list->clear();
    }
}

void CharacterCustomization::DeleteSpecialAssets() {
    for (auto& asset : m_applied.specialAssets)
        if (engine::GameObject* object = asset.get()) engine::Destroy(object);
    m_applied.specialAssets.clear();
    if (CharacterCustomizationBundle* bundle = m_applied.characterCustomizationBundle.get())
        engine::Destroy(bundle->gameObject());
    m_applied.characterCustomizationBundle.reset();
}

// Points into the current outfit item, so the result must not be kept once that item is replaced
// or deleted. Null while there is no item.
const OutfitInfo* CharacterCustomization::GetOutfitInfo() const {
    const CharacterCustomizationBundle* bundle = m_applied.characterCustomizationBundle.get();
    return bundle ? &bundle->_outfit : nullptr;
}

// A request still pending is handled by its own callback, which finds the component gone and
// destroys the arriving item.
void CharacterCustomization::OnDestroy() {
    DestroyMaterials();
    if (CharacterCustomizationBundle* bundle = m_applied.characterCustomizationBundle.get())
        engine::Destroy(bundle->gameObject());
}
