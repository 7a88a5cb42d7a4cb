#pragma once
#include "engine/scene/Behaviour.h"

#include <string>

// On a high-resolution screen, once when it starts: the sprite on its object becomes
// its high-resolution variant at twice the size under a parent scaled to half, so it
// shows as large as before in twice the detail; its place and the start and end of
// its scale and position tweens double with it (a tween between two transforms is
// left as it is, with an error).
namespace UI {

class GenericResolutionSwitchHelper : public engine::Behaviour {
public:
    std::string highResName;

    GenericResolutionSwitchHelper() = default;
    GenericResolutionSwitchHelper(const GenericResolutionSwitchHelper&) = default;

    bool inited() const { return _inited; }
    void Start() override;

private:
    bool _inited = false;
};

} // namespace UI
