#pragma once
#include "foundation/Event.h"
#include "game/powerups/CharacterModifier.h"
#include "game/run/SceneInstance.h"

#include <string>

class Character;
class LongMagnet;

// The super sneakers power-up: the runner jumps higher and the long magnet pulls
// while they run. Picked up, it counts itself and takes its timer at once (in
// Prepare); its routine switches the runner's higher jump, the sneaker mesh and the
// long magnet on, adds up how long the sneakers have been on without a break, and
// undoes it all when the time runs out or a stop arrives. Flights pause it.
class SuperSneakers : public CharacterModifier, public SceneInstance<SuperSneakers> {
public:
    static inline Event<> OnSupersneakersTimeActiveChange;

    Event<> OnSwitchToSuperSneakers;
    Event<> SuperSneakerOnStop;

    // The sneakers are on (not while paused).
    bool isActive() const override { return m_isActive; }
    float timeActiveInARow() const { return _timeActiveInARow; }
    // Off at once, without the ending: the menu's clean-up.
    void StopHack();

    void Prepare() override;
    ModifierRoutine Begin() override;
    void Pause() override;
    void Resume() override;
    bool ShouldPauseInJetpack() const override { return true; }
    bool ShouldPauseInAlternateRoutes() const override { return true; }
    const char* TypeName() const override { return "SuperSneakers"; }

    void Awake() override;
    void OnDestroy() override;

    std::string powerDownSound;

private:
    void SetJumpingHigher(bool value);
    static void SetMeshVisible(bool visible);

    bool m_isActive = false;
    float _timeActiveInARow = 0; // seconds
    engine::Ref<Character> character;
    engine::Ref<LongMagnet> longMagnet;
};
