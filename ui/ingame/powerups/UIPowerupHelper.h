#pragma once
#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "progression/records/UpgradeType.h"
#include "ui/ingame/hud/IngameScreen.h"

#include <array>
#include <cstdint>
#include <memory>

// One power-up timer bar of the HUD: the power-up's icon on its background (the
// mystery background for what the mystery power-up gives), a bar that empties as
// the time runs out (for a flight, as the flight does), the owned hoverboards on
// the board's bar, and during the board's cool-down a hidden bar and an icon that
// blinks grey and white. The bar that shows the double multiplier also pulses the
// HUD's multiplier label in greens. Filled every frame by UIPowerupHandler.
struct ActivePowerup;

class UIPowerupHelper : public engine::Behaviour {
public:
    enum class FadeTarget : int32_t { white = 0, green = 1, darkgreen = 2, none = 3 };
    static constexpr float AMOUNT_LABEL_HIGH_RES_OFFSET = 0.5f;
    static constexpr float COLOR_CHANGE_SPEED = 8.2343f;
    static constexpr std::array<engine::Color32, 3> _colorTargets{
        engine::Color32{255, 255, 255, 255}, engine::Color32{149, 192, 34, 255}, engine::Color32{84, 118, 64, 255}};

    // ---- template values
    engine::Ref<engine::ui::ProgressBar> slider;
    engine::Ref<engine::ui::Sprite> sliderBG;
    engine::Ref<engine::ui::Sprite> icon;
    engine::Ref<engine::ui::Sprite> iconBG;
    engine::Ref<engine::ui::Sprite> iconBGMystery;
    engine::Ref<engine::ui::Label> amountLabel;
    engine::Ref<engine::ui::Widget> foreground;
    engine::Ref<engine::Transform> container;

    void SetPowerupSlot(const ActivePowerup& powerup);
    // Room for any icon name and amount, made with the HUD so that a run's first
    // power-up fills its slot without the heap.
    void ReserveRoom();
    void ReturnToNormal();
    // Back to normal first when the double multiplier was shown.
    void HidePowerupSlot();
    void FadingToWhiteToGreenToDarkGreen(bool inverse);
    void setContainerPosition(float x, float y, float z);
    int32_t getSliderWidth() const;
    float getSliderHeight() const;

    UpgradeType shownType() const { return _shown.type; }
    float sliderSteps() const { return _shown.steps; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    ENGINE_REFERENCES(UIPowerupHelper, slider, sliderBG, icon, iconBG, iconBGMystery, amountLabel, foreground,
                      container);

private:
    IngameScreen* Hud();
    void MeasureSlider();

    // Colours, fades and the HUD it found; a copy takes the template values only.
    struct Shown {
        engine::Color originalColor = IngameScreen::MULTIPLIER_LABEL_ORIGINAL_COLOR;
        float steps = 0;
        bool amountLabelRepositioned = false;
        engine::Ref<IngameScreen> ingameScreen;
        UpgradeType type = UpgradeType::_notset;
        FadeTarget currentFadeTarget = FadeTarget::none;
        FadeTarget oldFadeTarget = FadeTarget::none;
        engine::Color storedColor;
        float lerpTime = 1;
        bool inverse = false;
    };
    engine::FreshInCopies<Shown> _shown;
};
