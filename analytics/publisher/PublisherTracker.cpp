/*
 * Turns an event type into a named event with its parameters, reading them from the save, the
 * device and the store. CreateEvent picks the builder and gives its answer to the callback at
 * once, except for the run's summary, which RunTracker delivers itself. An empty answer still
 * reaches the callback and means there is nothing to log. The once-only and daily builders record
 * the event as logged while building it, so calling one uses up its turn even if the result is
 * thrown away.
 */
#include "analytics/publisher/PublisherTracker.h"

#include "analytics/facade/Flurry.h"
#include "analytics/publisher/PublisherManager.h"
#include "analytics/publisher/RunTracker.h"
#include "foundation/utilities/time/CDateTime.h"
#include "foundation/utilities/time/TimeUtility.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "startup/config/ABTestManager.h"
#include "startup/config/AgeRestriction.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/services/AnalyticsSave.h"
#include "storage/save/services/VarnokAnalyticsSave.h"
#include "store/providers/InAppPurchaseProvider.h"

#include <memory>

namespace Tessal::Analytics {

namespace {

using VARNOK::Components::Json::JsonDict;
using VARNOK::Components::Json::JsonDictPtr;

Event Named(std::string name, JsonDictPtr parameters = nullptr) {
    return Event(std::move(name), std::move(parameters));
}

// Erases each match and searches on from the same position, so matches standing back to back all
// go. The searched text must not be empty: an empty match is found every time and the loop would
// not end.
void ReplaceAll(std::string& text, std::string_view what) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

} // namespace

// The meaning of extra depends on the type: a product id, a test identifier or the result of a
// withdrawn consent; the other types ignore it. It is read before this returns, so the view need
// not outlive the call. For a number outside the enum the callback is not called at all.
void Tracker::CreateEvent(EventType eventType, OnLogReady onLogReady, std::string_view extra) {
    std::optional<Event> event;
    switch (eventType) {
    case EventType::RunEnded:
        RunTracker::LogRunEndedData(std::move(onLogReady));
        // Returns instead of breaking because the callback has been moved away and must not be
        // called below.
        return;
    case EventType::StaticData:
        event = GetStaticData();
        break;
    case EventType::DailyData:
        event = GetDailyData();
        break;
    case EventType::VarnokUserId:
        event = GetVarnokUserId();
        break;
    case EventType::SingleValidPurchase:
        event = GetSingleValidPurchase();
        break;
    case EventType::MadeValidPurchase:
        event = GetValidInAppPurchase(extra);
        break;
    case EventType::PlayerBirthdayEntered:
        event = GetPlayerBirthday();
        break;
    case EventType::ABTestDailyReport:
        event = GetABTestDailyReportValue(extra);
        break;
    case EventType::ConsentGiven:
        event = GetConsentGivenEvent();
        break;
    case EventType::ConsentWithdrawn:
        event = GetConsentWithdrawnEvent(extra);
        break;
    case EventType::ConsentPrivacyPolicyOpened:
        event = GetConsentPrivacyLinkClickedEvent();
        break;
    default:
        return;
    }
    onLogReady(event);
}

std::optional<Event> Tracker::GetStaticData() {
    if (AnalyticsSave::hasLoggedStaticData()) return std::nullopt;
    AnalyticsSave::SetHasLoggedStaticData(true);
    auto parameters = JsonDict::EmptyDict();
    parameters->Add("inst_date", Common::Utility::TimeUtility::ToJSON(UserSave::firstInstallDate()));
    parameters->Add("flurry", ::Flurry::GetFlurryUserIdHash());
    return Named("static", std::move(parameters));
}

// The stored time comes from the same clock that IsDateToday reads, so both sides of the
// comparison are UTC.
std::optional<Event> Tracker::GetDailyData() {
    if (IsDateToday(AnalyticsSave::lastLoggedDailyData())) return std::nullopt;
    AnalyticsSave::SetLastLoggedDailyData(CDateTime::UtcNow());
    auto parameters = JsonDict::EmptyDict();
    parameters->Add("locale", Common::Plugins::DeviceUtility::DeviceUtility::GetLocale());
    return Named("daily", std::move(parameters));
}

// The checks come before the flag is set, so a call made while the id is empty or unassigned
// leaves the turn unused and a later call can still report it.
std::optional<Event> Tracker::GetVarnokUserId() {
    const std::string id = VarnokAnalyticsSave::varnokAnalyticsUserId();
    if (VarnokAnalyticsSave::tessalAnalyticsHasLoggedVarnokUserId() || id.empty() ||
        !VarnokAnalyticsSave::isVarnokAnalyticsUserIdAssigned())
        return std::nullopt;
    VarnokAnalyticsSave::SetTessalAnalyticsHasLoggedVarnokUserId(true);
    auto parameters = JsonDict::EmptyDict();
    parameters->Add("uid", id);
    return Named("varnok_id", std::move(parameters));
}

std::optional<Event> Tracker::GetSingleValidPurchase() {
    return Named("one_iap");
}

// The shortest prefix has to go last because the two longer ones begin with it. Removed first, it
// would leave "s.coins" of an id that ends in "orvanes.coins", where this order leaves "coins".
std::string Tracker::StripProductId(std::string_view productId) {
    std::string id(productId);
    ReplaceAll(id, "com.tessal.orvanes.");
    ReplaceAll(id, "com.tessal.orvaneskarrows.");
    ReplaceAll(id, "com.tessal.orvane");
    return id;
}

std::optional<Event> Tracker::GetValidInAppPurchase(std::string_view productId) {
    if (productId.empty()) {
        Manager::LogErr("Product ID not set");
        return std::nullopt;
    }
    auto parameters = JsonDict::EmptyDict();
    parameters->Add("pid", StripProductId(productId));
    ::InAppPurchase::ProductRequestResultInfo info;
    // The lookup takes the full product id, not the stripped one sent as "pid". A missing or empty
    // price does not stop the event; it goes out with the text "NULL".
    if (::InAppPurchase::InAppPurchaseProvider::instance().TryGetLatestRequestedProductInfoForProductId(
            std::string(productId), info) &&
        !info.localizedPrice.empty()) {
        parameters->Add("loc_price", info.localizedPrice);
    } else {
        Manager::LogErr("No localized price found for the purchased product: the default value \"NULL\" is used");
        parameters->Add("loc_price", "NULL");
    }
    parameters->Add("inst_date", UserSave::firstInstallDate().ToString("yyyy-MM-dd"));
    return Named("iap_val", std::move(parameters));
}

std::optional<Event> Tracker::GetPlayerBirthday() {
    const DateTime birthday = ::Info::AgeRestriction::GetUserBirthday();
    // Zero ticks stand for a birthday not entered. Of a real one only year and month are sent,
    // never the day.
    if (birthday.Ticks() == 0) return std::nullopt;
    auto parameters = JsonDict::EmptyDict();
    parameters->Add("year", birthday.Year());
    parameters->Add("month", birthday.Month());
    return Named("bday", std::move(parameters));
}

// Unlike GetDailyData this keeps no date, so each call builds an event and the daily pace rests
// with the caller.
std::optional<Event> Tracker::GetABTestDailyReportValue(std::string_view identifier) {
    auto parameters = JsonDict::EmptyDict();
    parameters->Add("id", std::string(identifier));
    parameters->Add("pl", ::ABTest::ABTestManager::GetPayloadString(identifier));
    return Named("abtest_day", std::move(parameters));
}

std::optional<Event> Tracker::GetConsentGivenEvent() {
    return Named("cons_give");
}

std::optional<Event> Tracker::GetConsentWithdrawnEvent(std::string_view result) {
    auto parameters = JsonDict::EmptyDict();
    parameters->Add("res", std::string(result));
    return Named("cons_with", std::move(parameters));
}

std::optional<Event> Tracker::GetConsentPrivacyLinkClickedEvent() {
    return Named("cons_privacy");
}

// Compares calendar dates, not elapsed time: 23:50 and 00:10 are different days though 20 minutes
// apart. A stored date in the future is not today either.
bool Tracker::IsDateToday(DateTime lastDate) {
    return lastDate.Date().Ticks() == CDateTime::UtcNow().Date().Ticks();
}

} // namespace Tessal::Analytics
