#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "ui/framework/screens/UIPopup.h"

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
    ENGINE_REFERENCES(ZurEraPopup, _title, _line1Big, _line1Small, _buttonText, _diamond, _gold, _silver, _bronze,
                      _topCountryFlag, _topCountryName, _infoTextBackground, _textLayout);

    void SetupBasic();
    void OKClicked();

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);
};

// A medal's parts, inside the popup's own tree.
BOOST_DESCRIBE_STRUCT(ZurEraPopup::MedalCategory, (), (title, background))

} // namespace ZurEra
