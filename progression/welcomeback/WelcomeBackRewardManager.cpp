/*
 * Turns app and settings events into a saved offline mark with its departure time, and from these
 * into one in-memory flag for the popup. Init connects the events and has to run before any of
 * them can be noticed. The departure handler writes the save and schedules the notification;
 * OnPlayerWentOnline compares the times and sets the flag, which ShowPopupIfNeeded uses up. Reward
 * type, amount and waiting time are read from RemoteSettings at each call, so nothing here caches
 * them.
 */
#include "progression/welcomeback/WelcomeBackRewardManager.h"

#include <boost/describe/enum_from_string.hpp>

#include <string>

#include "foundation/logging/SDebug.h"
#include "foundation/scheduling/timers/ApplicationState.h"
#include "foundation/utilities/time/CDateTime.h"
#include "localization/Localized.h"
#include "platform/notifications/Notifications.h"
#include "progression/hooks/RemoteSettings.h"
#include "progression/hooks/ScreenRequests.h"
#include "progression/rewards/RewardRandom.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/DebugSave.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/UserSave.h"

namespace {

using Type = UI::Screens::RewardManagement::CelebrationRewardType;

using Localization::Localized;

} // namespace

void WelcomeBackRewardManager::Init() {
    using Tessal::Common::Utility::ApplicationState;
    // The connections are kept in static members so that ResetForTests can end them by overwriting
    // them.
    m_onDownloadResult = RemoteSettings::downloadResult.Subscribe(
        [](bool downloadSuccess) { OnOnlineSettingsDownloadResult(downloadSuccess); });
    m_onQuit = ApplicationState::quit.Subscribe([] { OnPlayerWentOffline(); });
    m_onPaused = ApplicationState::paused.Subscribe([] { OnPlayerWentOffline(); });
    m_onServerTime = UserSave::onKnownServerTimeChange.Subscribe([] { OnPlayerWentOnline(); });
}

WelcomeBackRewardManager::CelebrationRewardType WelcomeBackRewardManager::welcomeBackRewardType() {
    // The fallback text names the same member as WELCOME_BACK_REWARD_TYPE_DEFAULT_VALUE; change
    // the two together.
    const std::string text = RemoteSettings::GetText(WELCOME_BACK_REWARD_TYPE_ONLINE_SETTINGS_KEY, "keys");
    CelebrationRewardType type{};
    // The text has to match an enumerator's name exactly, including case: "coins" is found.
    if (boost::describe::enum_from_string(text.c_str(), type)) return type;
    LogError("No reward type is named \"" + text + "\"; offering the default");
    return WELCOME_BACK_REWARD_TYPE_DEFAULT_VALUE;
}

int32_t WelcomeBackRewardManager::welcomeBackRewardAmount() {
    return RemoteSettings::GetValue(WELCOME_BACK_REWARD_AMOUNT_ONLINE_SETTINGS_KEY,
                                    WELCOME_BACK_REWARD_AMOUNT_DEFAULT_VALUE);
}

float WelcomeBackRewardManager::GetMinHoursOfflineToShowWelcomeBackReward() {
    return RemoteSettings::GetFloat(MIN_HOURS_OFFLINE_TO_SHOW_WELCOME_BACK_REWARD_ONLINE_SETTINGS_KEY,
                                    MIN_HOURS_OFFLINE_TO_SHOW_WELCOME_BACK_REWARD_DEFAULT_VALUE);
}

const std::array<WelcomeBackRewardItem, 7>& WelcomeBackRewardManager::bonusOfferItems() {
    static const std::array<WelcomeBackRewardItem, 7> items{{
        {2, Type::powerup, UpgradeType::hoverboard},
        {4, Type::powerup, UpgradeType::hoverboard},
        {1, Type::powerup, UpgradeType::headstart2000},
        {2, Type::powerup, UpgradeType::headstart2000},
        {2, Type::powerup, UpgradeType::scorebooster},
        {1000, Type::coins, UpgradeType::_notset},
        {2000, Type::coins, UpgradeType::_notset},
    }};
    return items;
}

WelcomeBackRewardItem WelcomeBackRewardManager::GetRandomBonusOfferItem() {
    if (Globals::DEBUG_WELCOME_BACK_REWARD_POPUP_ENABLED && Globals::DEBUG_WELCOME_BACK_REWARD_LOOT_ITEM_TYPE != 0) {
        return {Globals::DEBUG_WELCOME_BACK_REWARD_LOOT_ITEM_AMOUNT,
                static_cast<CelebrationRewardType>(Globals::DEBUG_WELCOME_BACK_REWARD_LOOT_ITEM_TYPE),
                static_cast<UpgradeType>(Globals::DEBUG_WELCOME_BACK_REWARD_LOOT_ITEM_UPGRADE_TYPE)};
    }
    const auto& items = bonusOfferItems();
    // The upper bound passed is the item count, 7, so the index is valid only as long as Range
    // excludes it. Hoverboards, headstarts and coins each fill two of the seven slots, the score
    // booster one.
    return items[static_cast<size_t>(RewardRandom::Range(0, static_cast<int32_t>(items.size())))];
}

void WelcomeBackRewardManager::ShowPopupIfNeeded() {
    // While the tutorial is unfinished the flag is left standing, so a later call in the session
    // can still show the popup.
    if (!CanShowPopup() || !_shouldShowWelcomeBackRewardPopupInThisSession) return;
    ScreenRequests::QueuePopup(POPUP_NAME);
    _shouldShowWelcomeBackRewardPopupInThisSession = false;
}

bool WelcomeBackRewardManager::CanShowPopup() {
    return OnboardingSave::isTutorialCompleted();
}

TimeSpan WelcomeBackRewardManager::PeriodHasBeenOffline() {
    return UserSave::lastKnownServerTime() - UserSave::serverTimeWhenWentOffline();
}

void WelcomeBackRewardManager::OnPlayerWentOffline() {
    // Worked out before the writes below, since SetIsOffline(true) would make the first condition
    // hold for a new departure too. A pause followed by a quit at the same server time counts as
    // one absence.
    const bool sameAbsence =
        UserSave::isOffline() && m_notifiedDeparture && *m_notifiedDeparture == UserSave::lastKnownServerTime();
    UserSave::SetIsOffline(true);
    UserSave::SetServerTimeWhenWentOffline(UserSave::lastKnownServerTime());
    if (sameAbsence) return;
    m_notifiedDeparture = UserSave::serverTimeWhenWentOffline();
    ScheduleNotification();
}

void WelcomeBackRewardManager::ScheduleNotification() {
    auto* notifications = Tessal::Common::Plugins::Notifications::Notifications::instance();
    // The departure is already saved at this point, so without a notification service the popup
    // can still appear on return.
    if (!notifications) return;
    // The due time is on the device's clock, unlike the absence itself. The default of 72 hours
    // puts it three days from now.
    const DateTime due = Tessal::CDateTime::Now().AddHours(GetMinHoursOfflineToShowWelcomeBackReward());
    notifications->ScheduleLocalNotification(due, Localized("WELCOME_BACK_REWARD_NOTIFICATION_TITLE"),
                                             Localized("WELCOME_BACK_REWARD_NOTIFICATION_MESSAGE"),
                                             std::string(NOTIFICATION_SOUND));
}

void WelcomeBackRewardManager::OnPlayerWentOnline() {
    // Server times also arrive while the player is online. Measuring again then would overwrite a
    // flag that ShowPopupIfNeeded has not used yet.
    if (!UserSave::isOffline()) return;
    // Left before any server time was known (a new save whose first settings download
    // failed): there is no absence to measure, and a new player is not welcomed back.
    const bool departureKnown = UserSave::serverTimeWhenWentOffline() != DateTime::MinValue();
    const double hours = PeriodHasBeenOffline().TotalHours();
    // With the default of 72, an absence of 74 hours sets the flag, exactly 72 does too, and 71.5
    // clears it.
    _shouldShowWelcomeBackRewardPopupInThisSession =
        departureKnown && hours >= GetMinHoursOfflineToShowWelcomeBackReward();
    UserSave::SetIsOffline(false);
}

void WelcomeBackRewardManager::OnOnlineSettingsDownloadResult(bool downloadSuccess) {
    if (!downloadSuccess) {
        OnPlayerWentOffline();
        return;
    }
    // Normally a successful download changes nothing here, as the return is noticed through
    // onKnownServerTimeChange. With local time in use, the download itself counts as the return.
    if (DebugSave::useLocalTimeInsteadOfServerTime()) OnPlayerWentOnline();
}

void WelcomeBackRewardManager::LogError(std::string_view message) {
    SDebug::LogError("[WelcomeBackRewardManager] " + std::string(message));
}

void WelcomeBackRewardManager::ResetForTests() {
    m_onDownloadResult = {};
    m_onQuit = {};
    m_onPaused = {};
    m_onServerTime = {};
    _shouldShowWelcomeBackRewardPopupInThisSession = false;
    m_notifiedDeparture.reset();
}
