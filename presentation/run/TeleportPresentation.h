#pragma once
#include "engine/animation/Animation.h"
#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/TexturedMaterial.h"
#include "engine/scene/GameObject.h"
#include "foundation/Event.h"

#include <memory>
#include <vector>

class HoverboardBundle;
class CharacterModel;

// The teleport board's effect on the runner: the warp object made at set-up and
// readied for each board, a board set's extra effect that replaces it, and the hop
// itself, which puts the effect material on the model and the board (their own
// materials kept aside), squeezes the model away and back and puts everything back
// when it ends or is cut short. Part of the in-run driver; main thread only.
namespace VARNOK::Orvane::Characters {

class RunnerRenderingHost;

class TeleportPresentation {
public:
    static constexpr const char* kTeleboardWarpState = "teleboardWarp";
    static constexpr const char* kTeleportOffsetProperty = "Offset";
    // Poses the warp's clip at its start and holds it there until a teleport plays it.
    static void HoldWarpAtStart(engine::AnimationState* state);

    // The scene's templates and the driver's events, kept by the driver.
    struct Scene {
        const engine::Ref<engine::GameObject>& warpEffectPrefab;
        const std::shared_ptr<engine::TexturedMaterial>& teleboardFXMaterial;
        Event<>& onExtraTeleboardEffectEnd;
        Event<>& onResetCharacterTeleportFX;
    };

    TeleportPresentation(RunnerRenderingHost& host, Scene scene) : m_host(host), m_scene(scene) {}
    TeleportPresentation(const TeleportPresentation&) = delete;
    TeleportPresentation& operator=(const TeleportPresentation&) = delete;

    void CreateWarp();
    // The steps of a board change, in the driver's order.
    void DropExtraTeleportFx();
    void ForgetBoardMaterials();
    // Before the run: a slot on every mesh a hop swaps, the equipped board's among them.
    void ReserveSwapSlots(CharacterModel& model);
    void PrepareWarpForBoard(bool withBoard);
    void FindExtraTeleportFx(const HoverboardBundle& bundle);

    void HandleOnTeleboardStart(float duration, float gameSpeed);
    void HandleOnTeleboardEnd(float duration, float gameSpeed);
    void ResetCharacterTeleportFX();
    // Ends a running effect at once; nothing when none runs.
    void ResetTeleportFx();
    void HandleOnExtraTeleboardEffectEnd();
    void OnApplicationPause(bool paused);
    // Whether the outfit shows, for the effect's end to show it again.
    void RememberOutfitShown(bool shown) { m_isCachedCustomizationState = shown; }

    bool IsTeleportFxActive() const { return m_isTeleportFxActive; }
    engine::GameObject* WarpObject() const { return m_warpObject.get(); }
    engine::Transform* ExtraTeleportFx() const { return m_extraTeleportFX.get(); }

private:
    engine::AnimationState* WarpState() const;
    void SwapInTeleportMaterial();
    void RestoreBoardMaterials(CharacterModel& model);
    void RestoreModel(CharacterModel& model);
    void SetTeleportOffset(float value);
    engine::Routine TeleboardStartScale(float duration, float gameSpeed);
    engine::Routine TeleboardEndScale(float duration);
    bool RunnerGrounded() const;

    RunnerRenderingHost& m_host;
    Scene m_scene;
    engine::Ref<engine::GameObject> m_warpObject;
    engine::Ref<engine::Animation> m_warpAnimation;
    engine::Ref<engine::Renderer> m_telewarpRenderer;
    engine::Ref<engine::Transform> m_extraTeleportFX;
    bool m_isTeleportFxActive = false;
    bool m_isCachedCustomizationState = true;
    std::shared_ptr<engine::TexturedMaterial> m_cachedModelMaterial;
    static constexpr size_t kHeadMaterialRoom = 8;
    std::vector<std::shared_ptr<engine::TexturedMaterial>> m_cachedHeadMaterials;
    std::shared_ptr<engine::TexturedMaterial> m_cachedCustomizationMaterial;
    std::shared_ptr<engine::TexturedMaterial> m_cachedSupersneakersMaterial;
    std::shared_ptr<engine::TexturedMaterial> m_cachedDoubleJumperMaterial;
    std::shared_ptr<engine::Material> m_cachedHoverboardMaterial;
    std::vector<std::shared_ptr<engine::Material>> m_cachedCustomHoverboardModelMaterials;
};

} // namespace VARNOK::Orvane::Characters
