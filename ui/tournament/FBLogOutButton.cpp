/*
 * Dresses the log-out button each time it is enabled and carries out the log-out on a tap. Widgets
 * that are not set are skipped, so a partly filled template still works.
 */
#include "ui/tournament/FBLogOutButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "progression/hooks/SocialNetwork.h"
#include "tournament/ZurEraRoot.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/slideins/FacebookSlideIn.h"
#include "ui/menus/hooks/SettingsPopupLogin.h"
#include "ui/tournament/ZurEraText.h"

namespace ZurEra::UI {

ENGINE_REMAP_REFERENCES(FBLogOutButton, engine::Behaviour)

void FBLogOutButton::Enable() {
    if (engine::ui::Label* l = _description.get()) l->SetText(Text("SETTINGS_POPUP_FB_LOG_OUT_DESC"));
    if (engine::ui::Label* l = _title.get()) l->SetText(Text("SETTINGS_POPUP_FB_TITLE"));
    if (engine::GameObject* overlay = _overlay.get()) overlay->SetActive(true);
    if (engine::ui::Sprite* fill = _fill.get()) fill->SetColor(engine::Color(GlobalColors::TERTIARY_ACTION_COLOR));
    // The collider is looked up on the button's own object, not held as a template reference.
    if (auto* collider = gameObject()->GetComponent<engine::ui::BoxCollider>()) collider->SetEnabled(true);
}

// The log-out comes first, so that the banner, the tournament refresh and the settings popup
// follow it. The refresh is skipped when there is no manager, and the popup is told last.
void FBLogOutButton::OnClick() {
    SocialNetwork::FacebookLogout();
    FacebookSlideIn::Queue(FacebookSlideInState::LoggedOut);
    if (IManager* manager = ZurEraRoot::manager()) manager->RefreshTournament();
    if (settingsPopup) settingsPopup->LoggedOutOfFacebook();
}

} // namespace ZurEra::UI
