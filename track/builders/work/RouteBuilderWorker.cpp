/*
 * Advances queued chunk routines a slice at a time. EnqueueWork puts an item in the queue for its
 * type and notes it in a map as the chunk's newest; UpdateWorker, called once a frame, picks a
 * queue, steps its front item within a budget set by urgency, and removes it when done. Finished
 * items go back to a list of spares for MakeItem to use again. The constructor stocks that list
 * and reserves the queues, so normal running allocates little.
 */
#include "track/builders/work/RouteBuilderWorker.h"

#include "engine/loop/Clock.h"
#include "track/chunks/RouteChunk.h"

#include <algorithm>

// ---- one item

// Chunk work nests a routine or two deep.
constexpr size_t kNestingKept = 4;

RouteBuilderWorker::WorkWrapper::WorkWrapper() {
    _workStack.reserve(kNestingKept);
}

RouteBuilderWorker::WorkWrapper::WorkWrapper(RouteChunk* chunk, engine::Routine routine, WorkType type)
    : _chunk(chunk), _key(chunk), _workType(type) {
    _workStack.emplace_back(std::move(routine));
}

// Clearing the stack destroys leftover routines but keeps its capacity. The count restarts too, as
// UpdateWorker works out its steps from it.
void RouteBuilderWorker::WorkWrapper::Reuse(RouteChunk* chunk, engine::Routine routine, WorkType type) {
    _workStack.clear();
    _workStack.emplace_back(std::move(routine));
    _chunk = chunk;
    _key = chunk;
    _workType = type;
    _workIteration = 0;
}

RouteChunk* RouteBuilderWorker::WorkWrapper::Chunk() const {
    return _chunk.get();
}

bool RouteBuilderWorker::WorkWrapper::Work() {
    if (IsDone()) return true;
    // Chunk routines run on the chunk; without it there is nothing left to do.
    if (!_chunk) {
        // Destroys the suspended routines, which also releases what their frames hold, such as
        // leased lists.
        _workStack.clear();
        return true;
    }
    SteppedRoutine& top = _workStack.back();
    if (top.MoveNext()) {
        // The nested routine goes on top, so its parent resumes only after it has been popped.
        // Growing the stack may move its elements, so `top` must not be used after this.
        if (engine::Routine nested = top.TakeNested(); nested.valid()) _workStack.emplace_back(std::move(nested));
    } else {
        _workStack.pop_back();
    }
    ++_workIteration;
    return IsDone();
}

void RouteBuilderWorker::WorkWrapper::WorkUntilDone() {
    while (!Work()) {
    }
}

// ---- the queues

RouteBuilderWorker::RouteBuilderWorker() {
    _chunkToWorkWrapperMap.reserve(kItemsKept);
    _spawnWorkQueue.reserve(kItemsKept);
    _despawnWorkQueue.reserve(kItemsKept);
    _spareItems.reserve(kItemsKept);
    while (_spareItems.size() < kItemsKept)
        _spareItems.push_back(std::make_shared<WorkWrapper>());
}

void RouteBuilderWorker::EnqueueWork(RouteChunk* chunk, engine::Routine workRoutine, WorkType workType,
                                     bool instantComplete) {
    // Only made here, not stepped: the chunk's earlier work is run to its end first, and this item
    // starts after it.
    std::shared_ptr<WorkWrapper> item = MakeItem(chunk, std::move(workRoutine), workType);
    if (auto it = FindPending(chunk); it != _chunkToWorkWrapperMap.end()) {
        // The finished item stays in its queue and leaves it, without work, at the front.
        std::shared_ptr<WorkWrapper> pending = it->second;
        // The local pointer holds the item once its map entry is gone. Erasing before the work
        // runs also means the iterator is not used after a routine could have changed the map.
        _chunkToWorkWrapperMap.erase(it);
        pending->WorkUntilDone();
    }
    if (instantComplete) {
        // Instant work never enters a queue or the map.
        item->WorkUntilDone();
        Recycle(item);
        return;
    }
    _chunkToWorkWrapperMap.emplace_back(chunk, item);
    (workType == WorkType::Despawning ? _despawnWorkQueue : _spawnWorkQueue).push_back(std::move(item));
}

std::shared_ptr<RouteBuilderWorker::WorkWrapper> RouteBuilderWorker::MakeItem(RouteChunk* chunk,
                                                                              engine::Routine routine, WorkType type) {
    if (_spareItems.empty()) return std::make_shared<WorkWrapper>(chunk, std::move(routine), type);
    std::shared_ptr<WorkWrapper> item = std::move(_spareItems.back());
    _spareItems.pop_back();
    item->Reuse(chunk, std::move(routine), type);
    return item;
}

void RouteBuilderWorker::Recycle(std::shared_ptr<WorkWrapper>& item) {
    // A use count of 1 means the caller's pointer is the last one. An item still in a queue or the
    // map must not be reused, as its new work would show up there as well.
    if (item.use_count() == 1 && item->IsDone()) _spareItems.push_back(std::move(item));
    item.reset();
}

// With a ramp of 100, an edge 40 ahead of the required position gives (100 - 40) / 100 = 0.6,
// which BudgetFor turns into 3.8 ms. At 100 or more ahead the factor is 0 and the budget 2 ms; at
// or behind the position it is 1.
float RouteBuilderWorker::ComputeDistanceFactor(float chunkEdgeZ, float requiredDonePositionZ,
                                                float workRampupDistance) {
    const float d = chunkEdgeZ - requiredDonePositionZ;
    float factor = 0;
    if (d < 0)
        factor = WorkSpeedupDistanceFactorMax;
    else if (d < workRampupDistance)
        factor = (workRampupDistance - d) / workRampupDistance;
    return std::max(factor, WorkSpeedupDistanceFactorDefault);
}

float RouteBuilderWorker::UrgencyOf(const WorkWrapper& item, float readyZ, float cleanedUpZ) const {
    const RouteChunk* chunk = item.Chunk();
    // An item without its chunk gets top urgency, so it is cleared and leaves the queue in this
    // same pass.
    if (!chunk) return WorkSpeedupDistanceFactorMax;
    // Spawn work is due by the chunk's start, the edge reached first; despawn work is measured
    // from its end.
    if (item.Type() == WorkType::Spawning)
        return ComputeDistanceFactor(chunk->GamePositionStart().z, readyZ, static_cast<float>(SpawnSpeedupDistance));
    return ComputeDistanceFactor(chunk->GamePositionEnd().z, cleanedUpZ, static_cast<float>(CleanupSpeedupDistance));
}

void RouteBuilderWorker::UpdateWorker(float reqPositionReadyGameZ, float reqPositionCleanedUpGameZ) {
    _lastPass = FramePass{};
    // Spawn work runs every frame while no despawn work waits. After a despawn frame the turn goes
    // back to spawning, even if that queue is empty, so despawn work gets every second frame at
    // most.
    if (_activeWorkQueue == &_spawnWorkQueue && !_despawnWorkQueue.empty())
        _activeWorkQueue = &_despawnWorkQueue;
    else if (_activeWorkQueue == &_despawnWorkQueue)
        _activeWorkQueue = &_spawnWorkQueue;
    if (_activeWorkQueue->empty()) return;

    // Shares ownership, so the item outlives its removal from the queue and the map below.
    std::shared_ptr<WorkWrapper> item = _activeWorkQueue->front();
    const float urgency = UrgencyOf(*item, reqPositionReadyGameZ, reqPositionCleanedUpGameZ);
    const engine::IClock& clock = engine::Clock::Current();
    const double started = clock.MonotonicSeconds();
    _lastPass.worked = true;
    _lastPass.type = item->Type();
    _lastPass.urgency = urgency;
    // The exact comparison works because the factor is set to this very constant when overdue, and
    // is a number divided by itself at a distance of 0.
    if (urgency == WorkSpeedupDistanceFactorMax) {
        const int32_t before = item->WorkIteration();
        item->WorkUntilDone();
        _lastPass.steps = item->WorkIteration() - before;
    } else {
        _lastPass.budgetSeconds = BudgetFor(urgency);
        bool done = false;
        // At least one step runs whatever the budget. An item already finished by EnqueueWork
        // reports done on that step without doing anything.
        do {
            done = item->Work();
            ++_lastPass.steps;
        } while (!done && clock.MonotonicSeconds() - started < _lastPass.budgetSeconds);
    }
    _lastPass.spentSeconds = clock.MonotonicSeconds() - started;
    // An unfinished item stays at the front and goes on at this queue's next turn.
    if (!item->IsDone()) return;
    _lastPass.finished = true;
    _activeWorkQueue->erase(_activeWorkQueue->begin());
    // Only its own entry: a newer item for the same chunk keeps its place in the map.
    if (auto it = FindPending(item->Key()); it != _chunkToWorkWrapperMap.end() && it->second == item)
        _chunkToWorkWrapperMap.erase(it);
    // With the queue and map entries gone, this is normally the last pointer, which lets the item
    // become a spare.
    Recycle(item);
}

// Ignores budgets and turns: all spawn work first, then all despawn work. Each item is taken off
// its queue before it runs, and the map is emptied at the end since its items are done.
void RouteBuilderWorker::WorkUntilAllDone() {
    for (Queue* queue : {&_spawnWorkQueue, &_despawnWorkQueue}) {
        while (!queue->empty()) {
            std::shared_ptr<WorkWrapper> item = queue->front();
            queue->erase(queue->begin());
            item->WorkUntilDone();
        }
    }
    _chunkToWorkWrapperMap.clear();
}
