#pragma once
#include "foundation/Event.h"

namespace Info {

// The options layer over the preference save that the settings popup, the audio
// code and the tournament markers use. Writing an option raises its event (also
// when the value did not change) and, for sound effects, sets the interface-sound
// volume. The reminder option follows the operating system's notification
// permission: it is switched on when the permission was granted since it was
// last looked at, never switched off that way. Every option lives in the cloud
// record, so after an app refresh that reloaded the save the options are written
// again to raise their events. The first use of any member sets this up.
class Settings {
public:
    static inline Event<> onSfxSettingChanged;
    static inline Event<> onMusicSettingsChanged;
    static inline Event<bool> onZurEraChallengerSettingChanged;

    static bool optionSfx();
    static void SetOptionSfx(bool value);
    static bool optionMusic();
    static void SetOptionMusic(bool value);
    static bool optionZurEraChallengers();
    static void SetOptionZurEraChallengers(bool value);
    static bool anySoundEnabled();
    // Reading may first switch the option on (EnableReminderIfOSAllowsNotifications).
    static bool optionReminder();
    static void SetOptionReminder(bool value);

    static void RefreshSettings();
    static void HookUpEvents();
    static void InitNotificationsIfNotInited();
    static void OnApplicationPaused();
    static void UpdateLocalNotificationsEnabledState();
    static void EnableReminderIfOSAllowsNotifications();
    static void ToggleCurrentSfxOption();
    static void ToggleCurrentMusicOption();
    static void ToggleOptionReminders();
    static void EnableAllSoundOptions();
    static void DisableAllSoundOptions();

    // Forgets the set-up and its subscriptions (tests).
    static void ResetForTests();

private:
    static void EnsureInitialised();
    // False without a notifications bridge.
    static bool OSAllowsNotifications();
};

} // namespace Info
