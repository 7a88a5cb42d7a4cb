#include "platform/performance/LastBehaviour.h"

#include "engine/scene/ExecutionOrder.h"

namespace Tessal::Common::Performance {

LastBehaviour::LastBehaviour() {
    engine::ExecutionOrder::Set<LastBehaviour>(kExecutionOrder);
}

void LastBehaviour::OnEnable() {
    SubscribableBehaviour::OnEnable();
    // Deactivating the object stops its routines; start the loop again on return.
    if (!engine::Routines::IsRunning(_routine)) _routine = StartCoroutine(YieldFixedUpdates());
}

engine::Routine LastBehaviour::YieldFixedUpdates() {
    while (true) {
        co_yield _fixedUpdateYield;
        if (OnYieldFixedUpdate.HasSubscribers()) OnYieldFixedUpdate.Invoke();
    }
}

} // namespace Tessal::Common::Performance
