#pragma once
#include "game/powerups/CharacterModifier.h"
#include "game/run/SceneInstance.h"

#include <string>

// The plus multiplier power-up, which only the mystery power-up gives: while its
// flag is up the score multiplier gains 10 (the score reads it). It runs on while
// its time left is exactly zero and ends below it; its ending also puts the in-run
// multiplier label back to its colour.
class PlusMultiplier : public CharacterModifier, public SceneInstance<PlusMultiplier> {
public:
    static inline bool plusMultiplierEnabled = false;

    void StartPlusMultiplier();
    void StopPlusMultiplier();
    static void ChangeTheMultiplier();
    static void ResetLabelColour();

    ModifierRoutine Begin() override;
    // Off without telling the score: a restart's first step tells it again.
    void Reset() override;
    const char* TypeName() const override { return "PlusMultiplier"; }

    void Awake() override;
    void OnDestroy() override;

    std::string powerDownSound;
};
