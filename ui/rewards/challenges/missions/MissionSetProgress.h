#pragma once
#include "engine/Forward.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"

#include <functional>
#include <vector>

// How many missions of the current set are done: one dot per mission and the set's
// reward (a star in the storyline, a mystery box after it). A completed mission
// bounces its dot, a completed set the reward, each with a short white flash; the
// bounces run on real time, so they play over the paused run too. Its widgets are
// set on the template (CreateTemplate). Main thread only.

class MissionSetProgress : public engine::Behaviour {
public:
    static constexpr const char* INACTIVE_DOT = "mission_progress_dot";
    static constexpr const char* ACTIVE_DOT = "mission_progress_dot_completed";

    // ---- template values
    std::vector<engine::Ref<engine::ui::Sprite>> _fillSprites;
    engine::AnimationCurve _progressCellScaleEffect;
    float _bounceEffectDuration = 0.5f;
    engine::Ref<engine::GameObject> _mysteryBoxIcon;
    engine::Ref<engine::GameObject> _starIcon;

    // A template (an asset) with three dots, the star and the box.
    static engine::GameObject* CreateTemplate();

    void SetMissionSetProgress(int progress);
    // Completes and bounces the first empty dot; with every dot complete nothing
    // happens and the callback never runs.
    void BounceNextProgressDot(std::function<void()> callback);
    void BounceReward();
    void ChangeToMysteryBoxReward(bool animate);
    // The done dots set, and the box shown once the storyline's sets are behind.
    void ShowSetProgress(int progress, bool animateBox);
    float GetBounceDuration() const { return _bounceEffectDuration; }
    int CompletedDots() const;
    // The flashes of bounces still running.
    size_t liveFlashes() const { return _found.cachedBlinks.size(); }
    // The flash's alpha at a time into a bounce of that length.
    static float FlashAlpha(float t, float duration);

protected:
    ENGINE_REFERENCES(MissionSetProgress, _fillSprites, _mysteryBoxIcon, _starIcon);

private:
    engine::Routine BounceObject(engine::Ref<engine::ui::Sprite> sprite, float duration,
                                 std::function<void()> callWhenFinished);

    // The blinks it found; a copy takes the template values only.
    struct Found {
        std::vector<engine::Ref<engine::GameObject>> cachedBlinks;
    };
    engine::FreshInCopies<Found> _found;
};
