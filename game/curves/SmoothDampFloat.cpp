/*
 * Advances the value through a smoothing step shared with other code and formats the state as
 * text.
 */
#include "game/curves/SmoothDampFloat.h"

#include "engine/loop/Time.h"
#include "foundation/components/SmoothDampVector3B.h"
#include "foundation/extensions/StringExtensions.h"

#include <algorithm>

void SmoothDampFloat::Update() {
    // The step changes _value and valueSpeed in place, so the speed carries over to the next
    // frame.
    VARNOK::Common::Math::SmoothDampVector3B::Step(_value, valueSpeed, _target, std::max(0.0001f, _smoothTime),
                                                   engine::Time::deltaTime());
}

std::string SmoothDampFloat::ToString() const {
    return Tessal::Common::Extensions::StringExtensions::Format("[SmoothDampFloat: t={0}, v={1}, time={2}]", _target,
                                                                _value, _smoothTime);
}
