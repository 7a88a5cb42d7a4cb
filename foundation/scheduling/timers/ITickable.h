#pragma once

// A plain object that TickableScheduler calls once per frame. It unregisters itself
// before it is destroyed.
namespace VARNOK::Components::Utilities::Tickable {

class ITickable {
public:
    virtual ~ITickable() = default;
    virtual bool IsTickable() const = 0;
    virtual void OnTick(bool isApplicationFocused, bool isApplicationPaused, float deltaTime) = 0;
};

} // namespace VARNOK::Components::Utilities::Tickable
