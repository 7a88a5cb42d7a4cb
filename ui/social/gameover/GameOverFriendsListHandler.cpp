/*
 * Turns the social state, the sorted friends and the best score into a list of cells, shows them
 * through a recycling adapter and can slide the strip by one cell. SetListContent gathers the
 * inputs, Compose lays out the cells, and ReloadFriends hands them to the adapter and places the
 * selection. Both Init and MakeCellsAhead can create the adapter, and whichever runs first decides
 * the instance the other keeps. ScrollToMyPosition starts a coroutine that blocks dragging, so its
 * completion callback and OnDisable share the duty of allowing it again. The cell template and
 * strip parts at the end are built in code.
 */
#include "ui/social/gameover/GameOverFriendsListHandler.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "storage/save/facades/PlayerSave.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/helpers/TouchParts.h"
#include "ui/framework/list/AdapterRows.h"
#include "ui/framework/list/ClippedScrollList.h"
#include "ui/framework/list/ScrollView.h"

#include <algorithm>
#include <string>

// The strip's cells to the recycling list: one template kind for all four.
class GameOverFriendsListHandler::FriendsListAdapter : public UI::TScrollView::ListAdapter<GameOverFriendsListCell> {
public:
    // The template reference is taken when the adapter is made, so _cellTemplate has to be set
    // before Init or MakeCellsAhead runs. A later change to that field does not reach an existing
    // adapter.
    FriendsListAdapter(engine::Ref<engine::GameObject> cellTemplate, GameOverFriendsListHandler& owner)
        : _template(std::move(cellTemplate)), _owner(&owner) {}

    // Binds one data item to a cell, making the cell first when the list has none to recycle.
    // Every exit after creation returns the container, even when nothing could be bound to it.
    std::shared_ptr<UI::TScrollView::Container> GetContainer(std::shared_ptr<UI::TScrollView::Container> container,
                                                             int32_t dataIndex, bool isMeasurePass) override {
        const GameOverFriendsListCell& cell = GetDataItem(dataIndex);
        if (!container) container = MakeContainer(0, nullptr);
        // A measure pass needs the container but not its content, so it stops before any helper
        // call.
        if (!container || isMeasurePass) return container;
        // The pointer form of any_cast gives null for another stored type instead of throwing, and
        // the helper test below covers that case.
        const auto* references = std::any_cast<FriendsListReferences>(&container->controlComponent);
        GameOverCellHelper* helper = references ? references->cellHelper.get() : nullptr;
        if (!helper) return container;
        switch (cell.cellType) {
        case FriendsListCellType::Player:
            helper->InitLocalUser(cell.rank, cell.isPlayerRanked);
            break;
        case FriendsListCellType::Friend:
            helper->InitFriend(cell.friendEntry, cell.rank);
            break;
        case FriendsListCellType::Dummy:
            helper->InitDummy(cell.dummy);
            break;
        case FriendsListCellType::AddFriends: {
            // The click callback can outlive the handler, so it holds a Ref and looks the handler
            // up at click time rather than keeping a raw pointer.
            const engine::Ref<GameOverFriendsListHandler> owner(_owner.get());
            helper->InitAddFriends([owner] {
                if (GameOverFriendsListHandler* handler = owner.get()) handler->FacebookClicked();
            });
            break;
        }
        default:
            UI::TScrollView::LogUnknownRowKind(cell.cellType);
        }
        return container;
    }

    // The kind is ignored because one template serves all cell types. The helper is looked up once
    // per made cell and stored with it, so rebinding needs no component search.
    std::shared_ptr<UI::TScrollView::Container> MakeContainer(int32_t, engine::Transform* parent) override {
        return UI::TScrollView::NewRowView(
            _template.get(),
            [](engine::GameObject& instance) {
                return FriendsListReferences{instance.GetComponent<GameOverCellHelper>()};
            },
            parent);
    }

private:
    engine::Ref<engine::GameObject> _template;
    engine::Ref<GameOverFriendsListHandler> _owner;
};

GameOverFriendsListHandler::~GameOverFriendsListHandler() = default;

ENGINE_REMAP_REFERENCES(GameOverFriendsListHandler, engine::Behaviour)

void GameOverFriendsListHandler::Init() {
    SetListContent();
    // An adapter already made by MakeCellsAhead is kept, since the cells prepared ahead belong to
    // it and ReloadFriends compares adapters by pointer.
    if (!_shown._adapter) _shown._adapter = std::make_shared<FriendsListAdapter>(_cellTemplate, *this);
    _shown._login = std::make_unique<FacebookListLogin>(FacebookListLogin::Owner::GameOverFriendsList,
                                                        FacebookListLogin::ReloadOf(*this));
    _shown._initialized = true;
}

// Does nothing once the view has an adapter, because from then on the strip makes and recycles its
// own cells. Otherwise it prepares six cells of kind 0 through the adapter that the first reload
// will install.
void GameOverFriendsListHandler::MakeCellsAhead() {
    UI::TScrollView::ScrollView* view = _scrollView.get();
    if (!view || view->adapter()) return;
    if (!_shown._adapter) _shown._adapter = std::make_shared<FriendsListAdapter>(_cellTemplate, *this);
    view->MakeCellsAhead(_shown._adapter, 0, VISIBLE_ITEMS_IN_LIST);
}

// Init runs on the first enable only, while the subscription and the score request are renewed on
// each one. The reload runs when the score request answers, whatever its result flag says.
void GameOverFriendsListHandler::OnEnable() {
    if (!_shown._initialized) Init();
    const std::function<void()> reload = FacebookListLogin::ReloadOf(*this);
    _friendsChanged = SocialManager::friendsChangedHandler().Subscribe(reload);
    if (SocialManager* social = SocialManager::existing()) social->UpdateFriendScores([reload](bool) { reload(); });
}

void GameOverFriendsListHandler::OnDisable() {
    _friendsChanged.reset();
    if (_shown._login) _shown._login->OnOwnerHidden();
    // A slide cut short by the strip going away must not leave it undraggable.
    if (_shown._peek) {
        // Stopping the coroutine means its completion callback never runs, so the handle is
        // cleared and dragging restored by hand.
        StopCoroutine(_shown._peek);
        _shown._peek = {};
        SetDragging(true);
    }
}

// Ranks come from one counter shared by the player and the friends, so they stay consecutive. With
// Facebook connected, friends at 900 and 500 and a best score of 500, the cells are friend rank 1,
// player rank 2, friend rank 3. The input must already be sorted best first, as the player goes in
// front of the first friend who does not beat them.
std::vector<GameOverFriendsListCell> GameOverFriendsListHandler::Compose(const Inputs& inputs) {
    std::vector<GameOverFriendsListCell> cells;
    int32_t rankCount = 1;
    // An unranked player keeps rank 0 and leaves the counter untouched.
    auto player = [&](bool ranked) {
        GameOverFriendsListCell& cell = cells.emplace_back();
        cell.cellType = FriendsListCellType::Player;
        cell.isPlayerRanked = ranked;
        if (ranked) cell.rank = rankCount++;
    };
    auto addFriends = [&] { cells.emplace_back().cellType = FriendsListCellType::AddFriends; };
    // Layout without a friend network: the unranked player first, then the add-friends cell unless
    // age restricted, then the dummies in table order.
    auto playerAndDummies = [&](bool isAgeRestricted) {
        player(false);
        if (!isAgeRestricted) addFriends();
        for (const LeaderboardDummyData::LeaderboardDummy& dummy : LeaderboardDummyData::dummyData) {
            GameOverFriendsListCell& cell = cells.emplace_back();
            cell.cellType = FriendsListCellType::Dummy;
            cell.dummy = dummy;
        }
    };
    switch (inputs.state) {
    case LeaderboardScreenState::Offline:
        playerAndDummies(false);
        break;
    case LeaderboardScreenState::AgeRestricted:
        playerAndDummies(true);
        break;
    case LeaderboardScreenState::Facebook:
    case LeaderboardScreenState::GameCenter:
    case LeaderboardScreenState::FacebookAndGamecenter: {
        const bool isFbLogged = inputs.state != LeaderboardScreenState::GameCenter;
        bool placed = false;
        for (const std::shared_ptr<Friend>& entry : inputs.friends) {
            // The comparison includes equality, so a friend level with the player is listed below
            // them. The placed flag keeps the player from being inserted again before each lower
            // friend.
            if (!placed && entry && entry->score <= inputs.highScore) {
                player(true);
                if (!isFbLogged) addFriends();
                placed = true;
            }
            GameOverFriendsListCell& cell = cells.emplace_back();
            cell.cellType = FriendsListCellType::Friend;
            cell.friendEntry = entry;
            cell.rank = rankCount++;
        }
        // Reached with the flag unset when no friend scored at or below the player, or when there
        // are no friends: the player closes the list with the next rank.
        if (!placed) player(true);
        break;
    }
    }
    return cells;
}

// With 10 cells the last full screen starts at 4. A player at index 5 gives 3, one at index 9
// gives 7, cut to 4, and one at index 1 gives -1, raised to 0.
int32_t GameOverFriendsListHandler::TargetPosition(int32_t myIndex, int32_t count) {
    int32_t p = myIndex - POSITION_OFFSET_IN_LIST;
    if (p < 0)
        p = 0;
    else if (p > count - VISIBLE_ITEMS_IN_LIST)
        p = count - VISIBLE_ITEMS_IN_LIST;
    return p;
}

// Picks a starting cell next to the target, so that a slide of one cell ends on the target itself.
// With 10 cells, a player at index 2 has target 0 and gets selection 1 with direction +1. A player
// at index 9 has target 4, where only six cells remain, and gets selection 3 with direction -1.
std::optional<GameOverFriendsListHandler::Slide> GameOverFriendsListHandler::PlanSlide(int32_t myIndex, int32_t count,
                                                                                       bool hasPeeked) {
    if (hasPeeked) return std::nullopt;
    const int32_t p = TargetPosition(myIndex, count);
    // Too few cells after the target to come from before it: come back from after it.
    if (count - p < VISIBLE_ITEMS_IN_LIST + 1) {
        // No cell lies before the target either, as in a strip of exactly six cells with target 0,
        // so there is nowhere to slide from.
        if (p < 1) return std::nullopt;
        return Slide{p - 1, -1};
    }
    return Slide{p + 1, +1};
}

int32_t GameOverFriendsListHandler::GetMyIndexInTheList() const {
    // The decrement inside the condition lets the unsigned index count down to 0 and skips the
    // loop for an empty list. Compose emits a single player cell in each state it handles, so the
    // scan direction does not change the result.
    for (size_t i = _shown._contentList.size(); i-- > 0;)
        if (_shown._contentList[i].cellType == FriendsListCellType::Player) return static_cast<int32_t>(i);
    return -1;
}

// Without a SocialManager the friend list stays empty, and Compose still yields a player cell for
// a connected state.
void GameOverFriendsListHandler::SetListContent() {
    Inputs inputs;
    inputs.state = LeaderboardScreenManager::Instance().screenState();
    if (const SocialManager* social = SocialManager::existing()) inputs.friends = social->FriendsSortedByScore();
    inputs.highScore = PlayerSave::highScore();
    _shown._contentList = Compose(inputs);
}

// Recomposes the cells even when there is no view or adapter yet, so content() stays current. The
// selection is moved only for connected states, where the player can sit deep in the list;
// otherwise the player is the first cell.
void GameOverFriendsListHandler::ReloadFriends() {
    SetListContent();
    UI::TScrollView::ScrollView* view = _scrollView.get();
    if (view && _shown._adapter) {
        _shown._adapter->SetDataList(_shown._contentList);
        // Set once: later content refills the strip from the cells it already made.
        if (view->adapter() == _shown._adapter)
            _shown._adapter->NotifyDataSetChanged(0);
        else
            view->SetAdapter(_shown._adapter);
    }
    const LeaderboardScreenState state = LeaderboardScreenManager::Instance().screenState();
    if (state == LeaderboardScreenState::Facebook || state == LeaderboardScreenState::GameCenter ||
        state == LeaderboardScreenState::FacebookAndGamecenter)
        SetInitialListSelection();
}

// Half the clip width less half a cell width: a clip 300 wide and a cell 50 wide give 150 - 25 =
// 125. A missing view, panel or cell counts as zero width.
float GameOverFriendsListHandler::SelectionOffset() const {
    UI::TScrollView::ScrollView* view = _scrollView.get();
    UI::TScrollView::Container* first = view ? view->GetFirstVisibleContainerOnScreen() : nullptr;
    engine::ui::Panel* panel = view ? view->rootPanel() : nullptr;
    const float clip = panel ? panel->finalClipRegion().z : 0.0f;
    return clip * 0.5f - (first ? first->width : 0.0f) * 0.5f;
}

void GameOverFriendsListHandler::SetInitialListSelection() {
    UI::TScrollView::ScrollView* view = _scrollView.get();
    // The offset depends on the width of a cell on screen, so no selection is made until one
    // exists.
    if (!view || !view->GetFirstVisibleContainerOnScreen()) return;
    const int32_t count = static_cast<int32_t>(_shown._contentList.size());
    view->SetSelection(TargetPosition(GetMyIndexInTheList(), count), UI::TScrollView::ContainerPivot::Top,
                       SelectionOffset());
}

void GameOverFriendsListHandler::ScrollToMyPosition() {
    UI::TScrollView::ScrollView* view = _scrollView.get();
    UI::TScrollView::Container* first = view ? view->GetFirstVisibleContainerOnScreen() : nullptr;
    if (!first) return;
    const std::optional<Slide> slide =
        PlanSlide(GetMyIndexInTheList(), static_cast<int32_t>(_shown._contentList.size()), _shown._hasPeekedList);
    if (!slide) return;
    // Marked only after a slide has been planned. A call that finds no visible cell or nothing to
    // slide leaves the chance open for a later call in the same showing.
    _shown._hasPeekedList = true;
    // The width is read before the selection jumps, because the jump may change which cells are on
    // screen.
    const float width = first->width;
    view->SetSelection(slide->selection, UI::TScrollView::ContainerPivot::Top, SelectionOffset());
    SetDragging(false);
    // Reset can allow a new slide while an older one still runs. The older one has to stop first,
    // or both would move the same transform.
    if (_shown._peek) StopCoroutine(_shown._peek);
    const engine::Ref<GameOverFriendsListHandler> self(this);
    _shown._peek = StartCoroutine(
        PeekListAnimation(static_cast<float>(slide->direction) * width, _scrollViewAnimationTime, [self] {
            if (GameOverFriendsListHandler* handler = self.get()) {
                handler->_shown._peek = {};
                handler->SetDragging(true);
            }
        }));
}

// Switches only the drag control, so code can still move the strip while the user cannot.
void GameOverFriendsListHandler::SetDragging(bool enabled) {
    if (UI::TScrollView::ScrollView* view = _scrollView.get())
        if (engine::ui::ScrollView* drag = view->uiScrollView()) drag->SetEnabled(enabled);
}

// Moves the view by the distance and the panel's clip offset by the opposite amount, so the cells
// travel while the clipped window holds its place. For a distance of 50 the view ends 50 further
// along x and the clip offset 50 lower. The callback is taken by value because the coroutine keeps
// running after its caller has returned.
engine::Routine GameOverFriendsListHandler::PeekListAnimation(float distance, float duration,
                                                              std::function<void()> onComplete) {
    co_yield engine::WaitForSeconds{_scrollViewAnimationStartDelay};
    UI::TScrollView::ScrollView* view = _scrollView.get();
    engine::ui::Panel* panel = _scrollViewPanel.get();
    if (!view) co_return;
    engine::Transform* t = view->transform();
    // The start values are read after the delay, so a change of position during the wait is
    // carried into the slide.
    const engine::Vector3 start = t->localPosition();
    const engine::Vector3 end = start + engine::Vector3{distance, 0.0f, 0.0f};
    const engine::Vector2 startOffset = panel ? panel->clipOffset() : engine::Vector2{0.0f, 0.0f};
    const engine::Vector2 endOffset = startOffset - engine::Vector2{distance, 0.0f};
    float time = 0.0f;
    while (time < duration) {
        // Unclamped: the curve may overshoot.
        const float k = _scrollViewAnimationCurve.Evaluate(time / duration);
        t->SetLocalPosition(start + (end - start) * k);
        if (panel) panel->SetClipOffset(startOffset + (endOffset - startOffset) * k);
        co_yield {};
        // Time advances after the yield, so the first pass evaluates the curve at 0 and each later
        // pass adds the frame just elapsed. A duration of zero skips the loop and lands directly
        // on the end values.
        time += engine::Time::deltaTime();
    }
    // The loop ends without evaluating the curve at full time, so the exact end values are written
    // here.
    t->SetLocalPosition(end);
    if (panel) panel->SetClipOffset(endOffset);
    if (onComplete) onComplete();
}

// Does nothing until Init has made the login.
void GameOverFriendsListHandler::FacebookClicked() {
    if (_shown._login) _shown._login->FacebookClicked();
}

// ---- the template

namespace {

using engine::ui::Label;
using engine::ui::Sprite;
using uitemplate::Part;
using uitemplate::WidgetPart;

constexpr int32_t kCellWidth = 50;
constexpr int32_t kCellHeight = 70;
// Six cells of 50 make a strip 300 wide, so a full screen of cells fits without a partial one.
// Changing the cell width or the visible count resizes the strip with it.
constexpr int32_t kStripWidth = kCellWidth * GameOverFriendsListHandler::VISIBLE_ITEMS_IN_LIST;

// Builds the one template from which the adapter makes its cells. It carries both looks, a normal
// container and an add-friends container, and stores their parts in the helper so a recycled cell
// can change type without being rebuilt.
engine::GameObject* CellTemplate() {
    engine::GameObject* cell = engine::GameObject::CreateAsset("FriendCell");
    auto* area = cell->AddComponent<engine::ui::Widget>();
    area->SetDimensions(kCellWidth, kCellHeight);
    area->SetDepth(5);
    auto* helper = cell->AddComponent<GameOverCellHelper>();
    engine::GameObject* normal = Part(*cell, "Normal");
    helper->_normalFriendContainer = normal;
    helper->_cellBackground = WidgetPart<Sprite>(*normal, "Background", kCellWidth - 2, kCellHeight, 5);
    helper->_friendPicture = WidgetPart<engine::ui::TextureWidget>(*normal, "Picture", 36, 36, 6, {0.0f, 10.0f, 0.0f});
    // Shares position, size and depth with the friend picture, while the dummy image lies one
    // depth above both.
    helper->_dummyBackground = WidgetPart<Sprite>(*normal, "DummyBackground", 36, 36, 6, {0.0f, 10.0f, 0.0f});
    helper->_dummyImage = WidgetPart<Sprite>(*normal, "DummyImage", 30, 30, 7, {0.0f, 10.0f, 0.0f});
    helper->_rankBackground = WidgetPart<Sprite>(*normal, "RankBackground", 16, 16, 8, {-16.0f, 28.0f, 0.0f});
    helper->_rankNumber = WidgetPart<Label>(*normal, "Rank", 16, 14, 9, {-16.0f, 28.0f, 0.0f});
    helper->_friendName = WidgetPart<Label>(*normal, "Name", kCellWidth - 4, 12, 6, {0.0f, -16.0f, 0.0f});
    helper->_friendScore = WidgetPart<Label>(*normal, "Score", kCellWidth - 4, 12, 6, {0.0f, -28.0f, 0.0f});
    engine::GameObject* add = Part(*cell, "AddFriends");
    helper->_addFriendsContainer = add;
    // The helper is passed along as the component the callback receives, which is what makes the
    // downcast valid.
    uitemplate::ButtonPart(
        *add, "AddFriendsButton", kCellWidth - 2, kCellHeight, 6, {}, *helper,
        [](engine::Component& c) { static_cast<GameOverCellHelper&>(c).OnAddFriendsClicked(); },
        "GameOverCellHelper.OnAddFriendsClicked");
    helper->_addFriendsLabel = WidgetPart<Label>(*add, "Label", kCellWidth - 4, 24, 7, {0.0f, -16.0f, 0.0f});
    // The template starts with its normal look showing and the add-friends look hidden.
    add->SetActive(false);
    return cell;
}

} // namespace

// Adds the component and fills its references, but composes no cells and makes no adapter; those
// wait for Init, MakeCellsAhead or a reload.
GameOverFriendsListHandler* GameOverFriendsListHandler::Create(engine::GameObject& container) {
    auto* handler = container.AddComponent<GameOverFriendsListHandler>();
    engine::GameObject* list = Part(container, "Strip");
    const uitemplate::ScrollListParts parts = uitemplate::ClippedScrollList(
        *list, kStripWidth, kCellHeight, 3, UI::TScrollView::ScrollView::Arrangement::Horizontal);
    handler->_scrollView = parts.view;
    handler->_scrollViewPanel = parts.clip;
    handler->_cellTemplate = CellTemplate();
    return handler;
}
