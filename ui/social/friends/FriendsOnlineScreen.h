#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "social/SocialManager.h"
#include "social/records/CollectCoinsDummy.h"
#include "social/records/Friend.h"
#include "ui/framework/list/AbstractListAdapter.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/social/friends/CollectCoinsScreenManager.h"
#include "ui/social/friends/FriendHelperCrew.h"
#include "ui/social/leaderboard/LeaderboardListHost.h"
#include "ui/social/login/FacebookLoginFlow.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace UI::TScrollView {
class ScrollView;
}

enum class CollectCoinsCellType : int32_t {
    FRIEND = 0,
    DUMMYFRIEND = 1,
    FACEBOOK_BUTTON = 2,
    RECOMMEND_BUTTON = 3,
    SPACE = 4
};
BOOST_DESCRIBE_ENUM(CollectCoinsCellType, FRIEND, DUMMYFRIEND, FACEBOOK_BUTTON, RECOMMEND_BUTTON, SPACE)

// One row of the coin-collect crew, composed before any widget shows it. A
// placeholder row names its entry of the saved crew by index.
struct CollectCoinsCell {
    CollectCoinsCellType cellType = CollectCoinsCellType::FRIEND;
    std::shared_ptr<Friend> friendEntry;
    size_t dummyIndex = 0;
    bool useDarkColour = false;
    // Dragging on this row does not scroll the list.
    bool disableScrolling = false;
    std::function<void()> OnUpdateCell;

    void UpdateCell() const {
        if (OnUpdateCell) OnUpdateCell();
    }
};

struct CollectCoinsCellReferences {
    engine::Ref<FriendHelperCrew> friendHelper;
};

// The crew's rows to the recycling list.
class CollectCoinsListAdapter : public UI::TScrollView::AbstractListAdapter {
public:
    struct Templates {
        engine::Ref<engine::GameObject> friendRow, recommendRow, spaceRow;
    };
    CollectCoinsListAdapter(std::vector<CollectCoinsCell>& content, Templates templates);

    int32_t GetDataEntryCount() override { return static_cast<int32_t>(_content.size()); }
    int32_t GetModelType(int32_t index) override;
    std::shared_ptr<UI::TScrollView::Container> GetContainer(std::shared_ptr<UI::TScrollView::Container> container,
                                                             int32_t dataIndex, bool isMeasurePass) override;

private:
    std::vector<CollectCoinsCell>& _content;
    Templates _templates;
};

// "FriendsUI": the crew the player collects coins from. Friends (most runs to cash in
// first) open a pouch every 25 runs they play; without a usable friend network the
// saved placeholders stand in, each pouch collected once, behind the lock overlay
// and the social-login banner. Rebuilt on every friends change, resume and
// friend-score reply; not scrolled to any row.
class FriendsOnlineScreen : public UIScreen {
public:
    struct Inputs {
        CollectCoinsScreenState state = CollectCoinsScreenState::Offline;
        SocialManager::FriendList friends; // most runs to cash in first
        const std::vector<CollectCoinsDummy>* dummies = nullptr;
        bool dialogsSupported = false;
    };
    struct Composition {
        std::vector<CollectCoinsCell> cells;
        bool banner = false;
        bool lockOverlay = false;
    };
    static Composition Compose(const Inputs& inputs);

    // ---- template values
    engine::Ref<engine::GameObject> _friendTemplate, _recommendTemplate, _spaceTemplate;
    // The social-login banner with its login button.
    engine::Ref<engine::GameObject> _facebookContentObject;
    engine::Ref<engine::ui::Label> _crewHeader;
    engine::Ref<UI::TScrollView::ScrollView> _collectCoinsListView;
    engine::Ref<engine::ui::Widget> _scrollPanel;
    engine::Ref<engine::GameObject> _lockContent;

    FriendsOnlineScreen() = default;

    void Init() override;
    void Show() override;
    void Hide() override;

    void ReloadFriends();
    // True when a login started.
    bool FacebookClicked();
    const std::vector<CollectCoinsCell>& content() const { return _shown._contentList; }
    bool facebookLoginRunning() const { return _shown._login && _shown._login->facebookLoginRunning(); }

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    ENGINE_REFERENCES(FriendsOnlineScreen, _facebookContentObject, _crewHeader, _collectCoinsListView, _scrollPanel,
                      _lockContent);

private:
    void SetListContent();
    void UpdateAnchors();

    // What a showing builds and follows; a copy starts with none of it.
    struct Shown {
        std::vector<CollectCoinsCell> _contentList;
        std::shared_ptr<CollectCoinsListAdapter> _adapter;
        std::unique_ptr<FacebookListLogin> _login;
        FriendsListFollower _following;
    };
    engine::FreshInCopies<Shown> _shown;
};
