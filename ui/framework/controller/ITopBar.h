#pragma once
#include <cstdint>

// The top bar as the screen controller drives it: a component on the root of the
// controller's top-bar template. The controller makes one instance under its
// top-bar container, sets it up with the container's size, and shows or hides it
// as the screen or popup on top asks.
class ITopBar {
public:
    struct TopBarPayload {
        int32_t width = 0;
        int32_t height = 0;
    };

    virtual ~ITopBar() = default;
    virtual void Init(const TopBarPayload& payload) = 0;
    // Animated.
    virtual void ShowTopBar(bool show) = 0;
};
