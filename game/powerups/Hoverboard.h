#pragma once
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "foundation/Event.h"
#include "game/hooks/RunPresentation.h"
#include "game/powerups/CharacterModifier.h"
#include "game/run/SceneInstance.h"
#include "progression/records/Boards.h"

#include <array>
#include <string>
#include <vector>

class Character;
class LongMagnet;

// The hoverboard power-up: the runner rides a board for a while. A ride spends a
// hoverboard of the inventory and mounts the board selected in the collection, or,
// lent by the mystery power-up, mounts a random eligible board for a shorter time
// and spends nothing. The mounted board's custom sets bring abilities (jump
// higher, squeeze, speed, glide, teleport, double jump). One crash ends the ride
// instead of the run: after the crash effects and a short wait the obstacles ahead
// are hidden, the runner hops back up and the ride winds down over a distance, all
// while the board is still in the collection, so a crash meanwhile is absorbed
// too. After a ride, by time or crash, the board cools down until its timer record
// has run 5 s and the particle delay past zero (the run statistics then call
// HardReset). Flights take the board off and mount it again with its time left.
class Hoverboard : public CharacterModifier, public SceneInstance<Hoverboard> {
public:
    using BoardAbility = ::BoardAbility;

    Event<IHoverboardBundle&, const std::vector<BoardAbility>&> OnSwitchToHoverboard;
    Event<> OnEndHoverboard;
    Event<> OnJump;
    Event<> OnRun;
    Event<> OnSpeedStart;
    Event<> OnSpeedEnd;

    // Which of a bundle's sets a ride on it applies (sets past these never do): set 0,
    // the default look, unless an equipped theme's set hides it; set k when the
    // selected board's custom theme k - 1 is equipped.
    static constexpr int32_t kSetsThatApply = 3;
    using AppliedSets = std::array<bool, kSetsThatApply>;
    static AppliedSets SetsApplied(const IHoverboardBundle& bundle);

    // Binds the runner, the board root at the model's attach point and the long magnet.
    void intialize();
    // Back to ready: not riding, not cooling down, allowed once the tutorial is done.
    void HardReset();
    void PlayCrashSound();
    void FinishRandomBoard() { _currentRandomBoard = Info::Boards::BoardId::normal; }
    void RaiseOnEndHoverboard() { OnEndHoverboard.Invoke(); }

    // Riding: from the first step of a ride until it ends.
    bool isActive() const override { return m_isActive; }
    bool IsInCooldown() const { return _isInCooldown; }
    bool IsAllowed() const { return _isAllowed; }
    void SetIsAllowed(bool value) { _isAllowed = value; }
    bool IsARewardFromMysteryPowerup() const { return _isARewardFromMysteryPowerup; }
    void SetIsARewardFromMysteryPowerup(bool value) { _isARewardFromMysteryPowerup = value; }
    Info::Boards::BoardId CurrentRandomBoard() const { return _currentRandomBoard; }
    bool IsJumper() const { return isJumper; }
    bool IsLowrider() const { return isLowrider; }
    bool IsHighSpeedBoard() const { return isHighSpeedBoard; }
    bool IsSpeedBoard() const { return isSpeedBoard; }
    bool IsGlider() const { return isGlider; }
    bool IsVTol() const { return isVTol; }
    bool IsTeleporter() const { return isTeleporter; }
    bool IsDoubleJump() const { return isDoubleJump; }
    bool HasAbility(BoardAbility ability) const;

    ModifierRoutine Begin() override;
    void Pause() override;
    void Resume() override;
    void Reset() override;
    bool ShouldPauseInJetpack() const override { return true; }
    bool ShouldPauseInAlternateRoutes() const override { return true; }
    const char* TypeName() const override { return "Hoverboard"; }

    void Awake() override;
    void OnDestroy() override;

    // ---- scene values
    std::string powerDownSound;
    std::string CrashSound;
    std::string StartSound;
    float slowMotionDistance = 90.0f;       // world units, times the normalized speed
    float WaitForParticlesDelay = 0.0f;     // seconds
    float RemoveObstaclesDistance = 250.0f; // world units, times the normalized speed

private:
    IHoverboardBundle* MountBoard(bool lent);
    void SetupAbilitiesAndVisuals(IHoverboardBundle* bundle);
    void ApplyAbility(const IHoverboardBundle::CustomSet& set, IHoverboardBundle& bundle);
    void ResetBoardAndAbilitys();
    void ShowLentBoardMessage(Info::Boards::BoardId board) const;
    void SetRootVisible(bool visible);
    void SetCrashParticlesShown(bool shown, bool play);
    void SwitchLongMagnetOffUnlessNeeded();
    void BindRoot();
    Character* Runner();

    bool isJumper = false;
    bool isLowrider = false;
    bool isHighSpeedBoard = false;
    bool isSpeedBoard = false;
    bool isGlider = false;
    bool isVTol = false; // no ability sets it
    bool isTeleporter = false;
    bool isDoubleJump = false;
    bool m_isActive = false;
    bool _isInCooldown = false;
    bool _isAllowed = true;
    bool _isARewardFromMysteryPowerup = false;
    Info::Boards::BoardId _currentRandomBoard = Info::Boards::BoardId::normal;
    engine::Ref<engine::GameObject> hoverboardRoot;
    engine::Ref<LongMagnet> longMagnet;
    engine::Ref<Character> character;
    std::vector<BoardAbility> m_abilities;
    Connection m_modelRecreated;
    Connection m_dustOver;
};
