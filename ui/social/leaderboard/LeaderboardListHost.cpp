/*
 * Keeps a shown friends list current. Follow subscribes a reload callback and runs it at once;
 * Reload then rebuilds the rows, sets the banner and lock, hands the adapter to the view, updates
 * the overlay's anchors and last of all scrolls to the player. The scroll comes last because it
 * measures a row the view already shows.
 */
#include "ui/social/leaderboard/LeaderboardListHost.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "social/SocialManager.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/list/ScrollView.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/social/login/FacebookLoginPromotion.h"

void FriendsListFollower::Follow(const std::function<void()>& reload) {
    _friendsChanged = SocialManager::friendsChangedHandler().Subscribe(reload);
    _resumed = UIScreenController::OnApplicationResumed.Subscribe(reload);
    // The reply can arrive after Follow has returned, so the lambda holds its own copy of
    // `reload`. The scores are requested only if a social manager already exists.
    if (SocialManager* social = SocialManager::existing()) social->UpdateFriendScores([reload](bool) { reload(); });
    reload();
}

void FriendsListFollower::StopFollowing() {
    _friendsChanged.reset();
    _resumed.reset();
}

void LeaderboardListHost::Rebuild(const Parts& parts) {
    const LeaderboardScreenState state = LeaderboardScreenManager::Instance().screenState();
    const SocialManager* social = SocialManager::existing();
    SocialManager::FriendList friends;
    if (social) friends = social->FriendsSortedByScore();
    // Build does not keep the pointer to this local list, so the list may end with the function.
    content.Build(LeaderboardListContent::Current(state, &friends));
    if (engine::GameObject* banner = parts.banner.get()) banner->SetActive(content.bannerActive());
    FacebookLoginPromotion::InitIn(parts.banner.get(), UIScreens::LEADERBOARD_SCREEN, parts.login);
    if (engine::GameObject* lock = parts.lock.get()) lock->SetActive(content.lockOverlayActive());
}

void LeaderboardListHost::Reload(const Parts& parts) {
    Rebuild(parts);
    if (UI::TScrollView::ScrollView* view = parts.view.get(); view && adapter) view->SetAdapter(adapter);
    if (engine::ui::Widget* overlay = parts.overlay.get()) overlay->ResetAndUpdateAnchors();
    const SocialManager* social = SocialManager::existing();
    const size_t friends = social && social->friends() ? social->friends()->size() : 0;
    if (LeaderboardListContent::ScrollsToPlayer(LeaderboardScreenManager::Instance().screenState(), friends))
        ScrollToMyPosition(parts);
}

void LeaderboardListHost::ScrollToMyPosition(const Parts& parts) const {
    UI::TScrollView::ScrollView* view = parts.view.get();
    const std::optional<int32_t> selection = content.ScrollSelection(parts.scrollToLastPlayer);
    if (!view || !selection) return;
    UI::TScrollView::Container* first = view->GetFirstVisibleContainerOnScreen();
    if (!first) return;
    const engine::ui::Panel* panel = view->gameObject()->GetComponent<engine::ui::Panel>();
    const float clip = panel ? panel->baseClipRegion().w : 0.0f;
    // The offset is half the clip less half a row: a clip of 340 and a row of 40 give 170 - 20 =
    // 150. The first visible row supplies the height, so without one there is no scroll.
    view->SetSelection(*selection, UI::TScrollView::ContainerPivot::Top, clip * 0.5f - first->height * 0.5f);
}
