#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "foundation/Event.h"
#include "foundation/utilities/time/DateTime.h"
#include "foundation/utilities/time/TimeSpan.h"
#include "progression/welcomeback/WelcomeBackRewardItem.h"

// Greets a player who was away long enough with the welcome-back popup, once in
// the session in which the return is seen. Leaving (pause, quit, a failed settings
// download) marks the player offline at the last known server time and schedules
// a notification for when the reward becomes due; the next server time that
// arrives measures the absence with saved server times only. The popup itself
// belongs to the rewards UI; this supplies its reward and bonus offer. Main
// thread only.
class WelcomeBackRewardManager {
public:
    using CelebrationRewardType = UI::Screens::RewardManagement::CelebrationRewardType;

    static constexpr std::string_view MIN_HOURS_OFFLINE_TO_SHOW_WELCOME_BACK_REWARD_ONLINE_SETTINGS_KEY =
        "min_hours_offline_to_show_welcome_back_reward";
    static constexpr float MIN_HOURS_OFFLINE_TO_SHOW_WELCOME_BACK_REWARD_DEFAULT_VALUE = 72.0f;
    static constexpr std::string_view WELCOME_BACK_REWARD_TYPE_ONLINE_SETTINGS_KEY = "welcome_back_reward_type";
    static constexpr CelebrationRewardType WELCOME_BACK_REWARD_TYPE_DEFAULT_VALUE = CelebrationRewardType::keys;
    static constexpr std::string_view WELCOME_BACK_REWARD_AMOUNT_ONLINE_SETTINGS_KEY = "welcome_back_reward_amount";
    static constexpr int32_t WELCOME_BACK_REWARD_AMOUNT_DEFAULT_VALUE = 3;
    static constexpr std::string_view POPUP_NAME = "WelcomeBackRewardPopup";
    static constexpr std::string_view NOTIFICATION_SOUND = "cpush.wav";

    static void Init();

    // A text that names no reward type gives the default, after an error line.
    static CelebrationRewardType welcomeBackRewardType();
    static int32_t welcomeBackRewardAmount();
    static float GetMinHoursOfflineToShowWelcomeBackReward();
    static WelcomeBackRewardItem GetRandomBonusOfferItem();
    static const std::array<WelcomeBackRewardItem, 7>& bonusOfferItems();

    static void ShowPopupIfNeeded();
    static bool CanShowPopup();
    static TimeSpan PeriodHasBeenOffline();
    static bool shouldShowWelcomeBackRewardPopupInThisSession() {
        return _shouldShowWelcomeBackRewardPopupInThisSession;
    }

    static void OnPlayerWentOffline();
    static void OnPlayerWentOnline();
    static void OnOnlineSettingsDownloadResult(bool downloadSuccess);

    static void LogError(std::string_view message);

    // Drops the subscriptions and the session state, as at process start (tests).
    static void ResetForTests();

private:
    static void ScheduleNotification();

    static inline bool _shouldShowWelcomeBackRewardPopupInThisSession = false;
    // The departure the last notification of this process was scheduled for: a
    // second pause of the same absence would only add a duplicate.
    static inline std::optional<DateTime> m_notifiedDeparture;
    static inline Connection m_onDownloadResult;
    static inline Connection m_onQuit;
    static inline Connection m_onPaused;
    static inline Connection m_onServerTime;
};
