/*
 * Builds the info popup's widget tree in code and later fills it with localized texts, colours and
 * the current tournament country. BuildTemplate runs Build through the PopupScheme wrapper, and
 * Build stores the widgets in the popup's reference fields. Init then calls SetupBasic, which
 * writes through those fields and skips the empty ones. A click on the button comes back to
 * OKClicked, which may push the tournament screen before it closes the popup.
 */
#include "tournament/popups/ZurEraPopup.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/extensions/StringExtensions.h"
#include "localization/Localized.h"
#include "tournament/countries/CountryManager.h"
#include "tournament/popups/PopupFrame.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/popups/PopupScheme.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/layouts/VerticalLayout.h"

namespace ZurEra {

namespace {

using Localization::Localized;

using uitemplate::Part;
using uitemplate::WidgetPart;

// The title is a child of the background sprite, so its -40 is counted from the medal and not from
// the body. The callers pass x values 70 apart, from -105 to 105, which leaves 10 between sprites
// 60 wide and keeps the row centred.
ZurEraPopup::MedalCategory Medal(engine::GameObject& body, std::string name, float x) {
    ZurEraPopup::MedalCategory medal;
    medal.background = WidgetPart<engine::ui::Sprite>(body, std::move(name), 60, 60, 3, {x, -20, 0});
    medal.title = WidgetPart<engine::ui::Label>(*medal.background->gameObject(), "Title", 60, 20, 4, {0, -40, 0});
    return medal;
}

void Build(engine::GameObject& root) {
    auto* popup = root.AddComponent<ZurEraPopup>();
    const PopupFrame frame = BuildPopupFrame(root, 360, 155);
    engine::GameObject& body = frame.body;
    popup->_title = frame.title;
    popup->_infoTextBackground = WidgetPart<engine::ui::Sprite>(body, "TextBackground", 280, 90, 2, {0, 80, 0});
    // Both text lines are created at the same place, with no offset of their own. Arranging them
    // is left to the layout on their parent, which SetupBasic triggers through Align.
    engine::GameObject* text = Part(body, "Text", {0, 80, 0});
    popup->_textLayout = text->AddComponent<UI::Generic::Layout::VerticalLayout>();
    popup->_line1Big = WidgetPart<engine::ui::Label>(*text, "Line1", 260, 30, 3);
    popup->_line1Small = WidgetPart<engine::ui::Label>(*text, "Line2", 260, 40, 3);
    popup->_diamond = Medal(body, "Diamond", -105);
    popup->_gold = Medal(body, "Gold", -35);
    popup->_silver = Medal(body, "Silver", 35);
    popup->_bronze = Medal(body, "Bronze", 105);
    popup->_topCountryFlag = WidgetPart<engine::ui::Sprite>(body, "Flag", 30, 20, 3, {-60, -90, 0});
    popup->_topCountryName = WidgetPart<engine::ui::Label>(body, "Country", 160, 26, 3, {30, -90, 0});

    engine::ui::Sprite* ok = WidgetPart<engine::ui::Sprite>(body, "OKButton", 120, 44, 4, {0, -145, 0});
    engine::GameObject* button = ok->gameObject();
    popup->_buttonText = WidgetPart<engine::ui::Label>(*button, "Label", 100, 30, 6);
    button->AddComponent<engine::ui::BoxCollider>()->FitToWidget(ok);
    auto* look = button->AddComponent<UIButtonOverlayOff>();
    look->_fillSprite = ok;
    look->buttonType = ButtonType::Primary;
    // The cast in the handler is valid because the component registered with it is this very
    // popup. Registering another component here would make the cast undefined behaviour.
    button->AddComponent<engine::ui::ClickEvent>()->Add(
        *popup, [](engine::Component& c) { static_cast<ZurEraPopup&>(c).OKClicked(); }, "ZurEraPopup.OKClicked");
}

} // namespace

std::string ZurEraPopup::TemplatePath() {
    return std::string(UIScreenController::POPUP_RESOURCE_PATH) + std::string(UIScreens::ZURERA_POPUP);
}

void ZurEraPopup::BuildTemplate(engine::GameObject& root) {
    PopupScheme::Framed(Build)(root);
}

ENGINE_REMAP_REFERENCES(ZurEraPopup, UIPopup)

void ZurEraPopup::Init() {
    SetupBasic();
}

void ZurEraPopup::SetupBasic() {
    if (auto* l = _title.get()) l->SetText(Localized("ZURERA_TITLE"));
    if (auto* l = _line1Big.get()) l->SetText(Localized("POPUP_ZURERA_V2_LINE1"));
    if (auto* l = _line1Small.get()) l->SetText(Localized("POPUP_ZURERA_V2_LINE2"));
    // Align comes after both lines have their texts, so the layout works with the final content. A
    // line text changed later needs another Align.
    if (auto* layout = _textLayout.get()) layout->Align();
    if (auto* l = _buttonText.get()) l->SetText(Localized("OK"));

    if (auto* s = _infoTextBackground.get()) s->SetColor(GlobalColors::ZURERA_POPUP_TEXT_BACKGROUND_PURPLE);
    // Each row ties one medal to its colour and title key, and the loop below treats all rows
    // alike. The pointers refer to this popup's own members, so the table must not outlive the
    // call. A further medal needs a row here as well as a Medal call in Build.
    const struct {
        MedalCategory* medal;
        engine::Color colour;
        const char* title;
    } medals[] = {{&_diamond, GlobalColors::ZURERA_POPUP_DIAMOND_BACKGROUND, "ZURERA_RANK_1_TITLE"},
                  {&_gold, GlobalColors::ZURERA_POPUP_GOLD_BACKGROUND, "ZURERA_RANK_2_TITLE"},
                  {&_silver, GlobalColors::ZURERA_POPUP_SILVER_BACKGROUND, "ZURERA_RANK_3_TITLE"},
                  {&_bronze, GlobalColors::ZURERA_POPUP_BRONZE_BACKGROUND, "ZURERA_RANK_4_TITLE"}};
    for (const auto& m : medals) {
        if (auto* s = m.medal->background.get()) s->SetColor(m.colour);
        if (auto* l = m.medal->title.get()) l->SetText(Localized(m.title));
    }
    if (auto* l = _title.get()) l->SetColor(UI::ColorData::instance().midnight);
    if (auto* l = _topCountryName.get()) l->SetColor(UI::ColorData::instance().peacock);

    const Country country = CountryManager::instance().GetCurrentTournamentCountry();
    if (auto* s = _topCountryFlag.get()) s->SetSpriteName(country.flag);
    if (auto* l = _topCountryName.get()) {
        // The country holds a localization key, so it is translated first and put in upper case
        // afterwards. The other order would look up a changed key.
        l->SetText(Tessal::Common::Extensions::StringExtensions::ToUpperInvariant(Localized(country.displayNameID)));
    }
}

// Without a controller the click does nothing and the popup stays open. The tournament screen is
// pushed only when the top screen is neither that screen nor the game over screen, so a click over
// the game over screen just closes the popup. The ignore flag is set before ClosePopup so that it
// is already in place while the popup closes.
void ZurEraPopup::OKClicked() {
    UIScreenController* controller = UIScreenController::Instance();
    if (!controller) return;
    controller->ignoreLastPopupClosed = true;
    const std::string top = controller->GetTopScreenName();
    if (top != UIScreens::ZURERA_SCREEN && top != UIScreens::GAMEOVER_SCREEN)
        controller->PushScreen(UIScreens::ZURERA_SCREEN);
    ClosePopup();
}

} // namespace ZurEra
