#pragma once
#include "engine/scene/Object.h"
#include "foundation/Event.h"
#include "game/character/RunnerPowerups.h"
#include "game/powerups/RunModifier.h"
#include "game/records/BoardAbility.h"

#include <vector>

class CharacterModifier;
class SuperSneakers;
class CoinMagnet;
class Hoverboard;
class DoubleScoreMultiplier;
class DoubleCoins;
class DoubleJump;
class PlusMultiplier;

// The run's power-ups: the scene's one instance of each kind and the list of the
// active ones in the order they were first added. Owned by the run controller,
// which steps it once per frame while a run is played: each unpaused active power-
// up's routine runs one step, and those whose routine finished leave the list
// after the walk, in the order they finished. Stop, pause, resume, reset and
// expire-soon requests go to every active power-up; every change is told through
// OnChanged, synchronously. The list never changes while it is walked. The run's
// states, the camera, the statistics and the track reach it through Current(); the
// runner asks its own questions of it (IRunnerPowerups) through the run controller.
// Without one no power-up is active, nothing is added and the steps do nothing.
// Main thread only.
class CharacterModifierCollection final : public IRunnerPowerups {
public:
    using ChangeType = CharacterModifierCollectionChangedEventArgs::ChangeType;
    static constexpr float TIME_LEFT_FOR_EXPIRE_SOON = 1.0f;

    // The run controller's collection; none before the run controller has made it or
    // when the scene has no power-ups.
    static CharacterModifierCollection* Current();
    // Asked of the current collection; false without one. The power-up of that kind
    // is on (its own isActive).
    static bool InUse(RunPowerup kind);
    // A board is on and the mounted one brings the ability.
    static bool RidingWith(BoardAbility ability);

    // Finds the scene's instance of each kind.
    CharacterModifierCollection();
    CharacterModifierCollection(const CharacterModifierCollection&) = delete;
    CharacterModifierCollection& operator=(const CharacterModifierCollection&) = delete;

    // An active power-up restarts (Reset, then a fresh routine, its old ending
    // never run); any other joins the list. Then Prepare and Begin.
    void Add(CharacterModifier& modifier);
    bool IsActive(const CharacterModifier& modifier) const;
    const std::vector<engine::Ref<CharacterModifier>>& Modifiers() const { return modifiers; }

    void PauseInAlternateRoutes();

    ::CoinMagnet* CoinMagnet() const;
    ::SuperSneakers* SuperSneakes() const;
    ::Hoverboard* Hoverboard() const;
    ::DoubleScoreMultiplier* DoubleScoreMultiplier() const;
    ::DoubleCoins* DoubleCoins() const;
    ::DoubleJump* DoubleJump() const;
    ::PlusMultiplier* PlusMultiplier() const;

    IRunModifier* Get(RunPowerup kind) const;
    // A power-up of the run: an active one restarts, another joins the collection.
    void Add(IRunModifier& modifier);
    // In the list of active power-ups: from its Add until its routine has finished
    // (a board stays there through its crash ending).
    bool IsActive(const IRunModifier& modifier) const;
    // One step of every unpaused power-up; finished ones leave.
    void Update();
    void Stop();
    void StopWithNoEnding();
    void ExpireSoon();
    void Pause();
    // Pauses the active power-ups that pause in flights and pogostick jumps.
    void PauseInJetpackMode();
    void Resume() override;
    void Reset() override;
    Event<const CharacterModifierCollectionChangedEventArgs&>& OnChanged() { return m_onChanged; }
    // A random power-up of the mystery power-up.
    IRunModifier* GetRandomMysteryModifier();

    // ---- the hoverboard
    void HardResetHoverboard();
    // Signals the board to stop (its crash ending).
    void StopHoverboard();
    // The board has been signalled to stop and has not ended yet.
    bool HoverboardIsStopping() const;
    bool HoverboardIsInCooldown() const;
    bool HoverboardIsAllowed() const;
    // An ability flag of the mounted board, whether or not the board is in use.
    bool HoverboardHas(BoardAbility ability) const;
    // Seconds of the board's break effect (its cool-down starts after it).
    float HoverboardWaitForParticlesDelay() const;
    // The ride now starting was lent by a mystery power-up.
    bool HoverboardIsARewardFromMysteryPowerup() const;

    // ---- the super sneakers and the double jump
    bool SuperSneakersActive() const;
    // Ends the super sneakers at once, without their ending.
    void StopSuperSneakersHack();
    bool DoubleJumpEnabled() const;

    // ---- the runner's questions
    bool BoardOn() const override;
    bool BoardOnWith(BoardAbility ability) const override;
    bool DoubleJumpOn() const override;
    bool BoardOnAndStopping() const override;

private:
    void Raise(ChangeType type, CharacterModifier& modifier);
    // Refuses (with an error) a change of the list while it is walked.
    bool Walking(const char* operation) const;
    template <class Fn>
    void ForEachActive(Fn&& fn);

    Event<const CharacterModifierCollectionChangedEventArgs&> m_onChanged;
    engine::Ref<::CoinMagnet> coinMagnet;
    engine::Ref<::SuperSneakers> superSneakers;
    engine::Ref<::Hoverboard> hoverboard;
    engine::Ref<::DoubleScoreMultiplier> doubleScoreMultiplier;
    engine::Ref<::DoubleCoins> doubleCoins;
    engine::Ref<::DoubleJump> doubleJump;
    engine::Ref<::PlusMultiplier> plusMultiplier;
    std::vector<engine::Ref<CharacterModifier>> modifiers;
    std::vector<engine::Ref<CharacterModifier>> deadModifiers; // reused every step
    bool m_walking = false;
};
