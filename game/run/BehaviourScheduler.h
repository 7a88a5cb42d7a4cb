#pragma once
#include "foundation/components/SubscribableBehaviour.h"
#include "game/run/IScheduler.h"

// The scheduler as a behaviour: handlers run, in the order registered, in the
// component's Update and LateUpdate.
namespace VARNOK::Common::StateSystem {

class BehaviourScheduler : public VARNOK::Common::SubscribableBehaviour, public IScheduler {
public:
    Connection RegisterUpdateHandler(std::function<void()> handler) override;
    Connection RegisterLateUpdateHandler(std::function<void()> handler) override;
};

} // namespace VARNOK::Common::StateSystem
