/*
 * Turns a stream of spawned segments into adjoining ranges that can be looked up by game z.
 */
#include "track/builders/state/EnvironmentRanges.h"

void EnvironmentRanges::OnSegmentSpawned(const EnvironmentKind& kind, float gamePositionZ) {
    // Done before a new range opens, so there is no gap: kind A at 0 and B at 360 give A [0, 360)
    // and B [360, 360).
    if (!m_ranges.empty()) m_ranges.back().EndGamePositionZ = gamePositionZ;
    if (kind != m_lastSpawned) {
        m_ranges.push_back({kind, gamePositionZ, gamePositionZ});
        m_lastSpawned = kind;
    }
}

EnvironmentKind EnvironmentRanges::KindAt(float gamePositionZ) const {
    if (m_ranges.empty()) return EnvironmentKind::None();
    for (const Range& range : m_ranges)
        if (range.StartGamePositionZ <= gamePositionZ && gamePositionZ < range.EndGamePositionZ)
            return range.EnvironmentKind;
    return m_ranges.back().EnvironmentKind;
}

void EnvironmentRanges::DropPassed(float gamePositionZ) {
    if (!m_ranges.empty() && m_ranges.front().EndGamePositionZ < gamePositionZ) m_ranges.erase(m_ranges.begin());
}
