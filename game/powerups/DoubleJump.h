#pragma once
#include "game/powerups/CharacterModifier.h"
#include "game/run/SceneInstance.h"

#include <string>

class Character;

// The double jump power-up, which only the mystery power-up gives: while it runs
// the runner may jump a second time in the air and wears its double-jumpers. It
// runs on while its time left is exactly zero and ends below it. Flights pause it.
class DoubleJump : public CharacterModifier, public SceneInstance<DoubleJump> {
public:
    // The runner's double-jump check reads it.
    static inline bool doubleJumpEnabled = false;

    void StartDoubleJump();
    void StopDoubleJump();

    ModifierRoutine Begin() override;
    void Pause() override;
    void Resume() override;
    void Reset() override;
    bool ShouldPauseInJetpack() const override { return true; }
    bool ShouldPauseInAlternateRoutes() const override { return true; }
    const char* TypeName() const override { return "DoubleJump"; }

    void Awake() override;
    void OnDestroy() override;

    std::string powerDownSound;

private:
    void SetDoubleJumpOn(bool on);

    engine::Ref<Character> character;
};
