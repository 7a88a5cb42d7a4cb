/*
 * Keeps the pending directives in one vector whose front is the next to apply. Enqueue checks a
 * new directive against the queue and the laid sections before appending it. Process takes the
 * front one off once the spawned edge has reached it and either hands it to the host or logs it.
 * All knowledge of the route and its sections comes through the host.
 */
#include "track/builders/state/BuildDirectiveQueue.h"

#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "track/chunks/RouteChunk.h"
#include "track/routes/Route.h"
#include "track/sections/RouteSection.h"

using Tessal::Common::Extensions::StringExtensions;

namespace {

std::string RouteName(const Route* route) {
    return route ? route->name() : std::string();
}

} // namespace

std::string BuildDirective::ToString() const {
    return StringExtensions::Format("BuildDirective at: {0} isStrict: {1} spawn: {2} build: {3} section: {4}",
                                    GamePositionZ, IsApplicablePositionStrict, SectionSpawnMode, ChunkBuildMode,
                                    Section ? Section->name() : std::string("null"));
}

// Handles one directive at most per call, so a second one at the same z waits for the next call.
void BuildDirectiveQueue::Process(int32_t edge) {
    if (m_directives.empty()) return;
    // A copy, because the erase below destroys the queued one while the host call and the log
    // still need it.
    const BuildDirective directive = m_directives.front();
    if (edge < directive.GamePositionZ) return;
    m_directives.erase(m_directives.begin());
    const bool exact = edge == directive.GamePositionZ && directive.GamePositionZ % RouteChunk::MinChunkLength == 0;
    // With a directive at 720, an edge of 720 applies it, strict or not. An edge of 900 applies it
    // only when it is not strict; a strict one has been missed and falls through to the log.
    if (exact || (edge > directive.GamePositionZ && !directive.IsApplicablePositionStrict)) {
        m_host.ApplyBuildDirective(directive);
        return;
    }
    Route* route = m_host.DirectivesRoute();
    SDebug::LogErrorFormat(route, "{0} Failed to process build directive at {1} [{2}]. Discarding...", RouteName(route),
                           edge, directive.ToString());
}

void BuildDirectiveQueue::Enqueue(const BuildDirective& directive) {
    Route* route = m_host.DirectivesRoute();
    const int32_t gamePositionZ = directive.GamePositionZ;
    const bool strict = directive.IsApplicablePositionStrict;
    if (!m_directives.empty() && gamePositionZ < m_directives.back().GamePositionZ)
        SDebug::LogErrorFormat(route, "{0} enqueuing a build directive [{2}] before a pending one [{1}]",
                               RouteName(route), m_directives.back().ToString(), directive.ToString());
    if (strict && gamePositionZ % RouteChunk::MinChunkLength != 0)
        SDebug::LogErrorFormat(route,
                               "{0} enqueuing a build directive with position not multiple of MIN_CHUNK_LENGTH ({1}) - "
                               "[{2}] ",
                               RouteName(route), RouteChunk::MinChunkLength, directive.ToString());
    const RouteSection* newest = m_host.NewestSection();
    if (newest && static_cast<float>(gamePositionZ) < m_host.SectionMinEndGamePosition(newest)) {
        if (strict) {
            // Only a strict directive takes laid sections back. If that fails, the return below
            // skips the append and nothing is queued.
            if (!m_host.RollBackUnbuiltSections(gamePositionZ)) {
                // Asked for again, since even a failed roll-back may have removed the section
                // `newest` points to.
                const RouteSection* kept = m_host.NewestSection();
                SDebug::LogErrorFormat(route,
                                       "[{0}] Cancel enqueuing a strict build directive before end ({1}) of section "
                                       "{2} - [{3}] ",
                                       RouteName(route), m_host.SectionMinEndGamePosition(kept),
                                       kept ? kept->name() : std::string(), directive.ToString());
                return;
            }
        } else if (gamePositionZ < m_host.SpawnedEdgeGamePositionZ()) {
            // Only logged: a non-strict directive is still queued and applies when Process next
            // finds it at the front.
            SDebug::LogErrorFormat(route, "[{0}] enqueuing a build directive before end ({1}) of section {2} - [{3}]",
                                   RouteName(route), m_host.SectionMinEndGamePosition(newest), newest->name(),
                                   directive.ToString());
        }
    }
    m_directives.push_back(directive);
}

// `end` is exclusive: a strict directive at 720 counts for an end of 900 but not for 720. The
// early break relies on the z order.
bool BuildDirectiveQueue::HasStrictBefore(int32_t end) const {
    for (const BuildDirective& directive : m_directives) {
        if (directive.GamePositionZ >= end) break;
        if (directive.IsApplicablePositionStrict) return true;
    }
    return false;
}
