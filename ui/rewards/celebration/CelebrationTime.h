#pragma once
#include "engine/loop/Time.h"
#include "foundation/components/TimeScaleManager.h"

// The celebration's time scale: the menu default while it shows, four times that
// while skipping, and the scale it found restored when it hides.
namespace celebration {

inline float MenuTimeScale() {
    using VARNOK::Common::Managers::TimeScaleManager;
    const TimeScaleManager* manager = TimeScaleManager::IsInstantiated() ? TimeScaleManager::Instance() : nullptr;
    return manager ? manager->TimeScaleInMenuDefault() : TimeScaleManager::TimeScaleDefault;
}

inline void SetTimeScale(float scale) {
    engine::Time::SetTimeScale(scale);
}

inline void SetMenuTimeScale() {
    SetTimeScale(MenuTimeScale());
}

} // namespace celebration
