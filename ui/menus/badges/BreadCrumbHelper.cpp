/*
 * Decides which attention marker a menu button carries and draws it. Live events, store and video
 * news and a return to the application lead to SetupBreadCrumbState, which clears the state, lets
 * the rule for _currentLocation pick at most one new state and then draws it. Draw can also be
 * given a state directly, which changes what shows but not _currentState. The order of the checks
 * within a rule is its priority, so moving one changes which marker wins.
 */
#include "ui/menus/badges/BreadCrumbHelper.h"

#include "ads/setup/AdSystemManager.h"
#include "engine/loop/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/OvEventsManagerController.h"
#include "foundation/utilities/time/CDateTime.h"
#include "progression/awards/AwardsManager.h"
#include "progression/collection/CharacterStickerManager.h"
#include "progression/hooks/EarnCoinsVideo.h"
#include "progression/hooks/LiveEvents.h"
#include "progression/social/FacebookWeeklyGiftManager.h"
#include "storage/save/facades/UserSave.h"
#include "store/promotions/FirstPurchaseBonusManager.h"
#include "store/purchase/InAppManager.h"
#include "tournament/ZurEraRewardHelper.h"
#include "tournament/ZurEraRoot.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/colors/GlobalColorsGenerated.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/hooks/MenuStickerSources.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/menus/boards/HoverboardStickerManager.h"
#include "ui/menus/hooks/StoreScroll.h"

#include <optional>
#include <string>

namespace {

using State = BreadCrumbHelper::BreadCrumbStates;
using Location = BreadCrumbHelper::BreadCrumbLocations;
using UI::Screens::FirstPurchaseBonusManager;
using Point = StoreScroll::StoreInterestPoint;

// A full turn takes six seconds; a frame of 0.05 seconds turns the sticker by 3 degrees.
constexpr float kAwardTurnDegreesPerSecond = 60.0f;
// Compared with the tab number passed to SetupBreadCrumbStateGameOverTab.
constexpr int32_t kLeaderboardTab = 1;

// Without a controller there is no top screen, and an empty name stands for that.
std::string TopScreen() {
    const UIScreenController* controller = UIScreenController::Instance();
    return controller ? controller->GetTopScreenName() : std::string();
}

// Empty when no event is active. An empty optional equals no event type, so the rules can compare
// the result without checking it first.
std::optional<OvEventType> ActiveEventType() {
    const LiveEvents::IActiveEvent* event = LiveEvents::GetActiveEventManager(OvEventType::None);
    return event ? std::optional<OvEventType>(event->GetEventType()) : std::nullopt;
}

// A missing awards manager counts as no award to collect.
bool AnyAwardCollectible() {
    AwardsManager* awards = AwardsManager::existing();
    return awards && !awards->GetAwardsForState(AwardState::Collectible).empty();
}

// Both are needed: the keys offer must be open and a video must be ready to play.
bool KeysVideoReady() {
    return KeysVideo::IsVideoForKeysAvailable() && EarnCoinsVideo::IsCached();
}

// Buttons need not have every marker part, so a reference that is not set is skipped. Tint does
// the same.
template <class T>
void Enable(const engine::Ref<T>& widget, bool enabled) {
    if (T* w = widget.get()) w->SetEnabled(enabled);
}

using refparts::SetActive;

void Tint(const engine::Ref<engine::ui::Sprite>& sprite, engine::Color color) {
    if (engine::ui::Sprite* s = sprite.get()) s->SetColor(color);
}

} // namespace

ENGINE_REMAP_REFERENCES(BreadCrumbHelper, engine::Behaviour)

void BreadCrumbHelper::OnEnable() {
    // Shared by the subscriptions that only need a fresh evaluation. It captures this, which is
    // why OnDisable has to drop the connections.
    auto evaluate = [this] { SetupBreadCrumbState(); };
    _resumed = UIScreenController::OnApplicationResumed.Subscribe([this] { OnResumedWithoutEvent(); });
    _bonusInactive = FirstPurchaseBonusManager::onFirstPurchaseBonusBecameInactive.Subscribe(evaluate);
    _eventStarted = OvEventsManagerController::OnOvEventStartedHandler.Subscribe(evaluate);
    _eventChanged = OvEventsManagerController::OnOvEventChangedHandler.Subscribe(evaluate);
    // The state stays: only what shows goes.
    _eventFinished = OvEventsManagerController::OnOvEventFinishedHandler.Subscribe([this] { Draw(State::inactive); });
    // Store and video news matter to one location each, so other buttons do not listen for them.
    if (_currentLocation == Location::shopButton)
        if (InApp::InAppManager* store = InApp::InAppManager::instance())
            _productsDone = store->onProductRequestDone.Subscribe(evaluate);
    if (_currentLocation == Location::earnCoinsFooterButton) {
        _videoCached = AdSystemManager::onCachedVideo.Subscribe(
            [this](const AdSystemManager::AdCacheSlotInfo*, bool, bool) { SetupBreadCrumbState(); });
        _videoFailed = AdSystemManager::onFailedToCacheVideo.Subscribe(
            [this](const AdSystemManager::AdCacheSlotInfo*) { SetupBreadCrumbState(); });
    }
    // Evaluated last and without waiting for an event, since things may have changed while the
    // helper was disabled and not listening.
    SetupBreadCrumbState();
}

// Resets the connections for every location, including those that OnEnable did not make for this
// one.
void BreadCrumbHelper::OnDisable() {
    _resumed.reset();
    _bonusInactive.reset();
    _productsDone.reset();
    _eventStarted.reset();
    _eventChanged.reset();
    _eventFinished.reset();
    _videoCached.reset();
    _videoFailed.reset();
}

// Only marks the return; LateUpdate does the work. When the pause and focus callbacks both arrive
// before it, they lead to one evaluation rather than two.
void BreadCrumbHelper::OnApplicationPause(bool paused) {
    if (!paused) _drawn._isApplicationResuming = true;
}

void BreadCrumbHelper::OnApplicationFocus(bool focused) {
    if (focused) _drawn._isApplicationResuming = true;
}

// Once, after the frame's updates have seen the world the application came back to.
void BreadCrumbHelper::LateUpdate() {
    if (!_drawn._isApplicationResuming) return;
    _drawn._isApplicationResuming = false;
    SetupBreadCrumbState();
}

// Takes the marker of an event off the screen when the application comes back and no event is
// active. Only the drawing changes; _currentState keeps its value until the next
// SetupBreadCrumbState.
void BreadCrumbHelper::OnResumedWithoutEvent() {
    if (ActiveEventType()) return;
    switch (_drawn._currentState) {
    case State::boardEventActive:
    case State::expiredLimitedCharacter:
    case State::biggerJackpot:
    case State::characterDay:
        Draw(State::inactive);
        return;
    default:
        return;
    }
}

// Only the award marker turns, and only when both the sticker and its shadow are there, so the two
// stay in step.
void BreadCrumbHelper::Update() {
    if (_drawn._currentState != State::collectAward || !_sticker.get() || !_stickerShadow.get()) return;
    const engine::Quaternion turn =
        engine::Quaternion::Euler(0.0f, 0.0f, kAwardTurnDegreesPerSecond * engine::Time::deltaTime());
    for (engine::ui::Sprite* s : {_sticker.get(), _stickerShadow.get()}) {
        engine::Transform* t = s->transform();
        // The turn is added to each sprite's own rotation, so any angle between sticker and shadow
        // is kept.
        t->SetLocalRotation(t->localRotation() * turn);
    }
}

bool BreadCrumbHelper::ShouldShowBoardsGiftSticker() {
    return HoverboardStickerManager::ShouldShowHoverboardStickerFlow() &&
           HoverboardStickerManager::IsAnyBoardOrAbilityFree();
}

bool BreadCrumbHelper::ShouldShowCharactersGiftSticker() {
    return CharacterStickerManager::ShouldShowCharacterThemesStickerFlow() &&
           CharacterStickerManager::IsAnyCharacterWithFreeTheme();
}

bool BreadCrumbHelper::ShouldShowCollectableCharacterSticker() {
    return FirstPurchaseBonusManager::isCollectingFirstPurchaseBonus();
}

// The tab is stored before the evaluation because TournamentRule reads it when the game-over
// screen is on top.
void BreadCrumbHelper::SetupBreadCrumbStateGameOverTab(int32_t tab) {
    _drawn._gameOverTab = tab;
    SetupBreadCrumbState();
}

void BreadCrumbHelper::SetupBreadCrumbState() {
    // The rules set a state only when something applies and often return early. Without this reset
    // the previous marker would stay.
    _drawn._currentState = State::inactive;
    ApplyLocationRule();
    Draw();
}

void BreadCrumbHelper::ApplyLocationRule() {
    const std::string top = TopScreen();
    const std::optional<OvEventType> event = ActiveEventType();
    switch (_currentLocation) {
    // This button gathers markers for awards, boards and characters, and the first match wins.
    // With an award to collect during a CharacterDay event, it shows the award.
    case Location::meButton:
        if (AnyAwardCollectible())
            _drawn._currentState = State::collectAward;
        else if (event == OvEventType::SpecialPowerBoard)
            _drawn._currentState = State::boardEventActive;
        else if (event == OvEventType::ExpiredLimitedCharacter)
            _drawn._currentState = State::expiredLimitedCharacter;
        else if (event == OvEventType::ExpiredLimitedBoard)
            _drawn._currentState = State::expiredLimitedBoard;
        else if (event == OvEventType::CharacterDay)
            _drawn._currentState = State::characterDay;
        else if (ShouldShowBoardsGiftSticker())
            _drawn._currentState = State::giftBoard;
        else if (ShouldShowCharactersGiftSticker())
            _drawn._currentState = State::giftCharacter;
        return;
    case Location::shopButton:
        ShopRule();
        return;
    case Location::hoverboardsButton:
        // No marker on the button of the screen the player is already on. A tried event also ends
        // the rule here, before the check for free boards.
        if (top == UIScreens::BOARD_SCREEN || EventTried::HasTheCurrentEventBeenTried()) return;
        if (event == OvEventType::SpecialPowerBoard)
            _drawn._currentState = State::boardEventActive;
        else if (event == OvEventType::ExpiredLimitedBoard)
            _drawn._currentState = State::expiredLimitedBoard;
        else if (ShouldShowBoardsGiftSticker())
            _drawn._currentState = State::giftBoard;
        return;
    case Location::charactersButton:
        if (top == UIScreens::CHARACTER_SCREEN) return;
        if (event == OvEventType::ExpiredLimitedCharacter)
            _drawn._currentState = State::expiredLimitedCharacter;
        else if (event == OvEventType::CharacterDay)
            _drawn._currentState = State::characterDay;
        else if (ShouldShowCharactersGiftSticker())
            _drawn._currentState = State::giftCharacter;
        return;
    // These locations have no rule, so they stay inactive.
    case Location::upgradesFooter:
    case Location::upgradesScroll:
    case Location::mysteryBoxPrizeList:
        return;
    case Location::earnCoinsFooterButton:
        if (top == UIScreens::FREE_STUFF_SCREEN) return;
        // Without a gift icon there is nothing to draw the gift with, so the check falls through
        // to the keys video.
        if (_giftIcon.get() && FacebookWeeklyGiftManager::IsGiftAvailable())
            _drawn._currentState = State::facebookGift;
        else if (KeysVideoReady())
            _drawn._currentState = State::earnKeys;
        return;
    case Location::earnCoinsVideoButton:
        if (KeysVideoReady()) _drawn._currentState = State::earnKeys;
        return;
    case Location::awardsButton:
        if (top != UIScreens::AWARDS_SCREEN && AnyAwardCollectible()) _drawn._currentState = State::collectAward;
        return;
    // The three locations share one rule, which itself looks at the top screen.
    case Location::friendsButton:
    case Location::zurEraButton:
    case Location::zurEraTab:
        TournamentRule();
        return;
    case Location::facebookGiftButton:
        if (_giftIcon.get() && FacebookWeeklyGiftManager::IsGiftAvailable()) _drawn._currentState = State::facebookGift;
        return;
    case Location::characterCollectButton:
        if (ShouldShowCollectableCharacterSticker()) _drawn._currentState = State::collectableCharacter;
        return;
    }
}

// Checks the daily gift, then a special sale, the jackpot event and last any other discount. Each
// match may also ask the store to scroll to the matching place on its next show, so the rule does
// more than choose a marker.
void BreadCrumbHelper::ShopRule() {
    // The daily gift before every sale.
    if (UserSave::dailyGiftLastGiven().Date() < Tessal::CDateTime::Now().Date()) {
        _drawn._currentState = State::dailyGift;
        if (!StoreScroll::dailyGiftScrolled()) StoreScroll::ScrollToInterestPointOnNextShow(Point::MysteryBox);
        return;
    }
    // Both sale states are drawn with _discount, so a button without it skips them and can still
    // show the jackpot.
    const bool discount = _discount.get() != nullptr;
    if (discount && InApp::InAppManager::IsAnyDiscountAvailable() && InApp::InAppManager::IsSpecialSaleActive()) {
        _drawn._currentState = State::specialSale;
        if (!StoreScroll::saleScrolled()) StoreScroll::ScrollToInterestPointOnNextShow(Point::Sale);
        return;
    }
    if (ActiveEventType() == OvEventType::BiggerJackpot) {
        _drawn._currentState = State::biggerJackpot;
        // The jackpot scroll is remembered in this helper, while the gift and sale scrolls are
        // tracked by StoreScroll. Without the flag, every evaluation during the event would ask
        // for the scroll again.
        if (!_drawn._biggerJackpotScrolled) {
            _drawn._biggerJackpotScrolled = true;
            StoreScroll::ScrollToInterestPointOnNextShow(Point::MysteryBox);
        }
        return;
    }
    // A discount that is no special sale is picked up here, and only while no BiggerJackpot event
    // is active.
    if (discount &&
        (InApp::InAppManager::IsDoubleCoinsDiscountActive() || InApp::InAppManager::IsAnyDiscountAvailable())) {
        _drawn._currentState = State::sale;
        if (!StoreScroll::saleScrolled()) StoreScroll::ScrollToInterestPointOnNextShow(Point::Sale);
    }
}

// Needs a manager, a tournament and results to show; if one of them is missing, the state stays
// inactive.
void BreadCrumbHelper::TournamentRule() {
    ZurEra::IManager* manager = ZurEra::ZurEraRoot::manager();
    if (!manager || !manager->tournament() || !ZurEra::ZurEraRewardHelper::ShouldShowResults()) return;
    const std::string top = TopScreen();
    if (top == UIScreens::GAMEOVER_SCREEN) {
        // On the game-over screen the marker belongs to the leaderboard tab alone, so other tabs
        // leave it off.
        if (_drawn._gameOverTab == kLeaderboardTab) _drawn._currentState = State::zurEra;
        return;
    }
    // The tournament's own screen needs no marker pointing to it.
    if (top == UIScreens::ZURERA_SCREEN) return;
    _drawn._currentState = State::zurEra;
}

// Works from the state passed in, not from _currentState, so callers can hide a marker without
// forgetting it. Every part is set on each call, either on or off, so nothing is left over from
// the state drawn before.
void BreadCrumbHelper::Draw(State shown) {
    // The sale states use the discount part instead of the sticker, and inactive uses neither.
    const bool sticker = shown != State::inactive && shown != State::sale && shown != State::specialSale;
    Enable(_sticker, sticker);
    Enable(_stickerShadow, sticker);
    // The notification is switched on whenever no sticker is drawn, which includes both sale
    // states.
    SetActive(_notification, !sticker);
    SetActive(_discount, shown == State::sale || shown == State::specialSale);
    engine::Ref<engine::ui::Sprite> icon;
    // A colour left empty means that the sprite keeps the one it has.
    std::optional<engine::Color> stickerColour;
    std::optional<engine::Color> iconColour;
    switch (shown) {
    case State::inactive:
    case State::sale:
    case State::specialSale:
        break;
    case State::giftCharacter:
    case State::giftBoard:
        icon = _giftIcon;
        stickerColour = GlobalColors::GIFT_COLOR;
        iconColour = GlobalColors::GIFT_LABEL_COLOR;
        break;
    // The event states share one icon and leave its colour alone; only the sticker behind it is
    // tinted.
    case State::boardEventActive:
    case State::expiredLimitedCharacter:
    case State::biggerJackpot:
    case State::expiredLimitedBoard:
    case State::characterDay:
        icon = _eventIcon;
        stickerColour = GlobalColors::GIFT_COLOR;
        break;
    case State::earnKeys:
        icon = _earnKeysIcon;
        stickerColour = GlobalColorsGenerated::DISCOUNT_STICKER_COLOR;
        iconColour = GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR;
        break;
    case State::collectAward:
        icon = _awardIcon;
        stickerColour = GlobalColors::AWARDS_COLLECTIBLE_STICKER_COLOR;
        break;
    case State::zurEra:
        icon = _zurEraIcon;
        stickerColour = GlobalColors::TOP_RUN_STICKER_COLOR;
        break;
    case State::facebookGift:
        icon = _giftIcon;
        stickerColour = GlobalColorsGenerated::WEEKLYHUNT_TIMER_BG;
        iconColour = GlobalColorsGenerated::WEEKLYHUNT_TIMER_TEXT;
        break;
    case State::collectableCharacter:
        icon = _collectableCharacterIcon;
        stickerColour = GlobalColors::FIRST_PURCHASE_BONUS_BREADCRUMP_BUBBLE_COLOR;
        break;
    case State::dailyGift: {
        const UI::ColorData& palette = UI::ColorData::instance();
        icon = _giftIcon;
        stickerColour = palette.sun;
        iconColour = palette.mahogany;
        break;
    }
    }
    // Goes through all the icons, so choosing one switches the others off. Icons are compared by
    // the sprite they point to, and a missing sprite never counts as the chosen one.
    for (const engine::Ref<engine::ui::Sprite>* each :
         {&_giftIcon, &_earnKeysIcon, &_eventIcon, &_awardIcon, &_zurEraIcon, &_collectableCharacterIcon})
        Enable(*each, sticker && each->get() && each->get() == icon.get());
    // With no sticker there is nothing to tint, and the showing must not be counted below.
    if (!sticker) return;
    if (stickerColour) Tint(_sticker, *stickerColour);
    if (iconColour) Tint(icon, *iconColour);
    // Counts drawings rather than separate markers: evaluating the same state again on this button
    // raises the number again.
    if (_currentLocation == Location::meButton) UserSave::IncrementNumberOfBreadCrumbsShownOnFrontPage();
}
