#pragma once
#include "track/routes/RouteEnums.h"

#include <cstdint>

// Where a builder is in laying its route: its start sections, then middle ones (as
// many as the limit allows, when it has one), then end sections, then done. A stage
// without sections is passed over. Notes the update in which laying completed.
// Part of RouteBuilder; main thread only.
class LayingStages {
public:
    // Which stages have sections to lay.
    struct Stocked {
        bool start = false;
        bool mid = false;
        bool end = false;
        bool Has(RouteBuildProgress stage) const;
    };

    RouteBuildProgress Current() const { return m_current; }
    int32_t MidSectionsUsed() const { return m_midSectionsUsed; }
    bool MidSectionsLimited() const { return m_midSectionsLimited; }
    int32_t MidSectionsTarget() const { return m_midSectionsTarget; }
    bool CompletedThisUpdate() const { return m_completedThisUpdate; }

    void SetMidSectionsCount(bool limited, int32_t target) {
        m_midSectionsLimited = limited;
        m_midSectionsTarget = target;
    }
    // Back at the start, no middle section laid.
    void Restart() {
        m_midSectionsUsed = 0;
        m_current = RouteBuildProgress::Start;
    }
    void BeginUpdate() { m_completedThisUpdate = false; }
    // A next section is about to be laid in the current stage.
    void CountNextSection() {
        if (m_current == RouteBuildProgress::Mid) ++m_midSectionsUsed;
    }
    void Stop() { m_current = RouteBuildProgress::Done; }
    // On to the next stage with sections, unless middle sections may still be laid.
    void Advance(const Stocked& stocked);

private:
    RouteBuildProgress m_current = RouteBuildProgress::Start;
    int32_t m_midSectionsUsed = 0;
    bool m_midSectionsLimited = false;
    int32_t m_midSectionsTarget = 1;
    bool m_completedThisUpdate = false;
};
