#pragma once
#include "engine/math/Random.h"
#include "foundation/extensions/BaseTimeDelay.h"

// A new random wait between the two bounds (both included) on every read, from the
// engine's default random source.
namespace Tessal {

class RandomTimeDelay : public BaseTimeDelay {
public:
    float _maxTimeDelay = 0;
    float _minTimeDelay = 0;

    float delay() override { return engine::Random::Range(_minTimeDelay, _maxTimeDelay); }
};

} // namespace Tessal
