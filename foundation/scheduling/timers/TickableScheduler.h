#pragma once
#include "engine/loop/Application.h"
#include "foundation/Event.h"
#include "foundation/scheduling/singletons/SingletonBehaviour.h"
#include "foundation/scheduling/timers/ITickable.h"

#include <cstdint>
#include <vector>

// A scene singleton that calls its registered tickables once per frame, from the last
// registered to the first, with the application's focus and pause state and the
// scaled frame time (0 while the time scale is 0). The set is emptied whenever the
// component is enabled (so also when it is made) and when it is destroyed.
// Main thread.
namespace VARNOK::Components::Utilities::Tickable {

// Raised with the tickable that was registered or unregistered; none when all were.
using TickableEvent = Event<ITickable*>;

class TickableScheduler : public SingletonBehaviour<TickableScheduler> {
public:
    static constexpr double TargetEditTimeFPS = 60.0;

    TickableEvent OnRegisteredTickablesChanged;

    // Duplicates are allowed: a tickable registered twice is called twice per frame.
    void RegisterTickable(ITickable* tickable);
    // Removes the first registration; raises the event whether or not there was one.
    void UnregisterTickable(ITickable* tickable);
    bool HasRegisteredTickable(const ITickable* tickable) const;
    int32_t RegisteredTickablesCount() const { return static_cast<int32_t>(_registeredTickables.size()); }
    void UnregisterAllTickables();
    void Initialize() { UnregisterAllTickables(); }

    bool IsPaused() const { return _isApplicationPaused; }
    void SetIsPaused(bool value) { _isApplicationPaused = value; }

    // Entries may unregister themselves, or others, during the walk.
    void Tick(float deltaTime);

    void Update() override;
    void OnEnable() override { UnregisterAllTickables(); }
    void OnDestroy() override;
    void OnApplicationPause(bool pauseStatus) override { _isApplicationPaused = pauseStatus; }
    void OnApplicationFocus(bool hasFocus) override { _isApplicationFocused = hasFocus; }

private:
    std::vector<ITickable*> _registeredTickables;
    bool _isApplicationPaused = false;
    // The real focus state, as the argument's name says.
    bool _isApplicationFocused = engine::Application::isFocused();
};

} // namespace VARNOK::Components::Utilities::Tickable
