#pragma once
#include "engine/scene/Behaviour.h"

// An exchangeable wait length, in seconds, read by components that wait before acting.
namespace Tessal {

class BaseTimeDelay : public engine::Behaviour {
public:
    virtual float delay() = 0;

protected:
    BaseTimeDelay() = default;
    BaseTimeDelay(const BaseTimeDelay& other) = default;
};

} // namespace Tessal
