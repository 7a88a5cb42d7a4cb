#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <vector>

class ChunkSelection;
class Route;
class RouteChunk;
class RouteManager;
class RouteSection;

// Before a route lays its first section, gives every section and chunk it can lay,
// and every template their placeholders can fill, a pool as big as the route can
// hold live at once, and reserves room for the live sections, the selection lists,
// the activation walks, the ground bases and the pickup spots. Working the figures
// out walks every template's tree, so a set of templates keeps them while it lives.
// Part of RouteBuilder; main thread only.
class TemplatePrepool {
public:
    // Where the room goes, and how far the live chunks reach (ahead plus behind).
    struct Targets {
        std::vector<engine::Ref<RouteSection>>& liveSections;
        Route* route = nullptr;
        RouteManager* routeManager = nullptr;
        ChunkSelection& selection;
        engine::Behaviour* balancer = nullptr;
        int32_t span = 0;
    };

    // `sections`: each the route can lay, once.
    void Prepool(const std::vector<RouteSection*>& sections, const Targets& targets);

private:
    static std::vector<RouteChunk*> ChunksOf(const std::vector<RouteSection*>& sections);
};
