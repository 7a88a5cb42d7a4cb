/*
 * Runs the leaderboard popup and builds its template, along with the row templates that the full
 * screen uses too. While shown, it follows friends changes through the list host and carries a
 * login from the click to its result by way of a running flag, which Hide clears. A successful
 * login ends in a reward or a slide-in, and both reload the list. The login state noted in Show is
 * compared with the one at Hide to choose the analytics status.
 */
#include "ui/social/leaderboard/LeaderboardPopup.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Application.h"
#include "engine/rendering/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "game/run/Game.h"
#include "localization/Localized.h"
#include "progression/hooks/SocialNetwork.h"
#include "progression/social/FacebookRewardsInfo.h"
#include "social/SocialManager.h"
#include "startup/HouseKeeper.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/UserSave.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/helpers/TouchParts.h"
#include "ui/framework/list/ClippedScrollList.h"
#include "ui/framework/list/ScrollView.h"
#include "ui/framework/popups/PopupScheme.h"
#include "ui/framework/screens/PopupTemplateTable.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/slideins/FacebookSlideIn.h"
#include "ui/menus/settings/FacebookLoginStart.h"
#include "ui/social/friends/FriendsListTemplates.h"
#include "ui/social/login/FacebookLoginFlow.h"

#include <memory>
#include <string>

namespace {

using Localization::Localized;

bool RunInProgress() {
    using VARNOK::Orvane::Game;
    // The instantiation test comes first, so Instance() is reached only when a game exists.
    return Game::IsInstantiated() && Game::Instance()->IsInGame.Value();
}

} // namespace

ENGINE_REMAP_REFERENCES(LeaderboardPopup, UIPopup)

void LeaderboardPopup::Init() {
    // Fills the rows and sets the banner and lock before the adapter is made from those rows. The
    // view gets the adapter later, on the first Reload.
    _shown._list.Rebuild(ListParts());
    LeaderboardListAdapter::Templates templates{_friendTemplate, _spaceTemplate, _headerTemplate};
    _shown._list.adapter = std::make_shared<LeaderboardListAdapter>(
        _shown._list.content.cells(), templates, LeaderboardListAdapter::Kinds::GameOverTab,
        [this](engine::Transform& row) { AdjustLockOverlay(row); });
}

void LeaderboardPopup::Show() {
    _shown._list.Follow(FacebookListLogin::ReloadOf(*this));
    if (engine::ui::Label* title = _titleLabel.get()) {
        title->SetText(Localized("HIGH_SCORES_TITLE"));
        title->SetColor(UI::ColorData::instance().midnight);
    }
    // The starting point for LogAnalytics; it must be taken before the player can log in from the
    // popup.
    _shown._socialStateOnShow = SocialNetwork::facebookIsLoggedIn();
}

void LeaderboardPopup::Hide() {
    _shown._list.StopFollowing();
    // A login still open at closing gives up its hold on the payout action. With the flag cleared,
    // a later call to OnFacebookLoginResult does nothing.
    if (_shown._facebookLoginRunning) {
        HouseKeeper::SetFacebookPayoutActionToDefault();
        _shown._facebookLoginRunning = false;
    }
    LogAnalytics();
}

LeaderboardListHost::Parts LeaderboardPopup::ListParts() {
    // `true` rests the scroll on the last player row, where the full screen uses the first.
    return {_facebookContent, _lockContent, _scrollView, _overlaySizer, true, FacebookListLogin::ClickedBy(*this)};
}

void LeaderboardPopup::ReloadFriends() {
    _shown._list.Reload(ListParts());
}

void LeaderboardPopup::AdjustLockOverlay(engine::Transform& row) {
    // Changes only the target and leaves the anchor's other values alone. The host's Reload
    // updates the anchors afterwards.
    if (engine::ui::Widget* sizer = _overlaySizer.get()) sizer->topAnchor.target = &row;
}

bool LeaderboardPopup::FacebookClicked() {
    if (!menus::StartFacebookLogin(*this, _shown._facebookLoginRunning)) {
        // Refused at once (age restriction, a login already running): nothing will
        // end it, so the popup must not hold the payout action.
        _shown._facebookLoginRunning = false;
        HouseKeeper::SetFacebookPayoutActionToDefault();
        return false;
    }
    // The controller is asked to log in only after StartFacebookLogin has accepted the click.
    if (UIScreenController* controller = UIScreenController::Instance()) controller->FacebookLogIn(true);
    return true;
}

// Ends a login in one of three ways. A success pays the reward if it is still unpaid, the tutorial
// is done and no run is in progress; any other success shows the connected slide-in. A failure
// goes to OnFacebookLoginResult while the flag is set. Each path then puts the payout action back
// to its default and clears the flag.
void LeaderboardPopup::FacebookStatusChanged(bool success) {
    if (success && !UserSave::hasPaidOutFacebookReward() && OnboardingSave::isTutorialCompleted() && !RunInProgress()) {
        FacebookRewardsInfo::PayoutRewardIfPossible();
        ReloadFriends();
    } else if (success) {
        FacebookSlideIn::QueueOrRun(FacebookSlideInState::ConnectSucceeded, nullptr);
        ReloadFriends();
    } else if (_shown._facebookLoginRunning) {
        OnFacebookLoginResult(false);
    }
    HouseKeeper::SetFacebookPayoutActionToDefault();
    _shown._facebookLoginRunning = false;
}

void LeaderboardPopup::OnFacebookLoginResult(bool loggedIn) {
    // Handles failures only; a successful result is left to FacebookStatusChanged.
    if (loggedIn || !_shown._facebookLoginRunning) return;
    // Cleared before the slide-in is queued, because its callback enters
    // FacebookStatusChanged(false). With the flag still set, that call would come back here and
    // queue a second failure slide-in.
    _shown._facebookLoginRunning = false;
    // The popup may be gone by the time the slide-in calls back, so the lambda holds a Ref and
    // tests it instead of capturing `this`.
    const engine::Ref<LeaderboardPopup> self(this);
    FacebookSlideIn::QueueOrRun(FacebookSlideInState::ConnectFailed, [self] {
        if (LeaderboardPopup* popup = self.get()) popup->FacebookStatusChanged(false);
    });
}

// Compares the login at show with the login now. Out then in gives DidLogIn, in both times gives
// IsLoggedIn, and out both times gives DidNotLogin. In then out logs no event.
void LeaderboardPopup::LogAnalytics() {
    if (!_shown._socialStateOnShow) return;
    const bool now = SocialNetwork::facebookIsLoggedIn();
    std::string status;
    if (now)
        status = *_shown._socialStateOnShow ? "IsLoggedIn" : "DidLogIn";
    else if (!*_shown._socialStateOnShow)
        status = "DidNotLogin";
    else
        return;
    Flurry::Parameters parameters;
    parameters["FacebookStatus"] = status;
    // The Game Center status is added on iOS only; with no social manager it counts as not logged
    // in.
    if (engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer) {
        const SocialManager* social = SocialManager::existing();
        parameters["GamecenterStatus"] = social && social->gamecenterIsLoggedIn() ? "IsLoggedIn" : "IsNotLogin";
    }
    Flurry::LogEventWithSeveralParameters(kAnalyticsEvent, parameters);
    // Emptying the noted state keeps a second Hide without a new Show from logging the event
    // again.
    _shown._socialStateOnShow.reset();
}

// ---- the template

namespace {

using engine::ui::Label;
using engine::ui::Sprite;
using uitemplate::Part;
using uitemplate::WidgetPart;

constexpr int32_t kListWidth = LeaderboardTemplates::kRowWidth;
constexpr int32_t kListHeight = 300;

void Build(engine::GameObject& root) {
    // The component is added first because the lines below fill its fields and the close button
    // takes it as an argument.
    auto* popup = root.AddComponent<LeaderboardPopup>();
    root.AddComponent<engine::ui::Panel>();
    WidgetPart<Sprite>(root, "Background", 320, 480, 0);
    WidgetPart<Sprite>(root, "BGFill", 280, 420, 1);
    popup->_titleLabel = WidgetPart<Label>(root, "Title", 240, 30, 5, {0.0f, 185.0f, 0.0f});
    const FriendsListTemplates::LockedListParts parts =
        FriendsListTemplates::LockedList(root, kListWidth, kListHeight, 20.0f, -170.0f);
    popup->_scrollView = parts.list.view;
    popup->_overlaySizer = parts.lockOverlay;
    popup->_lockContent = parts.lock;
    popup->_facebookContent = parts.banner;
    popup->_friendTemplate = LeaderboardTemplates::FriendRow();
    popup->_spaceTemplate = LeaderboardTemplates::SpaceRow();
    popup->_headerTemplate = LeaderboardTemplates::HeaderRow();
    uitemplate::CloseButtonPart(root, 30, 30, 7, {125.0f, 205.0f, 0.0f}, *popup);
}

} // namespace

// Both the popup's and the full screen's templates use this row, so a change to its layout shows
// in both. The rank label and the bullet share one position, as do the shadow and the flag, so
// their places must be moved in pairs.
engine::GameObject* LeaderboardTemplates::FriendRow() {
    engine::GameObject* row = FriendsListTemplates::DragRow("FriendRow", kRowWidth, 40, 5);
    auto* helper = row->AddComponent<FriendHelperHighScore>();
    helper->_friendBackground = WidgetPart<Sprite>(*row, "Background", kRowWidth, 40, 5);
    helper->_friendRank = WidgetPart<Label>(*row, "Rank", 24, 20, 6, {-115.0f, 0.0f, 0.0f});
    helper->_unrankedBulletPoint = WidgetPart<Sprite>(*row, "Bullet", 8, 8, 6, {-115.0f, 0.0f, 0.0f});
    helper->_friendPicture = WidgetPart<engine::ui::TextureWidget>(*row, "Picture", 32, 32, 6, {-85.0f, 0.0f, 0.0f});
    // The picture of rows without one: the player before a profile loads, friends
    // without a picture and the placeholders.
    auto placeholder = std::make_shared<engine::Texture2D>(32, 32);
    // Filled while the local pointer still owns the texture; the move below hands it to the
    // helper. Its size equals the 32 by 32 picture widget.
    placeholder->Fill(engine::Color{0.72f, 0.76f, 0.8f, 1.0f});
    helper->_dummyImage = std::move(placeholder);
    helper->_friendName = WidgetPart<Label>(*row, "Name", 90, 20, 6, {-65.0f, 0.0f, 0.0f});
    helper->_medal = WidgetPart<Sprite>(*row, "Medal", 20, 20, 7, {35.0f, 0.0f, 0.0f});
    helper->_shadow = WidgetPart<Sprite>(*row, "Shadow", 16, 12, 7, {55.0f, 0.0f, 0.0f});
    helper->_flag = WidgetPart<Sprite>(*row, "Flag", 14, 10, 8, {55.0f, 0.0f, 0.0f});
    helper->_friendScore = WidgetPart<Label>(*row, "Score", 60, 20, 6, {125.0f, 0.0f, 0.0f});
    return row;
}

engine::GameObject* LeaderboardTemplates::SpaceRow() {
    return FriendsListTemplates::SpaceRow(kRowWidth);
}

engine::GameObject* LeaderboardTemplates::HeaderRow() {
    engine::GameObject* row = FriendsListTemplates::DragRow("HeaderRow", kRowWidth, 28);
    auto* header = row->AddComponent<LeaderboardHeaderHelper>();
    header->_background = WidgetPart<Sprite>(*row, "Background", kRowWidth, 28, 5);
    // The label is 20 narrower than the row, and follows kRowWidth when that changes.
    header->_label = WidgetPart<Label>(*row, "Label", kRowWidth - 20, 20, 6);
    return row;
}

std::string LeaderboardPopup::TemplatePath() {
    return PopupTemplateTable::PathOf(UIScreens::LEADERBOARD_POPUP);
}

void LeaderboardPopup::BuildTemplate(engine::GameObject& root) {
    // Framed wraps the file's Build function, and the result is then run on the root.
    PopupScheme::Framed(Build)(root);
}
