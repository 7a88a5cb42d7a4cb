#pragma once
#include "engine/animation/Animator.h"

#include <memory>
#include <string>

// Attached to an animator state: on the state's first entry it plays the named
// state from a random point and gives the animator a random speed, so that copies
// of one object do not move in step. Later entries play the state from its start
// at the speed drawn first.
class RandomizeAnimatorStartAndSpeedState : public engine::StateMachineBehaviour {
public:
    std::string _stateNameToPlay;
    float _speedMin = 0;
    float _speedMax = 1;

    std::unique_ptr<engine::StateMachineBehaviour> Clone() const override {
        return std::make_unique<RandomizeAnimatorStartAndSpeedState>(*this);
    }
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                      int32_t layerIndex) override;

    float startTime() const { return _startTime; }

private:
    float _startTime = -1;
    bool _hadFirstRun = false;
};
