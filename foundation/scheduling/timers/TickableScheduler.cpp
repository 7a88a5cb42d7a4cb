/*
 * Keeps plain pointers it does not own and walks them backwards once per frame. Registering and
 * unregistering change that same list at once, even during a walk, and then raise the change
 * event. A tickable must therefore unregister before it is destroyed, or the next walk calls
 * through a dangling pointer.
 */
#include "foundation/scheduling/timers/TickableScheduler.h"

#include "engine/loop/Time.h"
#include "foundation/extensions/MiscExtensions.h"

#include <algorithm>

namespace VARNOK::Components::Utilities::Tickable {

using Tessal::Common::Extensions::MiscExtensions;

void TickableScheduler::RegisterTickable(ITickable* tickable) {
    _registeredTickables.push_back(tickable);
    MiscExtensions::SafeInvoke(OnRegisteredTickablesChanged, tickable);
}

void TickableScheduler::UnregisterTickable(ITickable* tickable) {
    auto it = std::find(_registeredTickables.begin(), _registeredTickables.end(), tickable);
    if (it != _registeredTickables.end()) _registeredTickables.erase(it);
    MiscExtensions::SafeInvoke(OnRegisteredTickablesChanged, tickable);
}

bool TickableScheduler::HasRegisteredTickable(const ITickable* tickable) const {
    return std::find(_registeredTickables.begin(), _registeredTickables.end(), tickable) != _registeredTickables.end();
}

void TickableScheduler::UnregisterAllTickables() {
    LogFormat(1, "{0}.UnregisterAllTickables() BEFORE Count={1}.", RuntimeTypeName(), RegisteredTickablesCount());
    while (!_registeredTickables.empty())
        _registeredTickables.pop_back();
    LogFormat(1, "{0}.UnregisterAllTickables() AFTER Count={1}.", RuntimeTypeName(), RegisteredTickablesCount());
    // Raised once for the whole set, also when it was empty already; a handler must accept null.
    MiscExtensions::SafeInvoke(OnRegisteredTickablesChanged, static_cast<ITickable*>(nullptr));
}

void TickableScheduler::Tick(float deltaTime) {
    const bool paused = engine::Application::isPlaying() && _isApplicationPaused;
    for (size_t i = _registeredTickables.size(); i-- > 0;) {
        // A call may have removed several entries, leaving i past the end. If the first of 5
        // entries called (i = 4) removes three, i = 3 and 2 are skipped and the walk goes on at 1.
        if (i >= _registeredTickables.size()) continue;
        _registeredTickables[i]->OnTick(_isApplicationFocused, paused, deltaTime);
    }
}

void TickableScheduler::Update() {
    Tick(engine::Time::deltaTime());
}

void TickableScheduler::OnDestroy() {
    SingletonBehaviour<TickableScheduler>::OnDestroy();
    UnregisterAllTickables();
}

} // namespace VARNOK::Components::Utilities::Tickable
