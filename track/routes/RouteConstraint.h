#pragma once
#include "track/environment/EnvironmentKind.h"

#include <vector>

// What a constraining route allows the routes it constrains: the environment kinds
// their chunks may take. None allows nothing.
struct RouteConstraint {
    std::vector<EnvironmentKind> AllowedEnvironmentKinds;
    static RouteConstraint None() { return {}; }
};
