#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"

// A trigger volume over a tunnel: the follow camera dips while the runner passes
// through it. Staging the menu ends any dip.
class Tunnel : public engine::Behaviour {
public:
    Tunnel() = default;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // ---- scene values
    float _tunnelLength = 0; // units

private:
    // Copies of a track template keep its length; each subscribes on its own.
    engine::Subscription m_menuStaged;
};
