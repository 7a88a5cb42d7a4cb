#pragma once
#include "engine/scene/Behaviour.h"

// The in-run HUD's frame step until the HUD lands: while a run is in play the run
// statistics compute the score once a frame, so the score grows only in play. One
// per game scene.
class IngameScoreStep : public engine::Behaviour {
public:
    void Update() override;
};
