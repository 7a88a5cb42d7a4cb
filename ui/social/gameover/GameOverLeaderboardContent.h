#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "ui/social/leaderboard/LeaderboardListHost.h"
#include "ui/social/login/FacebookLoginFlow.h"

#include <memory>
#include <string_view>

namespace UI::TScrollView {
class ScrollView;
}

// The game-over screen's leaderboard tab: the friends leaderboard as the leaderboard
// screen lists it, rebuilt while the tab shows and once more on the next frame (the
// tab's panels are laid out by then). Its login pushes the promotion popup while the
// one-time reward is unpaid. The game-over screen makes it from its template under
// the tab's content and anchors it to the tab area.
class GameOverLeaderboardContent : public engine::Behaviour {
public:
    // ---- template values
    engine::Ref<engine::GameObject> _friendTemplate, _spaceTemplate, _headerTemplate;
    engine::Ref<engine::GameObject> _facebookContent;
    engine::Ref<engine::ui::Label> _titleLabel;
    engine::Ref<UI::TScrollView::ScrollView> _scrollView;
    engine::Ref<engine::ui::Widget> _scrollPanel, _overlaySizer;
    engine::Ref<engine::GameObject> _lockContent;

    GameOverLeaderboardContent() = default;
    ~GameOverLeaderboardContent() override;

    void ReloadFriends();
    // True when a login started.
    bool FacebookClicked();
    const LeaderboardListContent& content() const { return _shown._list.content; }
    bool facebookLoginRunning() const { return _shown._login && _shown._login->facebookLoginRunning(); }

    static constexpr std::string_view TEMPLATE_PATH = "Prefabs/UI/GameOver/Leaderboard";
    // The tab's list, banner and overlay, built in code.
    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    ENGINE_REFERENCES(GameOverLeaderboardContent, _facebookContent, _titleLabel, _scrollView, _scrollPanel,
                      _overlaySizer, _lockContent);
    void OnEnable() override;
    void OnDisable() override;

private:
    void Init();
    LeaderboardListHost::Parts ListParts();

    // The list it follows, the login it runs and its next-frame reload; a copy starts with none of it.
    struct Shown {
        bool _hasInitialised = false;
        LeaderboardListHost _list;
        std::unique_ptr<FacebookListLogin> _login;
        engine::RoutineHandle _nextFrame;
    };
    engine::FreshInCopies<Shown> _shown;
};
