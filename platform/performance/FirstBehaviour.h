#pragma once
#include "engine/loop/Event.h"
#include "foundation/components/SubscribableBehaviour.h"

// Runs its per-frame and physics-step work before every other component and
// republishes the GUI pass and the application pause, for measuring a frame from
// its very start.
namespace Tessal::Common::Performance {

class FirstBehaviour : public VARNOK::Common::SubscribableBehaviour {
public:
    static constexpr int32_t kExecutionOrder = -32000;

    engine::Event<> OnDrawGui;
    engine::Event<bool> OnOnApplicationPause;

    FirstBehaviour();

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
};

} // namespace Tessal::Common::Performance
