/*
 * Moves the laying stage forward, one way, until it finds one with sections to lay or reaches
 * Done.
 */
#include "track/builders/state/LayingStages.h"

bool LayingStages::Stocked::Has(RouteBuildProgress stage) const {
    switch (stage) {
    case RouteBuildProgress::Start:
        return start;
    case RouteBuildProgress::Mid:
        return mid;
    case RouteBuildProgress::End:
        return end;
    default:
        return false;
    }
}

void LayingStages::Advance(const Stocked& stocked) {
    while (m_current != RouteBuildProgress::Done) {
        if (stocked.Has(m_current) && m_current == RouteBuildProgress::Mid &&
            (!m_midSectionsLimited || m_midSectionsUsed < m_midSectionsTarget))
            return;
        // Start and End are left on the first call, even when stocked; only Mid can hold. The
        // increment needs enum values that are consecutive in laying order.
        m_current = static_cast<RouteBuildProgress>(static_cast<int32_t>(m_current) + 1);
        if (m_current == RouteBuildProgress::Done) {
            m_completedThisUpdate = true;
            return;
        }
        if (stocked.Has(m_current)) return;
    }
}
