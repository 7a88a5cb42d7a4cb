#pragma once
#include "engine/scene/Behaviour.h"

#include <cstdint>

// How many instances of its template the theme keeps ready in the template's pool.
class PreloadSetting : public engine::Behaviour {
public:
    int32_t PreloadAmount() const { return _preloadAmount; }

    int32_t _preloadAmount = 1;
};
