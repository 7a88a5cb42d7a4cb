#pragma once
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "foundation/components/SubscribableBehaviour.h"

// Runs its after-update work after every other component and raises
// OnYieldFixedUpdate once each physics step has been simulated.
namespace Tessal::Common::Performance {

class LastBehaviour : public VARNOK::Common::SubscribableBehaviour {
public:
    static constexpr int32_t kExecutionOrder = 32000;

    engine::Event<> OnYieldFixedUpdate;

    LastBehaviour();

    void OnEnable() override;

private:
    engine::Routine YieldFixedUpdates();

    engine::WaitForFixedUpdate _fixedUpdateYield;
    engine::RoutineHandle _routine{};
};

} // namespace Tessal::Common::Performance
