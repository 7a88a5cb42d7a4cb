#pragma once
#include "engine/Forward.h"
#include <memory>

// The one way the interface plays a sound (a button's click, a list's select): once,
// flat (2D), at the asked volume times the interface sound volume the options set
// (storage/save/hooks/SaveUI.h), on a persistent object "UISound". Nothing plays
// while that product is 0.01 or less. Main thread only.

namespace UI {

class UISound {
public:
    static constexpr const char* kObjectName = "UISound";

    // The source that plays the clip; none when nothing plays.
    static engine::AudioSource* Play(const std::shared_ptr<engine::AudioClip>& clip, float volume = 1.0f,
                                     float pitch = 1.0f);
};

} // namespace UI
