#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/core/Describable.h"
#include "engine/ui/core/UiEvent.h"
#include "engine/ui/input/PointerHandler.h"

#include <cstdint>

// A bar that shows a value from 0 to 1 along a direction.
//  - ProgressBar: the foreground fills that part of the full length (the background's
//    length, else the foreground's own length when first shown), keeping its start
//    edge; a filled sprite as foreground shows it by its fill amount instead. A thumb
//    sits at the value's point. With steps, values snap to 0, 1/(n−1), ... 1.
//  - Slider: a progress bar that a touch on it (its collider) or a drag sets.
//  - ScrollBar: the foreground is a handle as long as barSize of the full length,
//    placed at the value along the rest; a touch or a drag puts the handle's centre
//    under the touch. Scroll views drive their bars and follow them (ScrollView.h).
namespace engine::ui {

class Widget;

enum class ProgressDirection : int32_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class ProgressBar : public Behaviour, public IDescribable {
public:
    Ref<Widget> foregroundWidget;
    Ref<Widget> backgroundWidget;
    Ref<Transform> thumb;
    ProgressDirection fillDirection = ProgressDirection::LeftToRight;
    // 0 or 1 for a continuous value.
    int32_t numberOfSteps = 0;

    // Raised when the value changes.
    UiEvent<ProgressBar&> onChange;

    ProgressBar() = default;
    ProgressBar(const ProgressBar& other);

    float value() const { return m_value; }
    // Clamped (and snapped to the steps); shows and announces a change.
    void SetValue(float value);
    // The alpha of the foreground and background widgets.
    float alpha() const;
    void SetAlpha(float alpha);
    bool isHorizontal() const;
    bool isInverted() const;
    // Shows the value again (after the widgets changed).
    void ForceUpdate();

    void Start() override;
    void Describe(std::string& out) const override;

protected:
    void OnInstantiated(const CloneMap& map) override;
    virtual void UpdateVisuals();
    virtual const char* barName() const { return "ProgressBar"; }
    // The full length along the bar's direction and its start edge in the
    // foreground's parent space (measured once without a background).
    bool FullExtent(float& start, float& length);
    // The fraction (0..1) along the bar under a screen point.
    float ScreenToFraction(Vector2 screen) const;
    // Sets the foreground's length along the direction, from the start edge.
    void PlaceForeground(float start, float from, float length);

    float m_value = 1.0f;
    float m_foregroundLength = -1.0f; // without a background: the foreground's full length
    float m_foregroundStart = 0.0f;
};

class Slider : public ProgressBar, public IPointerHandler {
public:
    Slider() = default;
    Slider(const Slider&) = default;

    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;

protected:
    const char* barName() const override { return "Slider"; }
};

class ScrollBar : public ProgressBar, public IPointerHandler {
public:
    ScrollBar() { m_value = 0.0f; }
    ScrollBar(const ScrollBar&) = default;

    float barSize() const { return m_barSize; }
    // Clamped to 0..1.
    void SetBarSize(float size);

    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;

protected:
    void UpdateVisuals() override;
    const char* barName() const override { return "ScrollBar"; }

private:
    void FollowTouch();
    float m_barSize = 1.0f;
};

} // namespace engine::ui
