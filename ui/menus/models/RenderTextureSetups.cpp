/*
 * Shows 3D characters and boards inside flat widgets by building objects, dressing them and giving
 * the widget a texture obtained from the render-texture manager. The public Setup overloads store
 * their arguments and lead to SetupInternal, which instantiates, calls the subclass's OnSetup and
 * then asks for the texture. ReleaseRenderTexture undoes this, and callbacks on the widget's
 * object move between the two as it is hidden and shown. Such a rebuild gets no arguments from a
 * caller, so whatever OnSetup needs has to sit in members before the base Setup runs.
 */
#include "ui/menus/models/RenderTextureSetups.h"

#include "engine/animation/Animation.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "engine/ui/widgets/WidgetTools.h"
#include "foundation/components/SubscribableBehaviour.h"
#include "presentation/boards/HoverboardBundle.h"
#include "presentation/character/CharacterModel.h"
#include "presentation/menu/BoardAnimation.h"
#include "ui/framework/animations/UnscaledAnimation.h"
#include "ui/menus/models/RenderTextureManager.h"

namespace Menus {

RenderTextureSetupBase::~RenderTextureSetupBase() = default;

void RenderTextureSetupBase::Setup(engine::ui::TextureWidget* widget, std::vector<RenderTextureObject> objects,
                                   const CameraSettings* overrideCameraSettings, bool willChangeContent,
                                   bool copySettings) {
    const bool hadObjects = !_objectAnchorsInstances.empty();
    for (auto& anchor : _objectAnchorsInstances)
        if (engine::GameObject* go = anchor.get()) go->SetActive(false);
    // Objects switched off here would otherwise stay off on a texture that shows
    // nothing; an initialised setup that had some builds them again.
    const bool rebuild = willChangeContent || (_renderTextureHasBeenInitialized && hadObjects);
    // The release works through texture, so it must run while that still names the old widget; the
    // new widget and objects are stored only afterwards. For an initialised setup with empty lists
    // and no willChangeContent, the arguments are merely stored for a later build.
    if (rebuild) ReleaseRenderTexture();
    texture = engine::Ref<engine::ui::TextureWidget>(widget);
    renderTextureObjects = std::move(objects);
    Setup(overrideCameraSettings, rebuild, copySettings);
}

void RenderTextureSetupBase::Setup(const CameraSettings* overrideCameraSettings, bool willChangeContent,
                                   bool copySettings) {
    // The flag stays true through ReleaseRenderTexture, so after a hide this call builds nothing
    // unless willChangeContent is set. The enable callback gets past the check by calling
    // SetupInternal directly.
    if (_renderTextureHasBeenInitialized && !willChangeContent) return;
    SetupInternal(overrideCameraSettings, copySettings);
    _renderTextureHasBeenInitialized = true;
}

void RenderTextureSetupBase::SetupInternal(const CameraSettings* overrideCameraSettings, bool copySettings) {
    _renderTextureManager = engine::Ref<RenderTextureManager>(RenderTextureManager::instance());
    // A null override keeps the settings stored by an earlier call. The enable callback depends on
    // this: it passes nullptr and still gets the last camera settings supplied.
    if (overrideCameraSettings) _cameraSettingsOverride = *overrideCameraSettings;

    for (const RenderTextureObject& object : renderTextureObjects) {
        engine::GameObject* instance = engine::Instantiate(object.prefab.get());
        if (!instance) continue;
        engine::Transform* t = instance->transform();
        t->SetLocalPosition(object.position);
        t->SetLocalRotation(engine::Quaternion::Euler(object.rotation));
        t->SetLocalScale(object.scale);
        // What the manager will receive: the instance itself or, when there is a clip, a new
        // anchor put between the instance and its former parent. The looping clip runs on that
        // anchor and carries the instance along.
        engine::GameObject* handed = instance;
        if (object.animationClip) {
            engine::GameObject* anchor = engine::GameObject::Create(instance->name() + "_AnimationAnchor");
            anchor->transform()->SetParent(t->parent(), false);
            t->SetParent(anchor->transform(), false);
            auto* animation = anchor->AddComponent<UI::Generic::UnscaledAnimation>();
            animation->SetLoop(true);
            animation->SetPlayAutomatically(true);
            animation->SetClip(object.animationClip);
            animation->StartAnimating(object.animationDelay);
            handed = anchor;
        }
        // Both lists grow together, so one index names the same object in each; without a clip the
        // two entries are the same object.
        _objectInstances.emplace_back(instance);
        _objectAnchorsInstances.emplace_back(handed);
    }

    engine::ui::TextureWidget* widget = texture.get();
    if (widget) widget->SetEnabled(true);
    // Runs before the texture is requested, so the manager gets objects that are already dressed.
    // It runs without a widget too, but then the set-up ends right after it, with no texture and
    // no callbacks.
    OnSetup();
    if (!widget) return;
    if (RenderTextureManager* manager = _renderTextureManager.get()) {
        std::vector<engine::GameObject*> handed;
        for (auto& anchor : _objectAnchorsInstances)
            handed.push_back(anchor.get());
        widget->SetMainTexture(manager->GetRenderTextureFor(handed, widget, &_cameraSettingsOverride, copySettings));
    }
    engine::GameObject* owner = widget->gameObject();
    // The component also marks the object as already watched. SetupInternal runs again after a
    // hide and show, and without this check every round would add another pair of callbacks.
    if (!owner->GetComponent<VARNOK::Common::SubscribableBehaviour>()) {
        auto* watch = owner->AddComponent<VARNOK::Common::SubscribableBehaviour>();
        // Built again after a hide released it; a set-up made while the widget was hidden
        // is shown as it is, not built a second time beside its first copy.
        _onWidgetEnabled = watch->OnOnEnable.Subscribe([this] {
            if (_objectInstances.empty()) SetupInternal(nullptr, true);
        });
        _onWidgetDisabled = watch->OnOnDisable.Subscribe([this] { ReleaseRenderTexture(); });
    }
}

void RenderTextureSetupBase::ReleaseRenderTexture() {
    // Emptied even when the widget is gone, because the enable callback takes an empty
    // _objectInstances as its cue to build. Further down, the texture has to go back to the
    // manager before SetMainTexture(nullptr), since the widget is the only place it is read from.
    _objectInstances.clear();
    _objectAnchorsInstances.clear();
    engine::ui::TextureWidget* widget = texture.get();
    if (!widget) return;
    if (RenderTextureManager* manager = _renderTextureManager.get()) manager->ReleaseTexture(widget->mainTexture());
    widget->SetMainTexture(nullptr);
    widget->SetEnabled(false);
    OnReleaseRenderTexture();
}

// An id missing from the catalogue leaves the model as it was instantiated. The index runs along
// renderTextureObjects and finds the clip belonging to this object; one past the end counts as no
// clip and gives the idles.
void RenderTextureSetupBase::DressCharacter(size_t index, CharacterModel& model, Characters::CharacterId character,
                                            int32_t outfit, bool useSpecialAsset) {
    const auto& catalogue = Characters::characterData();
    auto found = catalogue.find(character);
    if (found == catalogue.end()) return;
    model.ChangeCharacterModel(found->second.modelName, outfit, useSpecialAsset, true);
    model.HideAllPowerups();
    const std::shared_ptr<engine::AnimationClip> clip =
        index < renderTextureObjects.size() ? renderTextureObjects[index].animationClip : nullptr;
    if (clip)
        model.StartCustomAnimation(ModelScreen::Character, true, {clip});
    else
        model.StartIdleAnimations(ModelScreen::Character);
}

void RenderTextureSetupBase::DressCharacters(Characters::CharacterId character, int32_t outfit, bool useSpecialAsset) {
    for (size_t i = 0; i < _objectInstances.size(); ++i) {
        engine::GameObject* go = _objectInstances[i].get();
        if (CharacterModel* model = go ? go->GetComponent<CharacterModel>() : nullptr)
            DressCharacter(i, *model, character, outfit, useSpecialAsset);
    }
}

void CharacterRenderTextureSetup::Setup(Characters::CharacterId characterId, int32_t outfitIndex,
                                        engine::ui::TextureWidget* widget, std::vector<RenderTextureObject> objects,
                                        const CameraSettings* overrideCameraSettings, bool willChangeContent,
                                        bool copySettings, bool useSpecialAssets) {
    // Stored first because the base Setup can call OnSetup before it returns, and a rebuild after
    // a hide reads them again.
    _character = characterId;
    _outfitIndex = outfitIndex;
    _useSpecialAssets = useSpecialAssets;
    // Crossed on purpose: the character previews ask for a copy of the template's
    // sampling where they ask for new content, and the other way round.
    RenderTextureSetupBase::Setup(widget, std::move(objects), overrideCameraSettings, copySettings, willChangeContent);
}

void CharacterRenderTextureSetup::OnSetup() {
    DressCharacters(_character, _outfitIndex, _useSpecialAssets);
}

void CharacterBoardBundleRenderTextureSetup::SetupDefault(const std::vector<Characters::CharacterId>& characterIds,
                                                          engine::ui::TextureWidget* widget,
                                                          std::vector<RenderTextureObject> objects,
                                                          const CameraSettings* overrideCameraSettings,
                                                          bool copySettings) {
    std::vector<RenderTextureCharacterInfo> characters;
    for (Characters::CharacterId id : characterIds)
        characters.push_back({id, 0, true});
    SetupWithOutfit(std::move(characters), widget, std::move(objects), overrideCameraSettings, copySettings);
}

void CharacterBoardBundleRenderTextureSetup::SetupWithOutfit(std::vector<RenderTextureCharacterInfo> characters,
                                                             engine::ui::TextureWidget* widget,
                                                             std::vector<RenderTextureObject> objects,
                                                             const CameraSettings* overrideCameraSettings,
                                                             bool copySettings) {
    _characters = std::move(characters);
    Setup(widget, std::move(objects), overrideCameraSettings, copySettings, true);
}

void CharacterBoardBundleRenderTextureSetup::OnSetup() {
    // Moves on only when an object carries a CharacterModel, so boards use up no character. With
    // the objects board, character, character and two entries, the object at i = 1 takes entry 0
    // and the one at i = 2 takes entry 1. Models beyond the list stay undressed. DressCharacter
    // gets i, not next, because clips belong to objects.
    size_t next = 0;
    for (size_t i = 0; i < _objectInstances.size(); ++i) {
        engine::GameObject* go = _objectInstances[i].get();
        if (!go) continue;
        if (auto* bundle = go->GetComponent<HoverboardBundle>())
            if (engine::GameObject* board = bundle->GetPrefab()) engine::ui::AddChild(*go, *board);
        auto* model = go->GetComponent<CharacterModel>();
        if (!model || next >= _characters.size()) continue;
        const RenderTextureCharacterInfo& info = _characters[next++];
        DressCharacter(i, *model, info._characterId, info._outfit, info._useSpecialAsset);
    }
}

void BoardRenderTextureSetup::Setup(bool showBoardAbilities, engine::ui::TextureWidget* widget,
                                    std::vector<RenderTextureObject> objects,
                                    const CameraSettings* overrideCameraSettings, bool willChangeContent,
                                    bool copySettings) {
    _showBoardAbilities = showBoardAbilities;
    RenderTextureSetupBase::Setup(widget, std::move(objects), overrideCameraSettings, willChangeContent, copySettings);
}

void BoardRenderTextureSetup::OnSetup() {
    for (auto& instance : _objectInstances) {
        engine::GameObject* go = instance.get();
        HoverboardBundle* bundle = go ? go->GetComponent<HoverboardBundle>() : nullptr;
        if (!bundle) continue;
        _boardBundle = engine::Ref<HoverboardBundle>(bundle);
        const engine::GameObject* board = bundle->GetPrefab();
        // A custom set with its own base model replaces the bundle's prefab; if several have one,
        // the last wins.
        for (const auto& set : bundle->CustomSets())
            if (set.baseModelPrefab) board = set.baseModelPrefab.get();
        if (!board) continue;
        engine::GameObject* parent = engine::ui::AddChild(*go, *board);
        _boardParent = engine::Ref<engine::GameObject>(parent);
        // A board shown on its own floats about where it was placed.
        if (!go->GetComponent<BoardAnimation>()) go->AddComponent<BoardAnimation>();
        if (!_showBoardAbilities) continue;
        // The extras hang under the board rather than under go. A menu effect needs its
        // counterpart as well: a set with ExtraMenuFXPrefab but no ExtraFXPrefab adds nothing for
        // that pair.
        for (const auto& set : bundle->CustomSets()) {
            if (set.modelPrefab) engine::ui::AddChild(*parent, *set.modelPrefab);
            if (set.ExtraFXPrefab && set.ExtraMenuFXPrefab) engine::ui::AddChild(*parent, *set.ExtraMenuFXPrefab);
            if (set.VanityFxPrefab && set.VanityMenuFxPrefab) engine::ui::AddChild(*parent, *set.VanityMenuFxPrefab);
        }
    }
}

void FixedCharacterRenderTextureSetup::OnSetup() {
    DressCharacters(_fixedCharacter, _fixedOutfit, true);
}

} // namespace Menus
