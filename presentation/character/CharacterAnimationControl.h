#pragma once
#include "engine/animation/Animation.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <vector>

// Plays a run clip on a built menu model: the outfit's own high-score run clip when
// the outfit names one among the alternates, else the default run clip.
class CharacterAnimationControl : public engine::Behaviour {
public:
    std::shared_ptr<engine::AnimationClip> _runAnimation;
    std::vector<std::shared_ptr<engine::AnimationClip>> _alternateRunAnimations;

    const std::vector<std::shared_ptr<engine::AnimationClip>>& AlternateRunAnimations() const {
        return _alternateRunAnimations;
    }
    void Play();
    // The playback rate of the clip being played.
    void Speed(float speed);

private:
    engine::Ref<engine::Animation> _animationComponent;
    std::shared_ptr<engine::AnimationClip> _currentAnimation;
};
