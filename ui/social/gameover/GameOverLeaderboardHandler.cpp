/*
 * Composes a vertical leaderboard of the player, friends, a Facebook login row and a closing
 * spacer, and shows it through an adapter with three row templates. Start makes the adapter and
 * login, shows what is already known, then reloads when fresh scores arrive. Each reload gathers
 * the inputs, runs Compose, passes the result to the view and, for connected states, scrolls
 * towards the player. The adapter makes or rebinds rows and writes a refresh callback back into
 * its own copy of the cell data.
 */
#include "ui/social/gameover/GameOverLeaderboardHandler.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "startup/config/AgeRestriction.h"
#include "storage/save/facades/PlayerSave.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/list/AdapterRows.h"
#include "ui/framework/list/ClippedScrollList.h"
#include "ui/framework/list/ScrollView.h"
#include "ui/social/leaderboard/FriendHelperHighScore.h"
#include "ui/social/login/FriendsLoginFBButton.h"

using Cell = LeaderboardGameoverCell;
using CellType = LeaderboardGameoverCellType;

// ---- the rows

std::vector<Cell> GameOverLeaderboardHandler::Compose(const Inputs& inputs) {
    // Take Game Center with friends at 90, 70, 50 and 30 and a best score of 70. The rows are
    // friend 1, player 2, login, friends 3, 4 and 5, then the spacer, with the login row present
    // only when incentives are allowed. Friends must arrive sorted best first for the ranks to
    // hold.
    std::vector<Cell> cells;
    int32_t rankCount = 1;
    int32_t nElements = 0;
    auto player = [&](bool isRanked, bool lockList) {
        Cell& cell = cells.emplace_back();
        cell.cellType = CellType::Player;
        cell.isPlayerRanked = isRanked;
        // An unranked player takes no number from the counter.
        if (isRanked) cell.rank = rankCount++;
        // Shading alternates on the row count, starting dark at 0.
        cell.useDarkColour = nElements % 2 == 0;
        ++nElements;
        cell.lockList = lockList;
    };
    auto addFacebookButton = [&](bool noFriends, bool lockList) {
        // Whatever the country: the only way to a friends list from here.
        Cell& cell = cells.emplace_back();
        cell.cellType = CellType::FacebookButton;
        cell.noFriends = noFriends;
        cell.lockList = lockList;
        ++nElements;
    };
    // Unlike the button above, this one depends on the incentive rule and leaves the row count
    // alone. Shading therefore continues across it as if the login row were not there.
    auto insertFacebookLoginButton = [&] {
        if (inputs.incentivesDisallowed) return;
        cells.emplace_back().cellType = CellType::FacebookButton;
    };

    switch (inputs.state) {
    case LeaderboardScreenState::Offline:
        player(false, false);
        addFacebookButton(true, false);
        return cells;
    case LeaderboardScreenState::AgeRestricted:
        player(false, true);
        return cells;
    default:
        break;
    }
    // Offline and age restricted have already returned, so Game Center alone is the state without
    // Facebook here.
    const bool fbConnected = inputs.state != LeaderboardScreenState::GameCenter;
    const SocialManager::FriendList& friends = inputs.friends;
    // Only a Game Center list with fewer friends than the threshold is locked; with Facebook
    // connected the full list can always be dragged.
    const bool lockList = !fbConnected && friends.size() < GC_FRIENDS_THRESHOLD;
    if (friends.empty()) {
        // A lone row: nothing to scroll to, whichever network.
        player(true, true);
        if (!fbConnected) addFacebookButton(true, lockList);
        return cells;
    }
    // With more than three friends the login row follows the player, where the list scrolls to.
    // With three or fewer it goes after the last friend instead. The two conditions exclude each
    // other, so at most one login row is added.
    const bool loginAfterPlayer = !fbConnected && friends.size() > 3;
    bool placed = false;
    for (const std::shared_ptr<Friend>& entry : friends) {
        // A null entry gets no row and uses up no rank.
        if (!entry) continue;
        // A friend level with the player's best ranks below the player.
        if (!placed && entry->score <= inputs.highScore) {
            player(true, lockList);
            if (loginAfterPlayer) insertFacebookLoginButton();
            placed = true;
        }
        Cell& cell = cells.emplace_back();
        cell.cellType = CellType::Friend;
        cell.friendEntry = entry;
        cell.rank = rankCount++;
        cell.useDarkColour = nElements % 2 == 0;
        ++nElements;
        cell.lockList = lockList;
    }
    // Every friend beats the player, so the player comes last, with the login row still directly
    // behind when the list is long enough.
    if (!placed) {
        player(true, lockList);
        if (loginAfterPlayer) insertFacebookLoginButton();
    }
    if (!fbConnected && friends.size() <= 3) insertFacebookLoginButton();
    cells.emplace_back().cellType = CellType::Space;
    return cells;
}

// Returns -1 when there is no player row. Callers have to test the index before using it as a
// position.
int32_t GameOverLeaderboardHandler::GetMyIndexInTheList(const std::vector<Cell>& cells) {
    for (size_t i = cells.size(); i-- > 0;)
        if (cells[i].cellType == CellType::Player) return static_cast<int32_t>(i);
    return -1;
}

// ---- the adapter

GameOverLeaderboardHandler::LeaderboardListAdapter::LeaderboardListAdapter(Templates templates,
                                                                           std::function<bool()> login)
    : _templates(std::move(templates)), _login(std::move(login)) {}

// Gives each row type its own recycling kind. GetContainer rebinds whatever container it is handed
// without checking its template, so a login row must not come back for a friend. A type outside
// the enumerators shares kind 0.
int32_t GameOverLeaderboardHandler::LeaderboardListAdapter::GetModelType(int32_t index) {
    const CellType type = GetDataItem(index).cellType;
    switch (type) {
    case CellType::Friend:
    case CellType::FacebookButton:
    case CellType::Player:
    case CellType::Space:
        return static_cast<int32_t>(type);
    }
    return 0;
}

std::shared_ptr<UI::TScrollView::Container>
GameOverLeaderboardHandler::LeaderboardListAdapter::GetContainer(std::shared_ptr<UI::TScrollView::Container> container,
                                                                 int32_t dataIndex, bool isMeasurePass) {
    // Taken by mutable reference because the refresh callback is stored in the cell below. An
    // index out of range throws here.
    Cell& cell = _dataList.at(static_cast<size_t>(dataIndex));
    const bool known = cell.cellType == CellType::Friend || cell.cellType == CellType::FacebookButton ||
                       cell.cellType == CellType::Player || cell.cellType == CellType::Space;
    if (!known) UI::TScrollView::LogUnknownRowKind(cell.cellType);
    if (!container) {
        // The friend row serves friends and the player, and is also the fallback for an unknown
        // type, which then stays unbound.
        const engine::GameObject* prefab = _templates.friendRow.get();
        if (cell.cellType == CellType::FacebookButton) prefab = _templates.loginRow.get();
        if (cell.cellType == CellType::Space) prefab = _templates.spaceRow.get();
        // Looks for both possible scripts, since one reference type covers all templates. The
        // binding code tests the one it needs, because a login row has no use for the friend
        // helper and a spacer binds nothing.
        container = UI::TScrollView::NewRowView(prefab, [](engine::GameObject& instance) {
            LeaderboardGameoverCellReferences references;
            references.friendHelper = instance.GetComponent<FriendHelperHighScore>();
            references.facebookScript = instance.GetComponentInChildren<FriendsLoginFBButton>(true);
            return references;
        });
        if (!container) return nullptr;
    }
    // Applied on measure passes too, and with false as well as true, so a recycled row does not
    // keep the drag lock of the cell it showed before.
    if (cell.cellType == CellType::Friend || cell.cellType == CellType::Player)
        UI::TScrollView::LockRowDrag(container->prefabInstance.get(), cell.lockList);
    if (isMeasurePass) return container;
    const auto* references = std::any_cast<LeaderboardGameoverCellReferences>(&container->controlComponent);
    if (!references) return container;
    FriendHelperHighScore* row = references->friendHelper.get();
    switch (cell.cellType) {
    case CellType::Friend:
    case CellType::Player:
        if (!row) break;
        if (cell.cellType == CellType::Friend)
            row->InitFriend(cell.friendEntry, cell.rank, cell.useDarkColour);
        else
            row->InitLocalUser(cell.rank, false, cell.isPlayerRanked);
        // Ties the cell to the row now showing it, so a refresh can reach the widget without
        // rebinding. The wrapper guards against the row being destroyed first.
        cell.OnUpdateCell = refparts::WhileAlive<&FriendHelperHighScore::Refresh>(*row);
        break;
    case CellType::FacebookButton:
        if (FriendsLoginFBButton* button = references->facebookScript.get())
            button->Init(_login, true, cell.noFriends, true, {});
        break;
    case CellType::Space:
        break;
    }
    return container;
}

// ---- the handler

GameOverLeaderboardHandler::~GameOverLeaderboardHandler() = default;

ENGINE_REMAP_REFERENCES(GameOverLeaderboardHandler, engine::Behaviour)

void GameOverLeaderboardHandler::Start() {
    const engine::Ref<GameOverLeaderboardHandler> self(this);
    // The adapter has to exist before the first reload, which skips the view without one.
    _shown._adapter = std::make_shared<LeaderboardListAdapter>(
        LeaderboardListAdapter::Templates{_friendTemplate, _loginTemplate, _spaceTemplate},
        FacebookListLogin::ClickedBy(*this));
    // Its success pays or shows the connected slide-in; the list is not rebuilt for it.
    _shown._login = std::make_unique<FacebookListLogin>(FacebookListLogin::Owner::GameOverLeaderboard, nullptr);
    ReloadFriends();
    if (SocialManager* social = SocialManager::existing())
        social->UpdateFriendScores([self](bool) {
            if (GameOverLeaderboardHandler* handler = self.get()) handler->ReloadFriends();
        });
}

void GameOverLeaderboardHandler::OnDisable() {
    // The login is missing if the component is disabled before Start has run.
    if (_shown._login) _shown._login->OnOwnerHidden();
}

// Reads all outside state in one place, which lets Compose work from its arguments alone. Without
// a SocialManager the friends stay empty and Compose takes its lone-player path for connected
// states.
void GameOverLeaderboardHandler::SetListContent() {
    Inputs inputs;
    inputs.state = LeaderboardScreenManager::Instance().screenState();
    if (const SocialManager* social = SocialManager::existing()) inputs.friends = social->FriendsSortedByScore();
    inputs.highScore = PlayerSave::highScore();
    inputs.incentivesDisallowed = Info::CountryRestriction::isFacebookIncentivesDisallowed();
    _shown._contentList = Compose(inputs);
}

void GameOverLeaderboardHandler::ReloadFriends() {
    SetListContent();
    UI::TScrollView::ScrollView* view = _scrollView.get();
    if (view && _shown._adapter) {
        _shown._adapter->SetDataList(_shown._contentList);
        // The adapter is set again on every reload, after its data has been replaced, so the view
        // starts from the new rows. The scroll below then has to be repeated as well.
        view->SetAdapter(_shown._adapter);
    }
    const LeaderboardScreenState state = LeaderboardScreenManager::Instance().screenState();
    if (state == LeaderboardScreenState::Facebook || state == LeaderboardScreenState::GameCenter ||
        state == LeaderboardScreenState::FacebookAndGamecenter)
        ScrollToMyPosition();
}

void GameOverLeaderboardHandler::ScrollToMyPosition() {
    const int32_t index = GetMyIndexInTheList(_shown._contentList);
    // Rows this close to the top need no scrolling, and the test also keeps the selection passed
    // below from going negative.
    if (index < POSITION_OFFSET_IN_LIST) return;
    UI::TScrollView::ScrollView* view = _scrollView.get();
    UI::TScrollView::Container* first = view ? view->GetFirstVisibleContainerOnScreen() : nullptr;
    if (!first) return;
    const engine::ui::Panel* panel = view->gameObject()->GetComponent<engine::ui::Panel>();
    const float clip = panel ? panel->baseClipRegion().w : 0.0f;
    // Selects a row a fixed number above the player and shifts it by half the clip height less
    // half a row. A clip 240 high and a row 48 high give 120 - 24 = 96; without a panel the clip
    // counts as 0.
    view->SetSelection(index - POSITION_OFFSET_IN_LIST, UI::TScrollView::ContainerPivot::Top,
                       clip * 0.5f - first->height * 0.5f);
}

// True when a login started, false also while Start has not yet made the login.
bool GameOverLeaderboardHandler::FacebookClicked() {
    return _shown._login && _shown._login->FacebookClicked();
}

// ---- the template

namespace {

// Taken from the shared row templates, so the list is exactly as wide as the rows it shows.
constexpr int32_t kListWidth = LeaderboardTemplates::kRowWidth;
constexpr int32_t kListHeight = 240;
constexpr int32_t kLoginRowHeight = 48;

engine::GameObject* LoginRow() {
    engine::GameObject* row = engine::GameObject::CreateAsset("LoginRow");
    auto* area = row->AddComponent<engine::ui::Widget>();
    // Gives the row a definite size of its own, full list width by 48, independent of what the
    // button builds inside it.
    area->SetDimensions(kListWidth, kLoginRowHeight);
    FriendsLoginFBButton::Create(*row);
    return row;
}

} // namespace

// Fills in the list parts and the three row templates. Start copies the template references into
// the adapter, so they must be in place before it runs.
GameOverLeaderboardHandler* GameOverLeaderboardHandler::Create(engine::GameObject& container) {
    auto* handler = container.AddComponent<GameOverLeaderboardHandler>();
    engine::GameObject* list = uitemplate::Part(container, "List");
    const uitemplate::ScrollListParts parts = uitemplate::ClippedScrollList(*list, kListWidth, kListHeight);
    handler->_scrollPanel = parts.area;
    handler->_scrollView = parts.view;
    handler->_friendTemplate = LeaderboardTemplates::FriendRow();
    handler->_loginTemplate = LoginRow();
    handler->_spaceTemplate = LeaderboardTemplates::SpaceRow();
    return handler;
}
