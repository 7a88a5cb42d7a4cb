#pragma once
#include "track/routes/RouteConstraint.h"
#include "track/routes/RouteEnums.h"

#include <cstdint>
#include <vector>

class RouteBuilder;

// A builder whose route runs beside or above other routes over a stretch of game z
// and limits what their builders may lay there: the environment kinds their chunks
// may take and where their sections may start and end.
class IConstrainingRouteBuilder {
public:
    virtual ~IConstrainingRouteBuilder() = default;
    virtual int32_t ConstraintStartZ() const = 0;
    virtual int32_t ConstraintEndZ() const = 0;
    virtual const std::vector<RouteType>& ConstrainedRouteTypes() const = 0;
    virtual const std::vector<RouteBuilder*>& ConstrainedBuilders() const = 0;
    virtual RouteConstraint GetConstraint(RouteType routeType) const = 0;
    virtual bool IsConstrainingStartAt(int32_t rangeStartZ) const = 0;
    virtual bool IsConstrainingEndAt(int32_t rangeEndZ) const = 0;
    virtual bool IsConstrainingRange(int32_t startZ, int32_t endZ) const = 0;
};
