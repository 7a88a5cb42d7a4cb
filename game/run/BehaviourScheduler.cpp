/*
 * Both registrations only subscribe to the component's own events; the returned Connection is the
 * caller's handle for ending that subscription.
 */
#include "game/run/BehaviourScheduler.h"

namespace VARNOK::Common::StateSystem {

Connection BehaviourScheduler::RegisterUpdateHandler(std::function<void()> handler) {
    return OnUpdate.Subscribe(std::move(handler));
}

Connection BehaviourScheduler::RegisterLateUpdateHandler(std::function<void()> handler) {
    return OnLateUpdate.Subscribe(std::move(handler));
}

} // namespace VARNOK::Common::StateSystem
