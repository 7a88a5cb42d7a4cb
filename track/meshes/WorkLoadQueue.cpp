#include "track/meshes/WorkLoadQueue.h"

#include "foundation/scheduling/singletons/HierarchyUtility.h"

#include <algorithm>

using VARNOK::Common::Utilities::HierarchyPathType;
using VARNOK::Common::Utilities::HierarchyUtility;

void WorkLoadQueue::SubclassInitialize() {
    HierarchyUtility::ReparentByHierarchyPathType(transform(), HierarchyPathType::Dynamic, false);
}

WorkLoadQueue::WorkId WorkLoadQueue::EnqueueWork(engine::Routine workItem) {
    _workQueue.push_back({++_nextId, SteppedRoutine(std::move(workItem))});
    return _nextId;
}

void WorkLoadQueue::CancelWork(WorkId workItem) {
    if (workItem == 0) return;
    if (!_jobStack.empty() && _runningJob == workItem) {
        _jobStack.clear();
        _runningJob = 0;
        return;
    }
    auto it = std::find_if(_workQueue.begin(), _workQueue.end(), [workItem](const Job& j) { return j.Id == workItem; });
    if (it != _workQueue.end()) _workQueue.erase(it);
}

void WorkLoadQueue::Work() {
    if (_jobStack.empty()) {
        if (_workQueue.empty()) return;
        _runningJob = _workQueue.front().Id;
        _jobStack.push_back(std::move(_workQueue.front().Routine));
        _workQueue.pop_front();
    }
    while (!_jobStack.empty()) {
        SteppedRoutine& top = _jobStack.back();
        if (!top.MoveNext()) {
            _jobStack.pop_back();
            if (_jobStack.empty()) _runningJob = 0;
            return;
        }
        engine::Routine nested = top.TakeNested();
        if (!nested.valid()) return;
        _jobStack.emplace_back(std::move(nested));
    }
}

void WorkLoadQueue::WorkUntilDone() {
    while (!IsIdle())
        Work();
}

void WorkLoadQueue::Update() {
    if (_relaxOneFrame) {
        _relaxOneFrame = false;
        return;
    }
    Work();
    while (_workQueue.size() > 25)
        Work();
    if (_workQueue.size() > 20) Work();
    if (_workQueue.size() > 10) Work();
}
