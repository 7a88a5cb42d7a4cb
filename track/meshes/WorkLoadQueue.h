#pragma once
#include "engine/loop/Routine.h"
#include "engine/scene/Subscription.h"
#include "foundation/scheduling/singletons/SingletonBehaviour.h"
#include "track/builders/work/SteppedRoutine.h"

#include <cstdint>
#include <deque>
#include <vector>

// Runs queued routines a few steps per frame, one job at a time, oldest first. A
// step that yields a routine runs that nested routine to its end (one step at a
// time) before the job goes on. The queue has no time budget: it spends more steps
// only as its backlog grows, so every queued routine must end after finitely many
// steps. Main thread only.
class WorkLoadQueue : public VARNOK::Components::Utilities::SingletonBehaviour<WorkLoadQueue> {
public:
    using WorkId = uint64_t;

    void SubclassInitialize() override;
    void Update() override;

    // The id names the job for CancelWork.
    WorkId EnqueueWork(engine::Routine workItem);
    // Drops a running job with its nested routines, or a job that waits; an id the
    // queue does not hold changes nothing.
    void CancelWork(WorkId workItem);
    bool IsIdle() const { return _queued._jobStack.empty() && _queued._workQueue.empty(); }
    int32_t QueuedCount() const { return static_cast<int32_t>(_queued._workQueue.size()); }
    // The next frame does no work.
    void RelaxOneFrame() { _queued._relaxOneFrame = true; }

    void Work();
    void WorkUntilDone();

private:
    struct Job {
        WorkId Id = 0;
        SteppedRoutine Routine;
    };

    // The queued and running work; a copy starts idle.
    struct Queued {
        std::deque<Job> _workQueue;
        WorkId _runningJob = 0;
        std::vector<SteppedRoutine> _jobStack;
        WorkId _nextId = 0;
        bool _relaxOneFrame = false;
    };
    engine::FreshInCopies<Queued> _queued;
};
