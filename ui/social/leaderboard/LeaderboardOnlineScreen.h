#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/social/leaderboard/FriendHelperHighScore.h"
#include "ui/social/leaderboard/LeaderboardListContent.h"
#include "ui/social/leaderboard/LeaderboardListHost.h"
#include "ui/social/login/FacebookLoginFlow.h"

#include <memory>

namespace UI::TScrollView {
class ScrollView;
}

// "LeaderboardUI": the friends leaderboard screen, rebuilt on every friends change,
// resume and friend-score reply, scrolled to the player; the social-login offer over
// a list that is offline or short, whose login pays the one-time reward (or shows
// the connected slide-in) and reloads the list.
class LeaderboardOnlineScreen : public UIScreen {
public:
    // ---- template values
    engine::Ref<engine::GameObject> _friendTemplate, _spaceTemplate, _headerTemplate;
    // Where the social-login offer shows, with its login button.
    engine::Ref<engine::GameObject> _facebookContent;
    engine::Ref<engine::ui::Label> _titleLabel;
    engine::Ref<UI::TScrollView::ScrollView> _scrollView;
    // The list's clip, anchored to the screen's top and bottom edges.
    engine::Ref<engine::ui::Widget> _scrollPanel;
    engine::Ref<engine::ui::Widget> _lockedOverlay;
    engine::Ref<engine::GameObject> _lockContent;

    LeaderboardOnlineScreen() = default;

    void Init() override;
    void Show() override;
    void Hide() override;

    void ReloadFriends();
    // True when a login started.
    bool FacebookClicked();
    const LeaderboardListContent& content() const { return _shown._list.content; }
    bool facebookLoginRunning() const { return _shown._login && _shown._login->facebookLoginRunning(); }

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    ENGINE_REFERENCES(LeaderboardOnlineScreen, _facebookContent, _titleLabel, _scrollView, _scrollPanel, _lockedOverlay,
                      _lockContent);

private:
    void AdjustLockOverlay(engine::Transform& row);
    LeaderboardListHost::Parts ListParts();

    // The list it follows and the login it runs; a copy starts with neither.
    struct Shown {
        LeaderboardListHost _list;
        std::unique_ptr<FacebookListLogin> _login;
    };
    engine::FreshInCopies<Shown> _shown;
};
