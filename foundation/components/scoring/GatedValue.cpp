/*
 * Stores a clamped number, announces real changes, and derives the band from the current value on
 * each request. Thresholds are in the value's own units, not fractions of the range.
 */
#include "foundation/components/scoring/GatedValue.h"

#include "foundation/extensions/MiscExtensions.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace VARNOK::Common::Data {

using Tessal::Common::Extensions::MiscExtensions;

GatedValue::GatedValue(float minimumValue, float maximumValue, float defaultValue, std::vector<float> gateValues)
    : _minimumValue(minimumValue), _maximumValue(maximumValue), _value(defaultValue) {
    SetGateValues(std::move(gateValues));
}

void GatedValue::SetValue(float value) {
    const float old = _value;
    // The minimum is applied last and so wins in an inverted range: with 10 to 5, a value of 7
    // becomes 5, then 10.
    _value = std::max(std::min(value, _maximumValue), _minimumValue);
    if (_value != old)
        MiscExtensions::SafeInvoke(OnValueChanged, *this, Events::ValueChangedEventArgs(_value, old, _value - old));
}

void GatedValue::SetGateValues(std::vector<float> value) {
    // Checked before storing: a wrong array never reaches the gate lookup.
    if (value.size() != static_cast<size_t>(kThresholdCount))
        throw std::invalid_argument("GatedValue.GatedValue() gatePercentages.Length of '" +
                                    std::to_string(value.size()) + "' must be '" + std::to_string(kThresholdCount) +
                                    "'");
    // GetGate tests the first threshold before the second, so it needs ascending order.
    std::sort(value.begin(), value.end());
    _gateValues = std::move(value);
}

// The range ends are tested before the thresholds. With range 0 to 100 and thresholds 30 and 70, 0
// is Empty, 30 is Med and 70 is High.
Gate GatedValue::GetGate() const {
    if (_value <= _minimumValue) return Gate::Empty;
    if (_value >= _maximumValue) return Gate::Full;
    if (_value < _gateValues[0]) return Gate::Low;
    if (_value < _gateValues[1]) return Gate::Med;
    return Gate::High;
}

} // namespace VARNOK::Common::Data
