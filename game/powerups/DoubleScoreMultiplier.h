#pragma once
#include "game/powerups/CharacterModifier.h"

#include <string>

// The double score multiplier power-up, from a pickup: while its flag is up the
// score multiplier doubles (the score reads it). Each change of the flag tells the
// score multiplier. "Expire soon" leaves it as it is.
class DoubleScoreMultiplier : public CharacterModifier {
public:
    static bool doubleScoreActive() { return _doubleScoreActive; }
    // A value different from the current one is stored and announced; the same
    // value changes nothing.
    static void SetDoubleScoreActive(bool value);

    ModifierRoutine Begin() override;
    void Reset() override;
    void ExpireSoon() override {}
    const char* TypeName() const override { return "DoubleScoreMultiplier"; }

    void OnDestroy() override;

    std::string powerDownSound;

private:
    static inline bool _doubleScoreActive = false;
};
