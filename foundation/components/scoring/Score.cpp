/*
 * Keeps a score and its multiplier in step. Both change methods report the unscaled change to the
 * multiplier first and then store the result through SetValue, which raises the event.
 * Construction ends in Reset, so a shared multiplier that had already climbed goes back to its
 * original step.
 */
#include "foundation/components/scoring/Score.h"

#include "foundation/extensions/MiscExtensions.h"

#include <stdexcept>

namespace VARNOK::Common::Data {

using Tessal::Common::Extensions::MiscExtensions;

Score::Score(float originalValue)
    : Score(originalValue, std::make_shared<ScoreMultiplier>(0, std::vector<float>{1.0f}, 1.0f)) {}

Score::Score(float originalValue, std::shared_ptr<ScoreMultiplier> scoreMultiplier)
    : _originalValue(originalValue), _scoreMultiplier(std::move(scoreMultiplier)) {
    if (!_scoreMultiplier) throw std::invalid_argument("Score needs a ScoreMultiplier");
    Reset();
}

void Score::SetValue(float value) {
    const float old = _value;
    _value = value;
    MiscExtensions::SafeInvoke(OnValueChanged, *this, ValueChangedEventArgs(_value, old, _value - old));
}

float Score::ValueChangeBy(float baseScoreDelta) {
    // With a value of 10 and a factor of 2, a change of 5 gives 20, even if reporting it lifts the
    // factor to 3.
    const float factor = _scoreMultiplier->Value();
    _scoreMultiplier->NotifyScoreWasChanged(_value, baseScoreDelta);
    SetValue(_value + factor * baseScoreDelta);
    return _value;
}

float Score::ValueChangeTo(float newBaseScore) {
    _scoreMultiplier->NotifyScoreWasChanged(_value, newBaseScore - _value);
    SetValue(newBaseScore);
    return _value;
}

void Score::Reset() {
    _scoreMultiplier->Reset();
    ValueChangeTo(_originalValue);
}

} // namespace VARNOK::Common::Data
