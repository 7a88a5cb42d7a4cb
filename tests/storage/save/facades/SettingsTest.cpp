/*
 * These tests drive the static Settings facade and check its effects in three places: the values
 * PreferencesSave and UserSave hold, the interface volume SaveUI reports, and the events Settings
 * raises. The fixture starts SaveManager on top of the base set-up, so a test begins with loaded
 * records. Tests steer the notification permission through the fixture's notifications object and
 * raise the refresh and UI events by hand. Reading an option can itself write, so the order of
 * reads, subscriptions and checks matters throughout.
 */
#include <algorithm>

#include "storage/save/SaveTestSupport.h"

#include "storage/save/facades/PreferencesSave.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/hooks/SaveUI.h"

using Info::Settings;

namespace {

// Counts what is raised from its construction on. The handlers capture this, so an object has to
// stay where it was made.
struct Raised {
    Raised() {
        connections.push_back(Settings::onSfxSettingChanged.Subscribe([this] { ++sfx; }));
        connections.push_back(Settings::onMusicSettingsChanged.Subscribe([this] { ++music; }));
        connections.push_back(
            Settings::onZurEraChallengerSettingChanged.Subscribe([this](bool value) { challengers.push_back(value); }));
    }
    int sfx = 0;
    int music = 0;
    // Keeps each value passed along in order, so a test checks sequence and number at once.
    std::vector<bool> challengers;
    std::vector<Connection> connections;
};

} // namespace

class SettingsTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        SaveManager::Init();
    }
};

// A read switches the reminder on only when the permission went from refused to granted since the
// last look: with were false, allowed true and stored 0 it returns true and stores 1. With were
// true the same 0 stays 0. A lost permission does not clear a stored 1, and an undecided -1 reads
// as off.
TEST_F(SettingsTest, ReadingTheReminderOptionFollowsAGrantedPermissionButNeverARefusal) {
    struct Case {
        bool were;    // the permission when last looked at
        bool allowed; // the permission now
        int32_t stored;
        bool reads;
        int32_t storedAfter;
    };
    const Case cases[] = {
        {false, false, -1, false, -1}, {false, false, 0, false, 0}, {false, false, 1, true, 1},
        {false, true, -1, true, 1},    {false, true, 0, true, 1},   {false, true, 1, true, 1},
        {true, false, -1, false, -1},  {true, false, 0, false, 0},  {true, false, 1, true, 1},
        {true, true, -1, false, -1},   {true, true, 0, false, 0},   {true, true, 1, true, 1},
    };
    for (const Case& c : cases) {
        // All three inputs are set again for each row, because the read below changes both the
        // stored option and the remembered permission.
        UserSave::SetWereNotificationsEnabled(c.were);
        notifications.allowed = c.allowed;
        PreferencesSave::SetLocalNotificationsEnabled(c.stored);
        EXPECT_EQ(Settings::optionReminder(), c.reads) << c.were << c.allowed << c.stored;
        EXPECT_EQ(PreferencesSave::localNotificationsEnabled(), c.storedAfter) << c.were << c.allowed << c.stored;
        EXPECT_EQ(UserSave::wereNotificationsEnabled(), c.allowed) << "the answer is remembered";
    }
}

TEST_F(SettingsTest, TogglingTheReminderAfterAGrantEndsOff) {
    UserSave::SetWereNotificationsEnabled(false);
    notifications.allowed = true;
    PreferencesSave::SetLocalNotificationsEnabled(0);
    // The toggle goes through the read, which sees the new grant and turns 0 into 1; the toggle
    // then inverts that to 0.
    Settings::ToggleOptionReminders();
    EXPECT_EQ(PreferencesSave::localNotificationsEnabled(), 0) << "switched on by the read, then off";
    Settings::SetOptionReminder(true);
    EXPECT_EQ(PreferencesSave::localNotificationsEnabled(), 1);
}

TEST_F(SettingsTest, WithoutANotificationsBridgeNothingIsAllowed) {
    SaveNotifications::Remove(SaveNotifications::instance());
    UserSave::SetWereNotificationsEnabled(true);
    PreferencesSave::SetLocalNotificationsEnabled(-1);
    EXPECT_FALSE(Settings::optionReminder());
    // Unlike the read, which keeps an undecided -1, this update settles it, and without a
    // permission it becomes 0.
    Settings::UpdateLocalNotificationsEnabledState();
    EXPECT_EQ(PreferencesSave::localNotificationsEnabled(), 0);
}

TEST_F(SettingsTest, EveryWriteRaisesItsEventAlsoWithAnUnchangedValue) {
    Settings::optionMusic(); // the first use writes every option once
    Raised raised;
    Settings::SetOptionSfx(true);
    // The second write changes nothing but is still counted, hence 2 below.
    Settings::SetOptionSfx(true);
    Settings::SetOptionMusic(true);
    Settings::SetOptionZurEraChallengers(true);
    Settings::SetOptionZurEraChallengers(false);
    EXPECT_EQ(raised.sfx, 2);
    EXPECT_EQ(raised.music, 1);
    EXPECT_EQ(raised.challengers, (std::vector<bool>{true, false}));
    EXPECT_FALSE(PreferencesSave::zurEraChallengersEnabled());
}

TEST_F(SettingsTest, SoundEffectsSetTheInterfaceSoundVolume) {
    struct Step {
        std::function<void()> run;
        float volume;
        bool sfx;
        bool music;
    };
    // The steps build on each other: each starts from the state the last one left. Music alone
    // keeps the volume at 0; only the sound effects move it to 1.
    const Step steps[] = {
        {[] { Settings::DisableAllSoundOptions(); }, 0.0f, false, false},
        {[] { Settings::ToggleCurrentMusicOption(); }, 0.0f, false, true},
        {[] { Settings::ToggleCurrentSfxOption(); }, 1.0f, true, true},
        {[] { Settings::SetOptionSfx(false); }, 0.0f, false, true},
        {[] { Settings::EnableAllSoundOptions(); }, 1.0f, true, true},
    };
    for (const Step& s : steps) {
        s.run();
        EXPECT_EQ(SaveUI::soundVolume(), s.volume);
        EXPECT_EQ(Settings::optionSfx(), s.sfx);
        EXPECT_EQ(Settings::optionMusic(), s.music);
        EXPECT_EQ(Settings::anySoundEnabled(), s.sfx || s.music);
    }
}

TEST_F(SettingsTest, ADataRefreshWritesTheReloadedOptionsAgain) {
    // The first use writes every option, so it happens before the counters exist.
    Settings::optionSfx();
    PreferencesSave::SetMusicEnabled(false);
    SaveManager::Save();
    PreferencesSave::SetMusicEnabled(true); // unsaved: lost by the reload
    Raised raised;
    AppRefresh::refresh.Invoke(RefreshType::Data);
    AppRefresh::hasRefreshed.Invoke(RefreshType::UI);
    EXPECT_EQ(raised.music, 0) << "a refresh without the Data flag leaves the options alone";
    // Data is found among combined flags, and each option's event then comes exactly once. Music
    // reads false at the end, the value that was saved.
    AppRefresh::hasRefreshed.Invoke(RefreshType::Data | RefreshType::UI);
    EXPECT_EQ(raised.music, 1);
    EXPECT_EQ(raised.sfx, 1);
    EXPECT_EQ(raised.challengers.size(), 1u);
    EXPECT_FALSE(Settings::optionMusic());
}

// Counterpart of the next test: the reminder has not been set here, so waking with a permission
// stores 1. Pausing then brings the remembered permission up to date.
TEST_F(SettingsTest, AnUndecidedReminderIsDecidedWhenTheUIWakes) {
    notifications.allowed = true;
    Settings::optionSfx();
    SaveUI::OnAwake.Invoke();
    EXPECT_EQ(PreferencesSave::localNotificationsEnabled(), 1);

    notifications.allowed = false;
    SaveUI::OnApplicationPaused.Invoke();
    EXPECT_FALSE(UserSave::wereNotificationsEnabled());
}

TEST_F(SettingsTest, ADecidedReminderIsLeftAloneWhenTheUIWakes) {
    // 0 is a decision, unlike -1, so the permission granted below must not overturn it.
    PreferencesSave::SetLocalNotificationsEnabled(0);
    notifications.allowed = true;
    Settings::optionSfx();
    SaveUI::OnAwake.Invoke();
    EXPECT_EQ(PreferencesSave::localNotificationsEnabled(), 0);
}
