#pragma once
#include "game/hooks/RunnerHead.h"

// The runner's head as the run's effects follow it: the head joint of the in-run
// driver's current model, looked up at each call because a rebuilt model is a new
// object. Installed in RunnerHead at start-up.
class RenderedRunnerHead final : public IRunnerHead {
public:
    engine::Transform* HeadJoint() override;
};
