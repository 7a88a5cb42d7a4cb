#pragma once
#include "engine/animation/Animation.h"
#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/scene/References.h"
#include "engine/scene/Transform.h"
#include "game/effects/ATeleboardEffect.h"

#include <string>

class Character;

// The teleport effect that plays a left or right clip lasting as long as the run
// takes for 20 units, follows the runner's z, hides the runner's model meanwhile
// and shows it again a moment after the clip (at once when reset). A new teleport
// restarts it; its end routine runs on the shared runner, so it finishes even when
// the effect object is switched off.
class BatTeleboardEffect : public ATeleboardEffect {
public:
    void StartTeleBoardEffect() override;
    void ResetTeleboardEffect() override { _overrideEnd = true; }

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // ---- scene values
    engine::Ref<engine::Animation> _animation;
    std::string _leftAnimationName;
    std::string _rightAnimationName;
    engine::Ref<engine::Transform> _endPoof;
    engine::Vector3 _offset;
    float _reappearDelay = 0.2f; // seconds

protected:
    ENGINE_REFERENCES(BatTeleboardEffect, _animation, _endPoof);

    Character* Runner() const;
    static void SetModelVisible(bool visible);

private:
    static engine::Routine EndRoutine(engine::Ref<BatTeleboardEffect> self);

    bool _overrideEnd = false;
    engine::Vector3 pos;
    bool _correctEndYPos = false;
    engine::RoutineHandle m_end;
};
