#pragma once
#include "track/environment/EnvironmentKind.h"

#include <cstddef>
#include <vector>

// The environment kinds the main route has spawned, as ranges of game z from behind
// the runner to the built edge: a new range opens where the kind changes, and the
// oldest goes once the runner has passed its end. Part of RouteBuilder; main thread only.
class EnvironmentRanges {
public:
    struct Range {
        ::EnvironmentKind EnvironmentKind;
        float StartGamePositionZ = 0;
        float EndGamePositionZ = 0;
    };

    void Reserve(size_t ranges) { m_ranges.reserve(ranges); }
    // A segment of `kind` spawned at z: the newest range reaches it.
    void OnSegmentSpawned(const EnvironmentKind& kind, float gamePositionZ);
    // The kind whose range holds z, else the newest (None before any).
    EnvironmentKind KindAt(float gamePositionZ) const;
    // Drops the oldest range when it ends before z.
    void DropPassed(float gamePositionZ);

private:
    // Oldest first; a handful at once (the kinds between the runner and the built
    // edge), so a vector with room kept from the start rather than a deque's blocks.
    std::vector<Range> m_ranges;
    EnvironmentKind m_lastSpawned = EnvironmentKind::None();
};
