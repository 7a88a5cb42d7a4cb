#pragma once
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "track/selectors/Selector.h"

#include <cstdint>
#include <vector>

// Chooses one of its children uniformly and keeps that choice while the selector's
// world z stays in the same 2000-unit section, so a chunk reused in one stretch of
// track shows the same alternative. It switches nothing off itself.
class RandomizerHold : public Selector {
public:
    using Selector::PerformSelection;
    static constexpr float SectionLength = 2000;

    std::vector<engine::Ref<engine::GameObject>> children;

    static int32_t SectionIndexAt(float worldZ);

protected:
    void PerformSelection(std::vector<engine::GameObject*>& objectsToVisit) override;
    ENGINE_REFERENCES(RandomizerHold, children);

private:
    // The section it holds a pick for; a copy holds none.
    struct Held {
        int32_t _currentRandomizedSectionIndex = -1;
        engine::Ref<engine::GameObject> _lastSelectedObject;
    };
    engine::FreshInCopies<Held> _held;
};
