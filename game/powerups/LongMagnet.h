#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "foundation/Event.h"
#include "game/run/VariableBool.h"

class Character;
namespace VARNOK::Orvane {
class Game;
}

// The long suction around the runner that the super sneakers and the jumper and
// glider boards switch on: while it is on, the runner's long trigger is enabled.
// The long magnet itself is the one holder of the suction, so it is simply on or
// off; a new run starts with it off. On the object of the hoverboard and the super
// sneakers. (What the trigger pulls is the coin and pickup code's.)
class LongMagnet : public engine::Behaviour {
public:
    void Activate();
    void Deactivate();
    // A glider board rides, or the super sneakers run.
    bool ShouldBeActive() const;
    const VariableBool& LongMagnetSuction() const { return longMagnetSuction; }

    void Start() override;

    float pullSpeed = 200.0f;

    // The seconds a pickup at that distance takes to arrive.
    float PickupPullDuration(float distance) const;

private:
    void SetColliderEnabled(bool enabled);
    void CoinHit(engine::Collider& collider);
    // Draws a spawned pickup's visuals in (slow start, fast arrival) and collects
    // the spot at the end if nobody collected it meanwhile.
    engine::Routine PullPickupSpawnPoint(engine::Ref<engine::Collider> spot, engine::Ref<engine::Transform> visuals);

    engine::Ref<VARNOK::Orvane::Game> game;
    engine::Ref<Character> character;
    engine::Ref<engine::Collider> coinMagnetCollider;
    VariableBool longMagnetSuction;
    Connection m_inGame;
    Connection m_suction;
    Connection m_coinHit;
    bool m_pulling = false;
};
