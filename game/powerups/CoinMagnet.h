#pragma once
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "foundation/Event.h"
#include "game/powerups/CharacterModifier.h"
#include "game/run/SceneInstance.h"

#include <cstdint>
#include <string>

class Character;

// The coin magnet power-up: while it runs the runner holds a magnet, its magnet
// trigger is on and every coin it touches flies to the runner, and the magnet loop
// plays. Coins are pulled only on the runner's own level: both at or above the high
// level (y 70) or both below it. Flights do not pause it; "expire soon" leaves it.
class CoinMagnet : public CharacterModifier, public SceneInstance<CoinMagnet> {
public:
    static constexpr int32_t CoinMagnetAnimationLayer = 4;
    static constexpr float CoinMagnetAnimationWeight = 0.9f;
    static constexpr const char* AnimationNameHoldMagnet = "hold_magnet";
    static constexpr float HighLevelY = 70.0f;

    // Binds the magnet to the runner's magnet trigger, to the teleport-effect resets
    // of the runner and of its presentation (the hold comes back after them) and to
    // the hold clip of the runner's model, set up again when the model is rebuilt.
    void Initialize();
    bool IsActive() const { return m_isActive; }
    // True when a runner at that height pulls a coin at that height.
    static bool OnSameLevel(float runnerY, float coinY) { return (runnerY >= HighLevelY) == (coinY >= HighLevelY); }

    ModifierRoutine Begin() override;
    void Reset() override;
    void ExpireSoon() override {}
    const char* TypeName() const override { return "CoinMagnet"; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    float pullSpeed = 150.0f;
    std::string powerDownSound;

private:
    void CoinHit(engine::Collider& collider);
    void EndCoinMagnetLogic();
    void FollowMagnetWithCoinEffect();
    void SetHoldClip(bool enabled);
    void SetUpHoldClip();
    void HoldAgainWhileActive();

    engine::Ref<Character> character;
    engine::Ref<engine::Collider> coinMagnetCollider;
    engine::Ref<engine::Transform> coinEFX;
    bool m_isActive = false;
    Connection m_coinHit;
    Connection m_runnerTeleportReset;
    Connection m_extraTeleboardEffectEnd;
    Connection m_teleportFxReset;
    Connection m_modelRecreated;
};
