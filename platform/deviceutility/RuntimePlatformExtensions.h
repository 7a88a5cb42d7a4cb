#pragma once
#include "engine/loop/Application.h"

#include <string>

// The running platform's name for logs: "iOS", "Kindle" for a Kindle device,
// otherwise the platform's own name ("Android").
class RuntimePlatformExtensions {
public:
    static std::string ToFriendlyString(engine::RuntimePlatform platform);
};
