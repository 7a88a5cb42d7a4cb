#pragma once
#include "engine/scene/Object.h"
#include "foundation/Event.h"
#include "game/hooks/RunPowerups.h"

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
// OnChanged, synchronously. The list never changes while it is walked. Main thread
// only.
class CharacterModifierCollection : public IRunPowerups {
public:
    using ChangeType = CharacterModifierCollectionChangedEventArgs::ChangeType;
    static constexpr float TIME_LEFT_FOR_EXPIRE_SOON = 1.0f;

    // Finds the scene's instance of each kind (there is no coin magnet yet).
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

    // ---- IRunPowerups
    IRunModifier* Get(RunPowerup kind) const override;
    void Add(IRunModifier& modifier) override;
    bool IsActive(const IRunModifier& modifier) const override;
    void Update() override;
    void Stop() override;
    void StopWithNoEnding() override;
    void ExpireSoon() override;
    void Pause() override;
    void PauseInJetpackMode() override;
    void Resume() override;
    void Reset() override;
    Event<const CharacterModifierCollectionChangedEventArgs&>& OnChanged() override { return m_onChanged; }
    IRunModifier* GetRandomMysteryModifier() override;
    void HardResetHoverboard() override;
    void StopHoverboard() override;
    bool HoverboardIsStopping() const override;
    bool HoverboardIsInCooldown() const override;
    bool HoverboardIsAllowed() const override;
    bool HoverboardHas(BoardAbility ability) const override;
    float HoverboardWaitForParticlesDelay() const override;
    bool HoverboardIsARewardFromMysteryPowerup() const override;
    bool SuperSneakersActive() const override;
    void StopSuperSneakersHack() override;
    bool DoubleJumpEnabled() const override;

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
