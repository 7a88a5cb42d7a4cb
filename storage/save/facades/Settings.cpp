/*
 * Puts set-up, events and permission tracking in front of the stored preferences. Reading or
 * writing an option first runs EnsureInitialised, which once announces the stored options again
 * and subscribes to app refresh, interface start and pause. An option with an event is written to
 * the save before the event is raised, so a listener that reads it back gets the new value. The
 * set-up flag and the connections sit together in one State.
 */
#include "storage/save/facades/Settings.h"

#include "storage/save/AppRefresh.h"
#include "storage/save/facades/PreferencesSave.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/hooks/SaveNotifications.h"
#include "storage/save/hooks/SaveUI.h"

namespace Info {

namespace {

struct State {
    bool initialised = false;
    Connection onRefreshed;
    Connection onUIAwake;
    Connection onPaused;
};

State& S() {
    static State state;
    return state;
}

} // namespace

void Settings::EnsureInitialised() {
    State& s = S();
    if (s.initialised) return;
    // Set before the calls below, because RefreshSettings and HookUpEvents call EnsureInitialised
    // themselves and would otherwise recurse without end.
    s.initialised = true;
    RefreshSettings();
    s.onRefreshed = AppRefresh::hasRefreshed.Subscribe([](RefreshType type) {
        if (AppRefresh::HasFlag(type, RefreshType::Data)) RefreshSettings();
    });
    HookUpEvents();
    InitNotificationsIfNotInited();
}

bool Settings::OSAllowsNotifications() {
    ISaveNotifications* notifications = SaveNotifications::instance();
    return notifications && notifications->areNotificationsEnabled();
}

bool Settings::optionSfx() {
    EnsureInitialised();
    return PreferencesSave::soundEffectsEnabled();
}

void Settings::SetOptionSfx(bool value) {
    EnsureInitialised();
    PreferencesSave::SetSoundEffectsEnabled(value);
    onSfxSettingChanged.Invoke();
    SaveUI::SetSoundVolume(value ? 1.0f : 0.0f);
}

bool Settings::optionMusic() {
    EnsureInitialised();
    return PreferencesSave::musicEnabled();
}

void Settings::SetOptionMusic(bool value) {
    EnsureInitialised();
    PreferencesSave::SetMusicEnabled(value);
    onMusicSettingsChanged.Invoke();
}

bool Settings::optionZurEraChallengers() {
    EnsureInitialised();
    return PreferencesSave::zurEraChallengersEnabled();
}

void Settings::SetOptionZurEraChallengers(bool value) {
    EnsureInitialised();
    PreferencesSave::SetZurEraChallengersEnabled(value);
    onZurEraChallengerSettingChanged.Invoke(value);
}

bool Settings::anySoundEnabled() {
    return optionMusic() || optionSfx();
}

bool Settings::optionReminder() {
    EnsureInitialised();
    EnableReminderIfOSAllowsNotifications();
    // Undecided (-1) and off (0) both read as false.
    return PreferencesSave::localNotificationsEnabled() > 0;
}

void Settings::SetOptionReminder(bool value) {
    EnsureInitialised();
    PreferencesSave::SetLocalNotificationsEnabled(value ? 1 : 0);
}

void Settings::RefreshSettings() {
    EnsureInitialised();
    SetOptionSfx(PreferencesSave::soundEffectsEnabled());
    SetOptionMusic(PreferencesSave::musicEnabled());
    SetOptionZurEraChallengers(PreferencesSave::zurEraChallengersEnabled());
}

void Settings::HookUpEvents() {
    EnsureInitialised();
    State& s = S();
    // Only an undecided reminder takes its first value from the permission; a stored 0 or 1 gets
    // no awake handler.
    if (PreferencesSave::localNotificationsEnabled() == -1)
        s.onUIAwake = SaveUI::OnAwake.Subscribe([] { UpdateLocalNotificationsEnabledState(); });
    s.onPaused = SaveUI::OnApplicationPaused.Subscribe([] { OnApplicationPaused(); });
}

void Settings::InitNotificationsIfNotInited() {
    // Only a run inside the engine's editor creates the bridge here. This engine has
    // no editor, and on a device the start-up creates the bridge before the UI starts.
}

// Remembers the permission as it was on leaving, so a grant made while the game is paused shows up
// as a change at the next reminder read.
void Settings::OnApplicationPaused() {
    EnsureInitialised();
    UserSave::SetWereNotificationsEnabled(OSAllowsNotifications());
}

void Settings::UpdateLocalNotificationsEnabledState() {
    EnsureInitialised();
    PreferencesSave::SetLocalNotificationsEnabled(OSAllowsNotifications() ? 1 : 0);
}

void Settings::EnableReminderIfOSAllowsNotifications() {
    EnsureInitialised();
    const bool allowed = OSAllowsNotifications();
    // Only the step from denied to allowed counts. Remembered false and now allowed writes 1; the
    // next call finds true remembered and writes nothing, so a player who then turns the reminder
    // off keeps it off.
    if (!UserSave::wereNotificationsEnabled() && allowed) PreferencesSave::SetLocalNotificationsEnabled(1);
    UserSave::SetWereNotificationsEnabled(allowed);
}

void Settings::ToggleCurrentSfxOption() {
    // The negated value is worked out before SetOptionSfx runs the set-up. The set-up writes the
    // stored value back unchanged, so a first call still flips the option.
    SetOptionSfx(!PreferencesSave::soundEffectsEnabled());
}

void Settings::ToggleCurrentMusicOption() {
    SetOptionMusic(!PreferencesSave::musicEnabled());
}

void Settings::ToggleOptionReminders() {
    const bool on = optionReminder();
    PreferencesSave::SetLocalNotificationsEnabled(on ? 0 : 1);
}

void Settings::EnableAllSoundOptions() {
    SetOptionSfx(true);
    SetOptionMusic(true);
}

void Settings::DisableAllSoundOptions() {
    SetOptionSfx(false);
    SetOptionMusic(false);
}

void Settings::ResetForTests() {
    S() = State{};
}

} // namespace Info
