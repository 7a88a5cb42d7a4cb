/*
 * Keeps the box around the live tracks up to date as chunks come and go. Growing is a plain
 * encapsulation; shrinking trims one end where it can and goes through the other chunks only when
 * the one leaving was in the middle.
 */
#include "track/builders/state/RouteBounds.h"

#include "track/chunks/RouteChunk.h"

#include <algorithm>

using engine::Vector3;

// The centre is raised by half the track height so that the box stands on the origin; its depth is
// zero.
engine::Bounds RouteBounds::AtOrigin(const Vector3& originGamePosition) {
    return engine::Bounds(originGamePosition + Vector3{0, RouteChunk::TrackHeight / 2.0f, 0},
                          {static_cast<float>(RouteChunk::TrackWidth), static_cast<float>(RouteChunk::TrackHeight), 0});
}

void RouteBounds::Reset(const Vector3& originGamePosition, const std::vector<engine::Ref<RouteChunk>>& chunks) {
    m_bounds = AtOrigin(originGamePosition);
    for (const engine::Ref<RouteChunk>& chunk : chunks)
        if (chunk) m_bounds.Encapsulate(chunk->TrackBounds());
}

void RouteBounds::Encapsulate(const RouteChunk& chunk) {
    m_bounds.Encapsulate(chunk.TrackBounds());
}

void RouteBounds::Shrink(const RouteChunk& chunk, const Vector3& originGamePosition,
                         const std::vector<engine::Ref<RouteChunk>>& chunks) {
    const bool oldest = !chunks.empty() && chunks.front().get() == &chunk;
    const bool newest = !chunks.empty() && chunks.back().get() == &chunk;
    const auto length = static_cast<float>(chunk.Length());
    if (oldest || newest) {
        Vector3 center = m_bounds.center();
        Vector3 size = m_bounds.size();
        // Half the length moves the centre, the whole length leaves the size. A box over z 0 to
        // 900 that loses an oldest chunk of 180 gets centre 540 and size 720, so it covers 180 to
        // 900.
        center.z += (oldest ? 0.5f : -0.5f) * length;
        size.z = std::max(0.0f, size.z - length);
        m_bounds = engine::Bounds(center, size);
        return;
    }
    m_bounds = AtOrigin(originGamePosition);
    bool first = true;
    for (const engine::Ref<RouteChunk>& live : chunks) {
        // The leaving chunk is still in the list and must not count.
        if (!live || live.get() == &chunk) continue;
        if (first)
            m_bounds = live->TrackBounds();
        else
            m_bounds.Encapsulate(live->TrackBounds());
        first = false;
    }
}
