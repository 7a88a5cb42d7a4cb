#pragma once
#include "foundation/Event.h"

// A side route that the route manager offers next to the main route, as the runner
// follows it: the moments of its entry and its tear-down, each with the route.
// The route manager raises OnAlternateRouteCreated for every alternate route it
// creates (no alternate route type exists yet, so it raises none); it lives here so
// that the runner can subscribe before the track exists.
class IAlternateRoute {
public:
    virtual ~IAlternateRoute() = default;
    virtual Event<IAlternateRoute&>& OnCharacterEntryStarted() = 0;
    // With whether the runner had already started the entry transition.
    virtual Event<IAlternateRoute&, bool>& OnCharacterEntrySkipped() = 0;
    virtual Event<IAlternateRoute&>& OnCharacterEntered() = 0;
    // The runner left the route (through the air, at its end).
    virtual Event<IAlternateRoute&>& OnCharacterExited() = 0;
    virtual Event<IAlternateRoute&>& OnDestructing() = 0;
};

class AlternateRoutes {
public:
    static inline Event<IAlternateRoute&> OnAlternateRouteCreated;
};
