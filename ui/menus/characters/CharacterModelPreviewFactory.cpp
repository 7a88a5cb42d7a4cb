/*
 * Builds preview models of characters and hands them over through callbacks. BuildCharacter does
 * the shared work: it fetches the character's asset bundle, hangs it under a new copy of the
 * preview prefab, puts the meshes on the rig, has the outfit applied and then reports. The getters
 * wrap that callback to add a frozen pose or a freeze controller. The fetch and the outfit step
 * may both end on a later frame, so after each of them the code asks again whether its objects are
 * alive and the PreviewOwner still waits.
 */
#include "ui/menus/characters/CharacterModelPreviewFactory.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/logging/SDebug.h"
#include "foundation/scheduling/singletons/HierarchyUtility.h"
#include "presentation/character/CharacterAssetFactory.h"
#include "presentation/character/CharacterCustomization.h"
#include "presentation/character/CharacterRig.h"
#include "presentation/menu/AvatarEyeAnimation.h"
#include "ui/menus/characters/CharacterScreenController.h"

#include <boost/describe/enum_to_string.hpp>

#include <utility>

namespace Menus {

namespace {

// What Instance returns. It is a raw pointer, so OnDestroy and the destructor both clear it when
// it points at the object going away.
CharacterModelPreviewFactory* g_instance = nullptr;

// Destroys the eyes' focus point, which lives outside the preview, with it.
class PreviewFocusPoint : public engine::Behaviour {
public:
    // The point is moved to another parent, so destroying the preview alone would leave it in the
    // scene.
    engine::Ref<engine::GameObject> focusPoint;
    void OnDestroy() override {
        if (engine::GameObject* point = focusPoint.get()) engine::Destroy(point);
    }
};

void DisableRenderer(engine::Renderer* renderer) {
    if (renderer) renderer->SetEnabled(false);
}

} // namespace

CharacterModelPreviewFactory::~CharacterModelPreviewFactory() {
    if (g_instance == this) g_instance = nullptr;
}

// A search that finds nothing leaves the pointer null, so the next call searches again; callers
// must expect null.
CharacterModelPreviewFactory* CharacterModelPreviewFactory::Instance() {
    if (!g_instance) g_instance = engine::FindObjectOfType<CharacterModelPreviewFactory>();
    return g_instance;
}

// The first factory to wake keeps the place; a second one does not replace it.
void CharacterModelPreviewFactory::Awake() {
    if (!g_instance) g_instance = this;
}

void CharacterModelPreviewFactory::OnDestroy() {
    if (g_instance == this) g_instance = nullptr;
}

// A missing bundle or rig gives onSucess null. On success the setup object is good only during the
// call, as it lives in the finishing lambda. An owner that has stopped waiting gets no call.
void CharacterModelPreviewFactory::BuildCharacter(const std::string& name, int32_t version, bool useSpecialAsset,
                                                  bool useAnimatedEyes, bool forceLOD0,
                                                  std::function<void(const ModelSetupObject*)> onSucess,
                                                  bool asynchronous, PreviewOwner owner) {
    // The callback can outlive this factory, so it looks the factory up through a Ref instead of
    // using this.
    engine::Ref<CharacterModelPreviewFactory> self(this);
    CharacterAssetFactory::GetAssetPrefab(name, asynchronous, [=](CharacterAssetsBundle* bundle) {
        CharacterModelPreviewFactory* factory = self.get();
        if (!bundle) {
            SDebug::LogError("could not find preview character model for '" + name + "'.");
            if (owner.waiting()) onSucess(nullptr);
            return;
        }
        if (!factory || !factory->characterModelPreviewPrefab || !owner.waiting()) {
            // Nobody waits for this preview any more.
            engine::Destroy(bundle->gameObject());
            return;
        }
        engine::GameObject* preview = engine::Instantiate(factory->characterModelPreviewPrefab.get());
        // From here on the bundle's object goes with the preview, so the later exits destroy only
        // the preview.
        bundle->gameObject()->transform()->SetParent(preview->transform(), false);
        CharacterRig* rig = preview->GetComponentInChildren<CharacterRig>(true);
        if (!rig) {
            SDebug::LogError("could not find preview character model for '" + name + "'.");
            engine::Destroy(preview);
            if (owner.waiting()) onSucess(nullptr);
            return;
        }
        if (engine::SkinnedMeshRenderer* body = rig->Model()) body->SetSharedMesh(bundle->MainMesh);
        if (engine::SkinnedMeshRenderer* head = rig->HeadModel()) {
            // Without a head mesh the renderer is switched off, or a mesh already on the rig would
            // still show.
            if (bundle->HeadMesh)
                head->SetSharedMesh(bundle->HeadMesh);
            else
                head->SetEnabled(false);
        }
        // Hidden before Customize gets the rig; done afterwards, this would undo any part it had
        // switched on.
        DisableRenderer(rig->OutfitModel());
        DisableRenderer(rig->RocketSkates());
        DisableRenderer(rig->MeshSuperSneaker());
        DisableRenderer(rig->DoubleJumpers());
        // What the callbacks need is copied out of the bundle now, because finish may run frames
        // later and holds no pointer to the bundle. The shared pointers keep the clips alive until
        // then.
        ModelSetupObject setup;
        setup.ScrollbarPose = bundle->ScrollbarPose;
        setup.ScrollbarHeadPose = bundle->ScrollbarHeadPose;
        setup.EventScreenPose = bundle->EventScreenPose;
        setup.NameEventScreenIdle = bundle->NameEventScreenIdle;
        setup.UseCustomEventScreenIdle = bundle->UseCustomEventScreenIdle;
        setup.model = preview;
        const int32_t eyeMaterial = bundle->EyeMaterialID;
        engine::Ref<engine::GameObject> previewRef(preview);
        engine::Ref<CharacterRig> rigRef(rig);
        // Runs at once when there is no customization, else when Customize calls it back. The
        // preview and the rig are held as Refs, as either may have been destroyed in between; then
        // nobody is called.
        auto finish = [=]() {
            engine::GameObject* built = previewRef.get();
            CharacterRig* builtRig = rigRef.get();
            if (!built || !builtRig) return;
            // The owner may have moved on during the outfit step, so its ticket is checked a
            // second time.
            if (!owner.waiting()) {
                engine::Destroy(built);
                return;
            }
            if (useAnimatedEyes) {
                if (AvatarEyeAnimation* eyes = built->GetComponentInChildren<AvatarEyeAnimation>(true)) {
                    engine::GameObject* focus = engine::GameObject::Create(kFocusPointName);
                    VARNOK::Common::Utilities::HierarchyUtility::ReparentByHierarchyPathType(
                        focus->transform(), VARNOK::Common::Utilities::HierarchyPathType::Dynamic, false);
                    built->AddComponent<PreviewFocusPoint>()->focusPoint = engine::Ref<engine::GameObject>(focus);
                    eyes->Initialize(focus, builtRig->HeadJoint(), builtRig->EyeSwitch(), builtRig->EyeFocusOrigin(),
                                     builtRig->EyeFocusTarget(), builtRig->BlendShapeController(),
                                     builtRig->HeadModel(), eyeMaterial);
                }
            }
            onSucess(&setup);
        };
        if (CharacterCustomization* customization = rig->GetCharacterCustomization())
            customization->Customize(name, version, rig->Model(), rig->OutfitModel(), rig->HeadModel(), rig,
                                     useSpecialAsset, false, forceLOD0, asynchronous, finish);
        else
            finish();
    });
}

void CharacterModelPreviewFactory::GetCharacterModelPreview(const std::string& name, int32_t version,
                                                            std::function<void(engine::GameObject*)> onSuccess,
                                                            bool asynchronous, PreviewOwner owner) {
    BuildCharacter(
        name, version, false, false, true,
        [name, onSuccess](const ModelSetupObject* setup) {
            if (!setup) return onSuccess(nullptr);
            // A missing pose is logged but is no failure: the caller still gets the model,
            // unposed.
            if (!setup->ScrollbarPose) {
                SDebug::LogError("could not find Scrollbar Pose for '" + name + "'.");
                return onSuccess(setup->model);
            }
            engine::Animation* animation = setup->model->GetComponentInChildren<engine::Animation>(true);
            if (animation) {
                const std::string& pose = setup->ScrollbarPose->name();
                // A clip already registered under this name is neither added nor started again.
                // Speed 0 holds the pose still.
                if (!animation->GetClip(pose)) {
                    animation->AddClip(setup->ScrollbarPose, pose);
                    animation->Play(pose);
                    if (engine::AnimationState* state = animation->GetState(pose)) state->SetSpeed(0);
                }
                // Layer 10 at full weight puts the head pose above a body clip on the default
                // layer, so it wins on the bones it animates. It is not started with Play, so it
                // has to be enabled and set to its first frame by hand.
                if (setup->ScrollbarHeadPose) {
                    const std::string& head = setup->ScrollbarHeadPose->name();
                    animation->AddClip(setup->ScrollbarHeadPose, head);
                    if (engine::AnimationState* state = animation->GetState(head)) {
                        state->SetWeight(1);
                        state->SetLayer(10);
                        state->SetEnabled(true);
                        state->SetSpeed(0);
                        state->SetNormalizedTime(0);
                    }
                }
                // Applies the poses now, so the model is already posed when the caller receives
                // it.
                animation->Sample();
            }
            onSuccess(setup->model);
        },
        asynchronous, owner);
}

void CharacterModelPreviewFactory::GetEventPopupModel(const std::string& name, int32_t version, bool useSpecialAsset,
                                                      std::function<void(engine::GameObject*)> onSuccess,
                                                      PreviewOwner owner) {
    // Copied into the callback, which then needs nothing from this factory when it runs.
    std::shared_ptr<engine::AnimationClip> fallback = defaultEventScreenPose;
    BuildCharacter(
        name, version, useSpecialAsset, true, false,
        [fallback, onSuccess](const ModelSetupObject* setup) {
            if (!setup) return onSuccess(nullptr);
            engine::Animation* animation = setup->model->GetComponentInChildren<engine::Animation>(true);
            // The character's own pose is registered as eventClip, the shared one as
            // defaultEventClip. With neither clip the model is handed over unposed.
            const bool own = static_cast<bool>(setup->EventScreenPose);
            std::shared_ptr<engine::AnimationClip> clip = own ? setup->EventScreenPose : fallback;
            const char* clipName = own ? kEventClip : kDefaultEventClip;
            if (animation && clip) {
                animation->AddClip(clip, clipName);
                animation->Play(clipName);
                if (engine::AnimationState* state = animation->GetState(clipName)) state->SetSpeed(0);
            }
            onSuccess(setup->model);
        },
        false, owner);
}

void CharacterModelPreviewFactory::AddFreezeController(
    const ModelSetupObject& setup, const std::shared_ptr<engine::AnimationClip>& idle,
    const std::function<void(CharacterScreenController*)>& onSuccess) {
    CharacterScreenController* controller = setup.model->AddComponent<CharacterScreenController>();
    controller->Initialize(idle, eventScreenShader, eventScreenOutfitShader, _nameEventScreenCharacterFadeFactor,
                           _nameEventScreenShadowFadeFactor);
    onSuccess(controller);
}

// Unlike the two getters above, a failed build makes no call: onSuccess runs only with a
// controller.
void CharacterModelPreviewFactory::BuildFrozenModel(const std::string& name, int32_t version, bool idleByItemFlag,
                                                    std::function<void(CharacterScreenController*)> onSuccess,
                                                    PreviewOwner owner) {
    engine::Ref<CharacterModelPreviewFactory> self(this);
    BuildCharacter(
        name, version, false, true, false,
        [self, idleByItemFlag, onSuccess](const ModelSetupObject* setup) {
            CharacterModelPreviewFactory* factory = self.get();
            if (!setup || !factory) return;
            // Take a character that has an idle clip but not the item's flag: judged by the flag
            // it gets the default idle, judged by the clip's presence it gets its own.
            const bool ownIdle = idleByItemFlag ? setup->UseCustomEventScreenIdle : bool(setup->NameEventScreenIdle);
            factory->AddFreezeController(
                *setup, ownIdle ? setup->NameEventScreenIdle : factory->defaultEnventScreenIdle, onSuccess);
        },
        false, owner);
}

void CharacterModelPreviewFactory::GetCharacterWordEventScreenModel(
    const std::string& name, int32_t version, std::function<void(CharacterScreenController*)> onSuccess,
    PreviewOwner owner) {
    BuildFrozenModel(name, version, false, std::move(onSuccess), owner);
}

void CharacterModelPreviewFactory::GetSimpleScreenModel(Characters::CharacterId charId, int32_t themeIndex,
                                                        std::function<void(CharacterScreenController*)> onSuccess,
                                                        PreviewOwner owner) {
    // The enum's name is the key the assets are looked up by; the second argument is what a value
    // without a described name turns into.
    BuildFrozenModel(std::string(boost::describe::enum_to_string(charId, "")), themeIndex, true, std::move(onSuccess),
                     owner);
}

} // namespace Menus
