#pragma once
#include "game/powerups/CharacterModifier.h"
#include "game/run/SceneInstance.h"

#include <cstdint>
#include <string>

// The double coins power-up, which only the mystery power-up gives: while its flag
// is up every collected coin pays twice (the coin payment reads it). It runs on
// while its time left is exactly zero and ends below it.
class DoubleCoins : public CharacterModifier, public SceneInstance<DoubleCoins> {
public:
    static inline bool HasDoubleCoinsModifier = false;
    // Blinks of the in-run coin label so far.
    static inline int32_t numberOfAnimationBlinks = 0;

    void StartDoubleCoins();
    void StopDoubleCoins();

    ModifierRoutine Begin() override;
    void Reset() override;
    const char* TypeName() const override { return "DoubleCoins"; }

    void Awake() override;
    void OnDestroy() override;

    std::string powerDownSound;
};
