#pragma once
#include "track/builders/DefaultRouteBuilder.h"

#include "engine/scene/Subscription.h"
#include <cstdint>

// A main-route builder for the benchmark: after its first section it lays the
// middle pool's sections in authored order, cycling, whatever their repeat limits,
// z limits and spawn orders. Everything else is the default builder's.
class DeterministicRouteBuilder : public DefaultRouteBuilder {
public:
    bool CanSpawnSection(RouteSection*) override { return true; }
    RouteSection* GetNextSectionPrefab() override;

private:
    // Where it stands in its middle sections; a copy starts at the first.
    struct Walk {
        int32_t _midSectionIndex = 0;
    };
    engine::FreshInCopies<Walk> _walk;
};
