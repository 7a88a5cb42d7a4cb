#pragma once
#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Subscription.h"

#include <cstdint>

// The testers' free-memory overlay: every UpdateInterval seconds of game time a label
// shows the device's free memory as "120 MB Free", green from 100 MB, red from 51 to
// 99 and yellow at 50 and below. Made from its template
// ("Prefabs/Special/FreeMemoryStatus") under an anchor the developer tools choose; it
// works while its object is active.

namespace Debugging {

class FreeMemoryStatus : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Special/FreeMemoryStatus";

    float UpdateInterval = 0.5f;

    FreeMemoryStatus() = default;

    static FreeMemoryStatus* Instance() { return _instance.get(); }
    static FreeMemoryStatus* Create(engine::GameObject& anchor);
    void ToggleVisible(bool visible);

    // The colour of an amount of free memory in megabytes.
    static engine::Color ColorFor(int32_t megabytes);

    void Awake() override;
    void Update() override;

private:
    // What it made and counts at run time; a copy starts with none of it.
    struct Shown {
        engine::Ref<engine::ui::Label> _label;
        float _timeleft = 0.0f;
        engine::Ref<engine::GameObject> _prefabInstanceRoot;
    };
    engine::FreshInCopies<Shown> _shown;

    static inline engine::Ref<FreeMemoryStatus> _instance;
};

} // namespace Debugging
