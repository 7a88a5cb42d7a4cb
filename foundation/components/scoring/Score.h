#pragma once
#include "foundation/Event.h"
#include "foundation/components/scoring/ScoreMultiplier.h"
#include "foundation/components/scoring/ValueChangedEventArgs.h"

#include <memory>

// A floating-point score whose increases are scaled by a ScoreMultiplier. The
// factor of a change is read before the change is reported to the multiplier, so a
// step up earned by a change applies from the next one. A score made without a
// multiplier makes its own constant one (factor 1). Main thread only.
namespace VARNOK::Common::Data {

class Score {
public:
    // The same record as the shared event arguments of value changes.
    using ValueChangedEventArgs = VARNOK::Common::Events::ValueChangedEventArgs;

    // Raised on every assignment, also when the value stays the same.
    Event<Score&, const ValueChangedEventArgs&> OnValueChanged;

    explicit Score(float originalValue);
    Score(float originalValue, std::shared_ptr<ScoreMultiplier> scoreMultiplier);
    Score(const Score&) = delete;
    Score& operator=(const Score&) = delete;

    float Value() const { return _value; }
    void SetValue(float value);
    ScoreMultiplier& GetScoreMultiplier() const { return *_scoreMultiplier; }
    const std::shared_ptr<ScoreMultiplier>& SharedScoreMultiplier() const { return _scoreMultiplier; }

    // Adds the change times the factor in force before it; returns the new value.
    float ValueChangeBy(float baseScoreDelta);
    // Sets the value unscaled, reporting new minus old to the multiplier; returns it.
    float ValueChangeTo(float newBaseScore);
    // Resets the multiplier, then returns to the original value.
    void Reset();

private:
    float _value = 0;
    float _originalValue;
    std::shared_ptr<ScoreMultiplier> _scoreMultiplier;
};

} // namespace VARNOK::Common::Data
