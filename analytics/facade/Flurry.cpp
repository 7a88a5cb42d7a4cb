/*
 * Implements the static event facade: a call checks the tester switch where it applies, asks for
 * the installed sink and passes the text on, doing nothing when there is none. Purchase events go
 * through a fixed product table whose row index is the pack number, then through the ordinary
 * event methods. The user id lives in the device preferences and is compared with the save's copy;
 * after it is replaced the sink has to be told again, since it is only given a hash.
 * Single-parameter events share kept parameter sets, which ties them to one thread.
 */
#include "analytics/facade/Flurry.h"

#include "analytics/facade/FlurryScreens.h"
#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/resources/PlayerPrefs.h"
#include "foundation/logging/SDebug.h"
#include "foundation/utilities/text/StringUtility.h"
#include "foundation/utilities/time/CDateTime.h"
#include "startup/records/Globals.h"
#include "storage/Guid.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/services/AnalyticsSave.h"
#include "storage/save/services/VarnokAnalyticsSave.h"
#include "storage/util/Checksum.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace {

// One parameter set per key of a single-parameter event, kept: such an event takes
// the heap only the first time its key is seen. The keys of the events a run logs
// are made at start-up, with room for their values. Main thread.
constexpr size_t kParameterValueRoom = 64;

// Runs during static initialisation and reads only compile-time key texts, so it does not depend
// on the order in which other files are initialised. Each set holds exactly one entry, its own
// key, which LogEventWithAParameter relies on.
OrderedMap<std::string, Flurry::Parameters> ParameterSetsOfRunEvents() {
    OrderedMap<std::string, Flurry::Parameters> sets;
    for (const char* key :
         {Flurry::EVENT_ARGKEY_SUCCESSFULLY, Flurry::EVENT_ARGKEY_MISSION_SET, Flurry::EVENT_ARGKEY_AWARD}) {
        Flurry::Parameters parameters;
        // The value starts empty but with 64 characters reserved, so assigning a value up to that
        // length later needs no allocation.
        parameters.try_emplace(key, std::string()).first->second.reserve(kParameterValueRoom);
        sets.try_emplace(key, std::move(parameters));
    }
    return sets;
}

OrderedMap<std::string, Flurry::Parameters> g_parametersByKey = ParameterSetsOfRunEvents();

// The tester switch that sends every event to nowhere.
bool Silenced() {
    // Asked by the event methods, timed ones included. StartSession, EndSession and SetUserId do
    // not ask it.
    return Globals::DEBUG_USE_DEBUG_LOGS_INSTEAD_OF_FLURRY;
}

// Cuts at each splitter and keeps empty pieces: "a;;b" gives "a", "" and "b", and an empty text
// gives one empty piece. The pieces are views into the text, which has to outlive them.
std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(Flurry::PARAMETER_SPLITTERS, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

struct Pack {
    const char* eventName;
    std::vector<const char*> productIds;
};

// Pack 11 (double coins) has two event names; the one without "GameOver" stands here.
const std::vector<Pack>& Packs() {
    // Row order is the contract: the index is what PurchasePack returns. Coin packs take 0 to 5,
    // key packs 6 to 10, double coins 11 and bundles 12 to 16.
    static const std::vector<Pack> packs = {
        {Flurry::EVENT_INAPP_COIN_PACK_1_PURCHASED,
         {"com.tessal.orvanes.coinstier1", "com.tessal.orvanes.coinstier1discount",
          "com.tessal.orvaneskarrows.coinstier1specialdiscount"}},
        {Flurry::EVENT_INAPP_COIN_PACK_2_PURCHASED,
         {"com.tessal.orvanes.coinstier2", "com.tessal.orvanes.coinstier2_discount",
          "com.tessal.orvaneskarrows.coinstier2specialdiscount"}},
        {Flurry::EVENT_INAPP_COIN_PACK_2_5_PURCHASED,
         {"com.tessal.orvanes.coinstier2.5", "com.tessal.orvanes.coinstier2.5discount",
          "com.tessal.orvaneskarrows.coinstier2.5specialdiscount"}},
        {Flurry::EVENT_INAPP_COIN_PACK_3_PURCHASED,
         {"com.tessal.orvanes.coinstier3", "com.tessal.orvanes.coinstier3discount",
          "com.tessal.orvaneskarrows.coinstier3specialdiscount"}},
        {Flurry::EVENT_INAPP_COIN_PACK_4_PURCHASED,
         {"com.tessal.orvanes.coinstier4", "com.tessal.orvanes.coinstier4discount",
          "com.tessal.orvaneskarrows.coinstier4specialdiscount"}},
        {Flurry::EVENT_INAPP_COIN_PACK_5_PURCHASED,
         {"com.tessal.orvanes.coinstier5", "com.tessal.orvanes.coinstier5discount",
          "com.tessal.orvaneskarrows.coinstier5specialdiscount"}},
        {Flurry::EVENT_INAPP_KEY_PACK_1_PURCHASED,
         {"com.tessal.orvanes.keystier1", "com.tessal.orvanes.keystier1discount",
          "com.tessal.orvaneskarrows.keystier1specialdiscount"}},
        {Flurry::EVENT_INAPP_KEY_PACK_1_5_PURCHASED,
         {"com.tessal.orvanes.keystier1.5", "com.tessal.orvanes.keystier1.5discount",
          "com.tessal.orvaneskarrows.keystier1.5specialdiscount"}},
        {Flurry::EVENT_INAPP_KEY_PACK_2_PURCHASED,
         {"com.tessal.orvanes.keystier2", "com.tessal.orvanes.keystier2discount",
          "com.tessal.orvaneskarrows.keystier2specialdiscount"}},
        {Flurry::EVENT_INAPP_KEY_PACK_3_PURCHASED,
         {"com.tessal.orvanes.keystier3", "com.tessal.orvanes.keystier3discount",
          "com.tessal.orvaneskarrows.keystier3specialdiscount"}},
        {Flurry::EVENT_INAPP_KEY_PACK_4_PURCHASED,
         {"com.tessal.orvanes.keystier4", "com.tessal.orvanes.keystier4discount",
          "com.tessal.orvaneskarrows.keystier4specialdiscount"}},
        {Flurry::EVENT_DOUBLE_COIN_PURCHASED,
         {"com.tessal.orvanes.doublecoins", "com.tessal.orvanes.doublecoinsdiscount"}},
        {Flurry::EVENT_INAPP_BUNDLE_1_PURCHASED, {"com.tessal.orvanes.bundletier1"}},
        {Flurry::EVENT_INAPP_BUNDLE_2_PURCHASED, {"com.tessal.orvanes.bundletier2"}},
        {Flurry::EVENT_INAPP_BUNDLE_3_PURCHASED, {"com.tessal.orvanes.bundletier3"}},
        {Flurry::EVENT_INAPP_BUNDLE_4_PURCHASED, {"com.tessal.orvanes.bundletier4"}},
        {Flurry::EVENT_INAPP_BUNDLE_5_PURCHASED, {"com.tessal.orvanes.bundletier5"}},
    };
    return packs;
}

// Has to equal the index of the double coins row in Packs(): six coin rows and five key rows come
// first, 6 + 5 = 11.
constexpr int32_t kDoubleCoinsPack = 11;

// Built on the first purchase and kept for the process.
const std::unordered_map<std::string_view, int32_t>& PackByProductId() {
    static const std::unordered_map<std::string_view, int32_t> map = [] {
        std::unordered_map<std::string_view, int32_t> byId;
        // Room for the table's 40 ids: 11 packs of three, two for double coins and five bundles of
        // one.
        byId.reserve(40);
        const std::vector<Pack>& packs = Packs();
        for (size_t pack = 0; pack < packs.size(); ++pack)
            for (const char* id : packs[pack].productIds)
                byId.emplace(id, static_cast<int32_t>(pack));
        return byId;
    }();
    return map;
}

// "(n)HandleVarnokUserIDBackup: local/cloud/save "
std::string BackupDiagnostic(int step) {
    // For step 1 and ids a, b and c the text is "(1)HandleVarnokUserIDBackup: a/b/c ", with a
    // trailing space.
    return "(" + std::to_string(step) +
           ")HandleVarnokUserIDBackup: " + VarnokAnalyticsSave::localVarnokAnalyticsUserId() + "/" +
           VarnokAnalyticsSave::varnokAnalyticsUserId() + "/" + AnalyticsSave::varnokUserId() + " ";
}

} // namespace

void Flurry::LogEvent(std::string_view eventName) {
    if (Silenced()) return;
    if (ISink* sink = instance()) sink->LogEventWithoutParameters(eventName);
}

void Flurry::LogEventWithAParameter(std::string_view eventName, std::string_view argKey, std::string_view argValue) {
    if (Silenced()) return;
    ISink* sink = instance();
    if (!sink) return;
    OrderedMap<std::string, Parameters>& byKey = g_parametersByKey;
    auto found = byKey.find(argKey);
    if (found == byKey.end())
        found = byKey.try_emplace(std::string(argKey), Parameters{{std::string(argKey), {}}}).first;
    Parameters& parameters = found->second;
    // The set's only entry is overwritten in place. The sink gets this shared set by reference,
    // and the next event with the same key changes it.
    parameters.begin()->second.assign(argValue);
    sink->LogEvent(eventName, parameters);
}

void Flurry::LogEventWithSeveralParameters(std::string_view eventName, const Parameters& parameters) {
    if (Silenced()) return;
    if (ISink* sink = instance()) sink->LogEvent(eventName, parameters);
}

void Flurry::LogEventWithSeveralParameters(std::string_view eventName, std::string_view argKeys,
                                           std::string_view argValues) {
    if (Silenced()) return;
    if (ISink* sink = instance()) sink->LogEvent(eventName, ToDictionary(argKeys, argValues));
}

Flurry::Parameters Flurry::ToDictionary(std::string_view argKeys, std::string_view argValues) {
    const std::vector<std::string_view> keys = Split(argKeys);
    const std::vector<std::string_view> values = Split(argValues);
    Parameters parameters;
    // Stops at the shorter list: keys "A;B;C" with values "1;2" give A = 1 and B = 2, and C is
    // left out.
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i) {
        if (!parameters.try_emplace(std::string(keys[i]), std::string(values[i])).second)
            LogError("parameter key '" + std::string(keys[i]) + "' given twice in '" + std::string(argKeys) +
                     "'; its first value is kept");
    }
    return parameters;
}

void Flurry::LogOkPressedOnPopup(std::string_view eventName) {
    if (!eventName.empty()) LogEventWithAParameter(eventName, EVENT_ARGKEY_RESULT, EVENT_ARGKEY_OK);
}

void Flurry::LogClosePressedOnPopup(std::string_view eventName) {
    if (!eventName.empty()) LogEventWithAParameter(eventName, EVENT_ARGKEY_RESULT, EVENT_ARGKEY_CANCEL);
}

void Flurry::LogGameCenterLogin() {
    if (engine::Application::platform() != engine::RuntimePlatform::IPhonePlayer) return;
    if (AnalyticsSave::hasLoggedGameCenterLogin()) return;
    LogEvent(EVENT_FIRST_GAME_CENTER_LOGIN);
    AnalyticsSave::SetHasLoggedGameCenterLogin(true);
}

void Flurry::LogFacebookLogin(std::string_view facebookLoginSource) {
    if (AnalyticsSave::hasLoggedFacebookLogin()) return;
    LogEventWithAParameter(EVENT_FIRST_FACEBOOK_LOGIN, EVENT_ARGKEY_FACEBOOK_LOGIN_SOURCE, facebookLoginSource);
    AnalyticsSave::SetHasLoggedFacebookLogin(true);
}

bool Flurry::ShouldLogDailyEvent(std::string_view eventName) {
    // Only the day of the year counts: the same day a year later is refused once.
    const int32_t today = Tessal::CDateTime::Now().DayOfYear();
    std::string key = std::string(HAS_LOGGED_DAILY_EVENT_SOCIAL_PREFIX) + std::string(eventName);
    OrderedMap<std::string, int32_t>& days = AnalyticsSave::hasLoggedFlurryDailyEventSocial();
    auto found = days.find(key);
    // Asking uses up the day: with today = 45 the first call stores 45 and returns true, the
    // second returns false, and on day 46 it returns true again. Ask only when the event is about
    // to be logged.
    if (found != days.end() && found->second == today) return false;
    days.insert_or_assign(std::move(key), today);
    return true;
}

std::string Flurry::ConvertFriendCountToBracket(int32_t count) {
    for (const auto& row : FRIEND_BRACKETS) {
        const int32_t lowest = row[0], highest = row[1], step = row[2];
        if (count < lowest || count > highest) continue;
        if (step == 1) return std::to_string(count);
        // Integer division drops the remainder to reach the bracket's first count: 18 lies in the
        // row from 11 with step 5, so (18 - 11) / 5 * 5 = 5, start = 16 and the text is "16-20".
        const int32_t start = lowest + (count - lowest) / step * step;
        return std::to_string(start) + "-" + std::to_string(start + step - 1);
    }
    return std::to_string(count);
}

void Flurry::StartSession(std::string_view apiKey) {
    ISink* sink = instance();
    if (!sink) return;
    // Both settings go in before the session opens, so that it starts with the right user and
    // continue time.
    sink->SetContinueSessionMillis(kContinueSessionMillis);
    sink->SetUserId(GetFlurryUserIdHash());
    sink->StartSession(apiKey);
}

void Flurry::EndSession() {
    if (ISink* sink = instance()) sink->EndSession();
}

void Flurry::SetUserId() {
    if (ISink* sink = instance()) sink->SetUserId(GetFlurryUserIdHash());
}

std::string Flurry::GetFlurryUserIdHash() {
    // The hash is taken over the id's text, so the same id gives the same digits on any device. A
    // change to the input or to the letter case would make a known player look new to the service.
    return Tessal::Common::Utility::StringUtility::ToHexString(
        Tessal::Common::Utility::Checksum::ComputeSHA256(flurryUserId()), false);
}

std::string Flurry::flurryUserId() {
    // Only a missing key creates an id; from then on the stored text is returned until
    // SetFlurryUserId replaces it.
    if (!engine::PlayerPrefs::HasKey(PLAYER_PREFS_FLURRY_USER_ID_KEY)) {
        engine::PlayerPrefs::SetString(PLAYER_PREFS_FLURRY_USER_ID_KEY, storage::Guid::NewGuid().ToString());
        engine::PlayerPrefs::SaveInBackground();
    }
    return engine::PlayerPrefs::GetString(PLAYER_PREFS_FLURRY_USER_ID_KEY);
}

void Flurry::SetFlurryUserId(std::string_view userId) {
    engine::PlayerPrefs::SetString(PLAYER_PREFS_FLURRY_USER_ID_KEY, userId);
    engine::PlayerPrefs::SaveInBackground();
}

void Flurry::HandleFlurryUserIDBackup() {
    const std::string backup = AnalyticsSave::flurryUserId();
    // On a fresh device with a restored save, flurryUserId() first creates an id here, which
    // differs from the backup and is replaced by it at once.
    if (!backup.empty() && backup != flurryUserId()) {
        // The save (a restored cloud save, say) carries another id than the device.
        engine::Debug::Log("VarnokUserId: " + AnalyticsSave::varnokUserId());
        SetFlurryUserId(backup);
        onCloudSaveSend().Invoke(BackupDiagnostic(1));
        // The hash the sink was given belongs to the old id, so it has to be sent again.
        SetUserId();
        return;
    }
    // Reached with an empty backup or with one equal to the device's id; the equal case needs no
    // work. Filling the backup leaves the device's id as it was, so the sink is not told.
    if (backup.empty()) {
        AnalyticsSave::SetFlurryUserId(flurryUserId());
        onCloudSaveSend().Invoke(BackupDiagnostic(2));
    }
}

void Flurry::HandleVarnokUserIDBackup() {
    const std::string local = VarnokAnalyticsSave::localVarnokAnalyticsUserId();
    // A set local id that differs from the other one makes the device take the id in the save; an
    // empty local id does not count as a difference.
    if (!local.empty() && local != VarnokAnalyticsSave::varnokAnalyticsUserId()) {
        SetFlurryUserId(AnalyticsSave::flurryUserId());
        SetUserId();
        return;
    }
    // Fills only an empty entry, so a later call leaves the id stored here alone.
    if (AnalyticsSave::varnokUserId().empty()) AnalyticsSave::SetVarnokUserId(flurryUserId());
}

void Flurry::LogTimedEvent(std::string_view eventName) {
    if (Silenced()) return;
    if (ISink* sink = instance()) sink->LogTimedEvent(eventName);
}

void Flurry::EndTimedEvent(std::string_view eventName) {
    if (Silenced()) return;
    if (ISink* sink = instance()) sink->EndTimedEvent(eventName);
}

bool Flurry::wasInitialized() {
    ISink* sink = instance();
    return sink && sink->wasInitialized();
}

int32_t Flurry::PurchasePack(std::string_view productId) {
    const auto& map = PackByProductId();
    auto found = map.find(productId);
    return found == map.end() ? -1 : found->second;
}

void Flurry::LogInAppPurchase(std::optional<std::string_view> productId, std::optional<std::string_view> itemRequested,
                              bool validationCallback) {
    const std::string suffix = validationCallback ? VALIDATION_SUFFIX : "";
    // Sent on every call, even with an absent or unknown product id; an absent one goes out as an
    // empty value.
    LogEventWithAParameter(std::string(EVENT_INAPP_PURCHASE_COMPLETED) + suffix, EVENT_ARGKEY_ID,
                           productId.value_or(std::string_view()));
    if (!productId) return;
    const int32_t pack = PurchasePack(*productId);
    if (pack < 0) return;
    const std::string missionSet = std::to_string(PlayerSave::currentMissionSet());
    if (pack == kDoubleCoinsPack) {
        IFlurryScreens* screens = FlurryScreens::instance();
        // Without a screens object, or before it is instanced, the popup name is not asked for and
        // the plain event name is used.
        const bool fromPopup = screens && screens->IsInstanced() && !screens->GetCurrentPopupName().empty();
        const std::string name = fromPopup ? EVENT_DOUBLE_COIN_PURCHASED_GAME_OVER : EVENT_DOUBLE_COIN_PURCHASED;
        LogEventWithAParameter(name + suffix, EVENT_ARGKEY_MISSION_SET, missionSet);
        return;
    }
    const std::string name = std::string(Packs()[static_cast<size_t>(pack)].eventName) + suffix;
    if (!itemRequested || itemRequested->empty()) {
        LogEventWithAParameter(name, EVENT_ARGKEY_MISSION_SET, missionSet);
        return;
    }
    // Both lists use the same order. For mission set 7 and item board the map is Mission Set = 7
    // and Item tiggered iap = board.
    LogEventWithSeveralParameters(name, std::string(EVENT_ARGKEY_MISSION_SET) + ";" + EVENT_ARGKEY_ITEM_TIGGERED_IAP,
                                  missionSet + ";" + std::string(*itemRequested));
}

void Flurry::LogError(std::string_view message) {
    SDebug::LogError("[Flurry] " + std::string(message));
}

SharedEvent<std::string>& Flurry::onCloudSaveSend() {
    static SharedEvent<std::string> event;
    return event;
}
