#pragma once
#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"

#include <cstdint>

// The testers' frame-rate overlay: a label that shows the average frame rate every
// UpdateInterval seconds as "30.0 FPS", green from 30 up, yellow at 10 and below and
// red between, and optionally the lowest rate since the last showing ("12.5 MIN",
// the same colours). It counts only while visible; frames of no time (time scale 0)
// are left out. Made from its template ("Prefabs/Special/FpsCounter") under an
// anchor that the developer tools choose, and switched on and off there.

namespace Debugging {

class FPSCounter : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Special/FpsCounter";

    engine::Ref<engine::ui::Label> OptionalMinFPSLabel;
    float UpdateInterval = 0.5f;

    FPSCounter() = default;

    // The counter made last; none before the first.
    static FPSCounter* Instance() { return _instance.get(); }
    // An instance of the template under the anchor; none when the template has no counter.
    static FPSCounter* Create(engine::GameObject& anchor);
    void ToggleVisible(bool visible);
    bool Visible() const { return _shown._visible; }
    float maxFrame() const { return _shown._maxFrame; }

    // The colour of a frame rate.
    static engine::Color ColorFor(float rate);

    void Awake() override;
    void Update() override;

protected:
    ENGINE_REFERENCES(FPSCounter, OptionalMinFPSLabel);

private:
    // What it made and counts at run time; a copy starts with none of it.
    struct Shown {
        engine::Ref<engine::ui::Label> _label;
        float _accum = 0.0f;
        int32_t _frames = 0;
        float _timeleft = 0.0f;
        float _maxFrame = 0.0f;
        bool _visible = false;
        engine::Ref<engine::GameObject> _prefabInstanceRoot;
    };
    engine::FreshInCopies<Shown> _shown;

    static inline engine::Ref<FPSCounter> _instance;
};

} // namespace Debugging
