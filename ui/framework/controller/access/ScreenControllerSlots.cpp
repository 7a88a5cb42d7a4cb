/*
 * Forwards the lower libraries' requests to the screen controller, and for the automation runner
 * also to the game, the save, the track and the reward queue. The objects hold no state of their
 * own: a call looks its target up, checks that it exists where an instance is needed, and passes
 * the arguments on. Without a target, commands are dropped and queries give an empty or neutral
 * answer. Calls that use the controller's static members, such as its events, work before a
 * controller exists.
 */
#include "ui/framework/controller/access/ScreenControllerSlots.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/core/Messages.h"
#include "game/run/Game.h"
#include "localization/Localized.h"
#include "platform/automation/AutomationController.h"
#include "progression/rewards/RewardManager.h"
#include "storage/save/facades/OnboardingSave.h"
#include "track/routes/RouteManager.h"
#include "track/themes/Theme.h"
#include "track/themes/ThemeManager.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/framework/screens/UIScreens.h"

#include <memory>

namespace {

using VARNOK::Orvane::Game;

// Looked up anew for each call and not kept, so the slots can be installed before a controller
// exists. The result is null without one, which is why callers here test it before use.
UIScreenController* Controller() {
    return UIScreenController::Instance();
}

} // namespace

// ---- the run

void ScreenControllerRunInterface::ShowMainMenu() {
    if (UIScreenController* c = Controller()) c->ShowMainMenu();
}

void ScreenControllerRunInterface::GameOverTriggered() {
    if (UIScreenController* c = Controller()) c->GameOverTriggered();
}

void ScreenControllerRunInterface::QueuePopup(std::string_view name) {
    if (UIScreenController* c = Controller()) c->QueuePopup(name);
}

std::string ScreenControllerRunInterface::TopScreenName() const {
    const UIScreenController* c = Controller();
    return c ? c->GetTopScreenName() : std::string();
}

// Looks at the top screen's name alone, so a popup lying over the pause screen does not change the
// answer.
bool ScreenControllerRunInterface::PauseScreenIsShown() const {
    return TopScreenName() == UIScreens::PAUSE_SCREEN;
}

void ScreenControllerRunInterface::QueueMessage(std::string_view text) {
    if (UIScreenController* c = Controller()) c->QueueMessage(text);
}

void ScreenControllerRunInterface::ToggleApplicationPause() {
    // Passes the opposite of the state the controller reports at this moment: paused becomes
    // resumed, and the next call pauses again.
    if (UIScreenController* c = Controller()) c->DebugSetApplicationPause(!c->IsApplicationPaused());
}

void ScreenControllerRunInterface::ToggleApplicationFocus() {
    if (UIScreenController* c = Controller()) c->DebugSetApplicationFocus(!c->IsApplicationFocused());
}

// ---- the awards

void ScreenControllerScreenRequests::QueueSlideIn(const ScreenRequests::SlideIn& slideIn) {
    // The request is made by the controller itself, so without one there is nothing to fill in and
    // the banner is dropped. Only the text and the award tier are set here; the other fields stay
    // as NewSlideIn prepared them for the awards kind.
    UIScreenController* c = Controller();
    if (!c) return;
    ::SlideIn request = c->NewSlideIn(SlideInType::Awards);
    request.stringValue.assign(slideIn.stringValue);
    request.awardTierType = slideIn.awardTierType;
    c->QueueSlideIn(std::move(request));
}

void ScreenControllerScreenRequests::PayoutCelebrationReward(
    const std::shared_ptr<UI::Screens::RewardManagement::CelebrationReward>& reward) {
    UIScreenController::PayoutCelebrationReward(reward);
}

// ---- the character presentation

std::string ScreenControllerMenuScreens::GetCurrentPopupName() const {
    const UIScreenController* c = Controller();
    return c ? c->GetCurrentPopupName() : std::string();
}

// Turns the controller's empty name into no value, so callers have one test for both cases: no
// controller, and a controller without a top screen.
std::optional<std::string> ScreenControllerMenuScreens::GetTopScreenName() const {
    const UIScreenController* c = Controller();
    std::string top = c ? c->GetTopScreenName() : std::string();
    if (top.empty()) return std::nullopt;
    return top;
}

// ---- progression's screen requests

void ScreenControllerScreenRequests::QueuePopup(std::string_view name) {
    if (UIScreenController* c = Controller()) c->QueuePopup(name);
}

void ScreenControllerScreenRequests::PushPopup(std::string_view name) {
    if (UIScreenController* c = Controller()) c->PushPopup(name);
}

void ScreenControllerScreenRequests::ClosePopup() {
    if (UIScreenController* c = Controller()) c->ClosePopup();
}

void ScreenControllerScreenRequests::PushCelebrationPopup() {
    if (UIScreenController* c = Controller()) c->PushCelebrationPopup();
}

bool ScreenControllerScreenRequests::IsCelebrationPopupBlocked() const {
    const UIScreenController* c = Controller();
    // The missing controller is tested first, so it counts as blocked and the second half is not
    // evaluated on a null pointer.
    return !c || c->IsCelebrationPopupBlocked();
}

void ScreenControllerScreenRequests::FacebookLogIn(bool loggedIn) {
    if (UIScreenController* c = Controller()) c->FacebookLogIn(loggedIn);
}

// Searches only the screens already in the cache. A screen that is not there is skipped rather
// than loaded just to be recoloured.
void ScreenControllerScreenRequests::RefreshLoadedScreen(std::string_view name) {
    const UIScreenController* c = Controller();
    UIScreen* screen = c ? c->GetScreenFromCache(name) : nullptr;
    if (screen) engine::ui::Messages::Send(*screen->gameObject(), "UpdateColors");
}

// ---- the housekeeping

void ScreenControllerHousekeepingScreens::QueueFacebookPayoutPopup() {
    UIScreenController::QueueFacebookPayoutPopup();
}

bool ScreenControllerHousekeepingScreens::screenControllerExists() const {
    return Controller() != nullptr;
}

// Zero stands both for an empty cache and for no controller; screenControllerExists tells the two
// apart.
int32_t ScreenControllerHousekeepingScreens::GetAmountOfCachedScreens() const {
    const UIScreenController* c = Controller();
    return c ? c->GetAmountOfCachedScreens() : 0;
}

std::string ScreenControllerHousekeepingScreens::topScreenName() const {
    const UIScreenController* c = Controller();
    return c ? c->GetTopScreenName() : std::string();
}

// The event is a static member, so a handler can subscribe before any controller exists. The
// caller receives the Connection and with it the control of the subscription.
Connection ScreenControllerApplicationResume::SubscribeResumed(std::function<void()> handler) {
    return UIScreenController::OnApplicationResumed.Subscribe(std::move(handler));
}

// Hands out the static event itself, not a copy, so the reference is usable with no controller in
// the scene.
engine::Event<const std::string&>& ScreenControllerHousekeepingScreens::OnChangedScreen() {
    return UIScreenController::OnChangedScreen;
}

bool ScreenControllerHousekeepingScreens::automationRunning() const {
    using Tessal::Common::Automation::AutomationController;
    // IsInstantiated comes first, so Instance is only asked for once a runner exists.
    return AutomationController::IsInstantiated() && AutomationController::Instance()->IsRunning();
}

// ---- the automation runner

bool ScreenControllerAutomationGame::IsInstantiated() const {
    return Game::IsInstantiated();
}

bool ScreenControllerAutomationGame::IsInGame() const {
    const Game* game = Game::Instance();
    return game && game->IsInGame.Value();
}

// The order matters twice. The game is checked before the save is touched, so a call without a
// game leaves the tutorial flag as it was. The flag is then set before the run starts, so that the
// new run already finds the tutorial completed.
void ScreenControllerAutomationGame::StartNewGame() {
    Game* game = Game::Instance();
    if (!game) return;
    OnboardingSave::SetIsTutorialCompleted(true);
    game->StartNewGame();
}

std::string ScreenControllerAutomationGame::TopScreenName() const {
    const UIScreenController* c = Controller();
    return c ? c->GetTopScreenName() : std::string();
}

std::string ScreenControllerAutomationGame::CurrentPopupName() const {
    const UIScreenController* c = Controller();
    return c ? c->GetCurrentPopupName() : std::string();
}

void ScreenControllerAutomationGame::PushScreen(std::string_view name) {
    if (UIScreenController* c = Controller()) c->PushScreen(name);
}

void ScreenControllerAutomationGame::PushPopup(std::string_view name) {
    if (UIScreenController* c = Controller()) c->PushPopup(name);
}

void ScreenControllerAutomationGame::ClosePopup() {
    if (UIScreenController* c = Controller()) c->ClosePopup();
}

void ScreenControllerAutomationGame::BackToPreviousScreen() {
    if (UIScreenController* c = Controller()) c->BackToPreviousScreen();
}

void ScreenControllerAutomationGame::GoToMainMenuFromGame() {
    if (UIScreenController* c = Controller()) c->GoToMainMenuFromGame();
}

// Either step may be missing, the theme manager or its current theme; both cases give an empty
// name.
std::string ScreenControllerAutomationGame::ThemeName() const {
    const ThemeManager* themes = ThemeManager::Instance();
    const Theme* theme = themes ? themes->GetTheme() : nullptr;
    return theme ? theme->name() : std::string();
}

// Takes a text key, not finished text. The lookup happens here, and only when there is a
// controller to show the banner; a key without a text is shown as it stands.
void ScreenControllerAutomationGame::QueueErrorMessageSlidein(std::string_view textKey) {
    UIScreenController* c = Controller();
    if (!c) return;
    c->QueueErrorMessageSlidein(Localization::LocalizedView(textKey, Localization::MissingText::Key));
}

// The flag is static and is stored even when no route manager exists yet. Switching on also resets
// an existing manager, so that the choice does not wait behind the route already laid out;
// switching off changes the flag alone.
void ScreenControllerAutomationGame::UseBenchmarkRoute(bool use) {
    RouteManager::UseBenchmarkRoute = use;
    if (use && RouteManager::IsInstantiated()) RouteManager::Instance()->Reset();
}

int32_t ScreenControllerAutomationGame::RewardsToUnlockCount() const {
    return RewardManager::rewardsToUnlockCount();
}

// Puts the coins among the waiting rewards instead of crediting them at once. No popup is asked
// for here, unlike in CelebrationRequests, so the caller has to bring up the celebration itself.
void ScreenControllerAutomationGame::QueueCoinReward(int32_t amount) {
    auto reward = std::make_shared<RewardManager::CelebrationReward>();
    reward->CelebrationRewardOrigin = RewardManager::CelebrationRewardOrigin::MysteryBox;
    reward->rewardType = UI::Screens::RewardManagement::CelebrationRewardType::coins;
    reward->amount = amount;
    RewardManager::AddRewardToUnlock(reward);
}
