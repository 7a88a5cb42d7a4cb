#pragma once
#include "engine/input/Input.h"
#include "engine/loop/Event.h"
#include "engine/scene/Subscription.h"
#include "foundation/scheduling/singletons/SingletonBehaviour.h"

#include <cstdint>

// The one place through which the game reads and sets the global time scale, with
// the configured scales for menus and for runs (callers apply them through
// TimeScale), and a development key handler for the input stream.
namespace VARNOK::Common::Managers {

class TimeScaleManager : public VARNOK::Components::Utilities::SingletonBehaviour<TimeScaleManager> {
public:
    static constexpr float TimeScaleDefault = 1.0f;
    // The input type of a key that went down this frame.
    static constexpr int32_t kKeyDownEnter = 7;

    TimeScaleManager() = default;

    // The global time scale, read and set directly (no clamping, no events).
    float TimeScale() const;
    void SetTimeScale(float value);
    float TimeScaleInMenuDefault() const { return _timeScaleInMenuDefault; }
    void SetTimeScaleInMenuDefault(float value) { _timeScaleInMenuDefault = value; }
    float TimeScaleInGameDefault() const { return _timeScaleInGameDefault; }
    void SetTimeScaleInGameDefault(float value) { _timeScaleInGameDefault = value; }

    // Files the manager under "_Root/Dynamic/Managers".
    void SubclassInitialize() override;
    void OnDestroy() override;

    // The development keys 1 to 7 of the main row, on a key that went down this frame.
    // Args is the input stream's event arguments (InputType(), KeyCode()).
    template <class Args>
    void InputManager_OnInputEvent(const void* sender, const Args& inputEventArgs) {
        (void)sender;
        if (static_cast<int32_t>(inputEventArgs.InputType()) != kKeyDownEnter) return;
        ApplyDevelopmentKey(inputEventArgs.KeyCode());
    }
    // Subscribes the handler to an input stream; released when the manager is destroyed.
    template <class Args>
    void ListenToInput(engine::Event<const void*, const Args&>& onInputEvent) {
        m_inputEvent = onInputEvent.Subscribe(
            [this](const void* sender, const Args& args) { InputManager_OnInputEvent(sender, args); });
    }
    void ApplyDevelopmentKey(engine::KeyCode key);

private:
    float _timeScaleInMenuDefault = 1.0f;
    float _timeScaleInGameDefault = 1.0f;
    engine::Subscription m_inputEvent;
};

} // namespace VARNOK::Common::Managers
