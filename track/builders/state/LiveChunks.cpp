/*
 * Looks up and prunes the chunk list, where an entry can turn empty at any time because its chunk
 * was destroyed elsewhere. The DroppingGone methods clear such entries from one end as they
 * search; the const lookups step over them and leave the list as it is.
 */
#include "track/builders/state/LiveChunks.h"

#include "foundation/components/MathUtil.h"
#include "track/chunks/RouteChunk.h"

#include <algorithm>

using VARNOK::Common::Utility::MathUtil;

void LiveChunks::Remove(const RouteChunk* chunk) {
    std::erase_if(m_chunks, [&](const engine::Ref<RouteChunk>& c) { return c.get() == chunk; });
}

bool LiveChunks::Contains(const RouteChunk* chunk) const {
    return std::any_of(m_chunks.begin(), m_chunks.end(),
                       [&](const engine::Ref<RouteChunk>& c) { return c.get() == chunk; });
}

// Stops at the first live chunk, so empty entries further in stay. Returns null once the list has
// run out.
RouteChunk* LiveChunks::OldestDroppingGone() {
    while (!m_chunks.empty()) {
        if (RouteChunk* oldest = m_chunks.front().get()) return oldest;
        m_chunks.erase(m_chunks.begin());
    }
    return nullptr;
}

RouteChunk* LiveChunks::NewestDroppingGone() {
    while (!m_chunks.empty()) {
        if (RouteChunk* newest = m_chunks.back().get()) return newest;
        m_chunks.pop_back();
    }
    return nullptr;
}

RouteChunk* LiveChunks::Newest() const {
    for (auto it = m_chunks.rbegin(); it != m_chunks.rend(); ++it)
        if (RouteChunk* chunk = it->get()) return chunk;
    return nullptr;
}

// Goes from the oldest on, so the result is the unbuilt chunk that was spawned first.
RouteChunk* LiveChunks::FirstUnbuilt() const {
    for (const engine::Ref<RouteChunk>& chunk : m_chunks)
        if (chunk && !chunk->IsBuilt()) return chunk.get();
    return nullptr;
}

RouteChunk* LiveChunks::Containing(const engine::Vector3& gamePosition) const {
    for (const engine::Ref<RouteChunk>& ref : m_chunks) {
        RouteChunk* chunk = ref.get();
        if (!chunk) continue;
        const engine::Bounds bounds = chunk->TrackBounds();
        // Both ends are excluded: a z exactly on the border between two chunks is in neither, and
        // the result can be null there.
        if (bounds.min().z < gamePosition.z && gamePosition.z < bounds.max().z) return chunk;
    }
    return nullptr;
}

void LiveChunks::HideLogic(float fromGamePositionZ, float untilGamePositionZ) const {
    for (const engine::Ref<RouteChunk>& ref : m_chunks) {
        RouteChunk* chunk = ref.get();
        if (!chunk) continue;
        if (MathUtil::AreRangesOverlapping(chunk->GamePositionStartZ(), chunk->GamePositionEnd().z, fromGamePositionZ,
                                           untilGamePositionZ))
            chunk->HideLogic(untilGamePositionZ);
    }
}
