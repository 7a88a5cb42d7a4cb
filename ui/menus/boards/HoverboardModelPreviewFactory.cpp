/*
 * Makes board models for the menus and plays their animations on a menu character.
 * GetHoverboardModelPreview hands out separate previews, while ChangeHoverboard puts a board on
 * the character, adds its custom sets and picks a signature move or an idle. Animation events
 * reaching ReceiveAnimationEvent drive the teleport: CachMaterials has to store the normal
 * materials before TeleboardStart swaps them, and ResetTeleportFX puts them back. The shared state
 * lives in _built, where _teleportFxActive tells whether this class's own teleport is running; an
 * ATeleboardMenuEffect, when there is one, takes the teleport over.
 */
#include "ui/menus/boards/HoverboardModelPreviewFactory.h"

#include "presentation/run/CharacterRendering.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/loop/Time.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/logging/SDebug.h"
#include "foundation/utilities/text/Layers.h"
#include "game/curves/pTween.h"
#include "presentation/boards/BoardThruster.h"
#include "presentation/boards/HoverboardModelFactory.h"
#include "presentation/character/CharacterModel.h"
#include "presentation/hooks/MenuScreens.h"
#include "progression/collection/BoardManager.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/effects/teleboard/ATeleboardMenuEffect.h"
#include "ui/framework/screens/UIScreens.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>

namespace Menus {

namespace {

// Not owned. It is cleared by the instance it points to and by no other, so an old factory going
// away leaves a newer one registered.
HoverboardModelPreviewFactory* g_instance = nullptr;

std::string BoardIdName(Info::Boards::BoardId id) {
    return boost::describe::enum_to_string(id, "");
}

const std::string* ModelName(Info::Boards::BoardId id) {
    const auto& catalogue = Info::Boards::boardData();
    auto found = catalogue.find(id);
    return found == catalogue.end() ? nullptr : &found->second.boardModelName;
}

using Data::Managers::BoardManager;

} // namespace

HoverboardModelPreviewFactory::HoverboardModelPreviewFactory() = default;

HoverboardModelPreviewFactory::~HoverboardModelPreviewFactory() {
    if (g_instance == this) g_instance = nullptr;
}

HoverboardModelPreviewFactory* HoverboardModelPreviewFactory::Instance() {
    // Asked before the factory woke, or after the one stored went away.
    if (!g_instance) g_instance = engine::FindObjectOfType<HoverboardModelPreviewFactory>();
    return g_instance;
}

void HoverboardModelPreviewFactory::Awake() {
    g_instance = this;
    _built.animator = engine::Ref<engine::Animator>(gameObject()->GetComponent<engine::Animator>());
    // Lookups by name work on copies taken here: changes to hoverboards after Awake are not seen,
    // and of two entries with the same name the later wins.
    for (const HoverboardModelSetup& setup : hoverboards)
        _built.name2board[setup.name] = setup;
    _popupShown = UIScreenController::OnPopupShown.Subscribe([this](const std::string&) {
        ResetAnimator();
        LeaveMenuAnimation();
    });
    _navigated = UIScreenController::OnNavigatedToScreen.Subscribe([this](const std::string& screen) {
        if (screen == "FrontScreen") ResetAnimator();
        LeaveMenuAnimation();
    });
    // Back from the background: no teleport is left half done.
    _resumed = UIScreenController::OnApplicationResumed.Subscribe([this] {
        ResetAnimator();
        ResetTeleportFX();
    });
    // The menu models wake under no popup; over the board screen the preview's idles
    // stay off and a teleport the popup cut into ends instead.
    _modelAnchors = UIScreenController::OnModelAnchorsActivated.Subscribe([this](bool active) {
        if (!active) return;
        if (const std::optional<std::string> top = MenuScreens::GetTopScreenName();
            top && *top == UIScreens::BOARD_SCREEN)
            ResetTeleportFX();
    });
}

// On the object named BoardScreen the effect is kept. Elsewhere it is destroyed and the reference
// cleared in the same step, so TeleboardStart and TeleboardEnd go back to the material swap.
void HoverboardModelPreviewFactory::LeaveMenuAnimation() {
    if (gameObject()->name() == "BoardScreen") return;
    if (UI::Effects::ATeleboardMenuEffect* effect = _built._teleboardMenuEffect.get()) {
        engine::Destroy(effect->gameObject());
        _built._teleboardMenuEffect = {};
    }
}

void HoverboardModelPreviewFactory::OnDestroy() {
    if (g_instance == this) g_instance = nullptr;
}

// Has to give the same rotation as GetHoverboardModelPreview sets on the bundle, because
// BoardStrip eases its models back to this value; a change to one belongs in both. An unknown name
// gets a fixed fallback.
engine::Quaternion HoverboardModelPreviewFactory::GetHoverboardDefaultRotation(const std::string& name) const {
    auto found = _built.name2board.find(name);
    if (found == _built.name2board.end()) return engine::Quaternion::Euler(engine::Vector3(194.0f, 110.5f, 180.0f));
    return engine::Quaternion::Euler(found->second.eulerAngles) * engine::Quaternion::Euler(engine::Vector3(0, 180, 0));
}

// Finds the setup by model name but the bundle by board id. The returned wrapper has the bundle as
// its first child, and that child carries the rotation. The wrapper is created after both lookups
// have succeeded, so a null result leaves no empty wrapper behind.
engine::GameObject* HoverboardModelPreviewFactory::GetHoverboardModelPreview(const std::string& name,
                                                                             Info::Boards::BoardId boardId) {
    auto found = _built.name2board.find(name);
    if (found == _built.name2board.end()) {
        SDebug::LogError("GetHoverboardModelPreview() could not find preview board model for '" + name + "'.");
        return nullptr;
    }
    HoverboardBundle* bundle = HoverboardModelFactory::Instance()->RequestHoverboardInstance(BoardIdName(boardId));
    // A board without a template has no preview (the factory logged why).
    if (!bundle) return nullptr;
    engine::GameObject* result = engine::GameObject::Create("Hoverboard: " + name);
    bundle->AddCustomPreviewModel();
    // Collected after the preview model is added and before the custom sets, so that switching
    // these off for a replacement base does not hide the parts the sets bring.
    const std::vector<engine::Renderer*> plain = bundle->gameObject()->GetComponentsInChildren<engine::Renderer>(true);
    engine::Transform* t = bundle->transform();
    t->SetParent(result->transform(), false);
    t->SetLocalRotation(engine::Quaternion::Euler(found->second.eulerAngles) *
                        engine::Quaternion::Euler(engine::Vector3(0, 180, 0)));
    t->SetLocalPosition(t->localPosition() + engine::Vector3(0, found->second.menuYPosition, 0));

    const auto& sets = bundle->CustomSets();
    if (!sets.empty()) {
        // Slot numbers run one behind the set list: slot 0 is sets[1], slot 1 is sets[2], and
        // sets[0] is the board's default set.
        const bool first = BoardManager::IsCustomSetEquippedForBoard(boardId, 0);
        const bool second = BoardManager::IsCustomSetEquippedForBoard(boardId, 1);
        bool keep = true;
        // An equipped set can veto the default one: with three sets, both slots equipped and
        // useDefaultmodel true for sets[1] but false for sets[2], keep ends as false and sets[0]
        // is left out.
        if (first && sets.size() > 1) keep = sets[1].useDefaultmodel;
        if (second && sets.size() > 2) keep = keep && sets[2].useDefaultmodel;
        if (keep && sets[0].modelPrefab) bundle->AddCustomSetModelAndEffect(0, true, false);
        for (size_t slot = 0; slot < 2; ++slot) {
            const size_t index = slot + 1;
            if (sets.size() <= index || !(slot == 0 ? first : second)) continue;
            bundle->AddCustomSetModelAndEffect(static_cast<int32_t>(index), true, false);
            if (sets[index].baseModelPrefab) {
                // A set with its own base model takes the place of the body, so the renderers
                // noted in plain are switched off.
                bundle->AddCustomBaseModel(static_cast<int32_t>(index), true);
                for (engine::Renderer* renderer : plain)
                    renderer->SetEnabled(false);
            }
        }
    }
    if (auto* glider = bundle->gameObject()->GetComponentInChildren<GliderAnimation>(true))
        glider->RemoveEventHandling();
    return result;
}

CharacterModel* HoverboardModelPreviewFactory::FindCharacterModel(engine::GameObject* characterAnimation) {
    // The nearest model wins, the root's own included.
    return characterAnimation ? characterAnimation->GetComponentInParent<CharacterModel>(true) : nullptr;
}

bool HoverboardModelPreviewFactory::AnimatorIn(const char* state) const {
    const engine::Animator* a = _built.animator.get();
    return a && a->GetCurrentAnimatorStateInfo(0).IsName(state);
}

// StopPlayback alone would leave the animator in its current state, so the neutral state is then
// started from its beginning. A controller without that state is left where it is.
void HoverboardModelPreviewFactory::ResetAnimator() {
    engine::Animator* a = _built.animator.get();
    if (!a) return;
    a->StopPlayback();
    if (a->HasState(0, engine::Animator::StringToHash(kNeutralState))) a->Play(kNeutralState, 0, 0);
}

// Clips are found by name, so a second clip with a name already present is not added and the first
// stays in use. A null clip is ignored.
void HoverboardModelPreviewFactory::EnsureClip(engine::Animation& animation,
                                               const std::shared_ptr<engine::AnimationClip>& clip) {
    if (clip && !animation.GetClip(clip->name())) animation.AddClip(clip, clip->name());
}

// Works in stages: end what the old board left running, find the character, attach the new board,
// add its custom sets, then choose the animation. An early return leaves the finished stages in
// place, so an unlisted board still removes the old one, and a board without custom sets starts no
// new clip on the character.
void HoverboardModelPreviewFactory::ChangeHoverboard(Info::Boards::BoardId boardId, engine::GameObject* hoverboardGO,
                                                     engine::Animation* characterAnimation, bool willUpdateAnimation,
                                                     bool willAllowSignatureAnimation, BoardAbility boardAbility) {
    if (HoverboardBundle* previous = _built._hoverboardBundle.get()) engine::Destroy(previous->gameObject());
    _built._hoverboardBundle = {};
    // With an animation change ahead, this object's coroutines are stopped along with the teleport
    // state, so a late tween or delayed event of the old board cannot act on the new one.
    if (AnimatorIn(kTeleportState) && willUpdateAnimation) {
        StopAllCoroutines();
        ResetAnimator();
    } else if (AnimatorIn(kGliderState)) {
        ResetAnimator();
    }
    // Must run while characterModel still names the character the effect was put on; the reset
    // works through that reference, which is replaced below.
    if (_built._teleportFxActive) ResetTeleportFX();
    if (willUpdateAnimation)
        if (UI::Effects::ATeleboardMenuEffect* effect = _built._teleboardMenuEffect.get()) {
            engine::Destroy(effect->gameObject());
            _built._teleboardMenuEffect = {};
        }
    const std::string* modelName = ModelName(boardId);
    CharacterModel* character = FindCharacterModel(characterAnimation ? characterAnimation->gameObject() : nullptr);
    _built.characterModel = engine::Ref<CharacterModel>(character);
    if (!character) {
        SDebug::LogError("HoverboardModelPreviewFactory - characterModel was null!");
        return;
    }
    // The value (-1, -1, -1) marks the scale as not taken yet. It is read once, after a running
    // teleport has been reset, so that a squashed scale is not recorded as the normal one.
    if (_built.intialScale == engine::Vector3(-1, -1, -1)) _built.intialScale = character->transform()->localScale();
    if (!modelName) return;
    auto found = _built.name2board.find(*modelName);
    if (found == _built.name2board.end()) return;
    const HoverboardModelSetup& setup = found->second;
    HoverboardBundle* bundle = character->AddHoverboard(BoardIdName(boardId), true);
    _built._hoverboardBundle = engine::Ref<HoverboardBundle>(bundle);
    // Done before the bundle is checked, so the sneakers match the board even when no bundle came
    // back.
    if (engine::SkinnedMeshRenderer* sneakers = character->MeshSuperSneaker())
        sneakers->SetEnabled(*modelName == "Jumpboard");
    if (!bundle) return;
    if (*modelName == "gliderboard" && hoverboardGO)
        if (auto* glider = hoverboardGO->GetComponentInChildren<GliderAnimation>(true)) {
            _built.gliderAnimation = engine::Ref<GliderAnimation>(glider);
            glider->AddEvents(_built._previewEvents);
        }
    if (*modelName == "teleboard") CachMaterials();
    const auto& sets = bundle->CustomSets();
    if (sets.empty()) return;
    const size_t n = sets.size();
    const bool shown0 = BoardManager::ShouldCustomSetBeDisplayed(0);
    const bool shown1 = BoardManager::ShouldCustomSetBeDisplayed(1);
    // A lone set has no other set that could replace it. With more, a displayed one can drop the
    // default through useDefaultmodel; here too slot 0 stands for sets[1] and slot 1 for sets[2].
    if (n == 1) {
        bundle->AddCustomSetModelAndEffect(0, true, true);
    } else {
        bool keep = true;
        if (shown0) keep = sets[1].useDefaultmodel;
        if (n > 2 && shown1) keep = keep && sets[2].useDefaultmodel;
        if (keep) bundle->AddCustomSetModelAndEffect(0, true, true);
    }
    // A board with a lone set ends here when signatures are allowed: ability None returns with no
    // new clip started, other abilities play their move, and the idle choice below is skipped.
    if (n == 1 && willAllowSignatureAnimation) {
        if (sets[0].ability == BoardAbility::None) return;
        if (sets[0].ability == BoardAbility::Teleport) CachMaterials();
        PlaySignatureMove(sets[0], characterAnimation, sets[0].ability == BoardAbility::Lowrider);
        return;
    }
    // AddCustomModelsAndFX checks the index against the list, so a displayed slot without a set,
    // such as slot 1 on a board with two sets, adds nothing.
    if (shown0) AddCustomModelsAndFX(sets, 1);
    if (shown1) AddCustomModelsAndFX(sets, 2);
    if (!willUpdateAnimation || !characterAnimation) return;
    // Lowrider counts if the default set or a displayed extra set has it; i - 1 turns the set's
    // index back into its slot.
    bool lowrider = sets[0].ability == BoardAbility::Lowrider;
    for (size_t i = 1; i < n; ++i)
        if (sets[i].ability == BoardAbility::Lowrider &&
            BoardManager::ShouldCustomSetBeDisplayed(static_cast<int32_t>(i - 1)))
            lowrider = true;
    const bool glider = sets[0].ability == BoardAbility::Glider;
    // Zero means that no extra set matches the requested ability. With both slots displayed,
    // sets[1] on Jumper, sets[2] on Speed and a request for Speed, the first test fails and the
    // second picks 2.
    int chosen = 0;
    if (shown0 && n > 1 && sets[1].ability == boardAbility)
        chosen = 1;
    else if (shown1 && n > 2)
        chosen = sets[2].ability == boardAbility ? 2 : 0;
    // A matching extra set ends the method either way; when signatures are not allowed, the
    // current animation goes on and no idle is queued.
    if (boardAbility != BoardAbility::None && chosen > 0) {
        if (willAllowSignatureAnimation)
            PlaySignatureMove(sets[static_cast<size_t>(chosen)], characterAnimation, lowrider);
        return;
    }
    if (setup.clipHangtime) {
        EnsureClip(*characterAnimation, setup.clipHangtime);
        // The idle is queued behind this clip and starts when it ends; a looping hangtime would
        // hold it back for good.
        if (engine::AnimationState* state = characterAnimation->GetState(setup.clipHangtime->name()))
            state->SetWrapMode(engine::WrapMode::Once);
        characterAnimation->Play(setup.clipHangtime->name());
    }
    const std::shared_ptr<engine::AnimationClip>& idle = lowrider ? lowriderRunIdle : setup.clipRun;
    if (idle) {
        EnsureClip(*characterAnimation, idle);
        // Remembered by name so that PlaySignatureMove can queue the same idle after its move.
        _built._currentIdleClip = idle->name();
        characterAnimation->CrossFadeQueued(_built._currentIdleClip, kCrossFade);
    }
    if (glider && !AnimatorIn(kGliderState))
        if (engine::Animator* a = _built.animator.get()) a->Play(kGliderState, 0, 0);
}

void HoverboardModelPreviewFactory::AddCustomModelsAndFX(const std::vector<HoverboardBundle::CustomSet>& sets,
                                                         size_t index) {
    HoverboardBundle* bundle = _built._hoverboardBundle.get();
    if (index >= sets.size() || !bundle) return;
    const HoverboardBundle::CustomSet& set = sets[index];
    CharacterModel* character = _built.characterModel.get();
    if (set.ability == BoardAbility::Teleport) CachMaterials();
    if (set.baseModelPrefab && character) {
        if (engine::Renderer* base = character->CurrentHoverboadBasemodel()) base->SetEnabled(false);
        bundle->AddCustomBaseModel(static_cast<int32_t>(index), true);
        _built.cachedHoverboardBaseModelRenderer =
            engine::Ref<engine::Renderer>(character->CurrentHoverboadBasemodel());
    }
    bundle->AddCustomSetModelAndEffect(static_cast<int32_t>(index), true, true);
    if (set.ability == BoardAbility::Glider)
        if (auto* glider = bundle->gameObject()->GetComponentInChildren<GliderAnimation>(true)) {
            _built.gliderAnimation = engine::Ref<GliderAnimation>(glider);
            glider->AddEvents(_built._previewEvents);
        }
    if (set.ability == BoardAbility::DoubleJump || set.ability == BoardAbility::Jumper)
        if (auto* thruster = bundle->gameObject()->GetComponentInChildren<playThruster>(true))
            thruster->InitializeMenu(_built._previewEvents);
}

// Picks the clip by ability and starts the effects that go with it, then blends the clip in and
// queues an idle behind it. The effects start even when characterAnimation is null; the clip part
// alone is skipped.
void HoverboardModelPreviewFactory::PlaySignatureMove(const HoverboardBundle::CustomSet& set,
                                                      engine::Animation* characterAnimation, bool useLowrider) {
    if (_built._teleportFxActive) ResetTeleportFX();
    std::shared_ptr<engine::AnimationClip> clip;
    switch (set.ability) {
    case BoardAbility::Jumper:
        clip = jumperSignature;
        // The clip itself is started further down in this same call, so the delay counts from
        // about its beginning.
        StartCoroutine(JumpDelayedEvent(kJumperDelay));
        break;
    case BoardAbility::DoubleJump:
        clip = doublejumperSignature;
        StartCoroutine(JumpDelayedEvent(kDoubleJumpDelay));
        break;
    case BoardAbility::Speed:
    case BoardAbility::HighSpeed:
        clip = speederSignature;
        StartCoroutine(SpeederEvents(speederSignature ? speederSignature->length() : 0.0f));
        break;
    case BoardAbility::Lowrider:
        clip = lowriderSignature;
        break;
    case BoardAbility::Glider:
        clip = gliderSignature;
        if (!AnimatorIn(kGliderState))
            if (engine::Animator* a = _built.animator.get()) a->Play(kGliderState, 0, 0);
        break;
    case BoardAbility::Teleport:
        clip = teleporterSignature;
        // TeleboardEnd places the warp at this hip transform, so it is stored before the clip that
        // carries the move is started.
        if (CharacterModel* character = _built.characterModel.get())
            _built.root = engine::Ref<engine::Transform>(character->Hip());
        if (set.ExtraMenuFXPrefab) {
            // An instance without the expected component is destroyed again, which leaves the
            // reference empty and the teleport to the material swap. The old effect goes in either
            // case.
            engine::GameObject* made = engine::Instantiate(set.ExtraMenuFXPrefab.get());
            if (UI::Effects::ATeleboardMenuEffect* old = _built._teleboardMenuEffect.get())
                engine::Destroy(old->gameObject());
            auto* effect = made->GetComponent<UI::Effects::ATeleboardMenuEffect>();
            _built._teleboardMenuEffect = engine::Ref<UI::Effects::ATeleboardMenuEffect>(effect);
            if (!effect)
                engine::Destroy(made);
            else
                effect->Initialize(_built.root.get(), false);
        }
        if (!AnimatorIn(kTeleportState))
            if (engine::Animator* a = _built.animator.get()) a->Play(kTeleportState, 0, 0);
        break;
    case BoardAbility::Vanity:
        clip = vanitySignature;
        break;
    default:
        break;
    }
    if (!characterAnimation) return;
    if (clip) {
        EnsureClip(*characterAnimation, clip);
        // A cross-fade needs something to blend from; on a character with no clip playing, the
        // clip is started directly.
        if (characterAnimation->isPlaying())
            characterAnimation->CrossFade(clip->name(), kCrossFade);
        else
            characterAnimation->Play(clip->name());
    }
    if (useLowrider && lowriderRunIdle) {
        EnsureClip(*characterAnimation, lowriderRunIdle);
        characterAnimation->CrossFadeQueued(lowriderRunIdle->name(), kCrossFade);
    } else if (!_built._currentIdleClip.empty()) {
        // This is the last idle ChangeHoverboard chose. If none was chosen yet, nothing is queued
        // behind the move.
        characterAnimation->CrossFadeQueued(_built._currentIdleClip, kCrossFade);
    }
}

engine::Routine HoverboardModelPreviewFactory::JumpDelayedEvent(float delay) {
    co_yield engine::WaitForSeconds{delay};
    _built._previewEvents.OnJump.Invoke();
}

engine::Routine HoverboardModelPreviewFactory::SpeederEvents(float waitTime) {
    OnSpeederStart.Invoke();
    co_yield engine::WaitForSeconds{waitTime};
    OnSpeederEnd.Invoke();
}

namespace {

// A character's meshes keep their materials as skinned slots, board models as plain
// ones; the teleport only ever swaps the first slot (the head: every slot).
std::shared_ptr<engine::Material> FirstMaterial(const engine::Renderer* renderer) {
    if (!renderer) return nullptr;
    if (const auto* skinned = dynamic_cast<const engine::SkinnedMeshRenderer*>(renderer)) {
        const auto& slots = skinned->sharedMaterials();
        return slots.empty() ? nullptr : slots.front();
    }
    return renderer->sharedMaterial();
}

// A null material changes nothing, so restoring from an empty cache leaves the renderer as it is.
// A skinned renderer takes a TexturedMaterial here and ignores other kinds; its list is copied,
// changed in the first slot and set back whole.
void SetFirstMaterial(engine::Renderer* renderer, const std::shared_ptr<engine::Material>& material) {
    if (!renderer || !material) return;
    if (auto* skinned = dynamic_cast<engine::SkinnedMeshRenderer*>(renderer)) {
        auto textured = std::dynamic_pointer_cast<engine::TexturedMaterial>(material);
        if (!textured) return;
        engine::SkinnedMeshRenderer::MaterialList slots = skinned->sharedMaterials();
        if (slots.empty())
            slots.push_back(std::move(textured));
        else
            slots.front() = std::move(textured);
        skinned->SetSharedMaterials(std::move(slots));
        return;
    }
    renderer->SetSharedMaterial(material);
}

// The effect's own material is not stored: were it noted as the original during a teleport, the
// reset would put the effect back in place of the normal look.
void Remember(std::shared_ptr<engine::Material>& into, const engine::Renderer* renderer,
              const std::shared_ptr<engine::Material>& effect) {
    if (!renderer) return;
    std::shared_ptr<engine::Material> current = FirstMaterial(renderer);
    if (current != effect) into = std::move(current);
}

void Enable(engine::Renderer* renderer, bool value) {
    if (renderer) renderer->SetEnabled(value);
}

} // namespace

UI::Effects::ATeleboardMenuEffect* HoverboardModelPreviewFactory::teleboardMenuEffect() const {
    return _built._teleboardMenuEffect.get();
}

// Has to run before TeleboardStart, which swaps model, head and outfit without noting their
// materials itself.
void HoverboardModelPreviewFactory::CachMaterials() {
    CharacterModel* character = _built.characterModel.get();
    if (!character) return;
    const std::shared_ptr<engine::Material> effect = teleboardFXMaterial;
    Remember(_built.cachedModelMaterial, character->Model(), effect);
    if (const engine::SkinnedMeshRenderer* head = character->HeadModel()) {
        const auto& slots = head->sharedMaterials();
        // One slot with the effect shows that the head is swapped already, and then the earlier
        // list is kept.
        if (!teleboardFXMaterial || std::find(slots.begin(), slots.end(), teleboardFXMaterial) == slots.end())
            _built.cachedHeadMaterials = slots;
    }
    if (const engine::Renderer* outfit = character->OutfitModel()) {
        Remember(_built.cachedCustomizationMaterial, outfit, effect);
        // The reset returns the outfit to this state, so one that was hidden before the teleport
        // stays hidden.
        _built.cachedCustomizationState = outfit->enabled();
    }
}

engine::AnimationState* HoverboardModelPreviewFactory::WarpState() const {
    const engine::Animation* animation = _built._warpAnimation.get();
    return animation ? animation->GetState(VARNOK::Orvane::Characters::CharacterRendering::kTeleboardWarpState)
                     : nullptr;
}

// Made once and reused while it is alive. It starts inactive and is shown by TeleboardEnd.
void HoverboardModelPreviewFactory::MakeWarp() {
    if (_built._teleboardWarp || !teleboardWarpPrefab) return;
    engine::GameObject* warp = engine::Instantiate(teleboardWarpPrefab.get());
    _built._teleboardWarp = engine::Ref<engine::GameObject>(warp);
    engine::Transform* t = warp->transform();
    t->SetLocalScale(engine::Vector3(kWarpScale, kWarpScale, kWarpScale));
    t->SetLocalRotation(engine::Quaternion::identity());
    if (engine::Renderer* first = warp->GetComponentInChildren<engine::Renderer>(true))
        first->gameObject()->SetLayer(Layers::Instance()._3DGUI);
    _built._warpAnimation = engine::Ref<engine::Animation>(warp->GetComponentInChildren<engine::Animation>(true));
    VARNOK::Orvane::Characters::CharacterRendering::HoldWarpAtStart(WarpState());
    warp->SetActive(false);
}

// Swaps character and board to the effect material and starts the shrinking. Model, head and
// outfit rely on CachMaterials for their originals, while the board, sneakers and jumpers are
// noted here right before they are swapped.
void HoverboardModelPreviewFactory::TeleboardStart(float duration) {
    // Starting again over a running teleport first restores materials and scale, so the notes
    // below are taken from the normal look.
    if (_built._teleportFxActive) {
        ResetTeleportFX();
        ResetAnimator();
    }
    CharacterModel* character = _built.characterModel.get();
    if (!character) return;
    // The separate effect does the whole job. _teleportFxActive stays false, so ResetTeleportFX
    // has nothing to undo afterwards.
    if (UI::Effects::ATeleboardMenuEffect* effect = _built._teleboardMenuEffect.get()) {
        effect->StartTeleboardEffect(duration, character);
        return;
    }
    _built._teleportFxActive = true;
    MakeWarp();

    const std::shared_ptr<engine::Material> effect = teleboardFXMaterial;
    SetFirstMaterial(character->Model(), effect);
    if (engine::SkinnedMeshRenderer* head = character->HeadModel())
        head->SetSharedMaterials(engine::SkinnedMeshRenderer::MaterialList(
            std::max<size_t>(head->sharedMaterials().size(), 1), teleboardFXMaterial));
    SetFirstMaterial(character->OutfitModel(), effect);

    engine::Renderer* base = character->CurrentHoverboadBasemodel();
    _built.cachedHoverboardBaseModelRenderer = engine::Ref<engine::Renderer>(base);
    // Remember has to come before SetFirstMaterial in each pair; the other way round there would
    // be no original left to read.
    Remember(_built.cachedHoverboardMaterial, base, effect);
    SetFirstMaterial(base, effect);
    Remember(_built.cachedSupersneakersMaterial, character->MeshSuperSneaker(), effect);
    SetFirstMaterial(character->MeshSuperSneaker(), effect);
    Remember(_built.cachedDoubleJumperMaterial, character->DoubleJumpers(), effect);
    SetFirstMaterial(character->DoubleJumpers(), effect);

    character->StopEyeAnimations();

    auto& models = character->CurrentHoverboardModelsRenderes();
    if (!models.empty()) {
        // Same order and length as models, with null where there is nothing to restore. The assign
        // also drops the entries of an earlier teleport.
        _built.cachedCustomHoverboardModelMaterials.assign(models.size(), nullptr);
        for (size_t i = 0; i < models.size(); ++i) {
            engine::Renderer* renderer = models[i].get();
            if (!renderer) continue;
            std::shared_ptr<engine::Material> current = FirstMaterial(renderer);
            if (current && current != effect) _built.cachedCustomHoverboardModelMaterials[i] = std::move(current);
            SetFirstMaterial(renderer, effect);
        }
    }
    _built._startScale = StartCoroutine(TeleportFXStartScale(duration));
}

// Narrows x towards half, stretches y towards one and a half and flattens z towards nothing. From
// a scale of (1, 1, 1), t = 0.5 gives (0.75, 1.25, 0.5). The loop also ends when the character is
// gone.
engine::Routine HoverboardModelPreviewFactory::TeleportFXStartScale(float duration) {
    float elapsed = 0.0f;
    while (elapsed < duration && _built.characterModel) {
        elapsed += engine::Time::deltaTime();
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        const engine::Vector3 s = _built.intialScale;
        _built.characterModel->transform()->SetLocalScale(
            engine::Vector3((1.0f - t / 2.0f) * s.x, (1.0f + t / 2.0f) * s.y, (1.0f - t) * s.z));
        // On the last step the scale becomes zero and the renderers go off, staying so until
        // ResetTeleportFX. If the teleport was reset in the meantime, nothing is hidden.
        if (t >= 1.0f && _built._teleportFxActive) {
            CharacterModel* character = _built.characterModel.get();
            character->transform()->SetLocalScale(engine::Vector3(0, 0, 0));
            Enable(_built.cachedHoverboardBaseModelRenderer.get(), false);
            Enable(character->Model(), false);
            Enable(character->HeadModel(), false);
            SetEnabledWithinCurrentCustomHoverboardModels(false);
            Enable(character->OutfitModel(), false);
            character->HideCurrentHoverboard();
        }
        co_yield {};
    }
}

// Gives the scale back at once but leaves the renderers as they are; the closing tween below turns
// them on through ResetTeleportFX once the duration has passed.
void HoverboardModelPreviewFactory::TeleboardEnd(float duration) {
    CharacterModel* character = _built.characterModel.get();
    if (!character) return;
    if (UI::Effects::ATeleboardMenuEffect* effect = _built._teleboardMenuEffect.get()) {
        effect->EndTeleboardEffect(duration, character);
        return;
    }
    character->transform()->SetLocalScale(_built.intialScale);
    engine::GameObject* warp = _built._teleboardWarp.get();
    if (duration > 0.0f) {
        if (warp) warp->SetActive(true);
        if (engine::AnimationState* state = WarpState()) {
            state->SetNormalizedTime(1.0f);
            state->SetWeight(1.0f);
            state->SetSpeed(kWarpBackwardSpeed);
            state->SetEnabled(true);
        }
    }
    if (const engine::Transform* hip = _built.root.get(); hip && warp) warp->transform()->SetPosition(hip->position());
    // The callback does nothing until its value reaches 1, and looks up the warp and the animator
    // at that moment, as either may be gone by then.
    if (engine::AnimationState* state = WarpState())
        StartCoroutine(pTween::To(state->length(), [this](float value) {
            if (value < 1.0f) return;
            if (engine::GameObject* w = _built._teleboardWarp.get()) w->SetActive(true);
            if (engine::Animator* a = _built.animator.get()) a->StopPlayback();
        }));
    StartCoroutine(pTween::To(duration, [this](float value) {
        // A reset that came earlier, for example from a new board or from the application
        // resuming, has cleared the flag, and the tween then does nothing.
        if (value >= 1.0f && _built._teleportFxActive) ResetTeleportFX();
    }));
}

// Counts frame time itself and, on the step that reaches the full duration, hides the warp before
// the character is shown again by the reset.
engine::Routine HoverboardModelPreviewFactory::TeleboardEndTimer(float duration) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        const float t = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        if (t >= 1.0f && _built._teleportFxActive) {
            if (engine::GameObject* warp = _built._teleboardWarp.get()) warp->SetActive(false);
            if (engine::Animator* a = _built.animator.get()) a->StopPlayback();
            ResetTeleportFX();
        }
        co_yield {};
    }
}

// Does nothing unless this class's own teleport is active, so callers need not check first.
// Renderers come back on, then the original materials, then the scale; the flag is cleared at the
// end, which also quiets tweens and timers still waiting.
void HoverboardModelPreviewFactory::ResetTeleportFX() {
    CharacterModel* character = _built.characterModel.get();
    if (!character || !_built._teleportFxActive) return;
    // A scaling still under way would squash the restored character again.
    if (_built._startScale) StopCoroutine(_built._startScale);
    _built._startScale = {};
    Enable(character->Model(), true);
    Enable(character->HeadModel(), true);
    Enable(_built.cachedHoverboardBaseModelRenderer.get(), true);
    SetEnabledWithinCurrentCustomHoverboardModels(true);
    Enable(character->OutfitModel(), _built.cachedCustomizationState);
    character->ShowCurrentHoverboard();

    SetFirstMaterial(character->Model(), _built.cachedModelMaterial);
    if (engine::SkinnedMeshRenderer* head = character->HeadModel(); head && !_built.cachedHeadMaterials.empty())
        head->SetSharedMaterials(_built.cachedHeadMaterials);
    SetFirstMaterial(character->OutfitModel(), _built.cachedCustomizationMaterial);
    SetFirstMaterial(character->MeshSuperSneaker(), _built.cachedSupersneakersMaterial);
    SetFirstMaterial(character->DoubleJumpers(), _built.cachedDoubleJumperMaterial);

    character->StartEyeAnimations(ModelScreen::Boards);

    SetFirstMaterial(_built.cachedHoverboardBaseModelRenderer.get(), _built.cachedHoverboardMaterial);
    auto& models = character->CurrentHoverboardModelsRenderes();
    // The model list may have changed since TeleboardStart: with four models now and three notes,
    // the first three are restored.
    const size_t covered = std::min(models.size(), _built.cachedCustomHoverboardModelMaterials.size());
    for (size_t i = 0; i < covered; ++i)
        SetFirstMaterial(models[i].get(), _built.cachedCustomHoverboardModelMaterials[i]);

    character->transform()->SetLocalScale(_built.intialScale);
    _built._teleportFxActive = false;
}

void HoverboardModelPreviewFactory::SetEnabledWithinCurrentCustomHoverboardModels(bool isEnabled) {
    CharacterModel* character = _built.characterModel.get();
    if (!character) return;
    for (const engine::Ref<engine::Renderer>& renderer : character->CurrentHoverboardModelsRenderes())
        Enable(renderer.get(), isEnabled);
}

// The event's float is the duration for the three teleport names. TeleboardEndTimer runs over
// several frames and so is started as a coroutine, unlike the others. An unknown name returns
// false, which tells the caller that the event was not taken.
bool HoverboardModelPreviewFactory::ReceiveAnimationEvent(std::string_view functionName, engine::AnimationState&,
                                                          const engine::AnimationEvent& event) {
    if (functionName == "TeleboardStart")
        TeleboardStart(event.floatParameter);
    else if (functionName == "TeleboardEnd")
        TeleboardEnd(event.floatParameter);
    else if (functionName == "TeleboardEndTimer")
        StartCoroutine(TeleboardEndTimer(event.floatParameter));
    else if (functionName == "OpenGlider")
        OpenGlider();
    else if (functionName == "CloseGlider")
        CloseGlider();
    else
        return false;
    return true;
}

} // namespace Menus
