#pragma once
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/core/Describable.h"

#include <cstdint>
#include <vector>

// The top of an interface tree. Its design height (manual height) is the screen's
// height in UI units, whatever the screen's pixels: the event cameras on the root's
// object or beneath it show that many units top to bottom (orthographic, half of it
// each side of the centre), and the width follows the screen's shape. The root's
// own transform is left alone: one UI unit is one world unit beneath it.
namespace engine::ui {

class Root : public Behaviour, public IDescribable {
public:
    static constexpr int32_t kDefaultHeight = 480;

    Root() = default;
    Root(const Root&) = default;

    int32_t manualHeight() const { return m_manualHeight; }
    // Heights below 1 are refused with an error (the height divides the screen).
    void SetManualHeight(int32_t height);
    // The height in use.
    int32_t activeHeight() const { return m_manualHeight; }
    // The screen in UI units: (active height × screen width / screen height, active height).
    Vector2 screenSize() const;
    // UI units per screen pixel.
    float pixelSizeAdjustment() const;

    // Enabled roots in the order they were enabled.
    static const std::vector<Root*>& list();
    static Root* first();
    // The nearest root on the transform's object or above it.
    static Root* Find(const Transform* transform);

    // Sizes the event cameras at or beneath the root to its height.
    void UpdateCameras() const;

    void Describe(std::string& out) const override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int32_t m_manualHeight = kDefaultHeight;
};

} // namespace engine::ui
