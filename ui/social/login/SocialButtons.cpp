/*
 * Handles clicks on the social-login buttons, fills the recommend label and resizes a placeholder
 * widget. Both click handlers report a login to the screen controller, one as soon as
 * FacebookLogin accepts the request, the other from the login's callback with its result.
 */
#include "ui/social/login/SocialButtons.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "localization/Localized.h"
#include "progression/hooks/SocialNetwork.h"
#include "social/SocialManager.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/RefParts.h"

#include <string>

void FacebookLoginButtonOffline::OnClick() {
    if (!SocialNetwork::FacebookLogin({})) return;
    if (UIScreenController* controller = UIScreenController::Instance()) controller->FacebookLogIn(true);
}

ENGINE_REMAP_REFERENCES(FacebookInviteButton, engine::Behaviour)

void FacebookInviteButton::OnEnable() {
    refparts::SetText(_recommendLabel, Localization::Localized("FACEBOOK_RECOMMEND_BUTTON_TEXT"));
}

void FacebookInviteButton::OnClick() {
    if (SocialNetwork::facebookIsLoggedIn()) {
        if (SocialManager* social = SocialManager::existing()) social->RecommendAppFacebook();
        return;
    }
    // The login mission counts only once the login succeeded.
    SocialNetwork::FacebookLogin([](bool success) {
        // The callback captures nothing and looks the controller up when it runs, so it does not
        // depend on this button still existing by then.
        if (UIScreenController* controller = UIScreenController::Instance()) controller->FacebookLogIn(success);
    });
}

ENGINE_REMAP_REFERENCES(ResizeWidgetOnLoginFB_ZurEra, engine::Behaviour)

void ResizeWidgetOnLoginFB_ZurEra::SetEmptyWidgetSize(int width, int height) {
    if (engine::ui::Widget* widget = emptyWidget.get()) widget->SetDimensions(width, height);
}
