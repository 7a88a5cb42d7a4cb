#pragma once
#include "engine/Forward.h"
#include "foundation/HookSlot.h"

// What the run's effects need of the runner's model: the joint of its head, which
// moves with every animation and is a new object whenever the model is rebuilt. The
// Installed at start-up by the composition root (the runner's rendered head,
// presentation/run/); until then there is no head to follow.
class IRunnerHead {
public:
    virtual ~IRunnerHead() = default;
    // The current model's head joint, or none.
    virtual engine::Transform* HeadJoint() = 0;
};

using RunnerHead = HookSlot<IRunnerHead>;
