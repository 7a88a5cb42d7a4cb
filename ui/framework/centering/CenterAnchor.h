#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Subscription.h"

// Puts its object at the vertical middle of the interface once, when it starts:
// with useY its local y becomes half the design height of the screen controller's
// root, or without a controller of the root it sits under (x and z stay). Without a
// root it stays where it is.
namespace UI {

class CenterAnchor : public engine::Behaviour {
public:
    bool useY = false;

    CenterAnchor() = default;

    bool hasInited() const { return _placed._hasInited; }

    void Start() override;

private:
    // Whether it has placed itself; a copy places itself again.
    struct Placed {
        bool _hasInited = false;
    };
    engine::FreshInCopies<Placed> _placed;
};

} // namespace UI
