#pragma once
#include "engine/Forward.h"
#include "foundation/Event.h"
#include "foundation/HookSlot.h"
#include "game/records/BoardAbility.h"
#include "progression/records/Boards.h"

#include <cstdint>
#include <functional>
#include <vector>

// A board mounted on the runner's model (the board bundle), as the hoverboard reads
// and dresses it: its custom sets (set 0 the default look, set 1 and 2 those of the
// board's custom themes 0 and 1) and the models and effects it adds for them.
class IHoverboardBundle {
public:
    enum class JumpStyle : int32_t { Super = 0, Double = 1 };
    struct CustomSet {
        BoardAbility ability = BoardAbility::None;
        bool hasBaseModel = false;
        bool useDefaultmodel = true;
        bool useSuperSneakers = false;
    };

    virtual ~IHoverboardBundle() = default;
    virtual Info::Boards::BoardId boardId() const = 0;
    virtual const std::vector<CustomSet>& customSets() const = 0;
    // The renderers of the bundle's own model.
    virtual void SetOwnModelVisible(bool visible) = 0;
    virtual void AddCustomBaseModel(int32_t setIndex) = 0;
    virtual void AddCustomSetModelAndEffect(int32_t setIndex, bool addEffect) = 0;
    // A thruster effect of that jump style, when the bundle has one, starts playing
    // on the runner's jumps (Super) or double jumps (Double).
    virtual void InitializeThruster(JumpStyle style) = 0;
    // The glider's wing animation, when the bundle has one, follows the runner.
    virtual void AddGliderAnimationEvents() = 0;
};

// What the run controller, its states, the runner and its power-ups need of the
// runner's presentation (model, animation, gear, boards and effects). The runner's
// rendering (CharacterRendering, presentation/run/) installs itself when it is
// attached to the runner; until then there is no model to lean, no clip to play, no
// gear to show, no board to mount and no effect to reset.
class IRunPresentation {
public:
    virtual ~IRunPresentation() = default;
    // Sets up the in-run presentation; called once by the runner.
    virtual void Initialize() = 0;
    // The transform of the runner's model (its local rotation shows the lane lean).
    virtual engine::Transform* CharacterModelRoot() = 0;
    // The runner's legacy animation (clips "introRun", "death_movingTrain").
    virtual engine::Animation* CharacterAnimation() = 0;
    virtual void RecreateCharacterModel() = 0;
    // Restarts the runner's eye animation as the character screen shows it; nothing
    // for a model without animated eyes.
    virtual void StartEyeAnimations() = 0;
    // Ends the teleport effect at once; nothing when none runs.
    virtual void ResetTeleportFx() = 0;
    virtual void SetShadowVisible(bool visible) = 0;
    // Puts the coin pickup effect back at its rest offset in front of the runner.
    virtual void ResetCoinEffect() = 0;
    // The coin pickup effect object; none before the runner's particles exist.
    virtual engine::Transform* CoinEffect() = 0;
    virtual void StopSprayCanParticles() = 0;
    virtual void EnsureHoverboardModelFactory() = 0;
    // The model's right shoulder; none before a model exists.
    virtual engine::Transform* ShoulderTransform() = 0;
    // The handler runs when a board's extra teleport effect has ended, and when the
    // teleport effect has been reset (the runner's clips are put back then).
    virtual Connection SubscribeExtraTeleboardEffectEnd(std::function<void()> handler) = 0;
    virtual Connection SubscribeTeleportFxReset(std::function<void()> handler) = 0;

    // ---- boards: each mount replaces the board mounted before; none when the
    // factory cannot make one (it logs why).
    virtual IHoverboardBundle* AddEquippedHoverboard() = 0;
    // A board drawn from the mystery power-up's list of boards that may be lent.
    virtual IHoverboardBundle* AddRandomHoverboard() = 0;
    virtual IHoverboardBundle* AddHoverboard(Info::Boards::BoardId board) = 0;
    // Destroys the mounted board.
    virtual void RemoveCurrentHoverboard() = 0;
    // Where a board hangs on the model (its first attach point).
    virtual engine::Transform* HoverboardAttachPoint() = 0;

    // ---- gear and effects
    virtual void SetSuperSneakerMeshVisible(bool visible) = 0;
    // Nothing on a model without a magnet mesh.
    virtual void SetCoinMagnetMeshVisible(bool visible) = 0;
    // Where pulled coins fly to; none on a model without these meshes (the pulls
    // then aim at the runner).
    virtual engine::Transform* CoinMagnetMesh() = 0;
    virtual engine::Transform* SuperSneakerMesh() = 0;
    // Nothing on a model without double-jumpers.
    virtual void SetDoubleJumpersVisible(bool visible) = 0;
    // The power-up flash of the pickup feedback, without a sound.
    virtual void PlayPowerUpPickupEffect() = 0;
    // ---- pickup feedback, at the moment of collection: the coin sound (its pitch
    // follows the coin's height) and flash, the power-up sound and flash, the
    // hunt-token effect.
    virtual void PickedUpCoin(const engine::Transform& coin) = 0;
    virtual void PickedUpPowerUp() = 0;
    virtual void PickedUpHuntToken() = 0;
    // Back to the running pose, or the hang-time pose in the air.
    virtual void OnRun() = 0;
    virtual void OnHangtime() = 0;
};

using RunPresentation = HookSlot<IRunPresentation>;
