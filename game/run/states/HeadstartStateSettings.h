#pragma once
#include "game/curves/ScriptableSingleton.h"
#include "game/records/PickupType.h"

#include <boost/describe/class.hpp>

#include <string_view>
#include <vector>

// The tuning of the headstart (resource "HeadstartStateSettings"; the member
// initializers are the built-in defaults). A list of landing pickup types with
// fewer than three different types is reported when the asset loads: the landing
// pickups then repeat types.
class HeadstartStateSettings : public ScriptableSingleton<HeadstartStateSettings> {
public:
    static constexpr std::string_view kTypeName = "HeadstartStateSettings";

    float TurboHeadstart1FlyHeight() const { return _turboHeadstart1FlyHeight; }
    float TurboHeadstart2FlyHeight() const { return _turboHeadstart2FlyHeight; }
    // What the three landing pickups are drawn from.
    const std::vector<PickupType>& PickupTypes() const { return _pickupTypes; }
    // Degrees added to the running field of view during the flight.
    float MegaHeadstartFOVIncrease() const { return _megaHeadstartFOVIncrease; }
    // Seconds of each field-of-view change.
    float FovTransitionTime() const { return _fovTransitionTime; }
    // The number of different types in PickupTypes.
    int32_t DistinctPickupTypeCount() const;

    void OnLoaded() override;

private:
    float _turboHeadstart1FlyHeight = 105.0f;
    float _turboHeadstart2FlyHeight = 120.0f;
    std::vector<PickupType> _pickupTypes;
    float _megaHeadstartFOVIncrease = 18.0f;
    float _fovTransitionTime = 1.0f;

    BOOST_DESCRIBE_CLASS(HeadstartStateSettings, (), (), (),
                         (_turboHeadstart1FlyHeight, _turboHeadstart2FlyHeight, _pickupTypes, _megaHeadstartFOVIncrease,
                          _fovTransitionTime))
};
