#pragma once
#include "ads/rewardedvideo/DoubleCoinsVideo.h"
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"

#include <vector>

// The game-over screen's two looks of the double-coins offer. The banner always
// reads as the capped offer and shows stars at its spawn points while it is
// enabled; the button names the offer capped only when it is worth the cap. The
// screen sets the offer up and counts the shown amount up. Main thread only.
class DoubleCoinsVideoBanner : public engine::Behaviour, public DoubleCoinsVideo {
public:
    // ---- template values
    engine::Ref<engine::ui::Label> _title, _buttonLabel;
    float _starAnimationPause = 3.0f;
    float _starCountDown = 0.2f;
    std::vector<engine::Ref<engine::GameObject>> _startSpawnPoints;
    engine::Ref<engine::GameObject> _starTemplate;

    void Setup(DoubleCoinsVideoPayload payload) override;
    void SetCoinVisualValue(int32_t coinValue) override;
    void ButtonClicked();
    void AnimateStars();
    const std::vector<engine::Ref<engine::GameObject>>& stars() const { return _spawned.objects; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    ENGINE_REFERENCES(DoubleCoinsVideoBanner, _title, _buttonLabel, _starTemplate, _startSpawnPoints);

private:
    engine::Routine StarRoutine();
    void DestroyStars();

    // The stars it spawned and their routine; a copy takes the template values only.
    struct Spawned {
        std::vector<engine::Ref<engine::GameObject>> objects;
        engine::RoutineHandle routine;
    };
    engine::FreshInCopies<Spawned> _spawned;
};

class DoubleCoinsVideoButton : public engine::Behaviour, public DoubleCoinsVideo {
public:
    // ---- template values
    engine::Ref<engine::ui::Sprite> _bigFill, _smallFill, _bigOverlay, _smallOverlay;
    engine::Ref<engine::ui::Label> _title, _subtitle;

    DoubleCoinsVideoButton() = default;

    void Setup(DoubleCoinsVideoPayload payload) override;
    void SetCoinVisualValue(int32_t coinValue) override;
    void OnClick() { WatchVideo(); }

protected:
    ENGINE_REFERENCES(DoubleCoinsVideoButton, _bigFill, _smallFill, _bigOverlay, _smallOverlay, _title, _subtitle);
};
