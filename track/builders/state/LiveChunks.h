#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"

#include <vector>

class RouteChunk;

// A builder's live chunks, oldest first, as spawned; an entry whose chunk was
// destroyed reads empty until it is dropped. Part of RouteBuilder; main thread only.
class LiveChunks {
public:
    const std::vector<engine::Ref<RouteChunk>>& All() const { return m_chunks; }
    bool Empty() const { return m_chunks.empty(); }
    void Add(RouteChunk* chunk) { m_chunks.emplace_back(chunk); }
    void Remove(const RouteChunk* chunk);
    bool Contains(const RouteChunk* chunk) const;

    // The oldest (newest) chunk, after dropping the empty entries before (after) it.
    RouteChunk* OldestDroppingGone();
    RouteChunk* NewestDroppingGone();
    // The newest one that is not gone.
    RouteChunk* Newest() const;
    RouteChunk* FirstUnbuilt() const;
    // The first whose track bounds hold the z strictly inside.
    RouteChunk* Containing(const engine::Vector3& gamePosition) const;
    // Hides the logic of each overlapping [from, until] up to `until`.
    void HideLogic(float fromGamePositionZ, float untilGamePositionZ) const;

private:
    std::vector<engine::Ref<RouteChunk>> m_chunks;
};
