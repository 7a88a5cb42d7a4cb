#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "social/SocialManager.h"
#include "social/records/Friend.h"
#include "ui/framework/list/ListAdapter.h"
#include "ui/social/leaderboard/LeaderboardScreenManager.h"
#include "ui/social/login/FacebookLoginFlow.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace UI::TScrollView {
class ScrollView;
}
class FriendHelperHighScore;
class FriendsLoginFBButton;

enum class LeaderboardGameoverCellType : int32_t { Friend = 0, FacebookButton = 1, Player = 2, Space = 3 };
BOOST_DESCRIBE_ENUM(LeaderboardGameoverCellType, Friend, FacebookButton, Player, Space)

// One row of the vertical game-over leaderboard, composed before any widget shows it.
// Rows hold their friend only until the next rebuild.
struct LeaderboardGameoverCell {
    LeaderboardGameoverCellType cellType = LeaderboardGameoverCellType::Friend;
    std::shared_ptr<Friend> friendEntry;
    int32_t rank = 0;
    bool isPlayerRanked = false;
    bool useDarkColour = false;
    // Dragging on this row does not scroll the list.
    bool lockList = false;
    // The login row's no-friends wording.
    bool noFriends = false;
    std::function<void()> OnUpdateCell;

    void UpdateCell() const {
        if (OnUpdateCell) OnUpdateCell();
    }
};

// What the list keeps of each row it made.
struct LeaderboardGameoverCellReferences {
    engine::Ref<FriendsLoginFBButton> facebookScript;
    engine::Ref<FriendHelperHighScore> friendHelper;
};

// The vertical game-over leaderboard: the player among the friends by best score
// with a social-login row inside the list (after the player in a long Game Center
// list, after the friends in a short one), rebuilt from scratch on every reload and
// rested two rows above the player. Its login pays the one-time reward, or shows the
// connected slide-in when there is none to pay.
class GameOverLeaderboardHandler : public engine::Behaviour {
public:
    // A Game Center list shorter than this stays locked.
    static constexpr size_t GC_FRIENDS_THRESHOLD = 4;
    static constexpr int32_t POSITION_OFFSET_IN_LIST = 2;

    struct Inputs {
        LeaderboardScreenState state = LeaderboardScreenState::Offline;
        SocialManager::FriendList friends; // best first
        int32_t highScore = 0;
        bool incentivesDisallowed = false;
    };

    // The rows to the recycling list: a template kind per row type.
    class LeaderboardListAdapter : public UI::TScrollView::ListAdapter<LeaderboardGameoverCell> {
    public:
        struct Templates {
            engine::Ref<engine::GameObject> friendRow, loginRow, spaceRow;
        };
        LeaderboardListAdapter(Templates templates, std::function<bool()> login);
        int32_t GetModelType(int32_t index) override;
        std::shared_ptr<UI::TScrollView::Container> GetContainer(std::shared_ptr<UI::TScrollView::Container> container,
                                                                 int32_t dataIndex, bool isMeasurePass) override;

    private:
        Templates _templates;
        std::function<bool()> _login;
    };

    // ---- template values
    engine::Ref<engine::GameObject> _friendTemplate, _loginTemplate, _spaceTemplate;
    engine::Ref<UI::TScrollView::ScrollView> _scrollView;
    engine::Ref<engine::ui::Widget> _scrollPanel;

    GameOverLeaderboardHandler() = default;
    ~GameOverLeaderboardHandler() override;

    void ReloadFriends();
    void ScrollToMyPosition();
    // True when a login started.
    bool FacebookClicked();

    static std::vector<LeaderboardGameoverCell> Compose(const Inputs& inputs);
    // The last player row; -1 without one.
    static int32_t GetMyIndexInTheList(const std::vector<LeaderboardGameoverCell>& cells);

    const std::vector<LeaderboardGameoverCell>& content() const { return _shown._contentList; }
    bool facebookLoginRunning() const { return _shown._login && _shown._login->facebookLoginRunning(); }

    // The list, its clip and its row templates under `container`.
    static GameOverLeaderboardHandler* Create(engine::GameObject& container);

protected:
    ENGINE_REFERENCES(GameOverLeaderboardHandler, _scrollView, _scrollPanel);
    void Start() override;
    void OnDisable() override;

private:
    void SetListContent();

    // What a showing builds and the login it runs; a copy starts with none of it.
    struct Shown {
        std::vector<LeaderboardGameoverCell> _contentList;
        std::shared_ptr<LeaderboardListAdapter> _adapter;
        std::unique_ptr<FacebookListLogin> _login;
    };
    engine::FreshInCopies<Shown> _shown;
};
