#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/Subscription.h"
#include "ui/social/leaderboard/FriendHelperHighScore.h"
#include "ui/social/leaderboard/LeaderboardListContent.h"

#include <functional>
#include <memory>

namespace UI::TScrollView {
class ScrollView;
}

// A friends screen while it shows: its reload runs on every friends change, resume
// and friend-score reply.
class FriendsListFollower {
public:
    // `reload` runs on each of them from now on, and at once.
    void Follow(const std::function<void()>& reload);
    void StopFollowing();

private:
    engine::Subscription _friendsChanged, _resumed;
};

// What every owner of a friends leaderboard list does alike: it follows the friends
// changes while shown, rebuilds its rows from the social manager on each, shows the
// banner and the lock overlay the rows ask for, hands the rows to its list view and
// rests the player two rows below the top.
class LeaderboardListHost : public FriendsListFollower {
public:
    struct Parts {
        engine::Ref<engine::GameObject> banner, lock;
        engine::Ref<UI::TScrollView::ScrollView> view;
        // Its anchors are updated after every rebuild (the overlay follows its anchor row).
        engine::Ref<engine::ui::Widget> overlay;
        // Which player row the scroll rests on: the popup's list may hold a second one.
        bool scrollToLastPlayer = false;
        // The owner's login, started from the banner; true when one started.
        std::function<bool()> login;
    };

    void Rebuild(const Parts& parts);
    void Reload(const Parts& parts);

    LeaderboardListContent content;
    std::shared_ptr<LeaderboardListAdapter> adapter;

private:
    void ScrollToMyPosition(const Parts& parts) const;
};
