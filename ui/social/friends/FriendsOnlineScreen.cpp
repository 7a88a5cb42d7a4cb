/*
 * Decides which crew rows the screen shows, feeds them to a recycling list and builds the screen's
 * template. SetListContent gathers the social state, friends and saved placeholders, and Compose
 * turns them into cells without touching a widget. The adapter reads those same cells through a
 * reference and binds each to a new or recycled row. Init creates the adapter and the login
 * helper; ReloadFriends recomposes the cells and hands the adapter to the view. Show starts
 * following changes and Hide stops it.
 */
#include "ui/social/friends/FriendsOnlineScreen.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/ProgressBar.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "localization/Localized.h"
#include "platform/deviceutility/SafeArea.h"
#include "startup/config/AgeRestriction.h"
#include "storage/save/facades/UserSave.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/helpers/TouchParts.h"
#include "ui/framework/list/AdapterRows.h"
#include "ui/framework/list/ClippedScrollList.h"
#include "ui/framework/list/SafeAreaList.h"
#include "ui/framework/list/ScrollView.h"
#include "ui/framework/screens/ScreenTemplatePath.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/social/friends/FriendsListTemplates.h"
#include "ui/social/login/FacebookLoginPromotion.h"
#include "ui/social/login/SocialButtons.h"

#include <string>

// ---- rows

FriendsOnlineScreen::Composition FriendsOnlineScreen::Compose(const Inputs& inputs) {
    // Works from its inputs alone, so the result can be checked without a screen. Order matters:
    // with Facebook, uncollected placeholders come before the friends; in a locked list the
    // friends come first and the unfinished placeholders follow.
    Composition out;
    int32_t nElements = 0;
    auto counted = [&](CollectCoinsCellType type) -> CollectCoinsCell& {
        CollectCoinsCell& cell = out.cells.emplace_back();
        cell.cellType = type;
        // Colours alternate over friends and placeholders together: the first counted row is dark,
        // the second is not, and a skipped placeholder does not break the pattern.
        cell.useDarkColour = nElements % 2 == 0;
        ++nElements;
        return cell;
    };
    // With onlyCollectible, a placeholder drops out as soon as it has been collected. Otherwise it
    // stays while it has progress to show: collected with fakeProgress 3 is listed, collected with
    // 0 is not.
    auto addDummies = [&](bool onlyCollectible) {
        if (!inputs.dummies) return;
        for (size_t i = 0; i < inputs.dummies->size(); ++i) {
            const CollectCoinsDummy& dummy = (*inputs.dummies)[i];
            // Collected with nothing to show toward a pouch: finished, not listed.
            const bool finished = dummy.hasBeenCollected && dummy.fakeProgress < 1;
            if (onlyCollectible ? dummy.hasBeenCollected : finished) continue;
            // The index is the position in the saved vector, not among the rows. If entry 0 is
            // skipped, the first placeholder row still carries index 1.
            counted(CollectCoinsCellType::DUMMYFRIEND).dummyIndex = i;
        }
    };
    // Offline ends here: friends passed in are ignored, and neither the recommend row nor the
    // closing space row is added.
    if (inputs.state == CollectCoinsScreenState::Offline) {
        out.banner = true;
        addDummies(false);
        out.lockOverlay = true;
        return out;
    }
    const bool fb = inputs.state == CollectCoinsScreenState::Facebook ||
                    inputs.state == CollectCoinsScreenState::FacebookAndGamecenter;
    // Game Center alone unlocks the list from three friends on; with two, the list stays locked
    // and is filled up with placeholders.
    const bool gcMany = inputs.state == CollectCoinsScreenState::GameCenter && inputs.friends.size() > 2;
    const bool lock = !fb && !gcMany;
    if (fb) addDummies(true);
    for (const std::shared_ptr<Friend>& entry : inputs.friends) {
        CollectCoinsCell& cell = counted(CollectCoinsCellType::FRIEND);
        cell.friendEntry = entry;
        // Set on friend rows alone; placeholder rows keep the default and can still drag a locked
        // list.
        cell.disableScrolling = lock;
    }
    if (lock) addDummies(false);
    out.lockOverlay = lock;
    if (fb && inputs.dialogsSupported) {
        out.cells.emplace_back().cellType = CollectCoinsCellType::RECOMMEND_BUTTON;
        ++nElements;
    }
    out.cells.emplace_back().cellType = CollectCoinsCellType::SPACE;
    // The banner does not follow the lock: Game Center with three friends has no overlay but still
    // offers the Facebook login.
    out.banner = !fb;
    return out;
}

// The cells are held by reference, not copied, so the vector must outlive the adapter and must
// stay the same object when its contents change.
CollectCoinsListAdapter::CollectCoinsListAdapter(std::vector<CollectCoinsCell>& content, Templates templates)
    : _content(content), _templates(std::move(templates)) {}

// Friends and placeholders share type 0 because both use the crew row template, so a recycled row
// can pass from one to the other. The index must be in range: at() throws otherwise.
int32_t CollectCoinsListAdapter::GetModelType(int32_t index) {
    switch (_content.at(static_cast<size_t>(index)).cellType) {
    case CollectCoinsCellType::FACEBOOK_BUTTON:
        return 1;
    case CollectCoinsCellType::RECOMMEND_BUTTON:
        return 2;
    case CollectCoinsCellType::SPACE:
        return 3;
    default:
        return 0;
    }
}

std::shared_ptr<UI::TScrollView::Container>
CollectCoinsListAdapter::GetContainer(std::shared_ptr<UI::TScrollView::Container> container, int32_t dataIndex,
                                      bool isMeasurePass) {
    CollectCoinsCell& cell = _content.at(static_cast<size_t>(dataIndex));
    // A container passed in is a recycled row of the same model type and is reused as it is; a
    // template is instantiated just when there is none.
    if (!container) {
        const engine::GameObject* prefab = _templates.friendRow.get();
        switch (cell.cellType) {
        case CollectCoinsCellType::FRIEND:
        case CollectCoinsCellType::DUMMYFRIEND:
            break;
        case CollectCoinsCellType::RECOMMEND_BUTTON:
            prefab = _templates.recommendRow.get();
            break;
        case CollectCoinsCellType::SPACE:
            prefab = _templates.spaceRow.get();
            break;
        default:
            // An unexpected kind is logged and still gets the crew row template chosen above, but
            // it is not filled with crew data.
            UI::TScrollView::LogUnknownRowKind(cell.cellType);
        }
        // The helper is looked up once per instance and kept in the container, so rebinding a
        // recycled row needs no new component search.
        container = UI::TScrollView::NewRowView(prefab, [](engine::GameObject& instance) {
            return CollectCoinsCellReferences{instance.GetComponent<FriendHelperCrew>()};
        });
        if (!container) return nullptr;
    }
    const bool crewRow =
        cell.cellType == CollectCoinsCellType::FRIEND || cell.cellType == CollectCoinsCellType::DUMMYFRIEND;
    // A locked friend's row may come back as a placeholder's, say.
    if (crewRow) UI::TScrollView::LockRowDrag(container->prefabInstance.get(), cell.disableScrolling);
    // Measuring stops before the row is filled, so it neither loads a friend into the row nor
    // replaces the cell's callback. Space and recommend rows have no data to bind.
    if (isMeasurePass || !crewRow) return container;
    // The pointer form of any_cast yields null on a type mismatch instead of throwing, and the row
    // is then returned unfilled.
    const auto* references = std::any_cast<CollectCoinsCellReferences>(&container->controlComponent);
    FriendHelperCrew* row = references ? references->friendHelper.get() : nullptr;
    if (!row) return container;
    if (cell.cellType == CollectCoinsCellType::FRIEND)
        row->InitFriend(cell.friendEntry, cell.useDarkColour);
    else
        row->InitDummyFriend(cell.dummyIndex, cell.useDarkColour);
    // Lets UpdateCell refresh the widget bound last to this cell. The row can be destroyed before
    // the cell, so the callback is tied to the row's lifetime.
    cell.OnUpdateCell = refparts::WhileAlive<&FriendHelperCrew::Refresh>(*row);
    return container;
}

// ---- the screen

ENGINE_REMAP_REFERENCES(FriendsOnlineScreen, UIScreen)

void FriendsOnlineScreen::Init() {
    if (Utilities::SafeArea::IsRestricted()) {
        // The list keeps clear of the notch and the home indicator.
        if (engine::ui::Widget* panel = _scrollPanel.get()) SafeAreaList::Inset(*panel);
        // The anchors are applied after the inset changed them and before the clip is refitted; a
        // clip fitted earlier would match the old panel size.
        UpdateAnchors();
        if (engine::ui::Widget* panel = _scrollPanel.get()) SafeAreaList::RefitClip(*panel);
    }
    // This fills the cells but does not give the view an adapter; ReloadFriends does that, and
    // skips it until the adapter below exists.
    SetListContent();
    _shown._adapter = std::make_shared<CollectCoinsListAdapter>(
        _shown._contentList, CollectCoinsListAdapter::Templates{_friendTemplate, _recommendTemplate, _spaceTemplate});
    _shown._login = std::make_unique<FacebookListLogin>(FacebookListLogin::Owner::LeaderboardScreen,
                                                        FacebookListLogin::ReloadOf(*this));
}

void FriendsOnlineScreen::Show() {
    _shown._following.Follow(FacebookListLogin::ReloadOf(*this));
    refparts::SetText(_crewHeader, Localization::Localized("COLLECT_TITLE"));
}

void FriendsOnlineScreen::Hide() {
    _shown._following.StopFollowing();
    // The login helper is empty until Init has run, hence the check here and in FacebookClicked.
    if (_shown._login) _shown._login->OnOwnerHidden();
}

void FriendsOnlineScreen::SetListContent() {
    Inputs inputs;
    inputs.state = CollectCoinsScreenManager::Instance().screenState();
    // With no social manager the friend list stays empty and the rest of the composition goes
    // ahead.
    if (SocialManager* social = SocialManager::existing()) inputs.friends = social->FriendsSortedByCash();
    // Points at the saved data instead of copying it. The pointer is used during Compose alone;
    // the cells keep indices into that data.
    inputs.dummies = &UserSave::collectCoinsDummyData();
    inputs.dialogsSupported = SocialManager::facebookDialogsSupported();
    Composition composition = Compose(inputs);
    // Move assignment swaps the contents but keeps the vector object, so the adapter's reference
    // stays valid and sees the new cells. References to single old cells do not survive this.
    _shown._contentList = std::move(composition.cells);
    // The banner's login is an incentive: hidden where the country disallows them.
    if (engine::GameObject* banner = _facebookContentObject.get())
        banner->SetActive(composition.banner && !Info::CountryRestriction::isFacebookIncentivesDisallowed());
    FacebookLoginPromotion::InitIn(_facebookContentObject.get(), UIScreens::FRIENDS_SCREEN,
                                   FacebookListLogin::ClickedBy(*this));
    if (engine::GameObject* lock = _lockContent.get()) lock->SetActive(composition.lockOverlay);
}

void FriendsOnlineScreen::UpdateAnchors() {
    if (engine::ui::Label* header = _crewHeader.get()) header->ResetAndUpdateAnchors();
    if (engine::ui::Widget* panel = _scrollPanel.get()) panel->ResetAndUpdateAnchors();
}

// The cells are replaced first, so when the view gets its adapter again it asks for rows of the
// new content. The row count may have changed, so a view left on the old content would use stale
// indices.
void FriendsOnlineScreen::ReloadFriends() {
    SetListContent();
    UpdateAnchors();
    if (UI::TScrollView::ScrollView* view = _collectCoinsListView.get(); view && _shown._adapter)
        view->SetAdapter(_shown._adapter);
}

bool FriendsOnlineScreen::FacebookClicked() {
    return _shown._login && _shown._login->FacebookClicked();
}

// ---- the template

namespace {

using engine::ui::Label;
using engine::ui::Sprite;
using uitemplate::Part;
using uitemplate::WidgetPart;

constexpr int32_t kRowWidth = 260;
constexpr int32_t kRowHeight = 56;
// The height left on a 480-high screen after the insets in Build: 480 - 65 - 85 = 330.
constexpr int32_t kListHeight = 330;

// Builds the template shared by friends and placeholders and wires its parts into the row's
// helpers. Depths rise from 5 for the background to 9 for button captions, so that later parts
// draw over the ones beneath; a new part needs a depth that fits this order.
engine::GameObject* FriendRow() {
    engine::GameObject* row = FriendsListTemplates::DragRow("CrewRow", kRowWidth, kRowHeight, 5);
    auto* helper = row->AddComponent<FriendHelperCrew>();
    helper->_friendBackground = WidgetPart<Sprite>(*row, "Background", kRowWidth, kRowHeight, 5);
    helper->_friendPicture = WidgetPart<engine::ui::TextureWidget>(*row, "Picture", 40, 40, 6, {-100.0f, 0.0f, 0.0f});
    helper->_friendName = WidgetPart<Label>(*row, "Name", 100, 20, 6, {-30.0f, 12.0f, 0.0f});
    engine::GameObject* progressObject = Part(*row, "Progress", {30.0f, -12.0f, 0.0f});
    auto* progress = progressObject->AddComponent<FriendProgressHelper>();
    progress->label = WidgetPart<Label>(*progressObject, "Label", 80, 16, 7);
    engine::GameObject* slider = Part(*progressObject, "Bar", {0.0f, -12.0f, 0.0f});
    auto* bar = slider->AddComponent<engine::ui::ProgressBar>();
    bar->backgroundWidget = WidgetPart<Sprite>(*slider, "Background", 120, 8, 6);
    bar->foregroundWidget = WidgetPart<Sprite>(*slider, "Foreground", 120, 8, 7);
    progress->slider = bar;
    progress->coinPouch = WidgetPart<Sprite>(*progressObject, "CoinPouch", 24, 24, 8, {80.0f, 0.0f, 0.0f});
    progress->coinPouch->SetSpriteName("ic_coins");
    // The row helper and the progress helper refer to the same pouch sprite, so a change made
    // through one shows in the other.
    helper->_coinpouchSprite = progress->coinPouch;
    helper->_progress = progress;
    // The handler's static_cast relies on the component passed as the target being this very
    // helper; change both together. The poke and recommend buttons below follow the same pattern.
    Sprite* collect = uitemplate::ButtonPart(
        *row, "CollectButton", 80, 36, 8, FriendHelperCrew::COLLECT_POSITION, *helper,
        [](engine::Component& c) { static_cast<FriendHelperCrew&>(c).CollectReward(); },
        "FriendHelperCrew.CollectReward");
    helper->_collectButton = collect->gameObject();
    helper->_collectButtonLabel = WidgetPart<Label>(*collect->gameObject(), "Label", 70, 20, 9);
    auto* poke = row->AddComponent<FriendCrewPokeHelper>();
    Sprite* pokeButton = uitemplate::ButtonPart(
        *row, "PokeButton", 36, 36, 9, {110.0f, 12.0f, 0.0f}, *poke,
        [](engine::Component& c) { static_cast<FriendCrewPokeHelper&>(c).OnClick(); }, "FriendCrewPokeHelper.OnClick");
    poke->_pokeButtonContainer = pokeButton->gameObject();
    poke->_pokeCollider = pokeButton->gameObject()->GetComponent<engine::ui::BoxCollider>();
    // The template starts with the poke button hidden, so a new row shows none until code
    // activates it. The collider is fetched beforehand and stored with the container.
    pokeButton->gameObject()->SetActive(false);
    helper->_pokeHelper = poke;
    return row;
}

engine::GameObject* RecommendRow() {
    // 44 high against 56 for a crew row; the 36-high button leaves a margin of 4 above and below.
    engine::GameObject* row = FriendsListTemplates::DragRow("RecommendRow", kRowWidth, 44);
    WidgetPart<Sprite>(*row, "Background", kRowWidth, 44, 5);
    auto* invite = row->AddComponent<FacebookInviteButton>();
    uitemplate::ButtonPart(
        *row, "RecommendButton", 180, 36, 6, {}, *invite,
        [](engine::Component& c) { static_cast<FacebookInviteButton&>(c).OnClick(); }, "FacebookInviteButton.OnClick");
    invite->_recommendLabel = WidgetPart<Label>(*row, "Label", 170, 20, 7);
    return row;
}

void Build(engine::GameObject& root) {
    // The screen component goes on before the shared parts, as LockedListScreen expects.
    auto* screen = root.AddComponent<FriendsOnlineScreen>();
    // 65 below the screen's top and 85 above its bottom on a 480-high screen. The overlay
    // shades the list without taking its taps: a placeholder's pouch is collectable.
    const FriendsListTemplates::ScreenParts parts =
        FriendsListTemplates::LockedListScreen(root, kRowWidth, kListHeight, 65.0f, 85.0f, -180.0f);
    screen->_crewHeader = parts.title;
    screen->_scrollPanel = parts.list.list.area;
    screen->_collectCoinsListView = parts.list.list.view;
    screen->_lockContent = parts.list.lock;
    screen->_facebookContentObject = parts.list.banner;
    // The row templates are separate assets, not children of the root; the adapter receives them
    // from these fields in Init.
    screen->_friendTemplate = FriendRow();
    screen->_recommendTemplate = RecommendRow();
    screen->_spaceTemplate = FriendsListTemplates::SpaceRow(kRowWidth);
}

} // namespace

std::string FriendsOnlineScreen::TemplatePath() {
    return ScreenTemplatePath(UIScreens::FRIENDS_SCREEN);
}

// Public way in to the builder, which is local to this source.
void FriendsOnlineScreen::BuildTemplate(engine::GameObject& root) {
    Build(root);
}
