/*
 * Exchanges the player's data with the social backend in three requests: registering the player
 * and device, consolidating the friend list, and unregistering a push token. Each starts with a
 * guard that can answer the caller at once without a request; otherwise the answer arrives in a
 * callback that updates members, m_shared or saved preferences before the caller is told.
 * Registration comes first: its successful request sets the m_shared flag without which
 * UnregisterDevice refuses. Two Should... queries decide from the last success, the elapsed time
 * and changed data whether a request is due, but the request methods do not consult them.
 */
#include "social/SocialBackendExchange.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "engine/resources/PlayerPrefs.h"
#include "foundation/utilities/text/StringUtility.h"
#include "foundation/utilities/text/WholeNumber.h"
#include "foundation/utilities/time/CDateTime.h"
#include "localization/Strings.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/notifications/RemoteNotificationControl.h"
#include "progression/missions/MissionsManager.h"
#include "social/SocialFriends.h"
#include "social/SocialSetting.h"
#include "startup/config/AgeRestriction.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/PreferencesSave.h"

#include <algorithm>
#include <cstdlib>

namespace {

using Social::SocialBackendClient;
using Tessal::Common::Utility::StringUtility;

std::optional<int64_t> ParseInt64(std::string_view text) {
    return ParseWholeNumber<int64_t>(text);
}

// The local offset from UTC in hours, written as the invariant culture does: 2, 5.5, -3.5.
std::string TimezoneText() {
    // The two clock readings are separate, so their difference can fall just short of the true
    // offset and truncate to one minute less. Rounding to the nearest quarter hour repairs that:
    // 329 becomes 336 / 15 * 15 = 330, written "5.5". The 7 is subtracted for negative offsets
    // because integer division truncates toward zero: -210 gives -217 / 15 * 15 = -210, written
    // "-3.5".
    const int64_t minutes = (Tessal::CDateTime::Now() - Tessal::CDateTime::UtcNow()).Ticks() / TimeSpan::TicksPerMinute;
    const int64_t rounded = (minutes >= 0 ? minutes + 7 : minutes - 7) / 15 * 15;
    const int64_t whole = std::llabs(rounded) / 60;
    const int64_t rest = std::llabs(rounded) % 60;
    std::string text = rounded < 0 ? "-" : "";
    text += std::to_string(whole);
    if (rest == 15) text += ".25";
    if (rest == 30) text += ".5";
    if (rest == 45) text += ".75";
    return text;
}

bool OnIOS() {
    return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer;
}

void LogError(const std::string& message) {
    engine::Debug::LogError(message);
}

} // namespace

SocialBackendExchange::SocialBackendExchange(Host& host, Shared shared) : m_host(host), m_shared(shared) {}

SocialBackendExchange::~SocialBackendExchange() = default;

// ---- registration

int32_t SocialBackendExchange::GetCurrentRank() {
    // Whole rounds through the basic sets: with 30 sets, mission set 29 gives rank 0 and set 65
    // gives rank 2. The check on sets also keeps an empty mission list from dividing by zero.
    const int32_t sets = MissionsManager::GetNumberOfBasicMission();
    return sets > 0 ? PlayerSave::currentMissionSet() / sets : 0;
}

SocialBackendExchange::RegisterParams SocialBackendExchange::FetchRegisterUserParams() const {
    RegisterParams p;
    p.fbid = m_shared.facebookProfile ? m_shared.facebookProfile->id : "";
    p.gcid = "";
    // With notifications switched off the token is left out, and since it is part of
    // registerUserData, flipping that preference makes ShouldRegisterUser ask for a new
    // registration.
    p.deviceToken = PreferencesSave::remoteNotificationsEnabled() ? RemoteNotificationControl::GetDeviceToken() : "";
    p.bundleVersion = Tessal::Common::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
    p.highestScore = std::to_string(PlayerSave::highScore());
    p.timezone = TimezoneText();
    p.locale = PreferencesSave::language();
    // Without a saved language the locale of the loaded strings is used; if there is none either,
    // the locale stays empty.
    if (p.locale.empty()) {
        const Strings::Language& language = Strings::language();
        if (language && language->locale) p.locale = language->locale->combined;
    }
    // The fingerprint ShouldRegisterUser compares with the last accepted one. Timezone and rank
    // are sent but left out here, so a change in them alone waits for the interval to run down,
    // while a new high score does not.
    p.registerUserData = p.fbid + p.gcid + p.deviceToken + p.bundleVersion + p.highestScore + p.locale;
    return p;
}

bool SocialBackendExchange::ShouldRegisterUser() {
    if (!engine::PlayerPrefs::HasKey(LAST_REGISTER_TIME_KEY)) return true;
    const std::string stored = engine::PlayerPrefs::GetString(LAST_REGISTER_TIME_KEY);
    const std::optional<int64_t> ticks = ParseInt64(stored);
    // An unreadable time counts as never registered, so a damaged preference costs one more
    // request and cannot block registration.
    if (!ticks) {
        LogError("SocialManager.ShouldRegisterUser: stored ticks are invalid: " + stored);
        return true;
    }
    // Widened to 64 bits before multiplying, since seconds expressed in ticks soon exceed 32 bits.
    const int64_t interval = int64_t{Social::Setting("social_register_min_seconds", 3600)} * TimeSpan::TicksPerSecond;
    if (Tessal::CDateTime::Now().Ticks() >= *ticks + interval) return true;
    const RegisterParams p = FetchRegisterUserParams();
    // An account is known but no backend id is held, so registration is due even within the
    // interval and with unchanged data.
    if ((!p.fbid.empty() || !p.gcid.empty()) && m_userid == 0) return true;
    return engine::PlayerPrefs::GetString(LAST_REGISTER_DATA_KEY) != p.registerUserData;
}

void SocialBackendExchange::RegisterUser(Completed registerUserCompleted) {
    const RegisterParams p = FetchRegisterUserParams();
    // Kept until the answer arrives, so that what gets saved is the data actually sent. A high
    // score beaten while the request is under way then still shows up as a difference.
    m_tempRegisterUserData = p.registerUserData;
    // At least one identity or a device token is needed, and the age question must be settled
    // without a restriction. A refusal reaches only the caller's handler: m_registerUserCompleted
    // and the shared event are left alone.
    if ((p.fbid.empty() && p.gcid.empty() && p.deviceToken.empty()) || Info::AgeRestriction::isRestricted() ||
        Info::AgeRestriction::waitForAgeRestriction()) {
        if (registerUserCompleted) registerUserCompleted(false);
        return;
    }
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
        [this, alive = std::weak_ptr<int>(m_alive),
         cookie = std::move(registerUserCompleted)](WWWRequestResult result, const std::optional<std::string>& output) {
            // The answer may come after this object is gone; the weak pointer tells so before any
            // member is touched. The caller's handler is then dropped too.
            if (!alive.expired()) WWWRegisterUserCompleted(result, output, cookie);
        });
}

bool SocialBackendExchange::ReadRegistration(const std::string& output) {
    const auto props = StringUtility::ParseProperties(output);
    // A reply without a user id still counts as a successful registration; id and scores keep
    // their values.
    if (!props.contains("userid")) return true;
    // A reply missing one of the checked values cannot be checked: it fails.
    if (SocialBackendClient::CheckFields(props, {"userid", "score", "meters", "games", "rank"}) !=
        SocialBackendClient::FieldCheck::Valid) {
        LogError("Output data from register user corrupted or tampered with");
        return false;
    }
    const std::optional<int32_t> id = SocialBackendClient::ParseInt32(props.find("userid")->second);
    const std::optional<int32_t> best = SocialBackendClient::ParseInt32(props.find("score")->second);
    // Both numbers are parsed before either is stored, so a half-readable reply changes nothing.
    if (!id || !best) {
        LogError("Error parsing output data from register user");
        return false;
    }
    m_userid = *id;
    // The threshold follows the backend even downwards, unlike the high score. With a local best
    // of 5000, a reply of 3000 sets the threshold to 3000 and leaves the best alone; a reply of
    // 7000 raises both.
    PlayerSave::bragScoreThreshold = *best;
    // A fresh or stale backend record must never lower the player's best.
    if (*best > PlayerSave::highScore()) PlayerSave::SetHighScore(*best);
    return true;
}

void SocialBackendExchange::WWWRegisterUserCompleted(WWWRequestResult result, const std::optional<std::string>& output,
                                                     const Completed& cookie) {
    bool success = false;
    if (result == WWWRequestResult::Success && output) {
        // These flags depend on the request having succeeded, not on the reply's content: a reply
        // that ReadRegistration rejects still permits unregistering.
        m_shared.requestInvolvingDevicetokenInProgress = false;
        m_shared.canUnregisterDevice = true;
        success = ReadRegistration(*output);
        // Time and fingerprint are saved together and only for an accepted reply, so after a
        // failure ShouldRegisterUser still judges by the previous registration.
        if (success && m_tempRegisterUserData && !m_tempRegisterUserData->empty()) {
            engine::PlayerPrefs::SetString(LAST_REGISTER_TIME_KEY, std::to_string(Tessal::CDateTime::Now().Ticks()));
            engine::PlayerPrefs::SetString(LAST_REGISTER_DATA_KEY, *m_tempRegisterUserData);
            m_tempRegisterUserData.reset();
        }
    }
    // Set after failures as well: it means an answer was handled, not that registration succeeded.
    // The caller's handler runs before the event's subscribers.
    m_registerUserCompleted = true;
    if (cookie) cookie(success);
    if (m_shared.onRegisterUserCompleted.HasSubscribers()) m_shared.onRegisterUserCompleted.Invoke(success);
}

// ---- consolidation

bool SocialBackendExchange::HasUnconsolidatedFacebookFriends() const {
    // Only additions count. After consolidating A and B, a list of A, B and C is due again, while
    // a list of just A is not. Without any successful consolidation, one friend is enough.
    const std::optional<Profiles>& profiles = m_shared.facebookFriendProfiles;
    if (!profiles || profiles->empty()) return false;
    if (!m_latestSuccesfullyConsolidatedFacebookIds) return true;
    const auto& done = *m_latestSuccesfullyConsolidatedFacebookIds;
    for (const auto& [id, profile] : *profiles)
        if (std::find(done.begin(), done.end(), id) == done.end()) return true;
    return false;
}

bool SocialBackendExchange::ShouldConsolidateFriends() const {
    // New friends override the waiting time. Otherwise, with the default of 3600 seconds, a
    // consolidation noted at 100 seconds after startup is due again at 3700.
    if (!m_consolidatedFriendsCompleted || HasUnconsolidatedFacebookFriends()) return true;
    return engine::Time::realtimeSinceStartup() - m_lastConsolidateFriendCompleteTime >=
           static_cast<float>(Social::Setting("social_consolidate_min_seconds", 3600));
}

void SocialBackendExchange::NoteConsolidated(int32_t consolidated) {
    // Bits accumulate over calls: 1 followed by 2 leaves 3. The waiting time restarts whatever
    // bits are passed.
    m_consolidationState |= consolidated;
    m_consolidatedFriendsCompleted = true;
    m_lastConsolidateFriendCompleteTime = engine::Time::realtimeSinceStartup();
}

std::string SocialBackendExchange::GetFBListAsStringAndSaveAsPreConsolidated() {
    // Starts a fresh snapshot even when no profiles are loaded, so ids from an earlier request
    // cannot be credited to this one.
    m_latestPreConsolidationFacebookIds.emplace();
    if (!m_shared.facebookFriendProfiles) return "";
    for (const auto& [id, profile] : *m_shared.facebookFriendProfiles)
        m_latestPreConsolidationFacebookIds->push_back(id);
    return SocialBackendClient::JoinList(*m_latestPreConsolidationFacebookIds);
}

void SocialBackendExchange::ConsolidateFriends(Completed consolidateFriendsCompleted) {
    const std::string fblist = GetFBListAsStringAndSaveAsPreConsolidated();
    const std::string gclist;
    // Nothing to send counts as success. Handler and host are told before this method returns, and
    // the stored friends stay as they are.
    if (fblist.empty() && gclist.empty()) {
        if (consolidateFriendsCompleted) consolidateFriendsCompleted(true);
        m_host.ConsolidationFinished(true);
        return;
    }
    SocialBackendClient::WWWRequest(
        CONSOLIDATE_FRIENDS_URL, {{"fblist", fblist}, {"gclist", gclist}},
        [this, alive = std::weak_ptr<int>(m_alive), cookie = std::move(consolidateFriendsCompleted)](
            WWWRequestResult result, const std::optional<std::string>& output) {
            if (!alive.expired()) WWWConsolidateFriendsCompleted(result, output, cookie);
        });
}

void SocialBackendExchange::WWWConsolidateFriendsCompleted(WWWRequestResult result,
                                                           const std::optional<std::string>& output,
                                                           const Completed& cookie) {
    const std::optional<std::string> list = SocialBackendClient::ReadCheckedField(
        result, output, "friendslist", "SocialManager: Consolidated friend data corrupted");
    const bool success = list.has_value();
    if (list) {
        m_shared.friends.ReplaceWithConsolidated(*list, m_shared.facebookFriendProfiles);
        // Credits the ids that were sent, not the current profiles, so a friend who appeared
        // during the request still counts as unconsolidated. On failure the older list stays and
        // the new ids remain due.
        m_latestSuccesfullyConsolidatedFacebookIds = m_latestPreConsolidationFacebookIds;
    }
    if (cookie) cookie(success);
    m_host.ConsolidationFinished(success);
}

// ---- the push device token

void SocialBackendExchange::ForgetOldDeviceToken(const std::optional<std::string>& oldDeviceToken) {
    // Skipped on iOS, and when there was no earlier token to give up.
    if (!OnIOS() && oldDeviceToken && !oldDeviceToken->empty()) {
        Flurry::LogEvent("Old Device Token Unregistered");
        FireAndForgetUnregisterDevice(*oldDeviceToken);
    }
}

void SocialBackendExchange::FireAndForgetUnregisterDevice(const std::string& token) {
    // No handler is passed, so a failure goes unnoticed here; unlike UnregisterDevice, this leaves
    // the shared flags and saved registration data untouched.
    SocialBackendClient::WWWRequest(UNREGISTER_DEVICE_URL, {{"devicetoken", token}}, {});
}

void SocialBackendExchange::UnregisterDevice(Completed completionHandler) {
    engine::Debug::Log("Unregistering for push notification");
    const std::string token = RemoteNotificationControl::GetDeviceToken();
    bool refused = false;
    if (!m_shared.canUnregisterDevice) {
        LogError("SocialManager.UnregisterDevice: Can't unregister before register.");
        refused = true;
    } else if (!PreferencesSave::remoteNotificationsEnabled()) {
        LogError("SocialManager.UnregisterDevice: Already unregistered");
        refused = true;
    }
    // An empty token is refused like the two cases above, but without a log entry.
    if (refused || token.empty()) {
        if (completionHandler) completionHandler(false);
        return;
    }
    // Both flags change before the request leaves, so a second call made while it is under way is
    // refused.
    m_shared.requestInvolvingDevicetokenInProgress = true;
    m_shared.canUnregisterDevice = false;
    SocialBackendClient::WWWRequest(
        UNREGISTER_DEVICE_URL, {{"devicetoken", token}},
        [completionHandler = std::move(completionHandler)](WWWRequestResult result, const std::optional<std::string>&) {
            // Notifications are disabled only once the request has succeeded; on failure they stay
            // on. The callback uses no member of this object, so it needs no lifetime check and
            // the handler runs even if the object is gone.
            if (result == WWWRequestResult::Success) {
                RemoteNotificationControl::Disable();
                engine::PlayerPrefs::SetString(LAST_REGISTER_DATA_KEY, "");
            }
            if (completionHandler) completionHandler(result == WWWRequestResult::Success);
        });
}
