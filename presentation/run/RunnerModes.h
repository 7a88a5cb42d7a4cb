#pragma once
#include "engine/scene/Object.h"

class Hoverboard;
class SuperSneakers;

// The run's modes as the runner's presentation reads them: the board's and the
// sneakers' power-ups it found at set-up, the run controller's flight and pogostick
// and the run's speed. Absent ones read as off (and the speed as the default).
namespace VARNOK::Orvane::Characters {

class RunnerModes {
public:
    static constexpr float kDefaultRunSpeed = 1.0f;

    // Takes the power-ups of the loaded run.
    void Find();
    Hoverboard* Board() const;
    SuperSneakers* Sneakers() const;

    // The board is active: the hoverboard power-up's own flag.
    bool BoardActive() const;
    // The run's power-up collection lists the hoverboard as running.
    bool HoverboardPowerupRuns() const;
    bool SuperSneakersActive() const;
    // The sneakers are active, or the run holds them.
    bool SneakersWorn() const;
    bool GameInJetpackMode() const;
    bool GameInPogostickMode() const;
    float NormalizedSpeed() const;

private:
    engine::Ref<Hoverboard> m_hoverboard;
    engine::Ref<SuperSneakers> m_superSneakers;
};

} // namespace VARNOK::Orvane::Characters
