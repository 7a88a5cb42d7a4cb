#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"

#include <memory>

// The hoverboard hint's object on the HUD: inactive except while its clip plays
// once. A board added to or taken off the run's power-ups, a real death (not a
// broken board) and the end of the run put it away at once.

class HoverboardClickingAnimationHelper : public engine::Behaviour {
public:
    // ---- template values
    engine::Ref<engine::Animation> _hoverboardClickAnimation;
    std::shared_ptr<engine::AnimationClip> _hoverboardClickAnimationClip;

    void PlayAnimationAndDeactivate();
    void Activate();
    void Deactivate();
    // Times the clip has been started.
    int32_t plays() const { return _playing.plays; }

    void Awake() override;
    void OnDestroy() override;

protected:
    ENGINE_REFERENCES(HoverboardClickingAnimationHelper, _hoverboardClickAnimation);

private:
    // What plays and what it listens to; a copy takes the template values only.
    struct Playing {
        int32_t plays = 0;
        // Which play the pending deactivation belongs to.
        int32_t pendingDeactivation = 0;
        Connection powerupsChanged;
        Connection playerDied;
        Connection gameEnded;
    };
    engine::FreshInCopies<Playing> _playing;
};
