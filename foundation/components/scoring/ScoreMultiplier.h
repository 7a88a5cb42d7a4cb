#pragma once
#include "engine/loop/Routine.h"
#include "foundation/Event.h"

#include <cstdint>
#include <vector>

// A stepped score multiplier: it climbs one step each time enough score has been
// gained since the last step up (the excess is dropped) and falls back one step for
// each full cool-down period without a step up. The cool-down runs on the shared
// persistent runner in game time, so it stands still at time scale 0; it starts
// when the multiplier is made and stops with StopCoolDownCoroutine or when the
// multiplier is destroyed. Main thread only.
namespace VARNOK::Common::Data {

class ScoreMultiplier {
public:
    class ValueChangedEventArgs {
    public:
        ValueChangedEventArgs(float newValue, float oldValue) : m_newValue(newValue), m_oldValue(oldValue) {}
        float NewValue() const { return m_newValue; }
        float OldValue() const { return m_oldValue; }

    private:
        float m_newValue;
        float m_oldValue;
    };

    Event<ScoreMultiplier&, const ValueChangedEventArgs&> OnValueChanged;

    // The steps must not be empty (std::invalid_argument).
    ScoreMultiplier(int32_t multiplierArrayIndex, std::vector<float> multiplierArray,
                    float minimumPositiveScoreDeltaToIncreaseMultiplier);
    ~ScoreMultiplier();
    ScoreMultiplier(const ScoreMultiplier&) = delete;
    ScoreMultiplier& operator=(const ScoreMultiplier&) = delete;

    float Value() const { return _multiplierArray.at(static_cast<size_t>(_multiplierArrayIndex)); }
    const std::vector<float>& MultiplierArray() const { return _multiplierArray; }
    int32_t MultiplierArrayIndex() const { return _multiplierArrayIndex; }
    // Clamped to the steps; raises OnValueChanged only when the factor changes.
    void SetMultiplierArrayIndex(int32_t value);
    float CoolDownDurationMS() const { return _coolDownDurationMS; }
    // Negative values are ignored.
    void SetCoolDownDurationMS(float value);
    float MinimumPositiveScoreDeltaToIncreaseMultiplier() const {
        return _minimumPositiveScoreDeltaToIncreaseMultiplier;
    }
    void SetMinimumPositiveScoreDeltaToIncreaseMultiplier(float value);
    // The gain (or loss) gathered since the last step up.
    float ScoreDeltaSinceLastIncrease() const { return _scoreDeltaSinceLastIncreaseToMultiplier; }

    // Steps up at most once; returns the factor after the update. `score` is not used.
    float NotifyScoreWasChanged(float score, float scoreDelta);
    void Reset();
    void RestartCoolDownCoroutine();
    void StopCoolDownCoroutine();

private:
    engine::Routine CoolDown();

    std::vector<float> _multiplierArray;
    int32_t _multiplierArrayIndex = 0;
    float _coolDownDurationMS = 3000.0f;
    float _minimumPositiveScoreDeltaToIncreaseMultiplier = 1.0f;
    int32_t _originalMultiplierArrayIndex = 0;
    float _scoreDeltaSinceLastIncreaseToMultiplier = 0.0f;
    engine::RoutineHandle _coolDownCoroutine;
};

} // namespace VARNOK::Common::Data
