/*
 * Fills the welcome popup with its texts, character and theme colours, and on closing may queue
 * the token mystery box. Init creates the lines helper once, and Show gives it its texts at each
 * showing. UpdateColors is shared by Show and by the message handler, so an open popup can be
 * recoloured in place.
 */
#include "ui/menus/popups/WelcomePopup.h"

#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "localization/Localized.h"
#include "progression/rewards/PlayerMysteryBox.h"
#include "progression/welcomeback/WelcomePopupTheme.h"
#include "storage/save/facades/UserSave.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/menus/popups/TutorialMultilineLabelsHelper.h"

#include <string>

namespace {

// An index past the end of the theme's list gives white. With a single colour in the theme, index
// 0 tints the callout background and index 1 falls back to white for its label.
engine::Color ThemeColor(size_t index) {
    const std::vector<Info::WelcomePopupTheme::Color>& colors = Info::WelcomePopupTheme::instance().colors;
    if (index >= colors.size()) return engine::Color::white();
    const Info::WelcomePopupTheme::Color& c = colors[index];
    return engine::Color32{c.r, c.g, c.b, c.a};
}

} // namespace

ENGINE_REMAP_REFERENCES(WelcomePopup, CharacterPopup)

void WelcomePopup::Init() {
    if (engine::GameObject* anchor = _centerAnchor.get())
        _lines._tutorialLinesHelper = TutorialMultilineLabelsHelper::Create(*anchor, _tutorialMultiLinesPrefab.get());
}

void WelcomePopup::Show() {
    SetCharacter(Characters::CharacterId::buenosAiresCharacter01, engine::Vector2{43.0f, 6.43f});
    if (engine::ui::Label* callout = _calloutLabel.get())
        callout->SetText(Localization::Localized("POPUP_WELCOME_TITLE_LINE_1"));
    if (engine::ui::Label* button = _buttonText.get()) button->SetText(Localization::Localized("OK"));
    // The helper is handed the keys themselves, unlike the two labels above, which get text
    // already localized.
    if (TutorialMultilineLabelsHelper* lines = _lines._tutorialLinesHelper.get())
        lines->SetText("POPUP_WELCOME_LINE1BIG", "POPUP_WELCOME_LINE1SMALL", "POPUP_WELCOME_LINE2BIG",
                       "POPUP_WELCOME_LINE2SMALL", "POPUP_WELCOME_LINE3BIG", "POPUP_WELCOME_LINE3SMALL");
    // Reapplied at each showing, so a theme that changed while the popup was closed is still
    // picked up.
    UpdateColors();
}

void WelcomePopup::UpdateColors() {
    const engine::Color callout = ThemeColor(0);
    for (engine::ui::Sprite* sprite : {_calloutBackgroundSprite.get(), _calloutBackgroundTriangleSprite.get()})
        if (sprite) sprite->SetColor(callout);
    if (engine::ui::Label* label = _calloutLabel.get()) label->SetColor(ThemeColor(1));
}

// Returns true just for the one message it handles, and does not read the argument.
bool WelcomePopup::OnMessage(std::string_view method, const engine::ui::MessageArgument&) {
    if (method != "UpdateColors") return false;
    UpdateColors();
    return true;
}

void WelcomePopup::Hide() {
    UIScreenController* controller = UIScreenController::Instance();
    // Both conditions must hold: the free box not yet received, and tokens available. Otherwise
    // closing only hides the character.
    if (controller && !UserSave::hasUserRecievedFreeTokenMysteryBox() && PlayerMysteryBox::AreTokensAvailable()) {
        controller->ignoreLastPopupClosed = true;
        controller->QueuePopup(UIScreens::TOKEN_MYSTERY_BOX_POPUP);
    }
    HideCharacter();
}
