#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Subscription.h"
#include "engine/ui/query/Readiness.h"

#include <cstdint>
#include <vector>

// A pulse that draws the eye to a button or an icon: the sprite on the object is
// hidden and serves as the model of `_spawnAmount` copies (beside it, under its
// parent, on layer 26). A wave starts one copy every `_spawnRate` seconds; each grows
// from `_scaleRange.x` to `_scaleRange.y` and fades from `_fadeFrom` to `_fadeTo` over
// `_duration`, then hides. When the last one is done the next wave comes
// `_restPeriod` seconds later (on the persistent runner, so a disabled pulse still
// restarts). It runs on game time, only while the parent object is active; enabling
// it starts the wave again. Its waves never end, so it never keeps the interface busy.
// The copies go with it when it is destroyed.

namespace UI::Generic {

class UIScaleAnimation : public engine::Behaviour {
public:
    static constexpr float COMPLETION_THRESHOLD = 0.01f;

    float _duration = 1.0f;
    engine::Vector2 _scaleRange{1.0f, 5.0f};
    float _fadeFrom = 1.0f;
    float _fadeTo = 1.0f;
    float _restPeriod = 0.5f;
    float _spawnRate = 0.2f;
    int32_t _spawnAmount = 3;

    UIScaleAnimation() = default;

    const std::vector<engine::Ref<engine::ui::Sprite>>& sprites() const { return _pulses._sprites; }
    float timer() const { return _pulses._timer; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void ResetSprites();
    void ScheduleRestart();
    static engine::Routine Restart(engine::Ref<UIScaleAnimation> self, float seconds);

    // Its model's copies and their playback; a copy makes its own when it wakes.
    struct Pulses {
        engine::Ref<engine::ui::Sprite> _originalSprite;
        std::vector<engine::Ref<engine::ui::Sprite>> _sprites;
        float _timer = 0.0f;
        engine::Vector3 _startScale;
        engine::Vector3 _endScale;
        engine::ui::Readiness::RunningAnimation m_running;
    };
    engine::FreshInCopies<Pulses> _pulses;
};

} // namespace UI::Generic
