#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <boost/describe/enum.hpp>

#include <cstdint>

// Activates or deactivates its object when it wakes or just before its first frame.
// An object deactivated when it woke gets the first-frame check only once it is
// active again.
namespace VARNOK::Common::Components {

enum class Timing : int32_t { Awake = 0, Start = 1 };
BOOST_DESCRIBE_ENUM(Timing, Awake, Start)

class SetActiveComponent : public engine::Behaviour {
public:
    SetActiveComponent() = default;
    SetActiveComponent(bool toggleActiveValue, Timing toggleActiveTiming)
        : _toggleActiveValue(toggleActiveValue), _toggleActiveTiming(toggleActiveTiming) {}
    SetActiveComponent(const SetActiveComponent&) = default;

    bool ToggleActiveValue() const { return _toggleActiveValue; }
    Timing ToggleActiveTiming() const { return _toggleActiveTiming; }

    void Awake() override { Check(Timing::Awake); }
    void Start() override { Check(Timing::Start); }

private:
    void Check(Timing timing) {
        if (timing == _toggleActiveTiming) gameObject()->SetActive(_toggleActiveValue);
    }

    bool _toggleActiveValue = false;
    Timing _toggleActiveTiming = Timing::Start;
};

} // namespace VARNOK::Common::Components
