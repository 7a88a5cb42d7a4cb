#pragma once
#include <cstdint>
#include <functional>
#include <list>
#include <memory>

// Asynchronous steps run one after another or all at once, with a completion
// callback. A step is given the "done" action it must call once when it has finished;
// it may call it at once or later (from a routine, say). A step that throws ends the
// run: the exception goes on to whoever called the step, and the queue is idle again
// with the steps that have not run still in it. Main thread only.
namespace Tessal::Common::Utility {

class ActionQueue {
public:
    using Done = std::function<void()>;
    using Step = std::function<void(Done)>;

    ActionQueue();

    void AddAction(Step action);
    // Appends the other queue's steps in their order; the other queue keeps them.
    void AddAllActionsFromQueue(const ActionQueue& queue);
    // Removes every step and makes the queue idle.
    void Clear();
    // Steps waiting to run.
    int32_t Count() const { return static_cast<int32_t>(m_state->actionQueue.size()); }

    // Each step starts when the previous one reports done; steps appended meanwhile
    // run in their turn; then the callback. Nothing (the callback is dropped) while
    // the queue is running.
    void RunSequentially(Done callback = {});
    // Starts every waiting step; the callback runs when all have reported done.
    // Nothing while the queue is running.
    void RunParallel(Done callback = {});
    void AddAndRunSequentially(Step action);

private:
    struct State {
        std::list<Step> actionQueue;
        bool _running = false;
        uint64_t run = 0; // a failed run's late reports are ignored
    };
    static void Next(const std::weak_ptr<State>& weak, uint64_t run, const Done& callback);

    // Shared with the done actions, which may outlive the queue.
    std::shared_ptr<State> m_state;
};

} // namespace Tessal::Common::Utility
