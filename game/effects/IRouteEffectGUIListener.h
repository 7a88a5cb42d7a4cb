#pragma once

class IRouteEffectGUISubject;

// Something that follows a route-effect subject while it is initialised with one.
class IRouteEffectGUIListener {
public:
    virtual ~IRouteEffectGUIListener() = default;
    virtual void Initialize(IRouteEffectGUISubject* subject) = 0;
    virtual void DeInitialize() = 0;
};
