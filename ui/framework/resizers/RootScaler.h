#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

// Sets the design height of the UI root on its object from the screen's shape when it
// is created: 480 units on a screen up to 1.5 times as tall as wide, and on a taller
// one the height that keeps 320 units across (the whole part of screen height /
// (screen width / 320)) when the screen has at least 481 pixels. A screen without a
// size counts as the default phone (engine::Screen's 1080 × 1920).

class RootScaler : public engine::Behaviour {
public:
    static constexpr int32_t kDesignHeight = 480;
    static constexpr float kDesignWidth = 320.0f;

    RootScaler() = default;
    RootScaler(const RootScaler&) = default;

    // The height for a screen of these pixels; 0 for one it leaves alone.
    static int32_t ManualHeightFor(int32_t width, int32_t height);

    void Awake() override;

private:
    engine::Ref<engine::ui::Root> _myUIRoot;
};
