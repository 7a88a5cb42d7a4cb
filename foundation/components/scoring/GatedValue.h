#pragma once
#include "foundation/Event.h"
#include "foundation/components/scoring/ValueChangedEventArgs.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <vector>

// A value clamped to a range that reports which of five bands it lies in: Empty at
// or below the minimum, Full at or above the maximum, and between them Low, Med and
// High, split by two thresholds (a value on a threshold belongs to the band above).
// Main thread only.
namespace VARNOK::Common::Data {

enum class Gate : int32_t { Empty = 0, Low = 1, Med = 2, High = 3, Full = 4 };
BOOST_DESCRIBE_ENUM(Gate, Empty, Low, Med, High, Full)

class GatedValue {
public:
    // Raised when a set changes the stored value.
    Event<GatedValue&, const Events::ValueChangedEventArgs&> OnValueChanged;

    // The default value is stored as given; the thresholds as GateValues takes them.
    GatedValue(float minimumValue, float maximumValue, float defaultValue, std::vector<float> gateValues);

    float MinimumValue() const { return _minimumValue; }
    float MaximumValue() const { return _maximumValue; }
    float Value() const { return _value; }
    // Stores the value clamped to the range (the minimum when the range is inverted).
    void SetValue(float value);
    const std::vector<float>& GateValues() const { return _gateValues; }
    // Exactly two thresholds, kept sorted; anything else throws std::invalid_argument
    // and keeps the thresholds that were there.
    void SetGateValues(std::vector<float> value);
    Gate GetGate() const;

    static constexpr int32_t kGateCount = 5;
    static constexpr int32_t kThresholdCount = kGateCount - 3;

private:
    float _minimumValue;
    float _maximumValue;
    float _value;
    std::vector<float> _gateValues;
};

} // namespace VARNOK::Common::Data
