/*
 * Runs the offer wall: it starts the network once the age question is settled, shows the wall and
 * pays out the coins earned there. Closing the wall asks the network for credits through
 * GetPendingRewards, which limits how often requests go out. The answer arrives as a JSON text,
 * CreditedAmount works out what is still owed, and PayoutRewardToUser adds the coins and counts
 * them as paid. That saved count is what keeps a running total from being paid twice.
 */
#include "ads/rewardedvideo/OfferWallManager.h"

#include "ads/networks/supersonic/Supersonic.h"
#include "ads/providers/AdDeviceFacts.h"
#include "ads/setup/AdConstants.h"
#include "analytics/facade/Flurry.h"
#include "engine/loop/Time.h"
#include "foundation/logging/SDebug.h"
#include "foundation/utilities/text/WholeNumber.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "startup/config/AgeRestriction.h"
#include "startup/config/OnlineSettings.h"
#include "storage/json/JsonApi.h"
#include "storage/json/JsonExceptions.h"
#include "storage/json/tree/JsonDict.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/UserSave.h"
#include "ui/framework/controller/UIScreenController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace {

using Tessal::Monetization::SupersonicPlugin::Supersonic;
using VARNOK::Components::Json::JsonApi;
using VARNOK::Components::Json::JsonDictPtr;
using VARNOK::Components::Json::JsonValue;

// Whether the wall the player asked for from `origin` came up.
void LogShown(const std::string& origin, const char* result) {
    Flurry::Parameters parameters;
    parameters["Origin"] = origin;
    parameters["Result"] = result;
    Flurry::LogEventWithSeveralParameters("OfferWall Shown", parameters);
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::optional<int64_t> IntegerFromText(const std::string& text) {
    return ParseWholeNumber<int64_t>(text);
}

// Accepts any number form or text that holds a whole number in the 32-bit range: 12.0 gives 12,
// while 12.5 and 3000000000 give nothing. Values are widened to 64 bits first, so the range check
// comes before the narrowing cast.
std::optional<int32_t> ToInt32(const JsonValue& value) {
    std::optional<int64_t> wide;
    if (const int32_t* i = value.AsInt32())
        wide = *i;
    else if (const int64_t* l = value.AsInt64())
        wide = *l;
    else if (const uint64_t* u = value.AsUInt64())
        wide =
            *u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? std::nullopt : std::optional<int64_t>(*u);
    else if (const double* d = value.AsDouble())
        wide = std::isfinite(*d) && std::trunc(*d) == *d && std::abs(*d) < 9e18 ? std::optional<int64_t>(*d)
                                                                                : std::nullopt;
    else if (const std::string* s = value.AsString())
        wide = IntegerFromText(*s);
    if (!wide || *wide < std::numeric_limits<int32_t>::min() || *wide > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(*wide);
}

// Takes a boolean, the words true and false in any letter case, or the numbers 0 and 1. A text is
// judged by its words alone, so the text "1" gives nothing although the number 1 is true.
std::optional<bool> ToBool(const JsonValue& value) {
    if (const bool* b = value.AsBool()) return *b;
    if (const std::string* s = value.AsString()) {
        const std::string text = Lower(*s);
        if (text == "true") return true;
        if (text == "false") return false;
        return std::nullopt;
    }
    if (std::optional<int32_t> i = ToInt32(value); i && (*i == 0 || *i == 1)) return *i == 1;
    return std::nullopt;
}

} // namespace

OfferWallManager& OfferWallManager::instance() {
    // Made on the first call and held by pointer, so that ResetForTests can drop it and the next
    // call starts afresh.
    if (!_instance) _instance.reset(new OfferWallManager());
    return *_instance;
}

void OfferWallManager::ResetForTests() {
    _instance.reset();
    // Cleared separately because the flag outlives the instance.
    _isOfferwallActive = false;
}

void OfferWallManager::LogError(const std::string& message) {
    SDebug::LogError("[OfferWallManager] " + message + " [FrameCount] " + std::to_string(engine::Time::frameCount()));
}

bool OfferWallManager::isOfferWallDisabled() {
    return Info::OnlineSettings::instance().GetValue(OFFERWALL_DISABLED_ONLINE_SETTING,
                                                     DEFAULT_DISABLED_ONLINE_SETTING);
}

// Only Android devices other than Kindle qualify, from the minimum API level up, and the online
// setting can still turn the wall off.
bool OfferWallManager::IsOfferWallAllowed() const {
    const auto device = Tessal::Monetization::AdBridgeCommon::AdDeviceFacts::Current();
    return device.isAndroid() && !device.kindle && device.androidApiLevel >= MINIMUM_SUPPORTED_ANDROID_API &&
           !isOfferWallDisabled();
}

std::string OfferWallManager::GetSDKAppID() {
    return AdHandling::AdConstants::AdConstants::instance().SupersonicAppId();
}

void OfferWallManager::Initialize() {
    if (Info::AgeRestriction::waitForAgeRestriction()) {
        // Initialize may be called repeatedly while the age answer is pending; the check keeps it
        // to one subscription.
        if (!_restrictionChanged.Connected())
            _restrictionChanged =
                Info::AgeRestriction::restrictionChanged().Subscribe([this] { OnRestrictionChanged(); });
        return;
    }
    if (!IsOfferWallAllowed()) return;
    // Wired also when the ad system's provider started the network first: otherwise
    // the wall's reports (credits above all) would never be heard.
    SetListeners();
    if (Supersonic::IsInitialized()) return;
    Supersonic::Init(GetSDKAppID(), Tessal::Common::Plugins::DeviceUtility::DeviceUtility::GetDeviceIdentifier());
}

void OfferWallManager::OnRestrictionChanged() {
    // A change that leaves the answer open keeps the subscription. Once the answer is known the
    // subscription is dropped and Initialize runs again from the top.
    if (Info::AgeRestriction::waitForAgeRestriction()) return;
    _restrictionChanged = {};
    Initialize();
}

void OfferWallManager::SetListeners() {
    // A second set of handlers would process each credit report twice, and a report of new credits
    // would then be paid twice.
    if (_listenersSet) return;
    _listenersSet = true;
    _connections.push_back(
        Supersonic::onOfferwallAvailable.Subscribe([this](const std::string& text) { OnOfferwallAvailable(text); }));
    _connections.push_back(Supersonic::onOfferwallOpened.Subscribe([this] { OnOfferwallOpened(); }));
    _connections.push_back(Supersonic::onOfferwallShowFailed.Subscribe(
        [this](const std::string& error) { OnOfferwallShowFailed(error); }));
    _connections.push_back(Supersonic::onOfferwallAdCredited.Subscribe(
        [this](const std::string& payload) { OnOfferwallAdCredited(payload); }));
    // A failed request ends the InProgress state, so a later call can ask again after the shorter
    // of no waits but the one set for failures.
    _connections.push_back(Supersonic::onGetOfferwallCreditsFailed.Subscribe(
        [this](const std::string&) { _requestCreditsState = RequestStates::Failed; }));
    _connections.push_back(Supersonic::onOfferwallClosed.Subscribe([this] { OnOfferwallClosed(); }));
}

// Each call after the network's start also logs an event, so this is not a silent query. Before
// the start it answers false and logs nothing.
bool OfferWallManager::IsOfferWallAvailable() const {
    if (!Supersonic::IsInitialized()) return false;
    const bool available = Supersonic::IsOfferwallAvailable();
    Flurry::LogEventWithAParameter("OfferWall Available", "Result", available ? "True" : "False");
    return available;
}

void OfferWallManager::OnOfferwallAvailable(const std::string& text) {
    const bool available = Lower(text) == "true";
    Flurry::LogEventWithAParameter("OfferWall Available", "Result", available ? "True" : "False");
    // Listeners hear only that the wall became available, not that it went away.
    if (available) onOfferWallReceived.Invoke();
}

void OfferWallManager::ShowOfferWall(const std::string& origin) {
    if (!IsOfferWallAvailable()) return;
    // Stored before the show call because the opened, failed and closed reports log it.
    _lastOriginForShow = origin;
    Supersonic::ShowOfferwall();
    _isOfferwallActive = true;
}

void OfferWallManager::OnOfferwallOpened() {
    LogShown(_lastOriginForShow, "Shown");
    _isOfferwallActive = true;
}

void OfferWallManager::OnOfferwallShowFailed(const std::string&) {
    LogShown(_lastOriginForShow, "Not shown");
    _isOfferwallActive = false;
}

void OfferWallManager::OnOfferwallClosed() {
    Flurry::LogEventWithAParameter("OfferWall Closed", "Origin", _lastOriginForShow);
    // The player may have earned credits while the wall was open, so the close asks for them,
    // subject to the waiting time.
    GetPendingRewards();
    _isOfferwallActive = false;
}

// Reading the flag clears it: a second call answers false until the wall is shown or opened again.
bool OfferWallManager::isOfferwallActive() {
    const bool active = _isOfferwallActive;
    _isOfferwallActive = false;
    return active;
}

void OfferWallManager::GetPendingRewards() {
    if (!Supersonic::IsInitialized()) return;
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    // Before the first request the wait counts as over.
    const bool requestedBefore = _hasRequestedRewards;
    const double elapsed = requestedBefore ? now - _lastTimeRewardsWereRequested : 0.0;
    // An unanswered request must not block every later one.
    if (_requestCreditsState == RequestStates::InProgress && requestedBefore && elapsed >= REQUEST_TIMEOUT_SECONDS)
        _requestCreditsState = RequestStates::Failed;
    // A state other than Succeeded uses the interval for failures, including a request that has
    // just timed out.
    const double interval = _requestCreditsState == RequestStates::Succeeded
                                ? DEFAULT_REWARDS_REFRESH_INTERVAL_AFTER_SUCCESS
                                : DEFAULT_REWARDS_REFRESH_INTERVAL_AFTER_FAIL;
    // The wait must be exceeded, not just reached. The very first request skips it.
    if (requestedBefore && !(elapsed > interval)) return;
    // Reached when the interval is over but the request has not yet timed out; two requests are
    // not left open together.
    if (_requestCreditsState == RequestStates::InProgress) return;
    _lastTimeRewardsWereRequested = now;
    _hasRequestedRewards = true;
    // The state and time are set before the call, so an answer arriving during it is not
    // overwritten by InProgress.
    _requestCreditsState = RequestStates::InProgress;
    Supersonic::GetOfferwallCredits();
}

void OfferWallManager::OnOfferwallAdCredited(const std::string& payload) {
    // Whatever the report holds, the request is answered: a faulty one pays nothing.
    if (std::optional<int32_t> amount = CreditedAmount(payload); amount && *amount >= 1) {
        Flurry::LogEventWithAParameter("OfferWall Payout", "Result", std::to_string(*amount));
        PayoutRewardToUser(*amount);
    }
    // Also set when nothing was owed, so the next request waits the interval for successes.
    _requestCreditsState = RequestStates::Succeeded;
}

// Gives nothing for a report that cannot be read and 0 for a readable one that owes nothing; the
// caller pays in neither case.
std::optional<int32_t> OfferWallManager::CreditedAmount(const std::string& payload) {
    JsonValue tree;
    // The reader raises on number texts out of form or range and on bad \u digits:
    // the report is as unreadable as any other.
    try {
        tree = JsonApi::DeserializeDom(payload);
    } catch (const VARNOK::Components::Json::FormatException&) {
    } catch (const VARNOK::Components::Json::OverflowException&) {
    }
    // After a caught exception the tree is still the empty value it started as, so broken text
    // ends in the same branch as a report that is not an object.
    const JsonDictPtr members = tree.IsDict() ? tree.AsDict() : nullptr;
    if (!members) {
        LogError("Unreadable payload: " + payload);
        return std::nullopt;
    }
    const JsonValue* flagValue = members->Find("totalCreditsFlag");
    const JsonValue* creditsValue = members->Find("credits");
    const JsonValue* totalValue = members->Find("totalCredits");
    // All three members are required, even though one of the two amounts may go unused.
    if (!flagValue || !creditsValue || !totalValue) {
        LogError("Missing parameters in payload");
        return std::nullopt;
    }
    const std::optional<bool> flag = ToBool(*flagValue);
    const std::optional<int32_t> credits = ToInt32(*creditsValue);
    const std::optional<int32_t> total = ToInt32(*totalValue);
    if (!flag || !credits || !total) {
        LogError("Unconvertible parameters in payload: " + payload);
        return std::nullopt;
    }
    const int32_t paid = UserSave::GetOfferWallCoinsPaidOut(CURRENT_OFFERWALL_PROVIDER);
    // With the flag false, credits of 50 are paid as they stand. With the flag true, or credits
    // below 1, the total counts: a total of 500 with 300 already paid gives 200, and a total of
    // 300 gives 0.
    int32_t amount = !*flag && *credits >= 1 ? *credits : 0;
    if (amount == 0 && *total > paid) amount = static_cast<int32_t>(static_cast<int64_t>(*total) - paid);
    return amount;
}

void OfferWallManager::PayoutRewardToUser(int32_t amount) {
    if (amount < 1) return;
    // Listeners hear the amount before the coins are added, so a balance they read here is still
    // the old one.
    onPendingRewardsReceived.Invoke(amount);
    InventorySave::IncreaseCoins(amount, "Offerwall");
    // Counts the coins as paid, whichever way the amount was found; without this the next report
    // of a total would pay them again.
    UserSave::IncrementOfferWallCoinsPaidOut(CURRENT_OFFERWALL_PROVIDER, amount);
    // The notice needs a screen controller; the payout does not, and goes through without one.
    if (UIScreenController::IsInstanced()) {
        SlideIn slideIn;
        slideIn.type = SlideInType::OfferWall;
        slideIn.stringValue = std::to_string(amount);
        slideIn.purchase = false;
        UIScreenController::Instance()->QueueSlideIn(slideIn);
    }
    // Saved after both the coins and the paid count have changed, so that one save holds the two
    // together.
    SaveManager::Save();
}
