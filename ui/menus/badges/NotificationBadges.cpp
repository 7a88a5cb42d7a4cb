/*
 * Draws a count of new things on three widgets and decides how long that count is still polled.
 * The board and character badges ask PollDue on each update and recount when it agrees; the me
 * button has no update here and recounts when enabled or told to. Each count ends in Draw, which
 * also sets the _hasGoneToZero flag that PollDue reads.
 */
#include "ui/menus/badges/NotificationBadges.h"

#include "engine/loop/Time.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "progression/collection/CharacterManager.h"
#include "progression/collection/CharacterStickerManager.h"
#include "store/promotions/FirstPurchaseBonusManager.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/menus/badges/BreadCrumbHelper.h"
#include "ui/menus/boards/HoverboardStickerManager.h"

#include <string>

namespace {

using UI::Screens::FirstPurchaseBonusManager;

template <class W>
void Enable(const engine::Ref<W>& widget, bool enabled) {
    if (W* w = widget.get(); w && w->enabled() != enabled) w->SetEnabled(enabled);
}

// False while there is no screen controller, so polls simply wait.
bool TopScreenIs(std::string_view screen) {
    const UIScreenController* controller = UIScreenController::Instance();
    return controller && controller->GetTopScreenName() == screen;
}

} // namespace

ENGINE_REMAP_BASE_REFERENCES(NotificationCountBadge, engine::Behaviour)

void NotificationCountBadge::Draw(int32_t count) {
    if (count < 1) {
        Enable(notificationIcon, false);
        Enable(notificationLabel, false);
        Enable(exclamationMark, false);
        // Ends polling for good, as PollDue never clears it; direct calls to RefreshNotification
        // still draw a later count.
        _polled._hasGoneToZero = true;
        _drawn._shownCount = count;
        return;
    }
    Enable(notificationIcon, true);
    // A count of 1 is written as well, although the label is then hidden in favour of the mark.
    if (engine::ui::Label* label = notificationLabel.get(); label && count != _drawn._shownCount)
        label->SetText(std::to_string(count));
    _drawn._shownCount = count;
    Enable(notificationLabel, count > 1);
    Enable(exclamationMark, count == 1);
}

bool NotificationCountBadge::PollDue(std::string_view screen) {
    if (_polled._hasGoneToZero || !TopScreenIs(screen)) return false;
    if (_polled._currentInterval <= 0.0f) {
        // Adding instead of assigning carries the overshoot into the next wait. With 0.04 s frames
        // the first call is due and leaves 0.1, the next three leave 0.06, 0.02 and -0.02, and the
        // fifth is due and leaves 0.08. The wait stands still while another screen is on top.
        _polled._currentInterval += UPDATE_INTERVAL;
        return true;
    }
    _polled._currentInterval -= engine::Time::deltaTime();
    return false;
}

void BoardsNotificationHelper::Update() {
    if (PollDue(UIScreens::BOARD_SCREEN)) RefreshNotification();
}

void BoardsNotificationHelper::RefreshNotification() {
    Draw(HoverboardStickerManager::GetNumberOfNewHoverboardsAndThemes());
}

void CharactersNotificationHelper::OnEnable() {
    // Both events redraw directly, so they work even after the poll has stopped or while another
    // screen is on top.
    _bonusInactive =
        FirstPurchaseBonusManager::onFirstPurchaseBonusBecameInactive.Subscribe([this] { RefreshNotification(); });
    _characterUnlocked = CharacterManager::characterUnlocked.Subscribe([this](Characters::CharacterId id, bool) {
        if (id == Characters::CharacterId::firstPurchaseBonusCharacter01) RefreshNotification();
    });
    RefreshNotification();
}

void CharactersNotificationHelper::OnDisable() {
    // The callbacks capture this badge, so they are held only between enabling and disabling.
    _bonusInactive.reset();
    _characterUnlocked.reset();
}

void CharactersNotificationHelper::Update() {
    if (PollDue(UIScreens::CHARACTER_SCREEN)) RefreshNotification();
}

void CharactersNotificationHelper::RefreshNotification() {
    // The bonus counts as one more item: alone it gives the exclamation mark, with two new
    // characters the number 3.
    const int32_t count = CharacterStickerManager::GetNumberOfNewCharactersOrThemes() +
                          (FirstPurchaseBonusManager::isCollectingFirstPurchaseBonus() ? 1 : 0);
    Draw(count);
}

ENGINE_REMAP_REFERENCES(MeButtonNotificationHelper, NotificationCountBadge)

void MeButtonNotificationHelper::RefreshNotification() {
    const int32_t count = CharacterStickerManager::GetNumberOfNewCharactersOrThemes() +
                          HoverboardStickerManager::GetNumberOfNewHoverboardsAndThemes() +
                          (FirstPurchaseBonusManager::isCollectingFirstPurchaseBonus() ? 1 : 0);
    const BreadCrumbHelper* sticker = breadCrumbHelper.get();
    const bool flows = CharacterStickerManager::ShouldShowCharacterThemesStickerFlow() &&
                       HoverboardStickerManager::ShouldShowHoverboardStickerFlow();
    // A missing sticker helper also gives 0, so the count needs the reference set, its sticker
    // inactive and both flows on.
    Draw(sticker && !sticker->IsAnyBreadCrumbActive() && flows ? count : 0);
    // The me button's count is not a poll: showing nothing now does not stop it.
    _polled._hasGoneToZero = false;
}
