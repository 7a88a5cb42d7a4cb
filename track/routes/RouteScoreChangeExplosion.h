#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

#include <string_view>

// The short burst shown at the runner's feet when a route changes the score. The
// effect is content: without a template at the path nothing is shown.
class RouteScoreChangeExplosion : public engine::Behaviour {
public:
    static constexpr std::string_view PREFAB_RESOURCE_PATH = "Prefabs/Routes/RouteScoreChangeExplosion";
    static constexpr float Lifetime = 0.1f;

    // An instance at the world position, destroyed after 0.1 s of game time; none
    // when the template is missing or carries no such component.
    static RouteScoreChangeExplosion* CreateAtPosition(engine::Vector3 position);
};
