#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/tournament/ZurEraStandingsHost.h"

#include <string>
#include <string_view>

namespace ZurEra::UI {

// "ZurEraUI": the weekly tournament's screen. The header names the tournament's
// country; the banner the week and the time left; the standings list groups the
// players by medal with the player's own row among them; with no tournament held
// the offline panel says it is connecting or offers to try again, and during a
// maintenance window the maintenance lines replace everything.
class ZurEraOnlineScreen : public UIScreen, public ZurEraStandingsHost {
public:
    static constexpr float kBottomOffsetWithoutPromotion = 84.0f;
    static constexpr float kBottomOffsetOverPromotion = 75.0f;

    ZurEraOnlineScreen() = default;
    ZurEraOnlineScreen(const ZurEraOnlineScreen& other) = default;
    ENGINE_REFERENCES(ZurEraOnlineScreen, parts);

    void Init() override;
    void Show() override;
    void Hide() override;
    void GainFocus() override;
    void OnDestroy() override;

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    engine::Behaviour& host() override { return *this; }
    void AddFacebookButtonAfterMe(bool& isFacebookButtonAdded) override;
    bool isGameOverTab() const override { return false; }

private:
    void HandleSafeArea();
};

// The game-over screen's tournament tab: the tournament screen's content inside the
// game-over screen, set up when the tab is first enabled, brought up to date each
// time it is enabled, and quiet while it is disabled.
class GameOverZurEraContent : public engine::Behaviour, public ZurEraStandingsHost {
public:
    static constexpr float kBottomOffsetWithoutPromotion = 6.0f;

    GameOverZurEraContent() = default;
    ENGINE_REFERENCES(GameOverZurEraContent, parts);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPopupShown(const std::string& screenName);
    void OnLastPopupClosed();
    bool hasInitialised() const { return _shown._hasInitialised; }

    static constexpr std::string_view TEMPLATE_PATH = "Prefabs/UI/GameOver/ZurEra";
    // The tab's content, built in code. Its loading overlay spans the content only,
    // so the screen's tabs stay within reach while it loads.
    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    engine::Behaviour& host() override { return *this; }
    void AddFacebookButtonAfterMe(bool& isFacebookButtonAdded) override;
    bool isGameOverTab() const override { return true; }

private:
    void Init();
    // Whether it set itself up and a popup is over it; a copy starts anew.
    struct Shown {
        bool _hasInitialised = false;
        bool _alreadyShowingPopup = false;
    };
    engine::FreshInCopies<Shown> _shown;
    engine::Subscription _popupShown;
    engine::Subscription _lastPopupClosed;
};

} // namespace ZurEra::UI
