#pragma once
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <vector>

// Routines for code that is no component or must outlive the one that starts them:
// they run on one persistent runner object, "CoroutineRunner", made on first use and
// kept across scene loads. Plus a few small routines. Main thread only.
namespace Tessal::Common::Utility {

// The runner's component; it exists only to own routines.
class NewBehaviour : public engine::Behaviour {};

class CoroutineUtil {
public:
    // Throws outside play mode, where a runner would leak.
    static engine::RoutineHandle StartCoroutine(engine::Routine coroutine);
    // Nothing when there is no runner or no handle.
    static void StopCoroutine(engine::RoutineHandle handle);

    // Waits for each instruction in turn; on the proxy when it is live, else on the runner.
    static engine::RoutineHandle WaitForAll(std::vector<engine::YieldInstruction> list, engine::Behaviour* proxy);
    static engine::RoutineHandle WaitForAll(std::vector<engine::YieldInstruction> list);
    static engine::Routine WaitForAllCoroutine(std::vector<engine::YieldInstruction> list);

    // Ends once that much real time has passed (at once for 0 or less); goes on at
    // time scale 0.
    static engine::Routine WaitForRealSeconds(float timeToWait);
    // Calls the action after the end-of-frame wait; the caller starts it.
    static engine::Routine ExecuteActionNextFrame(std::function<void()> action);

    // The runner's component; none before the first StartCoroutine.
    static NewBehaviour* Runner() { return _coroutineRunner.get(); }

private:
    static NewBehaviour& EnsureRunner();
    static inline engine::Ref<NewBehaviour> _coroutineRunner;
};

} // namespace Tessal::Common::Utility
