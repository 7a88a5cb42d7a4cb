#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/utilities/time/TimeSpan.h"
#include "ui/menus/models/RenderTextureSetups.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The small square store cell: an icon with an amount, an optional crossed-out old
// amount, a price button and optional stickers, sparkles and glints, all from one
// payload, so that the store's packs and special deals and the currency popups look
// alike. Pressing the button calls the payload's action; a cell that is not
// clickable has its button in the not-available look, which takes no touch. Main
// thread only.
namespace UI::Generic {
class FitSpriteToWidget;
} // namespace UI::Generic
namespace UI::Generic::Layout {
class Layout;
}
class AlignTimer;
class UIButtonOverlayOff;

class StoreContainerSmall : public engine::Behaviour {
public:
    struct StoreContainerSmallPayload {
        engine::Color frameTopColor = engine::Color::clear();
        engine::Color frameBottomColor = engine::Color::clear();
        engine::Color fillTopColor = engine::Color::clear();
        engine::Color fillBottomColor = engine::Color::clear();
        engine::Color valueColor = engine::Color::clear();
        engine::Color valueEffectColor = engine::Color::clear();
        engine::Color lineThroughColor = engine::Color::clear();
        engine::Color lineThroughShadowColor = engine::Color::clear();
        engine::Color oldValueColor = engine::Color::clear();
        engine::Color oldValueEffectColor = engine::Color::clear();
        engine::Color bannerTopColor = engine::Color::clear();
        engine::Color bannerBottomColor = engine::Color::clear();
        // In 0-255 channel units; opaque black leaves the rays as they are.
        engine::Color rayColor{0.0f, 0.0f, 0.0f, 255.0f};
        std::string iconName;
        std::string valueText;
        std::string priceText;
        std::string oldValueText;
        std::string priceTypeIconName;
        bool showMostPopular = false;
        bool showSale = false;
        bool clickable = true;
        bool showAdIcon = false;
        bool showEventSubIcon = false;
        bool showcheckedSubIcon = false;
        bool showTimerIcon = false;
        bool showStars = false;
        std::vector<engine::Vector3> starGlintPositions;
        std::function<void()> onButtonClicked;
        std::function<void()> onInfoButtonClicked;
        std::function<void(StoreContainerSmall&)> onContainerShouldRefresh;
    };

    // ---- template values
    engine::Ref<engine::ui::Sprite> _frame;
    engine::Ref<engine::ui::Sprite> _fill;
    engine::Ref<engine::ui::Sprite> _icon;
    engine::Ref<UI::Generic::FitSpriteToWidget> _iconFitter;
    engine::Ref<engine::ui::Sprite> _subIconCheckMark;
    engine::Ref<engine::ui::Sprite> _subIconEventIcon;
    engine::Ref<engine::ui::Label> _valueLabel;
    engine::Ref<UI::Generic::Layout::Layout> _buttonLayout;
    engine::Ref<AlignTimer> _alignTimer;
    engine::Ref<engine::GameObject> _clockIcon;
    engine::Ref<engine::ui::Label> _priceLabel;
    engine::Ref<engine::ui::Sprite> _priceIcon;
    engine::Ref<UI::Generic::FitSpriteToWidget> _priceIconFitter;
    engine::Ref<engine::ui::Sprite> _adIcon;
    engine::Ref<UIButtonOverlayOff> _buttonStateColor;
    engine::Ref<engine::ui::Label> _mostPopularLabel;
    engine::Ref<engine::ui::Sprite> _mostPopularBackground;
    engine::Ref<engine::GameObject> _mostPopularSection;
    engine::Ref<UI::Generic::Layout::Layout> _mostPopularLayout;
    engine::Ref<engine::GameObject> _starGlintPrefab;
    float _starAnimationPause = 1.0f;
    engine::Ref<UI::Generic::Layout::Layout> _valueLayout;
    engine::Ref<engine::GameObject> _oldValueSection;
    engine::Ref<engine::ui::Label> _oldValueLabel;
    engine::Ref<engine::ui::Sprite> _lineThrough;
    engine::Ref<engine::ui::Sprite> _lineThroughShadow;
    engine::Ref<engine::GameObject> _infoIcon;
    Menus::RenderTextureObject _starObject;
    engine::Ref<engine::ui::TextureWidget> _starTexture;
    std::vector<engine::Ref<engine::ui::Sprite>> _rays;
    engine::Ref<engine::ui::Sprite> _glow;

    void Setup(StoreContainerSmallPayload payload);
    const StoreContainerSmallPayload& payload() const { return _shown.shownPayload; }
    StoreContainerSmallPayload& editPayload() { return _shown.shownPayload; }
    void SetButtonTimeLeft(TimeSpan time);
    void UpdateButtonColor();
    void SetupBasic();
    void OnButtonClicked();
    void OnInfoButtonClicked();
    // The sparkles' set-up; none until a payload asked for sparkles.
    const Menus::DefaultRenderTextureSetup* backgroundStars() const { return _shown.sparkles.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    ENGINE_REFERENCES(StoreContainerSmall, _frame, _fill, _icon, _iconFitter, _subIconCheckMark, _subIconEventIcon,
                      _valueLabel, _buttonLayout, _alignTimer, _clockIcon, _priceLabel, _priceIcon, _priceIconFitter,
                      _adIcon, _buttonStateColor, _mostPopularLabel, _mostPopularBackground, _mostPopularSection,
                      _mostPopularLayout, _valueLayout, _oldValueSection, _oldValueLabel, _lineThrough,
                      _lineThroughShadow, _infoIcon, _starTexture, _rays, _glow, _starObject);

private:
    engine::Routine StarAnimation();

    // Its payload, sparkles, glints and star routine; a copy takes the template values only.
    struct Shown {
        StoreContainerSmallPayload shownPayload;
        bool hasPayload = false;
        std::unique_ptr<Menus::DefaultRenderTextureSetup> sparkles;
        std::vector<engine::Ref<engine::GameObject>> starGlints;
        engine::RoutineHandle starRoutine;
    };
    engine::FreshInCopies<Shown> _shown;
};
