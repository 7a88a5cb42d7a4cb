// The registration and friend consolidation with the social backend, and the push
// device token.
#include "social/SocialManager.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "engine/resources/PlayerPrefs.h"
#include "foundation/utilities/text/StringUtility.h"
#include "foundation/utilities/time/CDateTime.h"
#include "localization/Strings.h"
#include "localization/hooks/OnlineSettingsLookup.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/notifications/RemoteNotificationControl.h"
#include "progression/missions/MissionsManager.h"
#include "social/gamecenter/SocialManagerIOS.h"
#include "startup/config/AgeRestriction.h"
#include "storage/save/PlayerSave.h"
#include "storage/save/PreferencesSave.h"
#include "storage/save/SocialSave.h"

#include <charconv>
#include <cstdlib>

namespace {

using Social::SocialBackendClient;
using Tessal::Common::Utility::StringUtility;

// The whole text must be one decimal number that fits in 64 bits. An empty text, "12x", a leading
// space or an overflowing value gives nullopt, so the caller can tell a bad stored value from a
// real zero.
std::optional<int64_t> ParseInt64(std::string_view text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

} // namespace

// The fallback stands in both for a missing key and for a value that is not wholly a 32-bit
// number, so "3600s" counts as unset and is not read as 3600.
int32_t SocialManager::Setting(std::string_view key, int32_t fallback) {
    std::string text;
    if (!OnlineSettingsLookup::TryGetValue(key, text)) return fallback;
    int32_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size() && !text.empty() ? value : fallback;
}

namespace {

// The local offset from UTC in hours, written as the invariant culture does: 2, 5.5, -3.5.
std::string TimezoneText() {
    // The two clocks are read one after the other, so the difference can fall just short of the
    // true offset and lose a whole minute in the division. The rounding below makes up for that.
    const int64_t minutes = (Tessal::CDateTime::Now() - Tessal::CDateTime::UtcNow()).Ticks() / TimeSpan::TicksPerMinute;
    // Rounds to the nearest quarter hour, away from zero before the truncating division. 119
    // minutes becomes 126 / 15 = 8, then 120; -210 becomes -217 / 15 = -14, then -210.
    const int64_t rounded = (minutes >= 0 ? minutes + 7 : minutes - 7) / 15 * 15;
    const int64_t whole = std::llabs(rounded) / 60;
    const int64_t rest = std::llabs(rounded) % 60;
    // The sign is written on its own because the hours are taken from the absolute value. For -30
    // minutes the whole part is 0, which could not carry a minus, and the text becomes "-0.5".
    std::string text = rounded < 0 ? "-" : "";
    text += std::to_string(whole);
    // After the rounding the rest can be just 0, 15, 30 or 45, so these three cases and the bare
    // whole hour cover it. 345 minutes gives 5 and 45, written "5.75".
    if (rest == 15) text += ".25";
    if (rest == 30) text += ".5";
    if (rest == 45) text += ".75";
    return text;
}

bool OnIOS() {
    return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer;
}

// The separator goes between parts and not after the last one. The same form serves the id list
// sent to the backend and the log texts for bad friend records.
std::string Join(const std::vector<std::string>& parts) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i ? ";" : "") + parts[i];
    return text;
}

} // namespace

// ---- the cycle

void SocialManager::Invalidate() {
    // On iOS the cycle waits for Game Center; its sign-in runs it again when done.
    if (OnIOS()) {
        // Without an instance there is no sign-in to wait for, and the cycle goes on.
        SocialManagerIOS* ios = SocialManagerIOS::instance();
        if (ios && !ios->IsDoneAuthenticating()) return;
    }
    // The login calls again once its friends are answered.
    if (HasFacebookAccessToken() && !_fbReady) return;
    // No callback is passed, so the outcome of a request is heard through onRegisterUserCompleted.
    // Consolidation below does not wait for the registration reply.
    if (ShouldRegisterUser()) RegisterUser({});
    if (ShouldConsolidateFriends()) {
        // This callback can run before ConsolidateFriends returns, since an empty friend list is
        // answered on the spot without a request.
        ConsolidateFriends([this](bool success) {
            if (success) {
                // A network is marked as consolidated if it is signed in when the answer arrives,
                // not when the request was sent. FacebookLogout clears the Facebook bit again.
                if (facebookIsLoggedIn()) _consolidationState |= FACEBOOK_CONSOLIDATED;
                if (SocialManagerIOS::isInstanced() &&
                    SocialManagerIOS::instance()->gameCenterState() == SocialManagerIOS::GCState::LoggedIn)
                    _consolidationState |= GAMECENTER_CONSOLIDATED;
            }
            // Set after a failure too, so a failed attempt also starts the waiting interval.
            // Friends that are still unconsolidated cut that wait short, because
            // ShouldConsolidateFriends tests for them first.
            _consolidatedFriendsCompleted = true;
            _lastConsolidateFriendCompleteTime = engine::Time::realtimeSinceStartup();
        });
    } else if (friendsConsolidatedHandler.HasSubscribers()) {
        // Nothing is due, so subscribers are told of success at once and are not left waiting for
        // a request that will not be sent.
        friendsConsolidatedHandler.Invoke(true);
    }
}

// ---- registration

int32_t SocialManager::GetCurrentRank() const {
    // Integer division drops the started rank: with 30 sets to a rank, mission set 65 gives rank
    // 2. The test on the divisor keeps a count of zero from dividing by zero.
    const int32_t sets = MissionsManager::GetNumberOfBasicMission();
    return sets > 0 ? PlayerSave::currentMissionSet() / sets : 0;
}

// Takes one snapshot of what the backend is told. ShouldRegisterUser compares its registerUserData
// with the stored one and RegisterUser sends it, so both must build it here in the same way.
SocialManager::RegisterParams SocialManager::FetchRegisterUserParams() const {
    RegisterParams p;
    p.fbid = _fbProfile ? _fbProfile->id : "";
    p.gcid = "";
    // The token is read only while notifications are enabled in the preferences.
    p.deviceToken = PreferencesSave::remoteNotificationsEnabled() ? RemoteNotificationControl::GetDeviceToken() : "";
    p.bundleVersion = Tessal::Common::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
    p.highestScore = std::to_string(PlayerSave::highScore());
    p.timezone = TimezoneText();
    p.locale = PreferencesSave::language();
    // The player's chosen language comes first. The locale of the loaded strings is used when
    // there is no choice, and the field stays empty if neither is known.
    if (p.locale.empty()) {
        const Strings::Language& language = Strings::language();
        if (language && language->locale) p.locale = language->locale->combined;
    }
    // This text decides whether something changed since the last registration. The time zone is
    // left out, so travelling alone does not register again before the interval ends, while a new
    // bundle version or high score does. Changing the order or the fields makes stored texts
    // differ once.
    p.registerUserData = p.fbid + p.gcid + p.deviceToken + p.bundleVersion + p.highestScore + p.locale;
    return p;
}

// The reasons to register are tried in order: never registered, an unreadable stamp, the interval
// passed, an identity without a user id, and changed data. The last two can register again inside
// the interval.
bool SocialManager::ShouldRegisterUser() {
    if (!engine::PlayerPrefs::HasKey(LAST_REGISTER_TIME_KEY)) return true;
    const std::string stored = engine::PlayerPrefs::GetString(LAST_REGISTER_TIME_KEY);
    const std::optional<int64_t> ticks = ParseInt64(stored);
    if (!ticks) {
        LogError("SocialManager.ShouldRegisterUser: stored ticks are invalid: " + stored);
        return true;
    }
    // The setting is widened first so that the product is computed in 64 bits, as seconds turned
    // into ticks soon outgrow 32 bits.
    const int64_t interval = int64_t{Setting("social_register_min_seconds", 3600)} * TimeSpan::TicksPerSecond;
    // The stamp was written from the same local clock in WWWRegisterUserCompleted, so the two
    // values can be compared. Changing one side to UTC would shift the interval by the time zone
    // offset.
    if (Tessal::CDateTime::Now().Ticks() >= *ticks + interval) return true;
    const RegisterParams p = FetchRegisterUserParams();
    // A _userid of 0 means that no reply has supplied one yet, so a known identity is worth
    // another request.
    if ((!p.fbid.empty() || !p.gcid.empty()) && _userid == 0) return true;
    return engine::PlayerPrefs::GetString(LAST_REGISTER_DATA_KEY) != p.registerUserData;
}

void SocialManager::RegisterUser(Completed registerUserCompleted) {
    const RegisterParams p = FetchRegisterUserParams();
    // Kept until the reply, so that what gets stored as registered is the data that was sent and
    // not values that changed in the meantime.
    _tempRegisterUserData = p.registerUserData;
    // There must be some identity or a device token to register, and the age check must be settled
    // and passed. Otherwise the callback gets false, while onRegisterUserCompleted is not invoked
    // and _registerUserCompleted stays as it was.
    if ((p.fbid.empty() && p.gcid.empty() && p.deviceToken.empty()) || Info::AgeRestriction::isRestricted() ||
        Info::AgeRestriction::waitForAgeRestriction()) {
        if (registerUserCompleted) registerUserCompleted(false);
        return;
    }
    // The reply handler holds a raw this, so it also carries a weak pointer to _alive and drops
    // the reply once that has expired. The test must come before the first use of a member.
    SocialBackendClient::WWWRequest(
        REGISTER_DEVICE_URL,
        {{"version", p.bundleVersion},
         {"gcid", p.gcid},
         {"fbid", p.fbid},
         {"devicetoken", p.deviceToken},
         {"score", p.highestScore},
         {"meters", "0"},
         {"games", "0"},
         {"rank", std::to_string(GetCurrentRank())},
         {"timezone", p.timezone},
         {"locale", p.locale}},
        [this, alive = std::weak_ptr<int>(_alive),
         cookie = std::move(registerUserCompleted)](WWWRequestResult result, const std::optional<std::string>& output) {
            if (!alive.expired()) WWWRegisterUserCompleted(result, output, cookie);
        });
}

// Ends a registration: checks the reply, takes over user id and scores, stores the stamp and data
// that ShouldRegisterUser reads, then reports. A failed request or a reply without output goes
// straight to the report with false.
void SocialManager::WWWRegisterUserCompleted(WWWRequestResult result, const std::optional<std::string>& output,
                                             const Completed& cookie) {
    bool success = false;
    if (result == WWWRequestResult::Success && output) {
        // Done before the reply is parsed: the request got through, so UnregisterDevice is allowed
        // from here on even if the returned fields turn out to be unusable.
        requestInvolvingDevicetokenInProgress = false;
        canUnregisterDevice = true;
        const auto props = StringUtility::ParseProperties(*output);
        // A reply without a user id still counts as success, and _userid and the scores keep their
        // values.
        if (!props.contains("userid")) {
            success = true;
        } else {
            // A reply missing one of the checked values cannot be checked: it fails.
            if (SocialBackendClient::CheckFields(props, {"userid", "score", "meters", "games", "rank"}) !=
                SocialBackendClient::FieldCheck::Valid) {
                LogError("Output data from register user corrupted or tampered with");
            } else {
                // The iterators are used without a test because CheckFields answers Valid only
                // when the listed fields are present.
                const std::optional<int32_t> id = SocialBackendClient::ParseInt32(props.find("userid")->second);
                const std::optional<int32_t> best = SocialBackendClient::ParseInt32(props.find("score")->second);
                // Both numbers are parsed before either is stored, so a bad score cannot leave a
                // new user id behind.
                if (!id || !best) {
                    LogError("Error parsing output data from register user");
                } else {
                    _userid = *id;
                    // The threshold follows the backend even when that is lower. With 800 held
                    // locally, a reply of 500 sets the threshold to 500 and leaves the high score
                    // at 800; a reply of 900 raises both.
                    PlayerSave::bragScoreThreshold = *best;
                    // A fresh or stale backend record must never lower the player's best.
                    if (*best > PlayerSave::highScore()) PlayerSave::SetHighScore(*best);
                    success = true;
                }
            }
        }
        // Stamp and data are written after success alone. After a failure the old ones stay, so
        // the reason that led to this request still holds at the next Invalidate.
        if (success && _tempRegisterUserData && !_tempRegisterUserData->empty()) {
            engine::PlayerPrefs::SetString(LAST_REGISTER_TIME_KEY, std::to_string(Tessal::CDateTime::Now().Ticks()));
            engine::PlayerPrefs::SetString(LAST_REGISTER_DATA_KEY, *_tempRegisterUserData);
            _tempRegisterUserData.reset();
        }
    }
    // Means that an attempt has ended, whether it worked or not. The caller's own callback then
    // runs before the shared event.
    _registerUserCompleted = true;
    if (cookie) cookie(success);
    if (onRegisterUserCompleted.HasSubscribers()) onRegisterUserCompleted.Invoke(success);
}

// ---- consolidation

bool SocialManager::HasUnconsolidatedFacebookFriends() const {
    // Tests one direction: a held profile missing from the last successful list makes the answer
    // true. Friends who have since disappeared do not.
    if (!_fbProfiles || _fbProfiles->empty()) return false;
    if (!_latestSuccesfullyConsolidatedFacebookIds) return true;
    const auto& done = *_latestSuccesfullyConsolidatedFacebookIds;
    for (const auto& [id, profile] : *_fbProfiles)
        if (std::find(done.begin(), done.end(), id) == done.end()) return true;
    return false;
}

bool SocialManager::ShouldConsolidateFriends() const {
    // New friends or an unfinished first round override the interval. The time is measured from
    // application start, so it is not comparable between runs.
    if (!_consolidatedFriendsCompleted || HasUnconsolidatedFacebookFriends()) return true;
    return engine::Time::realtimeSinceStartup() - _lastConsolidateFriendCompleteTime >=
           static_cast<float>(Setting("social_consolidate_min_seconds", 3600));
}

// Besides building the text it records which ids are being sent. WWWConsolidateFriendsCompleted
// turns that record into the successful list, so call this just before a request.
std::string SocialManager::GetFBListAsStringAndSaveAsPreConsolidated() {
    // Starts a fresh, present but empty list. Without it, ids of an earlier request would stay in
    // and be counted as sent again.
    _latestPreConsolidationFacebookIds.emplace();
    if (!_fbProfiles) return "";
    for (const auto& [id, profile] : *_fbProfiles)
        _latestPreConsolidationFacebookIds->push_back(id);
    return Join(*_latestPreConsolidationFacebookIds);
}

void SocialManager::ConsolidateFriends(Completed consolidateFriendsCompleted) {
    const std::string fblist = GetFBListAsStringAndSaveAsPreConsolidated();
    const std::string gclist;
    // With nobody to ask about, the round succeeds without a request. The callback comes before
    // FriendConsolidationDidFinish, the same order as after a reply, so the state it sets is
    // already in place.
    if (fblist.empty() && gclist.empty()) {
        if (consolidateFriendsCompleted) consolidateFriendsCompleted(true);
        FriendConsolidationDidFinish(true);
        return;
    }
    SocialBackendClient::WWWRequest(
        CONSOLIDATE_FRIENDS_URL, {{"fblist", fblist}, {"gclist", gclist}},
        [this, alive = std::weak_ptr<int>(_alive), cookie = std::move(consolidateFriendsCompleted)](
            WWWRequestResult result, const std::optional<std::string>& output) {
            if (!alive.expired()) WWWConsolidateFriendsCompleted(result, output, cookie);
        });
}

// Turns the reply into the friend list. A failed request, a missing field or a corrupt one leaves
// _friends and the list of consolidated ids untouched and reports false; single bad records are
// skipped without failing the rest.
void SocialManager::WWWConsolidateFriendsCompleted(WWWRequestResult result, const std::optional<std::string>& output,
                                                   const Completed& cookie) {
    bool success = false;
    if (result == WWWRequestResult::Success && output) {
        const auto props = StringUtility::ParseProperties(*output);
        const auto check = SocialBackendClient::CheckFields(props, {"friendslist"});
        if (check != SocialBackendClient::FieldCheck::Missing) {
            const auto list = props.find("friendslist");
            if (check == SocialBackendClient::FieldCheck::Corrupt) {
                LogError("SocialManager: Consolidated friend data corrupted");
            } else {
                success = true;
                // An empty but valid list is a proper answer: none of the friends sent are known
                // to the backend, and the old list goes.
                if (list->second.empty()) {
                    _friends.reset();
                } else {
                    // Built aside and moved into _friends at the end, so a half-filled list is
                    // never visible there.
                    FriendList made;
                    auto& statuses = SocialSave::friendStatus();
                    for (const std::vector<std::string>& record : StringUtility::ParseSets(list->second)) {
                        // Six fields are the least a record may have. Fields 1 and 2 hold the
                        // friend's ids, of which one must be filled, and the numbers are parsed
                        // with start index 3.
                        if (record.size() < 6 || (record[1].empty() && record[2].empty())) {
                            LogError("Malformed friend: (" + Join(record) + ")");
                            continue;
                        }
                        const auto numbers = SocialBackendClient::ParseScoreRecord(record, 3);
                        if (!numbers) {
                            LogError("Friend parse error a field is not a number: (" + Join(record) + ")");
                            continue;
                        }
                        auto f = std::make_shared<Friend>();
                        f->userid = numbers->userid;
                        f->score = numbers->score;
                        f->meters = numbers->meters;
                        f->games = numbers->games;
                        f->rank = numbers->rank;
                        if (!record[2].empty() && _fbProfiles)
                            if (auto it = _fbProfiles->find(record[2]); it != _fbProfiles->end())
                                f->fbProfile = it->second;
                        // The profile can be gone although its id was sent, for example after a
                        // logout while the request was under way. Such a friend has no profile to
                        // show and is left out.
                        if (!f->fbProfile && !f->gcProfile) {
                            LogError("Friend parse error the friend's profile is not held: " + record[2]);
                            continue;
                        }
                        const std::string fbKey = f->fbProfile ? f->fbProfile->id : "";
                        const std::string gcKey = f->gcProfile ? f->gcProfile->id : "";
                        // An existing status is looked up under the Facebook id first and then
                        // under the other one, so a friend keeps what was saved under either. The
                        // key found is remembered for later saving.
                        if (!fbKey.empty() && statuses.contains(fbKey)) {
                            f->statusKey = fbKey;
                        } else if (!gcKey.empty() && statuses.contains(gcKey)) {
                            f->statusKey = gcKey;
                        } else {
                            // Runs played before the friend was first seen earn nothing.
                            f->statusKey = !fbKey.empty() ? fbKey : gcKey;
                            Friend::Status fresh;
                            // A friend first seen with 40 games starts with 40 cashed in, which
                            // leaves the games from the 41st on to count.
                            fresh.gamesCashedIn = f->games;
                            statuses[f->statusKey] = fresh;
                        }
                        // The friend gets its own copy of the status, so changes to it reach the
                        // save data through saveStatus and not by themselves.
                        f->status = statuses[f->statusKey];
                        // The friend is passed in and not captured. Capturing the shared pointer
                        // would make the friend own itself and never be freed.
                        f->saveStatus = [](const Friend& changed) {
                            SocialSave::friendStatus()[changed.statusKey] = changed.status;
                        };
                        made.push_back(std::move(f));
                    }
                    if (Flurry::ShouldLogDailyEvent("Social Friends Consolidated")) {
                        int32_t fb = 0, gc = 0;
                        // A friend with both profiles counts in both columns, so the two can add
                        // up to more than the total.
                        for (const auto& f : made) {
                            fb += f->fbProfile ? 1 : 0;
                            gc += f->gcProfile ? 1 : 0;
                        }
                        Flurry::LogEventWithSeveralParameters(
                            "Social Friends Consolidated", Flurry::EVENT_ARGKEYS_TOTAL_FACEBOOK_GAME_CENTER,
                            Flurry::ConvertFriendCountToBracket(static_cast<int32_t>(made.size())) + ";" +
                                Flurry::ConvertFriendCountToBracket(fb) + ";" +
                                Flurry::ConvertFriendCountToBracket(gc));
                    }
                    _friends = std::move(made);
                }
                // The ids sent now count as done, including those the backend did not return.
                // Otherwise friends it does not know would trigger a new request at each
                // Invalidate.
                _latestSuccesfullyConsolidatedFacebookIds = _latestPreConsolidationFacebookIds;
            }
        }
    }
    if (cookie) cookie(success);
    FriendConsolidationDidFinish(success);
}

// ---- the push device token

void SocialManager::OnRemoteNotificationsEnabled(const std::optional<std::string>&,
                                                 const std::optional<std::string>& oldDeviceToken) {
    // Off iOS, a replaced token is taken off the backend so that it is not left registered beside
    // its successor. Invalidate then fetches the current token itself, which is why the first
    // parameter goes unused.
    if (!OnIOS() && oldDeviceToken && !oldDeviceToken->empty()) {
        Flurry::LogEvent("Old Device Token Unregistered");
        FireAndForgetUnregisterDevice(*oldDeviceToken);
    }
    Invalidate();
}

// No handler is passed, so the result is ignored and the flags that UnregisterDevice keeps are not
// touched.
void SocialManager::FireAndForgetUnregisterDevice(const std::string& token) {
    SocialBackendClient::WWWRequest(UNREGISTER_DEVICE_URL, {{"devicetoken", token}}, {});
}

// Needs a finished registration, enabled notifications and a token; otherwise the handler gets
// false and no request is sent. Notifications are switched off after the backend has agreed.
void SocialManager::UnregisterDevice(Completed completionHandler) {
    engine::Debug::Log("Unregistering for push notification");
    const std::string token = RemoteNotificationControl::GetDeviceToken();
    bool refused = false;
    if (!canUnregisterDevice) {
        LogError("SocialManager.UnregisterDevice: Can't unregister before register.");
        refused = true;
    } else if (!PreferencesSave::remoteNotificationsEnabled()) {
        LogError("SocialManager.UnregisterDevice: Already unregistered");
        refused = true;
    }
    if (refused || token.empty()) {
        if (completionHandler) completionHandler(false);
        return;
    }
    requestInvolvingDevicetokenInProgress = true;
    // Cleared before the request leaves, so a second call while this one is pending is refused.
    // The next answered registration sets it again.
    canUnregisterDevice = false;
    SocialBackendClient::WWWRequest(
        UNREGISTER_DEVICE_URL, {{"devicetoken", token}},
        [completionHandler = std::move(completionHandler)](WWWRequestResult result, const std::optional<std::string>&) {
            // Disabling waits for success, so after a failed request the device still has
            // notifications on, in step with the backend.
            if (result == WWWRequestResult::Success) {
                RemoteNotificationControl::Disable();
                engine::PlayerPrefs::SetString(LAST_REGISTER_DATA_KEY, "");
            }
            if (completionHandler) completionHandler(result == WWWRequestResult::Success);
        });
}

// Switching on runs through Enable, OnRemoteNotificationsEnabled and Invalidate to a registration,
// and the reply to that clears the progress flag. Switching off goes through UnregisterDevice,
// whose handler clears it.
void SocialManager::UpdateRemoteNotificationControl(bool newValue) {
    if (newValue) {
        requestInvolvingDevicetokenInProgress = true;
        RemoteNotificationControl::Enable(
            [](const std::optional<std::string>& token, const std::optional<std::string>& old) {
                // The manager is looked up when the answer comes and not captured, so an answer
                // that arrives after it is gone does nothing.
                if (SocialManager* m = existing()) m->OnRemoteNotificationsEnabled(token, old);
            },
            NOTIFICATION_SOUND_NAME);
        return;
    }
    // The same two conditions are tested inside UnregisterDevice; asking here first avoids its
    // error logs when there is nothing to switch off.
    if (PreferencesSave::remoteNotificationsEnabled() && canUnregisterDevice)
        UnregisterDevice([this](bool) { requestInvolvingDevicetokenInProgress = false; });
}
