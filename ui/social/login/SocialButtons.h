#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

// A plain social-login button: the mission for logging in counts once the login starts.
class FacebookLoginButtonOffline : public engine::Behaviour {
public:
    void OnClick();
};

// The crew's recommend row: shares the game when logged in, else logs in first.
class FacebookInviteButton : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Label> _recommendLabel;

    FacebookInviteButton() = default;
    FacebookInviteButton(const FacebookInviteButton& other) = default;
    void OnClick();

protected:
    ENGINE_REFERENCES(FacebookInviteButton, _recommendLabel);
    void OnEnable() override;
};

// A spacer of the tournament screen whose placeholder widget the template sizes.
class ResizeWidgetOnLoginFB_ZurEra : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Widget> emptyWidget;

    ResizeWidgetOnLoginFB_ZurEra() = default;
    void SetEmptyWidgetSize(int width, int height);

protected:
    ENGINE_REFERENCES(ResizeWidgetOnLoginFB_ZurEra, emptyWidget);
};
