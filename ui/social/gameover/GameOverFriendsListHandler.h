#pragma once
#include "engine/Forward.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "social/SocialManager.h"
#include "social/records/Friend.h"
#include "tournament/LeaderboardDummyData.h"
#include "ui/framework/list/ListAdapter.h"
#include "ui/social/gameover/GameOverCellHelper.h"
#include "ui/social/leaderboard/LeaderboardScreenManager.h"
#include "ui/social/login/FacebookLoginFlow.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace UI::TScrollView {
class ScrollView;
}

enum class FriendsListCellType : int32_t { Player = 0, Friend = 1, Dummy = 2, AddFriends = 3 };
BOOST_DESCRIBE_ENUM(FriendsListCellType, Player, Friend, Dummy, AddFriends)

// One cell of the game-over friends strip, composed before any widget shows it.
struct GameOverFriendsListCell {
    int32_t rank = 0;
    bool isPlayerRanked = false;
    std::shared_ptr<Friend> friendEntry;
    LeaderboardDummyData::LeaderboardDummy dummy{};
    FriendsListCellType cellType = FriendsListCellType::Player;
};

// What the strip's adapter keeps of each cell it made.
struct FriendsListReferences {
    engine::Ref<GameOverCellHelper> cellHelper;
};

// The horizontal friends strip on the game-over tab: the player's cell placed among
// the friends by best score, an add-friends cell that starts a social login while
// only Game Center (or nothing) is connected, and placeholders without a friend
// network. Rebuilt from scratch on every reload; once per showing (until Reset) the
// count-up's start slides it by one cell onto the player.
class GameOverFriendsListHandler : public engine::Behaviour {
public:
    static constexpr int32_t POSITION_OFFSET_IN_LIST = 2;
    static constexpr int32_t VISIBLE_ITEMS_IN_LIST = 6;

    struct Inputs {
        LeaderboardScreenState state = LeaderboardScreenState::Offline;
        SocialManager::FriendList friends; // best first
        int32_t highScore = 0;
    };
    // Where the strip rests before the count-up slide and which way it slides.
    struct Slide {
        int32_t selection = 0;
        int32_t direction = 0; // +1: by one cell width onward, -1: back
    };

    // ---- template values
    engine::Ref<engine::GameObject> _cellTemplate;
    engine::Ref<UI::TScrollView::ScrollView> _scrollView;
    engine::Ref<engine::ui::Panel> _scrollViewPanel;
    engine::AnimationCurve _scrollViewAnimationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float _scrollViewAnimationTime = 0.6f;
    float _scrollViewAnimationStartDelay = 0.3f;

    GameOverFriendsListHandler() = default;
    ~GameOverFriendsListHandler() override;

    void Init();
    // The cells of a full strip made now, asleep under it, for its first reload.
    void MakeCellsAhead();
    // The game-over screen on each showing: the next count-up may slide again.
    void Reset() { _shown._hasPeekedList = false; }
    void ReloadFriends();
    // The count-up's start: the one slide of this showing.
    void ScrollToMyPosition();
    void FacebookClicked();

    // The cells for a state, the friends (best first) and the best score.
    static std::vector<GameOverFriendsListCell> Compose(const Inputs& inputs);
    // The player's cell less two, kept within the last full screen of cells.
    static int32_t TargetPosition(int32_t myIndex, int32_t count);
    // None when the strip stays where it is.
    static std::optional<Slide> PlanSlide(int32_t myIndex, int32_t count, bool hasPeeked);

    const std::vector<GameOverFriendsListCell>& content() const { return _shown._contentList; }
    int32_t GetMyIndexInTheList() const;
    bool hasPeekedList() const { return _shown._hasPeekedList; }
    bool facebookLoginRunning() const { return _shown._login && _shown._login->facebookLoginRunning(); }

    // The strip's parts and cell template under `container`, which the game-over
    // screen places.
    static GameOverFriendsListHandler* Create(engine::GameObject& container);

protected:
    ENGINE_REFERENCES(GameOverFriendsListHandler, _scrollView, _scrollViewPanel);
    void OnEnable() override;
    void OnDisable() override;

private:
    class FriendsListAdapter;

    void SetListContent();
    void SetInitialListSelection();
    float SelectionOffset() const;
    engine::Routine PeekListAnimation(float distance, float duration, std::function<void()> onComplete);
    void SetDragging(bool enabled);

    // What a showing builds, runs and peeked; a copy starts with none of it.
    struct Shown {
        bool _initialized = false;
        std::vector<GameOverFriendsListCell> _contentList;
        std::shared_ptr<FriendsListAdapter> _adapter;
        std::unique_ptr<FacebookListLogin> _login;
        bool _hasPeekedList = false;
        engine::RoutineHandle _peek;
    };
    engine::FreshInCopies<Shown> _shown;
    engine::Subscription _friendsChanged;
};
