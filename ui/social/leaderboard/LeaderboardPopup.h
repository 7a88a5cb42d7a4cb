#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "ui/framework/screens/UIPopup.h"
#include "ui/social/leaderboard/FriendHelperHighScore.h"
#include "ui/social/leaderboard/LeaderboardListContent.h"
#include "ui/social/leaderboard/LeaderboardListHost.h"

#include <memory>
#include <optional>

namespace UI::TScrollView {
class ScrollView;
}

// "LeaderboardPopup", opened from the top bar's high score: the friends ranked by
// best score with the player among them, scrolled to the player; placeholders behind
// the lock overlay and the social-login offer while the list is offline or short;
// the player alone when age-restricted. A login from the popup pays the one-time
// reward; closing logs whether the player logged in meanwhile.
class LeaderboardPopup : public UIPopup {
public:
    static constexpr int32_t GC_FRIENDS_THRESHOLD = 4;
    static constexpr const char* kAnalyticsEvent = "Highscore pop up";

    // ---- template values
    engine::Ref<engine::GameObject> _friendTemplate, _spaceTemplate, _headerTemplate;
    // Where the social-login offer shows, with its login button.
    engine::Ref<engine::GameObject> _facebookContent;
    engine::Ref<engine::ui::Label> _titleLabel;
    engine::Ref<UI::TScrollView::ScrollView> _scrollView;
    engine::Ref<engine::ui::Widget> _overlaySizer;
    engine::Ref<engine::GameObject> _lockContent;

    LeaderboardPopup() = default;

    void Init() override;
    void Show() override;
    void Hide() override;
    float screenOffset() const override { return DEFAULT_OFFSET_POPUP; }

    void ReloadFriends();
    // True when a login started.
    bool FacebookClicked();
    void FacebookStatusChanged(bool success);
    void OnFacebookLoginResult(bool loggedIn);
    const LeaderboardListContent& content() const { return _shown._list.content; }
    bool facebookLoginRunning() const { return _shown._facebookLoginRunning; }

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    ENGINE_REFERENCES(LeaderboardPopup, _facebookContent, _titleLabel, _scrollView, _overlaySizer, _lockContent);

private:
    void AdjustLockOverlay(engine::Transform& row);
    LeaderboardListHost::Parts ListParts();
    void LogAnalytics();

    // The list it follows and what a showing noted; a copy starts with none of it.
    struct Shown {
        LeaderboardListHost _list;
        bool _facebookLoginRunning = false;
        std::optional<bool> _socialStateOnShow; // logged in to the social network at show
    };
    engine::FreshInCopies<Shown> _shown;
};
