/*
 * Plays the teleport hop as two routines run one after the other. HandleOnTeleboardStart puts the
 * effect material on and starts TeleboardStartScale, which squeezes the model to nothing; its last
 * step calls HandleOnTeleboardEnd, which plays the warp backwards and starts TeleboardEndScale,
 * whose last step restores everything. With a duration of 0.5 a whole hop thus takes about one
 * second. The cached materials and m_isTeleportFxActive carry the state between these steps. A
 * board set with an extra effect takes another path: the start call hands over to that effect and
 * swaps nothing.
 */
#include "presentation/run/TeleportPresentation.h"

#include "engine/loop/Time.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/scene/Transform.h"
#include "foundation/components/animation/SafeAnimation.h"
#include "foundation/scheduling/singletons/HierarchyUtility.h"
#include "game/character/Character.h"
#include "game/effects/ATeleboardEffect.h"
#include "game/hooks/RunInventory.h"
#include "presentation/boards/HoverboardBundle.h"
#include "presentation/character/CharacterModel.h"
#include "presentation/run/RunnerModes.h"
#include "presentation/run/RunnerRenderingHost.h"

#include <algorithm>

namespace VARNOK::Orvane::Characters {

namespace {

using MaterialPtr = std::shared_ptr<engine::Material>;
using SkinPtr = std::shared_ptr<engine::TexturedMaterial>;

// Caches the mesh's material unless it is the effect material already, then puts
// the effect material on (shared: its offset shows on every part at once).
// In place: a hop in the run takes nothing from the heap.
void SwapIn(engine::SkinnedMeshRenderer* renderer, const SkinPtr& effect, SkinPtr& cache) {
    // Without a renderer the cache keeps what it held.
    if (!renderer) return;
    const engine::SkinnedMeshRenderer::MaterialList& list = renderer->sharedMaterials();
    // A copy of the pointer, since the list is a reference into the renderer and slot 0 is about
    // to be overwritten.
    SkinPtr current = list.empty() ? nullptr : list.front();
    // If the effect is on already, the cache still holds the mesh's own material; storing the
    // effect over it would make Restore put the effect back for good.
    if (current != effect) cache = std::move(current);
    renderer->SetSharedMaterialAt(0, effect);
}

// An empty cache means nothing was swapped, so the mesh is left alone. The cache is emptied even
// when the renderer is gone, which makes a second call harmless and keeps an old material off a
// later mesh.
void Restore(engine::SkinnedMeshRenderer* renderer, SkinPtr& cache) {
    if (!cache) return;
    if (renderer) renderer->SetSharedMaterialAt(0, cache);
    cache.reset();
}

// The same swap for the board's base model. It has no Restore of its own: RestoreBoardMaterials
// puts the material back and keeps the cache.
void SwapIn(engine::Renderer* renderer, const MaterialPtr& effect, MaterialPtr& cache) {
    if (!renderer) return;
    MaterialPtr current = renderer->sharedMaterial();
    if (current != effect) cache = std::move(current);
    renderer->SetSharedMaterial(effect);
}

} // namespace

// Looked up on each call, so callers have to test for null when there is no warp animation.
engine::AnimationState* TeleportPresentation::WarpState() const {
    engine::Animation* animation = m_warpAnimation.get();
    return animation ? animation->GetState(kTeleboardWarpState) : nullptr;
}

void TeleportPresentation::HoldWarpAtStart(engine::AnimationState* state) {
    if (!state) return;
    state->SetNormalizedTime(0.0f);
    state->SetWeight(1.0f);
    state->SetEnabled(true);
    // Enabled at full weight but with speed 0, the clip shows its first pose without advancing.
    // HandleOnTeleboardEnd later gives it a speed.
    state->SetSpeed(0.0f);
}

void TeleportPresentation::CreateWarp() {
    // Room for a head's materials and the effect's offset before the run, so that its
    // first hop takes nothing from the heap.
    m_cachedHeadMaterials.reserve(kHeadMaterialRoom);
    // Done before the early return below, so the shared material starts at 0 even when no warp can
    // be made.
    SetTeleportOffset(0.0f);
    const engine::GameObject* prefab = m_scene.warpEffectPrefab.get();
    ::Character* runner = m_host.Runner();
    if (!prefab || !runner) return;
    engine::GameObject* warp = engine::Instantiate(prefab, runner->transform());
    m_warpObject = engine::Ref<engine::GameObject>(warp);
    m_warpAnimation = engine::Ref<engine::Animation>(warp->GetComponentInChildren<engine::Animation>(true));
    HoldWarpAtStart(WarpState());
    warp->SetActive(false);
}

// Leaves the warp active but unseen: its renderer is off and its clip has no weight until a hop
// turns them on. Without a board the whole object is switched off and the rest can wait.
void TeleportPresentation::PrepareWarpForBoard(bool withBoard) {
    engine::GameObject* warp = m_warpObject.get();
    if (!warp) return;
    warp->SetActive(withBoard);
    if (!withBoard) return;
    if (!m_telewarpRenderer)
        m_telewarpRenderer = engine::Ref<engine::Renderer>(warp->GetComponentInChildren<engine::Renderer>(true));
    if (engine::Renderer* renderer = m_telewarpRenderer.get()) renderer->SetEnabled(false);
    if (engine::AnimationState* state = WarpState()) {
        state->SetNormalizedTime(0.0f);
        state->SetWeight(0.0f);
        state->SetEnabled(false);
    }
}

void TeleportPresentation::DropExtraTeleportFx() {
    engine::Transform* extra = m_extraTeleportFX.get();
    if (!extra) return;
    // The callback captures this object, so it is cut before the effect is destroyed; no end can
    // be reported by an effect that is being dropped.
    if (auto* effect = extra->gameObject()->GetComponentInChildren<ATeleboardEffect>(true))
        effect->OnTeleboardEffectEnd = nullptr;
    engine::Destroy(extra->gameObject());
    m_extraTeleportFX.reset();
}

// The head is not in the list because its swap writes just to slots it already has, while the
// other meshes get slot 0 written even when their list is empty.
void TeleportPresentation::ReserveSwapSlots(CharacterModel& model) {
    for (engine::SkinnedMeshRenderer* mesh :
         {model.Model(), model.OutfitModel(), model.MeshSuperSneaker(), model.DoubleJumpers()})
        if (mesh) mesh->ReserveMaterialSlots(1);
    if (engine::Renderer* base = model.CurrentHoverboadBasemodel()) base->ReserveMaterialSlots(1);
    for (const auto& board : model.CurrentHoverboardModelsRenderes())
        if (engine::Renderer* renderer = board.get()) renderer->ReserveMaterialSlots(1);
    // The board kept for the run: its own model and the sets placed ahead.
    if (const HoverboardBundle* kept = model.KeptHoverboard())
        for (engine::Renderer* renderer : kept->gameObject()->GetComponentsInChildren<engine::Renderer>(true))
            renderer->ReserveMaterialSlots(1);
}

// Entry i belongs to renderer i of the current board, and null means nothing is cached for it.
// Sizing the list here spares SwapInTeleportMaterial from growing it during a hop.
void TeleportPresentation::ForgetBoardMaterials() {
    CharacterModel* model = m_host.Model();
    m_cachedCustomHoverboardModelMaterials.assign(model ? model->CurrentHoverboardModelsRenderes().size() : 0, nullptr);
}

// Makes the extra effect for the first equipped set with the teleport ability. It overwrites
// m_extraTeleportFX without destroying what was there, so DropExtraTeleportFx has to run first.
void TeleportPresentation::FindExtraTeleportFx(const HoverboardBundle& bundle) {
    const std::vector<HoverboardBundle::CustomSet>& sets = bundle.CustomSets();
    const IRunInventory* inventory = RunInventory::instance();
    ::Character* runner = m_host.Runner();
    if (!inventory || !runner) return;
    // Set 0 is skipped, and the inventory counts from the set after it: sets[1] is asked for as
    // index 0, sets[2] as index 1.
    for (size_t k = 1; k < sets.size(); ++k) {
        if (!inventory->IsCustomSetEquippedForBoard(bundle.boardId(), static_cast<int32_t>(k) - 1)) continue;
        if (sets[k].ability != BoardAbility::Teleport) continue;
        const engine::GameObject* prefab = sets[k].ExtraFXPrefab.get();
        if (!prefab) return;
        engine::GameObject* extra = engine::Instantiate(prefab, runner->transform());
        extra->transform()->SetLocalPosition(engine::Vector3::zero());
        extra->transform()->SetLocalRotation(engine::Quaternion::identity());
        extra->SetActive(false);
        m_extraTeleportFX = engine::Ref<engine::Transform>(extra->transform());
        if (auto* effect = extra->GetComponentInChildren<ATeleboardEffect>(true))
            effect->OnTeleboardEffectEnd = [this] { HandleOnExtraTeleboardEffectEnd(); };
        return;
    }
}

void TeleportPresentation::HandleOnTeleboardStart(float duration, float gameSpeed) {
    // A new hop during a running one first ends the old one, so that the materials and the
    // outfit's state are read from a restored model.
    if (m_isTeleportFxActive) {
        m_host.StopRoutines();
        ResetCharacterTeleportFX();
    }
    // The extra effect runs on its own: duration and gameSpeed go unused, and m_isTeleportFxActive
    // stays false because nothing was swapped that would need restoring.
    if (engine::Transform* extra = m_extraTeleportFX.get()) {
        if (auto* effect = extra->gameObject()->GetComponentInChildren<ATeleboardEffect>(true))
            effect->StartTeleBoardEffect();
        return;
    }
    if (engine::Renderer* renderer = m_telewarpRenderer.get()) renderer->SetEnabled(true);
    if (engine::AnimationState* state = WarpState()) {
        state->SetNormalizedTime(0.0f);
        state->SetWeight(0.0f);
        state->SetEnabled(false);
    }
    // Set before the routine starts, because TeleboardStartScale gives up at the first step that
    // finds it false.
    m_isTeleportFxActive = true;
    SwapInTeleportMaterial();
    CharacterModel* model = m_host.Model();
    const engine::SkinnedMeshRenderer* outfit = model ? model->OutfitModel() : nullptr;
    // Read now so that RestoreModel can bring back an outfit that was hidden as hidden. Without an
    // outfit this is false.
    m_isCachedCustomizationState = outfit && outfit->enabled();
    m_host.StartRoutine(TeleboardStartScale(duration, gameSpeed));
}

void TeleportPresentation::SwapInTeleportMaterial() {
    CharacterModel* model = m_host.Model();
    if (!model) return;
    const SkinPtr& effect = m_scene.teleboardFXMaterial;
    SwapIn(model->Model(), effect, m_cachedModelMaterial);
    if (engine::SkinnedMeshRenderer* head = model->HeadModel()) {
        const engine::SkinnedMeshRenderer::MaterialList& materials = head->sharedMaterials();
        // The head may have several materials. They are cached as a set, and only while none of
        // them is the effect, so a head already swapped does not replace its own materials in the
        // cache.
        if (std::find(materials.begin(), materials.end(), effect) == materials.end())
            m_cachedHeadMaterials.assign(materials.begin(), materials.end());
        for (size_t slot = 0; slot < materials.size(); ++slot)
            head->SetSharedMaterialAt(slot, effect);
    }
    SwapIn(model->OutfitModel(), effect, m_cachedCustomizationMaterial);
    SwapIn(model->MeshSuperSneaker(), effect, m_cachedSupersneakersMaterial);
    SwapIn(model->DoubleJumpers(), effect, m_cachedDoubleJumperMaterial);
    const MaterialPtr boardEffect = effect;
    SwapIn(model->CurrentHoverboadBasemodel(), boardEffect, m_cachedHoverboardMaterial);
    std::vector<engine::Ref<engine::Renderer>>& boards = model->CurrentHoverboardModelsRenderes();
    if (boards.empty()) return;
    // Grows the list but does not shrink it: 3 cached entries and 2 renderers leave 3, while 4
    // renderers make it 4.
    m_cachedCustomHoverboardModelMaterials.resize(
        std::max(m_cachedCustomHoverboardModelMaterials.size(), boards.size()));
    // All materials are read before the first is replaced, so a renderer listed twice has its own
    // material cached at both entries. One without a material, or with the effect on, leaves its
    // entry as it was.
    for (size_t i = 0; i < boards.size(); ++i) {
        const engine::Renderer* renderer = boards[i].get();
        MaterialPtr shared = renderer ? renderer->sharedMaterial() : nullptr;
        if (shared && shared != boardEffect) m_cachedCustomHoverboardModelMaterials[i] = std::move(shared);
    }
    for (const auto& board : boards)
        if (engine::Renderer* renderer = board.get()) renderer->SetSharedMaterial(boardEffect);
}

// Writes to the scene's material itself, so the value outlives the hop until the next call changes
// it.
void TeleportPresentation::SetTeleportOffset(float value) {
    if (engine::Material* material = m_scene.teleboardFXMaterial.get())
        material->SetFloat(kTeleportOffsetProperty, value);
}

engine::Routine TeleportPresentation::TeleboardStartScale(float duration, float gameSpeed) {
    float time = 0.0f;
    ::Character* runner = m_host.Runner();
    CharacterModel* model = m_host.Model();
    if (!runner || !model) co_return;
    // Only x and y of this point are used; z is read from the runner afresh on each step.
    const engine::Vector3 start = runner->transform()->position();
    engine::Transform* modelTransform = model->transform();
    VARNOK::Common::Utilities::HierarchyUtility::ReparentByHierarchyPathType(
        modelTransform, VARNOK::Common::Utilities::HierarchyPathType::Null, false);
    VARNOK::Common::SafeAnimation& anim = m_host.CharacterClips();
    // ResetCharacterTeleportFX plays the clips again.
    if (anim.HasAnimation()) anim.Stop();
    while (time < duration) {
        time += engine::Time::deltaTime();
        // Time is added first, so the step that reaches the duration gives exactly 1 and is also
        // the last. With duration 0.5 and frames of 0.2, t runs 0.4, 0.8, 1. The loop is entered
        // only for a duration above 0, so the division holds.
        const float t = std::clamp(time / duration, 0.0f, 1.0f);
        // Frames pass between steps: the hop may have been reset or the runner or model taken
        // away, so this comes before the model's transform is touched.
        if (!m_isTeleportFxActive || !m_host.Runner() || !m_host.Model()) co_return;
        // The model keeps pace with the runner along z but ignores its moves in x and y while it
        // shrinks.
        modelTransform->SetPosition(engine::Vector3(start.x, start.y, m_host.Runner()->transform()->position().z));
        // Narrower, taller and flatter: at t 0.5 the scale is (0.75, 1.25, 0.5), at t 1 it is
        // (0.5, 1.5, 0).
        modelTransform->SetLocalScale(engine::Vector3(1.0f - t / 2.0f, 1.0f + t / 2.0f, 1.0f - t));
        SetTeleportOffset(0.2f * t);
        if (t == 1.0f) {
            // Back home at scale zero, the model stays out of sight through the second routine
            // until RestoreModel sets its scale to one.
            modelTransform->SetParent(m_host.Home(), false);
            modelTransform->SetLocalPosition(engine::Vector3::zero());
            modelTransform->SetLocalScale(engine::Vector3::zero());
            if (RunnerGrounded()) m_host.OnRun();
            // Starts the second routine from within this one, which ends when it resumes after the
            // yield below.
            HandleOnTeleboardEnd(duration, gameSpeed);
        }
        co_yield engine::NextFrame{};
    }
}

void TeleportPresentation::HandleOnTeleboardEnd(float duration, float gameSpeed) {
    if (RunnerGrounded())
        m_host.OnRun();
    else
        m_host.Character_OnHangtime();
    engine::GameObject* warp = m_warpObject.get();
    ::Character* runner = m_host.Runner();
    if (warp && runner) {
        warp->transform()->SetParent(runner->transform(), false);
        warp->transform()->SetLocalPosition(engine::Vector3::zero());
    }
    if (engine::AnimationState* state = WarpState()) {
        // The clip is played backwards, so it has to begin at its end. Its pace follows the game:
        // a gameSpeed of 100 gives a speed of -1, the clip's normal rate reversed. The weight is
        // raised because the start call left it at 0.
        state->SetNormalizedTime(1.0f);
        state->SetWeight(1.0f);
        state->SetSpeed(-0.01f * gameSpeed);
        state->SetEnabled(true);
    }
    m_host.StartRoutine(TeleboardEndScale(duration));
}

// Does not touch the scale: it runs the offset from 0 to 0.2 once more and then restores the
// model. It does not test the active flag, so whoever cuts the hop short must stop the routines.
engine::Routine TeleportPresentation::TeleboardEndScale(float duration) {
    float time = 0.0f;
    while (time < duration) {
        time += engine::Time::deltaTime();
        const float t = std::clamp(time / duration, 0.0f, 1.0f);
        SetTeleportOffset(0.2f * t);
        if (t == 1.0f) ResetCharacterTeleportFX();
        co_yield engine::NextFrame{};
    }
}

// Does not stop the routines itself; callers that end a hop early do so first. The flag is cleared
// before the event, so listeners already see the hop as over.
void TeleportPresentation::ResetCharacterTeleportFX() {
    if (CharacterModel* model = m_host.Model()) RestoreModel(*model);
    VARNOK::Common::SafeAnimation& anim = m_host.CharacterClips();
    if (anim.HasAnimation()) anim.Play();
    if (RunnerGrounded()) m_host.OnRun();
    m_isTeleportFxActive = false;
    m_scene.onResetCharacterTeleportFX.Invoke();
}

void TeleportPresentation::RestoreModel(CharacterModel& model) {
    engine::Transform* modelTransform = model.transform();
    modelTransform->SetParent(m_host.Home(), false);
    modelTransform->SetLocalPosition(engine::Vector3::zero());
    modelTransform->SetLocalScale(engine::Vector3::one());
    if (engine::SkinnedMeshRenderer* body = model.Model()) body->SetEnabled(true);
    if (engine::SkinnedMeshRenderer* head = model.HeadModel()) head->SetEnabled(true);
    // Not simply true like the body and head: the state comes from the hop's start or from a later
    // RememberOutfitShown.
    if (engine::SkinnedMeshRenderer* outfit = model.OutfitModel()) outfit->SetEnabled(m_isCachedCustomizationState);
    if (m_host.Modes().BoardActive()) RestoreBoardMaterials(model);
    Restore(model.Model(), m_cachedModelMaterial);
    if (!m_cachedHeadMaterials.empty()) {
        if (engine::SkinnedMeshRenderer* head = model.HeadModel()) {
            // With an unchanged slot count the materials are written back in place; a head whose
            // count has changed gets its whole list replaced.
            if (head->sharedMaterials().size() == m_cachedHeadMaterials.size())
                for (size_t slot = 0; slot < m_cachedHeadMaterials.size(); ++slot)
                    head->SetSharedMaterialAt(slot, m_cachedHeadMaterials[slot]);
            else
                head->SetSharedMaterials(m_cachedHeadMaterials);
        }
        // Clearing keeps the vector's room for the next hop, and empty tells the next restore that
        // there is nothing to put back.
        m_cachedHeadMaterials.clear();
    }
    Restore(model.OutfitModel(), m_cachedCustomizationMaterial);
    Restore(model.MeshSuperSneaker(), m_cachedSupersneakersMaterial);
    Restore(model.DoubleJumpers(), m_cachedDoubleJumperMaterial);
}

void TeleportPresentation::RestoreBoardMaterials(CharacterModel& model) {
    // In pogostick mode the board is not switched on, but its materials below are still put back.
    if (engine::GameObject* board = model.CurrentHoverboard(); board && !m_host.Modes().GameInPogostickMode())
        board->SetActive(true);
    // The board's cache is kept: the board may be shown again without a new hop.
    if (m_cachedHoverboardMaterial)
        if (engine::Renderer* base = model.CurrentHoverboadBasemodel())
            base->SetSharedMaterial(m_cachedHoverboardMaterial);
    std::vector<engine::Ref<engine::Renderer>>& boards = model.CurrentHoverboardModelsRenderes();
    // Bounded by both lists, as the board's renderers may differ in number from the cached
    // entries.
    for (size_t i = 0; i < boards.size() && i < m_cachedCustomHoverboardModelMaterials.size(); ++i)
        if (engine::Renderer* renderer = boards[i].get())
            if (m_cachedCustomHoverboardModelMaterials[i])
                renderer->SetSharedMaterial(m_cachedCustomHoverboardModelMaterials[i]);
}

void TeleportPresentation::ResetTeleportFx() {
    if (!m_isTeleportFxActive) return;
    // Stopped before the reset, or a routine still under way could go on writing the offset to the
    // shared material.
    m_host.StopRoutines();
    ResetCharacterTeleportFX();
}

// The event is raised even if the reset finds no hop running, which is the usual case since the
// extra effect does not set the flag.
void TeleportPresentation::HandleOnExtraTeleboardEffectEnd() {
    ResetTeleportFx();
    m_scene.onExtraTeleboardEffectEnd.Invoke();
}

void TeleportPresentation::OnApplicationPause(bool paused) {
    if (paused) ResetTeleportFx();
}

// Without a runner this is false, which sends HandleOnTeleboardEnd to the hangtime branch.
bool TeleportPresentation::RunnerGrounded() const {
    const ::Character* runner = m_host.Runner();
    return runner && runner->IsGrounded.Value();
}

} // namespace VARNOK::Orvane::Characters
