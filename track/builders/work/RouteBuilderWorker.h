#pragma once
#include "engine/loop/Routine.h"
#include "engine/scene/Object.h"
#include "track/builders/work/SteppedRoutine.h"

#include <boost/describe/enum.hpp>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

class RouteChunk;

// Runs a builder's heavy chunk work (selection and activation when a chunk is
// built, deactivation and tear-down when it is passed) as stepped routines, one
// item a frame within a real-time budget of 2 ms that grows toward 5 ms as the
// runner nears the point where the work must be done; work that is overdue is
// finished in one go. Spawn and despawn items wait in two first-in first-out
// queues that take turns frame by frame; work already started for a chunk always
// completes before newer work for it. Time is read from the engine clock between
// steps, so one long step can exceed the budget. Main thread only.
class RouteBuilderWorker {
public:
    static constexpr float WorkSpeedupDistanceFactorDefault = 0.0f;
    static constexpr float WorkSpeedupDistanceFactorMax = 1.0f;
    static constexpr float WorkTimeAllowanceMin = 0.002f;
    static constexpr float WorkTimeAllowanceMax = 0.005f;
    static constexpr int32_t SpawnSpeedupDistance = 100;
    static constexpr int32_t CleanupSpeedupDistance = 1830;

    enum class WorkType : int32_t { Spawning = 0, Despawning = 1 };
    BOOST_DESCRIBE_NESTED_ENUM(WorkType, Spawning, Despawning)

    // One item: a stack of stepped routines, the top one stepped next.
    class WorkWrapper {
    public:
        // A spare item, done, with room for a few nested routines.
        WorkWrapper();
        WorkWrapper(RouteChunk* chunk, engine::Routine routine, WorkType type);
        // The item made anew for other work, keeping its stack's room.
        void Reuse(RouteChunk* chunk, engine::Routine routine, WorkType type);
        // One step; true once the item is done. An item whose chunk was destroyed is dropped.
        bool Work();
        void WorkUntilDone();
        bool IsDone() const { return _workStack.empty(); }
        RouteChunk* Chunk() const;
        // The chunk's address as the item's key, also once the chunk is gone.
        const RouteChunk* Key() const { return _key; }
        WorkType Type() const { return _workType; }
        int32_t WorkIteration() const { return _workIteration; }

    private:
        std::vector<SteppedRoutine> _workStack;
        engine::Ref<RouteChunk> _chunk;
        const RouteChunk* _key = nullptr;
        WorkType _workType = WorkType::Spawning;
        int32_t _workIteration = 0;
    };

    // What the last UpdateWorker did, for the builder's frame reports.
    struct FramePass {
        bool worked = false;
        WorkType type = WorkType::Spawning;
        float urgency = 0;
        float budgetSeconds = 0;
        double spentSeconds = 0;
        int32_t steps = 0;
        bool finished = false;
    };

    // Items queued at once that take nothing from the heap: a route keeps the work of a
    // few chunks queued, and an item made or a list grown mid-run would.
    static constexpr size_t kItemsKept = 8;

    RouteBuilderWorker();
    RouteBuilderWorker(const RouteBuilderWorker&) = delete;
    RouteBuilderWorker& operator=(const RouteBuilderWorker&) = delete;

    void EnqueueWork(RouteChunk* chunk, engine::Routine workRoutine, WorkType workType, bool instantComplete);
    void EnqueueSpawnWork(RouteChunk* chunk, engine::Routine workRoutine, bool instantComplete) {
        EnqueueWork(chunk, std::move(workRoutine), WorkType::Spawning, instantComplete);
    }
    void EnqueueDespawnWork(RouteChunk* chunk, engine::Routine workRoutine, bool instantComplete) {
        EnqueueWork(chunk, std::move(workRoutine), WorkType::Despawning, instantComplete);
    }
    // Once per frame: where spawned chunks must be ready and where passed ones must be gone.
    void UpdateWorker(float reqPositionReadyGameZ, float reqPositionCleanedUpGameZ);
    // Finishes every queued item now, despawn work included (tear-down).
    void WorkUntilAllDone();

    // 1 when overdue, rising from 0 over the ramp before the required position.
    static float ComputeDistanceFactor(float chunkEdgeZ, float requiredDonePositionZ, float workRampupDistance);
    // Seconds of real time for one item at that urgency.
    static float BudgetFor(float urgency) {
        return WorkTimeAllowanceMin + (WorkTimeAllowanceMax - WorkTimeAllowanceMin) * urgency;
    }

    size_t SpawnQueueCount() const { return _spawnWorkQueue.size(); }
    size_t DespawnQueueCount() const { return _despawnWorkQueue.size(); }
    bool IsSpawnQueueActive() const { return _activeWorkQueue == &_spawnWorkQueue; }
    bool HasPendingWork(const RouteChunk* chunk) const { return FindPending(chunk) != _chunkToWorkWrapperMap.end(); }
    const FramePass& LastPass() const { return _lastPass; }

private:
    // A few items at a time: a vector keeps its room, where a deque fed at the back and
    // emptied at the front takes a new block from the heap every few dozen items.
    using Queue = std::vector<std::shared_ptr<WorkWrapper>>;
    float UrgencyOf(const WorkWrapper& item, float readyZ, float cleanedUpZ) const;

    // The chunks with work queued, each with its newest item: a few at a time, kept in
    // a list that keeps its room rather than a map that takes a node per chunk.
    using Pending = std::vector<std::pair<const RouteChunk*, std::shared_ptr<WorkWrapper>>>;
    Pending::const_iterator FindPending(const RouteChunk* chunk) const {
        return std::find_if(_chunkToWorkWrapperMap.begin(), _chunkToWorkWrapperMap.end(),
                            [chunk](const auto& entry) { return entry.first == chunk; });
    }
    std::shared_ptr<WorkWrapper> MakeItem(RouteChunk* chunk, engine::Routine routine, WorkType type);
    // A finished item nobody else holds goes back to the spares.
    void Recycle(std::shared_ptr<WorkWrapper>& item);

    Pending _chunkToWorkWrapperMap;
    std::vector<std::shared_ptr<WorkWrapper>> _spareItems;
    Queue _spawnWorkQueue;
    Queue _despawnWorkQueue;
    Queue* _activeWorkQueue = &_despawnWorkQueue;
    FramePass _lastPass;
};
