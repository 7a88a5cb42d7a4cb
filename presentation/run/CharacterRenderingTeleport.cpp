/*
 * Plays the teleport hop of a board on the runner's model. HandleOnTeleboardStart dresses the
 * parts in one effect material and starts TeleboardStartScale, which squeezes the model away at
 * its old spot; HandleOnTeleboardEnd then plays the warp backwards, and TeleboardEndScale waits
 * out the arrival before ResetCharacterTeleportFX shows the model again. The _isTeleportFxActive
 * flag and the cached materials tie these steps together. When an equipped theme has its own
 * effect, that effect runs in place of this sequence.
 */
#include "presentation/run/CharacterRendering.h"

#include "engine/loop/Time.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/scene/Transform.h"
#include "foundation/scheduling/singletons/HierarchyUtility.h"
#include "game/character/Character.h"
#include "game/effects/ATeleboardEffect.h"
#include "game/hooks/RunInventory.h"
#include "game/powerups/Hoverboard.h"
#include "presentation/boards/HoverboardBundle.h"

#include <algorithm>

namespace VARNOK::Orvane::Characters {

namespace {

using MaterialPtr = std::shared_ptr<engine::Material>;
using SkinPtr = std::shared_ptr<engine::TexturedMaterial>;

// Caches the mesh's material unless it is the effect material already, then puts
// the effect material on (shared: its offset shows on every part at once).
void SwapIn(engine::SkinnedMeshRenderer* renderer, const SkinPtr& effect, SkinPtr& cache) {
    if (!renderer) return;
    engine::SkinnedMeshRenderer::MaterialList list = renderer->sharedMaterials();
    // A mesh without materials gets one empty slot, because front() on an empty list is undefined.
    if (list.empty()) list.push_back(nullptr);
    if (list.front() != effect) cache = list.front();
    // The first slot alone is replaced; further slots keep their own materials.
    list.front() = effect;
    renderer->SetSharedMaterials(std::move(list));
}

void Restore(engine::SkinnedMeshRenderer* renderer, SkinPtr& cache) {
    // An empty cache means there is nothing to put back, so a second reset in a row leaves the
    // mesh as it is.
    if (!cache) return;
    if (renderer) {
        engine::SkinnedMeshRenderer::MaterialList list = renderer->sharedMaterials();
        if (list.empty()) list.push_back(nullptr);
        list.front() = cache;
        renderer->SetSharedMaterials(std::move(list));
    }
    // Emptied even when the renderer is gone, so a stale material can't be put on another mesh
    // after a later hop.
    cache.reset();
}

// The same swap for a renderer handled through a single material. If the effect is already on, the
// cache keeps the material saved earlier.
void SwapIn(engine::Renderer* renderer, const MaterialPtr& effect, MaterialPtr& cache) {
    if (!renderer) return;
    MaterialPtr current = renderer->sharedMaterial();
    if (current != effect) cache = std::move(current);
    renderer->SetSharedMaterial(effect);
}

} // namespace

engine::AnimationState* CharacterRendering::WarpState() const {
    engine::Animation* animation = _warpAnimation.get();
    return animation ? animation->GetState(kTeleboardWarpState) : nullptr;
}

// Full weight with speed zero poses the warp on its first frame and keeps it there, since time
// doesn't advance.
void CharacterRendering::HoldWarpAtStart(engine::AnimationState* state) {
    if (!state) return;
    state->SetNormalizedTime(0.0f);
    state->SetWeight(1.0f);
    state->SetEnabled(true);
    state->SetSpeed(0.0f);
}

void CharacterRendering::CreateWarp() {
    const engine::GameObject* prefab = warpEffectPrefab.get();
    ::Character* runner = Runner();
    if (!prefab || !runner) return;
    engine::GameObject* warp = engine::Instantiate(prefab, runner->transform());
    _warpObject = engine::Ref<engine::GameObject>(warp);
    _warpAnimation = engine::Ref<engine::Animation>(warp->GetComponentInChildren<engine::Animation>(true));
    HoldWarpAtStart(WarpState());
    warp->SetActive(false);
}

// Readies the warp when a board comes or goes. With a board the object is active but shows
// nothing: its renderer is off and its clip disabled until HandleOnTeleboardStart and
// HandleOnTeleboardEnd switch them on.
void CharacterRendering::PrepareWarpForBoard(bool withBoard) {
    engine::GameObject* warp = _warpObject.get();
    if (!warp) return;
    warp->SetActive(withBoard);
    if (!withBoard) return;
    if (!_telewarpRenderer)
        _telewarpRenderer = engine::Ref<engine::Renderer>(warp->GetComponentInChildren<engine::Renderer>(true));
    if (engine::Renderer* renderer = _telewarpRenderer.get()) renderer->SetEnabled(false);
    if (engine::AnimationState* state = WarpState()) {
        state->SetNormalizedTime(0.0f);
        state->SetWeight(0.0f);
        state->SetEnabled(false);
    }
}

void CharacterRendering::DropExtraTeleportFx() {
    engine::Transform* extra = _extraTeleportFX.get();
    if (!extra) return;
    // The callback captures this driver, so it is cleared before the effect is destroyed and can't
    // report an end from then on.
    if (auto* effect = extra->gameObject()->GetComponentInChildren<ATeleboardEffect>(true))
        effect->OnTeleboardEffectEnd = nullptr;
    engine::Destroy(extra->gameObject());
    // With the reference empty, HandleOnTeleboardStart goes back to the standard hop.
    _extraTeleportFX.reset();
}

// Picks the first equipped set with the teleport power and hangs its effect under the runner. Set
// 0 is skipped, and set k is asked for as slot k - 1: with three sets, k = 1 asks for slot 0 and k
// = 2 for slot 1.
void CharacterRendering::FindExtraTeleportFx(const HoverboardBundle& bundle) {
    const std::vector<HoverboardBundle::CustomSet>& sets = bundle.CustomSets();
    const IRunInventory* inventory = RunInventory::instance();
    ::Character* runner = Runner();
    if (!inventory || !runner) return;
    for (size_t k = 1; k < sets.size(); ++k) {
        if (!inventory->IsCustomSetEquippedForBoard(bundle.boardId(), static_cast<int32_t>(k) - 1)) continue;
        if (sets[k].ability != BoardAbility::Teleport) continue;
        const engine::GameObject* prefab = sets[k].ExtraFXPrefab.get();
        // A set without its own effect ends the search, which leaves the standard hop in use.
        if (!prefab) return;
        engine::GameObject* extra = engine::Instantiate(prefab, runner->transform());
        extra->transform()->SetLocalPosition(engine::Vector3::zero());
        extra->transform()->SetLocalRotation(engine::Quaternion::identity());
        extra->SetActive(false);
        _extraTeleportFX = engine::Ref<engine::Transform>(extra->transform());
        if (auto* effect = extra->GetComponentInChildren<ATeleboardEffect>(true))
            effect->OnTeleboardEffectEnd = [this] { HandleOnExtraTeleboardEffectEnd(); };
        return;
    }
}

void CharacterRendering::HandleOnTeleboardStart(float duration, engine::Vector3 /*offset*/, float gameSpeed) {
    // A new hop may begin before the last has ended. The flag turns true again below, so an old
    // routine left running would pass its own check and move the model along with the new one.
    if (_isTeleportFxActive) {
        StopAllCoroutines();
        ResetCharacterTeleportFX();
    }
    // The theme's effect does the whole hop. Returning here leaves the flag, the materials and the
    // warp untouched.
    if (engine::Transform* extra = _extraTeleportFX.get()) {
        if (auto* effect = extra->gameObject()->GetComponentInChildren<ATeleboardEffect>(true))
            effect->StartTeleBoardEffect();
        return;
    }
    if (engine::Renderer* renderer = _telewarpRenderer.get()) renderer->SetEnabled(true);
    if (engine::AnimationState* state = WarpState()) {
        state->SetNormalizedTime(0.0f);
        state->SetWeight(0.0f);
        state->SetEnabled(false);
    }
    // Set before the routine starts, because TeleboardStartScale gives up as soon as it finds the
    // flag false.
    _isTeleportFxActive = true;
    SwapInTeleportMaterial();
    CharacterModel* model = GetCharacterModel();
    const engine::SkinnedMeshRenderer* outfit = model ? model->OutfitModel() : nullptr;
    // Remembers whether the outfit was showing, so the reset doesn't reveal one that was hidden.
    // No outfit counts as hidden.
    _isCachedCustomizationState = outfit && outfit->enabled();
    StartCoroutine(TeleboardStartScale(duration, gameSpeed));
}

void CharacterRendering::SwapInTeleportMaterial() {
    CharacterModel* model = GetCharacterModel();
    if (!model) return;
    const SkinPtr& effect = teleboardFXMaterial;
    SwapIn(model->Model(), effect, _cachedModelMaterial);
    if (engine::SkinnedMeshRenderer* head = model->HeadModel()) {
        engine::SkinnedMeshRenderer::MaterialList materials = head->sharedMaterials();
        // The head has its whole list saved, since each slot is overwritten. A list that already
        // holds the effect is not saved, or the head's own materials would be lost.
        if (std::find(materials.begin(), materials.end(), effect) == materials.end()) _cachedHeadMaterials = materials;
        std::fill(materials.begin(), materials.end(), effect);
        head->SetSharedMaterials(std::move(materials));
    }
    SwapIn(model->OutfitModel(), effect, _cachedCustomizationMaterial);
    SwapIn(model->MeshSuperSneaker(), effect, _cachedSupersneakersMaterial);
    SwapIn(model->DoubleJumpers(), effect, _cachedDoubleJumperMaterial);
    const MaterialPtr boardEffect = effect;
    SwapIn(model->CurrentHoverboadBasemodel(), boardEffect, _cachedHoverboardMaterial);
    std::vector<engine::Ref<engine::Renderer>>& boards = model->CurrentHoverboardModelsRenderes();
    if (boards.empty()) return;
    // The cache grows but never shrinks, and entry i belongs to board renderer i. With 3 entries
    // cached and 2 renderers now, it stays at 3.
    _cachedCustomHoverboardModelMaterials.resize(std::max(_cachedCustomHoverboardModelMaterials.size(), boards.size()));
    for (size_t i = 0; i < boards.size(); ++i) {
        const engine::Renderer* renderer = boards[i].get();
        MaterialPtr shared = renderer ? renderer->sharedMaterial() : nullptr;
        if (shared && shared != boardEffect) _cachedCustomHoverboardModelMaterials[i] = std::move(shared);
    }
    // A second pass, so that the materials are read before the first one is replaced, even if one
    // renderer is listed twice.
    for (const auto& board : boards)
        if (engine::Renderer* renderer = board.get()) renderer->SetSharedMaterial(boardEffect);
}

void CharacterRendering::SetTeleportOffset(float value) {
    if (engine::Material* material = teleboardFXMaterial.get()) material->SetFloat(kTeleportOffsetProperty, value);
}

engine::Routine CharacterRendering::TeleboardStartScale(float duration, float gameSpeed) {
    float time = 0.0f;
    ::Character* runner = Runner();
    CharacterModel* model = GetCharacterModel();
    if (!runner || !model) co_return;
    const engine::Vector3 start = runner->transform()->position();
    engine::Transform* modelTransform = model->transform();
    // The model leaves its place in the hierarchy so it can stay behind while the runner moves to
    // the new spot. The last step below and ResetCharacterTeleportFX both put it back.
    VARNOK::Common::Utilities::HierarchyUtility::ReparentByHierarchyPathType(
        modelTransform, VARNOK::Common::Utilities::HierarchyPathType::Null, false);
    if (_characterSafeAnimation.HasAnimation()) _characterSafeAnimation.Stop();
    // The hand-over to HandleOnTeleboardEnd happens inside the loop, so the duration has to be
    // above zero.
    while (time < duration) {
        time += engine::Time::deltaTime();
        // Clamping makes the last frame land on exactly 1: with a duration of 0.3 and a time of
        // 0.32 the ratio would be 1.07. The comparison with 1.0f below relies on this.
        const float t = std::clamp(time / duration, 0.0f, 1.0f);
        // Checked again each frame, as the hop may be reset or the runner or model may go away
        // between two frames.
        if (!_isTeleportFxActive || !Runner() || !GetCharacterModel()) co_return;
        // Sideways and height stay at the start point, while z follows the runner so the model
        // isn't left behind on the track.
        modelTransform->SetPosition(engine::Vector3(start.x, start.y, Runner()->transform()->position().z));
        // Narrows, stretches and flattens the model: halfway, at t = 0.5, the scale is (0.75,
        // 1.25, 0.5).
        modelTransform->SetLocalScale(engine::Vector3(1.0f - t / 2.0f, 1.0f + t / 2.0f, 1.0f - t));
        SetTeleportOffset(0.2f * t);
        if (t == 1.0f) {
            modelTransform->SetParent(transform(), false);
            modelTransform->SetLocalPosition(engine::Vector3::zero());
            // Scale zero keeps the model hidden at the arrival point until
            // ResetCharacterTeleportFX sets it back to one.
            modelTransform->SetLocalScale(engine::Vector3::zero());
            if (RunnerGrounded()) OnRun();
            HandleOnTeleboardEnd(duration, gameSpeed);
        }
        co_yield engine::NextFrame{};
    }
}

void CharacterRendering::HandleOnTeleboardEnd(float duration, float gameSpeed) {
    if (RunnerGrounded())
        OnRun();
    else
        Character_OnHangtime();
    engine::GameObject* warp = _warpObject.get();
    ::Character* runner = Runner();
    if (warp && runner) {
        warp->transform()->SetParent(runner->transform(), false);
        warp->transform()->SetLocalPosition(engine::Vector3::zero());
    }
    if (engine::AnimationState* state = WarpState()) {
        state->SetNormalizedTime(1.0f);
        state->SetWeight(1.0f);
        // A negative speed plays the clip from its end to its start, faster as the game speeds up:
        // a game speed of 100 gives -1, and 150 gives -1.5.
        state->SetSpeed(-0.01f * gameSpeed);
        state->SetEnabled(true);
    }
    StartCoroutine(TeleboardEndScale(duration));
}

// Runs the offset from 0 to 0.2 a second time while the model stays at scale zero. A hop therefore
// takes about twice the given duration, for example 0.6 seconds for 0.3.
engine::Routine CharacterRendering::TeleboardEndScale(float duration) {
    float time = 0.0f;
    while (time < duration) {
        time += engine::Time::deltaTime();
        const float t = std::clamp(time / duration, 0.0f, 1.0f);
        SetTeleportOffset(0.2f * t);
        if (t == 1.0f) ResetCharacterTeleportFX();
        co_yield engine::NextFrame{};
    }
}

// Undoes the hop at any point of its course. It doesn't stop the routines: callers that cut a hop
// short stop them first, while TeleboardEndScale calls it on its own last frame.
void CharacterRendering::ResetCharacterTeleportFX() {
    CharacterModel* model = GetCharacterModel();
    if (model) {
        engine::Transform* modelTransform = model->transform();
        modelTransform->SetParent(transform(), false);
        modelTransform->SetLocalPosition(engine::Vector3::zero());
        modelTransform->SetLocalScale(engine::Vector3::one());
        if (engine::SkinnedMeshRenderer* body = model->Model()) body->SetEnabled(true);
        if (engine::SkinnedMeshRenderer* head = model->HeadModel()) head->SetEnabled(true);
        if (engine::SkinnedMeshRenderer* outfit = model->OutfitModel()) outfit->SetEnabled(_isCachedCustomizationState);
        if (BoardActive()) RestoreBoardMaterials(*model);
        Restore(model->Model(), _cachedModelMaterial);
        if (!_cachedHeadMaterials.empty()) {
            if (engine::SkinnedMeshRenderer* head = model->HeadModel()) head->SetSharedMaterials(_cachedHeadMaterials);
            _cachedHeadMaterials.clear();
        }
        Restore(model->OutfitModel(), _cachedCustomizationMaterial);
        Restore(model->MeshSuperSneaker(), _cachedSupersneakersMaterial);
        Restore(model->DoubleJumpers(), _cachedDoubleJumperMaterial);
    }
    if (_characterSafeAnimation.HasAnimation()) _characterSafeAnimation.Play();
    if (RunnerGrounded()) OnRun();
    // Cleared before the event goes out, so a listener that calls ResetTeleportFx returns at once.
    _isTeleportFxActive = false;
    OnResetCharacterTeleportFX.Invoke();
}

void CharacterRendering::RestoreBoardMaterials(CharacterModel& model) {
    if (engine::GameObject* board = model.CurrentHoverboard(); board && !GameInPogostickMode()) board->SetActive(true);
    // The board's cache is kept: the board may be shown again without a new hop.
    if (_cachedHoverboardMaterial)
        if (engine::Renderer* base = model.CurrentHoverboadBasemodel())
            base->SetSharedMaterial(_cachedHoverboardMaterial);
    std::vector<engine::Ref<engine::Renderer>>& boards = model.CurrentHoverboardModelsRenderes();
    // Both sizes bound the loop, because the cache can be longer or shorter than the current list.
    // Empty entries leave the renderer as it is.
    for (size_t i = 0; i < boards.size() && i < _cachedCustomHoverboardModelMaterials.size(); ++i)
        if (engine::Renderer* renderer = boards[i].get())
            if (_cachedCustomHoverboardModelMaterials[i])
                renderer->SetSharedMaterial(_cachedCustomHoverboardModelMaterials[i]);
}

void CharacterRendering::ResetTeleportFx() {
    // Without a hop in progress nothing is stopped, so other coroutines of this object keep
    // running.
    if (!_isTeleportFxActive) return;
    StopAllCoroutines();
    ResetCharacterTeleportFX();
}

void CharacterRendering::HandleOnExtraTeleboardEffectEnd() {
    ResetTeleportFx();
    OnExtraTeleboardEffectEnd.Invoke();
}

void CharacterRendering::OnApplicationPause(bool paused) {
    // A hop is finished at once on the way into the pause; coming back needs no work.
    if (paused) ResetTeleportFx();
}

bool CharacterRendering::RunnerGrounded() const {
    const ::Character* runner = Runner();
    return runner && runner->IsGrounded.Value();
}

} // namespace VARNOK::Orvane::Characters
