#pragma once
#include "foundation/Event.h"

#include <functional>

// What ticks a state machine: one call per frame and one after all per-frame work.
// The handler stays registered while the returned connection lives.
namespace VARNOK::Common::StateSystem {

class IScheduler {
public:
    virtual ~IScheduler() = default;
    [[nodiscard]] virtual Connection RegisterUpdateHandler(std::function<void()> handler) = 0;
    [[nodiscard]] virtual Connection RegisterLateUpdateHandler(std::function<void()> handler) = 0;
};

} // namespace VARNOK::Common::StateSystem
