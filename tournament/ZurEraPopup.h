#pragma once
#include "engine/math/Color.h"
#include "engine/scene/Object.h"
#include "ui/framework/screens/UIPopup.h"

namespace engine::ui {
class Label;
class Sprite;
} // namespace engine::ui
namespace UI::Generic::Layout {
class Layout;
}

namespace ZurEra {

// The tournament's info popup ("ZurEraPopup"): what the tournament is, the four
// medal categories and the country the player competes in. OK leads to the
// tournament screen.
class ZurEraPopup : public UIPopup {
public:
    static constexpr int32_t NEWEST_ZURERA_POPUP_VERSION_NUMBER = 2;
    // The popup's own shades (the palette names no tournament colours).
    static constexpr engine::Color ZURERA_POPUP_TEXT_BACKGROUND_PURPLE{0.33f, 0.22f, 0.55f, 1};
    static constexpr engine::Color ZURERA_POPUP_DIAMOND_BACKGROUND{0.45f, 0.80f, 0.95f, 1};
    static constexpr engine::Color ZURERA_POPUP_GOLD_BACKGROUND{0.96f, 0.76f, 0.20f, 1};
    static constexpr engine::Color ZURERA_POPUP_SILVER_BACKGROUND{0.75f, 0.78f, 0.82f, 1};
    static constexpr engine::Color ZURERA_POPUP_BRONZE_BACKGROUND{0.78f, 0.50f, 0.28f, 1};

    struct MedalCategory {
        engine::Ref<engine::ui::Label> title;
        engine::Ref<engine::ui::Sprite> background;
    };

    engine::Ref<engine::ui::Label> _title;
    engine::Ref<engine::ui::Label> _line1Big;
    engine::Ref<engine::ui::Label> _line1Small;
    engine::Ref<engine::ui::Label> _buttonText;
    MedalCategory _diamond, _gold, _silver, _bronze;
    engine::Ref<engine::ui::Sprite> _topCountryFlag;
    engine::Ref<engine::ui::Label> _topCountryName;
    engine::Ref<engine::ui::Sprite> _infoTextBackground;
    engine::Ref<UI::Generic::Layout::Layout> _textLayout;

    void Init() override;
    float screenOffset() const override { return DEFAULT_OFFSET_POPUP; }
    std::string GetFlurryName() const override { return "POPUP Screen ZurEraPopup"; }
    void OnInstantiated(const engine::CloneMap& map) override;

    void SetupBasic();
    void OKClicked();

    static void RegisterTemplate();
};

} // namespace ZurEra
