#pragma once
#include "foundation/Event.h"
#include "foundation/HookSlot.h"
#include "game/records/BoardAbility.h"

#include <cstdint>
#include <string>

// What the run controller, its states and the runner need of the run's power-ups:
// the power-up collection with its seven power-ups, the hoverboard's state and
// abilities, the super sneakers and the double-jump switch. The power-up subsystem
// installs its collection here; until then no power-up is active, nothing is added
// and the steps do nothing.

// One power-up as the run controller sees it.
class IRunModifier {
public:
    virtual ~IRunModifier() = default;
    virtual bool isActive() const = 0;
    virtual bool IsAllowedInAlternateRoutes() const = 0;
    virtual std::string ToString() const = 0;
};

// The collection's own power-ups; AddModifierSafe tells them apart by identity.
enum class RunPowerup : int32_t {
    CoinMagnet,
    SuperSneakers,
    Hoverboard,
    DoubleScoreMultiplier,
    DoubleCoins,
    DoubleJump,
    PlusMultiplier,
};

struct CharacterModifierCollectionChangedEventArgs {
    enum class ChangeType : int32_t {
        Added = 0,
        Removed = 1,
        Paused = 2,
        Resumed = 3,
        Reset = 4,
        Stopped = 5,
        StoppedNoEnding = 6,
    };
    ChangeType changeType = ChangeType::Added;
    IRunModifier* modifier = nullptr;
};

class IRunPowerups {
public:
    virtual ~IRunPowerups() = default;

    // The collection.
    virtual IRunModifier* Get(RunPowerup kind) const = 0;
    // An active power-up restarts; otherwise it joins the collection; then it begins.
    virtual void Add(IRunModifier& modifier) = 0;
    // In the list of active power-ups: from its Add until its routine has finished
    // (a board stays there through its crash ending).
    virtual bool IsActive(const IRunModifier& modifier) const = 0;
    // One step of every unpaused power-up; finished ones leave.
    virtual void Update() = 0;
    virtual void Stop() = 0;
    virtual void StopWithNoEnding() = 0;
    virtual void ExpireSoon() = 0;
    virtual void Pause() = 0;
    // Pauses the active power-ups that pause in flights and pogostick jumps.
    virtual void PauseInJetpackMode() = 0;
    virtual void Resume() = 0;
    virtual void Reset() = 0;
    virtual Event<const CharacterModifierCollectionChangedEventArgs&>& OnChanged() = 0;
    // A random power-up of the mystery power-up.
    virtual IRunModifier* GetRandomMysteryModifier() = 0;

    // The hoverboard.
    virtual void HardResetHoverboard() = 0;
    // Signals the board to stop (its crash ending).
    virtual void StopHoverboard() = 0;
    // The board has been signalled to stop and has not ended yet.
    virtual bool HoverboardIsStopping() const = 0;
    virtual bool HoverboardIsInCooldown() const = 0;
    virtual bool HoverboardIsAllowed() const = 0;
    // An ability flag of the mounted board, whether or not the board is in use.
    virtual bool HoverboardHas(BoardAbility ability) const = 0;

    // The super sneakers and the double jump.
    virtual bool SuperSneakersActive() const = 0;
    // Ends the super sneakers at once, without their ending.
    virtual void StopSuperSneakersHack() = 0;
    virtual bool DoubleJumpEnabled() const = 0;

    // Seconds of the board's break effect (its cool-down starts after it).
    virtual float HoverboardWaitForParticlesDelay() const = 0;
    // The ride now starting was lent by a mystery power-up.
    virtual bool HoverboardIsARewardFromMysteryPowerup() const = 0;
};

using RunPowerups = HookSlot<IRunPowerups>;
