#pragma once
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <vector>

// Lightning on a board shown in the menus: its child objects flash for a moment at
// random intervals.
class MenuLightningEffect : public engine::Behaviour {
public:
    void Awake() override;
    void Update() override;

    // ---- board asset values (seconds); a board that gives none never flashes
    float _duration = 0;
    float _minDelay = 0;
    float _maxDelay = 0;

    float CurrentDelay() const { return _currentDelay; }

private:
    float _currentDelay = 0;
    std::vector<engine::Ref<engine::GameObject>> _children;
    engine::RoutineHandle m_switchOff;
};
