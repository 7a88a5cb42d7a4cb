/*
 * Passes the global time scale straight to the engine, keeping no copy, so changes made elsewhere
 * show up here. The development keys read the current scale and set a new one from it.
 */
#include "foundation/components/TimeScaleManager.h"

#include "engine/loop/Time.h"
#include "foundation/scheduling/singletons/HierarchyUtility.h"

#include <algorithm>

namespace VARNOK::Common::Managers {

float TimeScaleManager::TimeScale() const {
    return engine::Time::timeScale();
}

void TimeScaleManager::SetTimeScale(float value) {
    engine::Time::SetTimeScale(value);
}

void TimeScaleManager::SubclassInitialize() {
    VARNOK::Common::Utilities::HierarchyUtility::ReparentByHierarchyPathType(
        transform(), VARNOK::Common::Utilities::HierarchyPathType::DynamicManagers, true);
}

void TimeScaleManager::OnDestroy() {
    SingletonBehaviour<TimeScaleManager>::OnDestroy();
    // During shutdown the subscription is left to the member's own destruction.
    if (!IsShuttingDown()) m_inputEvent.reset();
}

void TimeScaleManager::ApplyDevelopmentKey(engine::KeyCode key) {
    const float t = TimeScale();
    switch (key) {
    case engine::KeyCode::Alpha1:
        SetTimeScale(0.0f);
        break;
    case engine::KeyCode::Alpha2:
        // The clamp also pulls large scales down: from 20, one press gives 1.
        SetTimeScale(std::clamp(t - 0.1f, 0.0f, 1.0f));
        break;
    case engine::KeyCode::Alpha3:
        SetTimeScale(t + 0.1f);
        // No upper limit here, so repeated presses go beyond 1.
        break;
    case engine::KeyCode::Alpha4:
        SetTimeScale(1.0f);
        break;
    case engine::KeyCode::Alpha5:
        SetTimeScale(std::clamp(t * 0.9f, 0.0f, 1.0f));
        break;
    case engine::KeyCode::Alpha6:
        // Reverses key 5, as 0.45 returns to 0.5, but cannot leave 0; keys 3, 4 and 7 can.
        SetTimeScale(t / 0.9f);
        break;
    case engine::KeyCode::Alpha7:
        SetTimeScale(20.0f);
        break;
    default:
        break;
    }
}

} // namespace VARNOK::Common::Managers
