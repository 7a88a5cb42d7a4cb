/*
 * Keeps waiting jobs in a queue and the running job as a stack of routines, with the innermost
 * nested routine on top. Update calls Work, which steps the top routine and takes a new job only
 * once the stack is empty. EnqueueWork and CancelWork change the same queue and stack.
 */
#include "track/meshes/WorkLoadQueue.h"

#include "foundation/scheduling/singletons/HierarchyUtility.h"

#include <algorithm>

using VARNOK::Common::Utilities::HierarchyPathType;
using VARNOK::Common::Utilities::HierarchyUtility;

void WorkLoadQueue::SubclassInitialize() {
    HierarchyUtility::ReparentByHierarchyPathType(transform(), HierarchyPathType::Dynamic, false);
}

WorkLoadQueue::WorkId WorkLoadQueue::EnqueueWork(engine::Routine workItem) {
    // The counter is raised before use, so ids start at 1 and 0 stays free to mean no job.
    _queued._workQueue.push_back({++_queued._nextId, SteppedRoutine(std::move(workItem))});
    return _queued._nextId;
}

void WorkLoadQueue::CancelWork(WorkId workItem) {
    if (workItem == 0) return;
    if (!_queued._jobStack.empty() && _queued._runningJob == workItem) {
        _queued._jobStack.clear();
        _queued._runningJob = 0;
        return;
    }
    auto it = std::find_if(_queued._workQueue.begin(), _queued._workQueue.end(),
                           [workItem](const Job& j) { return j.Id == workItem; });
    if (it != _queued._workQueue.end()) _queued._workQueue.erase(it);
}

void WorkLoadQueue::Work() {
    if (_queued._jobStack.empty()) {
        if (_queued._workQueue.empty()) return;
        _queued._runningJob = _queued._workQueue.front().Id;
        _queued._jobStack.push_back(std::move(_queued._workQueue.front().Routine));
        _queued._workQueue.pop_front();
    }
    while (!_queued._jobStack.empty()) {
        SteppedRoutine& top = _queued._jobStack.back();
        if (!top.MoveNext()) {
            _queued._jobStack.pop_back();
            if (_queued._jobStack.empty()) _queued._runningJob = 0;
            return;
        }
        engine::Routine nested = top.TakeNested();
        if (!nested.valid()) return;
        // The loop goes round again, so a nested routine gets its first step in the call that
        // yielded it.
        _queued._jobStack.emplace_back(std::move(nested));
    }
}

void WorkLoadQueue::WorkUntilDone() {
    while (!IsIdle())
        Work();
}

void WorkLoadQueue::Update() {
    if (_queued._relaxOneFrame) {
        _queued._relaxOneFrame = false;
        return;
    }
    Work();
    while (_queued._workQueue.size() > 25)
        Work();
    if (_queued._workQueue.size() > 20) Work();
    // With 12 jobs waiting and none running, the first Work leaves 11, so a second step follows
    // here.
    if (_queued._workQueue.size() > 10) Work();
}
