/*
 * Runs the full-screen leaderboard on top of a shared list host and a shared Facebook login
 * helper. Init fits the panel to the safe area and creates the adapter and the login; Show starts
 * following, which fills the list at once; Hide stops following and tells the login its owner is
 * gone. The template half at the end builds the widgets and stores them in the fields that the
 * first half reads.
 */
#include "ui/social/leaderboard/LeaderboardOnlineScreen.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "localization/Localized.h"
#include "platform/deviceutility/SafeArea.h"
#include "social/SocialManager.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/list/ClippedScrollList.h"
#include "ui/framework/list/SafeAreaList.h"
#include "ui/framework/list/ScrollView.h"
#include "ui/framework/screens/ScreenTemplatePath.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/social/friends/FriendsListTemplates.h"

#include <string>

ENGINE_REMAP_REFERENCES(LeaderboardOnlineScreen, UIScreen)

void LeaderboardOnlineScreen::Init() {
    engine::ui::Widget* panel = _scrollPanel.get();
    if (Utilities::SafeArea::IsRestricted()) {
        // The list keeps clear of the notch and the home indicator.
        if (panel) {
            // The anchors are updated between the inset and the refit, so the clip is fitted after
            // the panel has taken its new edges.
            SafeAreaList::Inset(*panel);
            panel->ResetAndUpdateAnchors();
            SafeAreaList::RefitClip(*panel);
        }
        if (engine::ui::Label* title = _titleLabel.get()) title->ResetAndUpdateAnchors();
    }
    LeaderboardListAdapter::Templates templates{_friendTemplate, _spaceTemplate, _headerTemplate};
    // Made once and handed to the view again on each Reload. The host skips the view while the
    // adapter is null. No rows are built here; the first ones come with Show.
    _shown._list.adapter = std::make_shared<LeaderboardListAdapter>(
        _shown._list.content.cells(), templates, LeaderboardListAdapter::Kinds::Screen,
        [this](engine::Transform& row) { AdjustLockOverlay(row); });
    _shown._login = std::make_unique<FacebookListLogin>(FacebookListLogin::Owner::LeaderboardScreen,
                                                        FacebookListLogin::ReloadOf(*this));
    if (panel) panel->ResetAndUpdateAnchors();
}

void LeaderboardOnlineScreen::Show() {
    _shown._list.Follow(FacebookListLogin::ReloadOf(*this));
    refparts::SetText(_titleLabel, Localization::Localized("HIGH_SCORES_TITLE"));
}

void LeaderboardOnlineScreen::Hide() {
    _shown._list.StopFollowing();
    if (_shown._login) _shown._login->OnOwnerHidden();
}

LeaderboardListHost::Parts LeaderboardOnlineScreen::ListParts() {
    // The values fill Parts by position, so their order must match its fields. `false` rests the
    // scroll on the first player row.
    return {_facebookContent, _lockContent, _scrollView, _lockedOverlay, false, FacebookListLogin::ClickedBy(*this)};
}

void LeaderboardOnlineScreen::ReloadFriends() {
    _shown._list.Reload(ListParts());
}

void LeaderboardOnlineScreen::AdjustLockOverlay(engine::Transform& row) {
    engine::ui::Widget* overlay = _lockedOverlay.get();
    if (!overlay) return;
    // Ties the overlay's top to the given row and applies it right away, so the overlay is in
    // place without waiting for the host's own anchor update.
    overlay->topAnchor.Set(&row, 0.0f, 0.0f);
    overlay->ResetAndUpdateAnchors();
}

bool LeaderboardOnlineScreen::FacebookClicked() {
    // Before Init there is no login object, and the click reports that nothing started.
    return _shown._login && _shown._login->FacebookClicked();
}

// ---- the template

namespace {

constexpr int32_t kListWidth = LeaderboardTemplates::kRowWidth;
// Matches the margins passed in Build: 480 - 60 - 80 = 340. A change to one needs the other.
constexpr int32_t kListHeight = 340;

void Build(engine::GameObject& root) {
    auto* screen = root.AddComponent<LeaderboardOnlineScreen>();
    // 60 below the screen's top and 80 above its bottom on a 480-high screen.
    const FriendsListTemplates::ScreenParts parts =
        FriendsListTemplates::LockedListScreen(root, kListWidth, kListHeight, 60.0f, 80.0f, -190.0f);
    screen->_titleLabel = parts.title;
    screen->_scrollPanel = parts.list.list.area;
    screen->_scrollView = parts.list.list.view;
    screen->_lockedOverlay = parts.list.lockOverlay;
    screen->_lockContent = parts.list.lock;
    screen->_facebookContent = parts.list.banner;
    screen->_friendTemplate = LeaderboardTemplates::FriendRow();
    screen->_spaceTemplate = LeaderboardTemplates::SpaceRow();
    screen->_headerTemplate = LeaderboardTemplates::HeaderRow();
}

} // namespace

std::string LeaderboardOnlineScreen::TemplatePath() {
    return ScreenTemplatePath(UIScreens::LEADERBOARD_SCREEN);
}

void LeaderboardOnlineScreen::BuildTemplate(engine::GameObject& root) {
    Build(root);
}
