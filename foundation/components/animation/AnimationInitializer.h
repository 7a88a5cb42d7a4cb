#pragma once
#include "engine/animation/Animation.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

// Starts its object's default clip at a random time within a window each time it
// is enabled, so that many copies of one animated object do not move in step. The
// window is clamped to the default clip's length. Main thread only.
namespace VARNOK::Common::Visuals {

class AnimationInitializer : public engine::Behaviour {
public:
    struct Config {
        float StartTimeMin = 0; // seconds
        float StartTimeMax = 0;
    };

    Config _config;

    void OnEnable() override;
    // The editor's hook when a stored value changes: looks the component up again
    // and clamps the window.
    void OnValidate();

    // Clamps and keeps the window, then sets the default clip's time to a random
    // point of the window as given (clamped to the clip). Nothing before the first
    // enable or without a default clip.
    void InitializeAnimation(Config config);
    Config ClampToDefaultAnimationLength(Config config, bool validating) const;

protected:
    ENGINE_REFERENCES(AnimationInitializer, _animation);

private:
    engine::AnimationState* DefaultState() const;

    engine::Ref<engine::Animation> _animation;
    bool _initialized = false;
};

} // namespace VARNOK::Common::Visuals
