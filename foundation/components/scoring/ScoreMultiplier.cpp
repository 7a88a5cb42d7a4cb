/*
 * Turns reported score changes into steps through an array of factors. Gains add up until they
 * reach the threshold, which moves the index up one and restarts the cool-down; the cool-down
 * routine moves it down one after each wait. Both directions go through SetMultiplierArrayIndex,
 * which clamps the index and raises the event.
 */
#include "foundation/components/scoring/ScoreMultiplier.h"

#include "foundation/extensions/MiscExtensions.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace VARNOK::Common::Data {

using Tessal::Common::Extensions::MiscExtensions;
using Tessal::Common::Utility::CoroutineUtil;

namespace {
// NaN is unequal even to itself, so without the second test a NaN factor would count as changed on
// every assignment.
bool SameFactor(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}
} // namespace

ScoreMultiplier::ScoreMultiplier(int32_t multiplierArrayIndex, std::vector<float> multiplierArray,
                                 float minimumPositiveScoreDeltaToIncreaseMultiplier)
    : _multiplierArray(std::move(multiplierArray)),
      _minimumPositiveScoreDeltaToIncreaseMultiplier(minimumPositiveScoreDeltaToIncreaseMultiplier),
      _originalMultiplierArrayIndex(multiplierArrayIndex) {
    // With no steps, the clamp would get an upper bound of -1 below its lower bound of 0.
    if (_multiplierArray.empty()) throw std::invalid_argument("ScoreMultiplier needs at least one multiplier step");
    SetMultiplierArrayIndex(multiplierArrayIndex);
    Reset();
}

ScoreMultiplier::~ScoreMultiplier() {
    // The routine refers to this object; it must not outlive it.
    StopCoolDownCoroutine();
}

void ScoreMultiplier::SetMultiplierArrayIndex(int32_t value) {
    const float old = Value();
    _multiplierArrayIndex = std::clamp(value, 0, static_cast<int32_t>(_multiplierArray.size()) - 1);
    const float now = Value();
    if (!SameFactor(now, old)) MiscExtensions::SafeInvoke(OnValueChanged, *this, ValueChangedEventArgs(now, old));
}

void ScoreMultiplier::SetCoolDownDurationMS(float value) {
    if (value >= 0) _coolDownDurationMS = value;
}

void ScoreMultiplier::SetMinimumPositiveScoreDeltaToIncreaseMultiplier(float value) {
    if (value >= 0) _minimumPositiveScoreDeltaToIncreaseMultiplier = value;
}

float ScoreMultiplier::NotifyScoreWasChanged(float, float scoreDelta) {
    _scoreDeltaSinceLastIncreaseToMultiplier += scoreDelta;
    // Losses count against gains: with a threshold of 10, changes of 8, -3 and 5 reach it on the
    // third. The test above 0 keeps a threshold of 0 from stepping up without a gain.
    if (_scoreDeltaSinceLastIncreaseToMultiplier > 0 &&
        _scoreDeltaSinceLastIncreaseToMultiplier >= _minimumPositiveScoreDeltaToIncreaseMultiplier) {
        _scoreDeltaSinceLastIncreaseToMultiplier = 0;
        SetMultiplierArrayIndex(_multiplierArrayIndex + 1);
        RestartCoolDownCoroutine();
    }
    return Value();
}

void ScoreMultiplier::Reset() {
    SetMultiplierArrayIndex(_originalMultiplierArrayIndex);
    _scoreDeltaSinceLastIncreaseToMultiplier = 0;
    RestartCoolDownCoroutine();
}

void ScoreMultiplier::RestartCoolDownCoroutine() {
    // Stopping the old routine first keeps a single cool-down running and starts its wait afresh.
    StopCoolDownCoroutine();
    _coolDownCoroutine = CoroutineUtil::StartCoroutine(CoolDown());
}

void ScoreMultiplier::StopCoolDownCoroutine() {
    CoroutineUtil::StopCoroutine(_coolDownCoroutine);
    _coolDownCoroutine = {};
}

engine::Routine ScoreMultiplier::CoolDown() {
    while (true) {
        // Read anew on each pass.
        co_yield engine::WaitForSeconds{_coolDownDurationMS / 1000.0f};
        // At index 0 the clamp holds the index there, so the loop goes on without raising events.
        if (!_multiplierArray.empty()) SetMultiplierArrayIndex(_multiplierArrayIndex - 1);
    }
}

} // namespace VARNOK::Common::Data
