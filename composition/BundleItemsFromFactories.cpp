/*
 * Turns a request for a character item into a component on a new template instance and hands that
 * component to the caller's callback. The public requests pick a factory and a builder and pass
 * both to the shared Request, which runs the builder only when the instance lacks the component.
 * The model and outfit builders read JSON settings from the item's open bundle, while the idle
 * builder reads the instance's own children. A builder that returns null makes Request destroy the
 * instance and answer null. Texture requests bypass all this and answer null.
 */
#include "composition/BundleItemsFromFactories.h"

#include "engine/resources/AssetBundle.h"
#include "engine/resources/Json.h"
#include "engine/scene/GameObject.h"
#include "foundation/extensions/StringExtensions.h"
#include "presentation/character/CharacterAssetsBundle.h"
#include "presentation/character/CharacterCustomizationBundle.h"
#include "presentation/character/CharacterIdlesBundle.h"
#include "presentation/character/CharacterMaterial.h"
#include "presentation/menu/AvatarEyeAnimation.h"
#include "startup/bundles/AssetBundleManager.h"
#include "startup/bundles/Factories.h"

#include <memory>
#include <optional>

namespace {

// Needs a string name and a length above zero, else there is no clip: {"name": "Wave", "seconds":
// 0} gives null. A missing "loop", or one that is not a boolean, means the clip plays once.
std::shared_ptr<engine::AnimationClip> Clip(const engine::JsonValue& model, std::string_view field) {
    const engine::JsonValue* clip = model.Find(field);
    const engine::JsonValue* name = clip ? clip->Find("name") : nullptr;
    const engine::JsonValue* seconds = clip ? clip->Find("seconds") : nullptr;
    if (!name || !name->GetString() || !seconds || !seconds->GetFloat() || *seconds->GetFloat() <= 0) return nullptr;
    const engine::JsonValue* loop = clip->Find("loop");
    const bool loops = loop && loop->GetBool().value_or(false);
    return std::make_shared<engine::AnimationClip>(*name->GetString(), *seconds->GetFloat(),
                                                   loops ? engine::WrapMode::Loop : engine::WrapMode::Once);
}

// An empty name counts as no mesh, the same as a missing field or one that is not a string.
std::shared_ptr<engine::Mesh> MeshNamed(const engine::JsonValue& model, std::string_view field) {
    const engine::JsonValue* name = model.Find(field);
    if (!name || !name->GetString() || name->GetString()->empty()) return nullptr;
    return std::make_shared<engine::Mesh>(*name->GetString());
}

// The settings an item's bundle carries beside its template ("<item>_<kind>"), or
// none. The bundle is open while an instance of its template lives.
std::optional<engine::JsonValue> ItemSettings(const std::string& name, std::string_view kind) {
    // The lower-cased name serves both as the bundle's name and as the start of the asset's name,
    // so "Hero" with kind "outfit" looks for "hero_outfit" in bundle "hero".
    const std::string bundleName = Tessal::Common::Extensions::StringExtensions::ToLowerInvariant(name);
    if (!AssetBundleManager::Instance().isOpen(bundleName)) return std::nullopt;
    std::optional<engine::JsonValue> settings;
    // The callback writes to a local by reference and the result is read right after the call, so
    // it has to run before GetAssetBundle returns. Keep the last argument in step with that.
    AssetBundleManager::Instance().GetAssetBundle(
        bundleName,
        [&](const std::shared_ptr<engine::AssetBundle>& bundle) {
            const engine::AssetBundle::Asset* asset =
                bundle ? bundle->LoadAsset(bundleName + "_" + std::string(kind)) : nullptr;
            if (asset && asset->kind == engine::BundleAssetKind::Settings)
                settings = engine::Json::Parse(asset->content);
        },
        false);
    // Settings that parse to something other than an object count as none, so the builders can
    // look up fields without checking the kind again.
    if (settings && !settings->IsObject()) return std::nullopt;
    return settings;
}

// Takes null, so callers can pass the result of Find directly. Only the texture is required: a
// missing or unknown shader name leaves the shader type that CharacterMaterialInfo starts with.
std::optional<CharacterMaterialInfo> MaterialInfo(const engine::JsonValue* entry) {
    using Shader = CharacterMaterial::CharacterMaterialShaderType;
    const engine::JsonValue* texture = entry ? entry->Find("texture") : nullptr;
    if (!texture || !texture->GetString()) return std::nullopt;
    CharacterMaterialInfo info;
    info.TextureName = *texture->GetString();
    const engine::JsonValue* shader = entry->Find("shader");
    const std::string* kind = shader ? shader->GetString() : nullptr;
    if (kind && *kind == "Additive") info.ShaderType = Shader::Additive;
    if (kind && *kind == "Shine") info.ShaderType = Shader::Shine;
    return info;
}

// The outfit item's root, made from the outfit settings of its bundle
// ("<name>_outfit"): the body material, and the outfit mesh with its materials.
CharacterCustomizationBundle* AddOutfitItem(engine::GameObject& instance, const std::string& name) {
    std::optional<engine::JsonValue> outfit = ItemSettings(name, "outfit");
    if (!outfit) return nullptr;
    // The body material is checked before the component is added. Returning null here leaves the
    // instance without one, which is what makes Request destroy it; the meshes, by contrast, may
    // be null in a finished item.
    std::optional<CharacterMaterialInfo> body = MaterialInfo(outfit->Find("mainMaterial"));
    if (!body) return nullptr;
    auto* item = instance.AddComponent<CharacterCustomizationBundle>();
    item->_outfit.MainMaterialInfo = *body;
    item->_outfit.MainMesh = MeshNamed(*outfit, "mainMesh");
    item->_outfit.ExtraMesh = MeshNamed(*outfit, "extraMesh");
    // Entries without a texture are skipped and leave no gap: if the second of three has none, the
    // third ends up at index 1.
    if (const engine::JsonValue* extra = outfit->Find("extraMaterials"); extra && extra->GetArray())
        for (const engine::JsonValue& entry : *extra->GetArray())
            if (std::optional<CharacterMaterialInfo> info = MaterialInfo(&entry))
                item->_outfit.ExtraMaterialInfo.push_back(*info);
    return item;
}

// The model item's root, made from the model settings its bundle carries beside the
// template ("<name>_model"): the meshes by name and the menu clips by name and length.
// None when the bundle has no such settings.
CharacterAssetsBundle* AddModelItem(engine::GameObject& instance, const std::string& name) {
    // Missing settings are the only failure for a model. Each mesh or clip that cannot be made is
    // left null and the item is still handed on.
    std::optional<engine::JsonValue> model = ItemSettings(name, "model");
    if (!model) return nullptr;
    auto* item = instance.AddComponent<CharacterAssetsBundle>();
    item->MainMesh = MeshNamed(*model, "mainMesh");
    item->HeadMesh = MeshNamed(*model, "headMesh");
    // Without an integer here the component keeps its own default ID; the custom idle switch below
    // treats a missing or non-boolean value the same way.
    if (const engine::JsonValue* eyes = model->Find("eyeMaterialId"); eyes && eyes->GetInt64())
        item->EyeMaterialID = static_cast<int32_t>(*eyes->GetInt64());
    item->Breath = Clip(*model, "breath");
    item->ScrollbarPose = Clip(*model, "scrollbarPose");
    item->ScrollbarHeadPose = Clip(*model, "scrollbarHeadPose");
    item->EventScreenPose = Clip(*model, "eventScreenPose");
    item->NameEventScreenIdle = Clip(*model, "nameEventScreenIdle");
    if (const engine::JsonValue* custom = model->Find("useCustomEventScreenIdle"); custom && custom->GetBool())
        item->UseCustomEventScreenIdle = *custom->GetBool();
    // The eyes come with the model, at their built-in settings.
    instance.AddComponent<AvatarEyeAnimation>();
    return item;
}

// The idle item's root, made from its template: one idle clip for each part the
// template names, played once for its stand-in length.
CharacterIdlesBundle* AddIdlesItem(engine::GameObject& instance, const std::string&) {
    constexpr float kIdleSeconds = 3.0f;
    auto* item = instance.AddComponent<CharacterIdlesBundle>();
    // Clips follow the order of the children and take their names: children "A" and "B" give two
    // clips, "A" then "B". A template with no children still gives an item, with an empty list.
    for (int32_t i = 0; i < instance.transform()->childCount(); ++i)
        item->Idles.push_back(std::make_shared<engine::AnimationClip>(
            instance.transform()->GetChild(i)->gameObject()->name(), kIdleSeconds, engine::WrapMode::Once));
    return item;
}

} // namespace

void BundleItemsFromFactories::RequestCharacterAssets(const std::string& name, bool asynchronous,
                                                      OnItem<CharacterAssetsBundle> onSuccess) {
    Request(Factories::Instance().CharacterAssetsBundle(), name, asynchronous, std::move(onSuccess), AddModelItem);
}

void BundleItemsFromFactories::RequestCharacterCustomization(const std::string& name, bool asynchronous,
                                                             OnItem<CharacterCustomizationBundle> onSuccess) {
    Request(Factories::Instance().CharacterCustomizationBundle(), name, asynchronous, std::move(onSuccess),
            AddOutfitItem);
}

void BundleItemsFromFactories::RequestCharacterIdles(const std::string& name, bool asynchronous,
                                                     OnItem<CharacterIdlesBundle> onSuccess) {
    // AddIdlesItem ignores the name it is given; it takes the parameter only to fit the builder
    // signature that Request shares among the item kinds.
    Request(Factories::Instance().CharacterIdlesBundle(), name, asynchronous, std::move(onSuccess), AddIdlesItem);
}

// Answers within the call itself, even when an asynchronous request was asked for, so a caller
// must be ready for its callback to run before this returns.
void BundleItemsFromFactories::RequestTexture(const std::string&, bool, OnTexture onSuccess) {
    if (onSuccess) onSuccess(nullptr);
}

// T is both the component looked for on the instance and the type the builder returns. The
// definition can stay in this source file because the private template is used only by the
// requests above.
template <class T>
void BundleItemsFromFactories::Request(AssetBundleFactory& factory, const std::string& name, bool asynchronous,
                                       OnItem<T> onSuccess,
                                       T* (*fromSettings)(engine::GameObject&, const std::string&)) {
    // The name and the callback are captured by value, since an asynchronous answer may come after
    // the caller's arguments are gone.
    factory.RequestItemInstance(
        name,
        [name, fromSettings, onSuccess = std::move(onSuccess)](engine::GameObject* instance) {
            // A component already on the instance wins, and the builder is then not run, so bundle
            // settings never override what a template carries.
            T* component = instance ? instance->GetComponent<T>() : nullptr;
            if (instance && !component && fromSettings) component = fromSettings(*instance, name);
            // An instance without the component is of no use to the caller.
            if (instance && !component) engine::Destroy(instance);
            // Null reaches the caller both when there was no instance and when the instance was
            // just destroyed, so a failed request is still answered. An empty callback is allowed.
            if (onSuccess) onSuccess(component);
        },
        asynchronous);
}
