#pragma once
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"

#include <vector>

class RouteChunk;

// The box around a route's live chunks' tracks, in game positions. Before any chunk
// it is the track's cross-section at the route's origin. Part of RouteBuilder; main
// thread only.
class RouteBounds {
public:
    const engine::Bounds& Get() const { return m_bounds; }
    // The empty box at the origin, grown by each live chunk.
    void Reset(const engine::Vector3& originGamePosition, const std::vector<engine::Ref<RouteChunk>>& chunks);
    void Encapsulate(const RouteChunk& chunk);
    // `chunk`, still among the live ones, is going: the box loses the end it was on;
    // a chunk from the middle makes it start over from the others.
    void Shrink(const RouteChunk& chunk, const engine::Vector3& originGamePosition,
                const std::vector<engine::Ref<RouteChunk>>& chunks);

private:
    static engine::Bounds AtOrigin(const engine::Vector3& originGamePosition);

    engine::Bounds m_bounds;
};
