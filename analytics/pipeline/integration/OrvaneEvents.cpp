/*
 * Turns enums into sent names and fills the event constructors that are too long for the header.
 * Most of them copy the caller's values into public fields, changing enums to numbers or names on
 * the way. The device event instead reads the running device while it is built, and the cloud-save
 * event builds on that and then replaces the user id. PrepareEventJsonTypes stands apart from this
 * path and touches each concrete event type ahead of its first use.
 */
#include "analytics/pipeline/integration/OrvaneEvents.h"

#include "engine/native/SystemInfo.h"
#include "engine/rendering/Screen.h"
#include "foundation/random/OrvaneRandom.h"
#include "platform/DeviceInfo.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "storage/json/reflection/JsonClassInfo.h"

#include <boost/describe/enum_to_string.hpp>

#include <cctype>

namespace VARNOK::Components::Analytics::Integration {

namespace {

template <class E>
std::string Lower(E value) {
    // The lookup goes through the BOOST_DESCRIBE_ENUM list; a value with no entry there, such as a
    // stray number cast to the enum, yields the second argument.
    std::string name = boost::describe::enum_to_string(value, "");
    // std::tolower is undefined for negative values other than EOF, and char may be signed, hence
    // the step through unsigned char.
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

} // namespace

// Fills AggregatedDataCompleteness: Partial becomes "partial", seven characters against that
// field's limit of eight.
std::string LowerCaseName(DataCompleteness value) {
    return Lower(value);
}

// Fills CurrencyType: Coins becomes "coins", which uses up that field's limit of five exactly.
std::string LowerCaseName(InGameCurrencyType value) {
    return Lower(value);
}

// The time is turned into text here, once; the unnamed second argument is ignored.
OrvaneAccountCreatedEvent::OrvaneAccountCreatedEvent(std::string tessalUserID, std::string_view,
                                                     DateTime firstStartupAt)
    : TessalUserID(std::move(tessalUserID)), FirstStartupAt(GetTimeText(firstStartupAt)) {}

OrvaneClientUpdatedEvent::OrvaneClientUpdatedEvent(std::string tessalUserID, std::string_view, DateTime firstStartupAt)
    : TessalUserID(std::move(tessalUserID)), FirstStartupAt(GetTimeText(firstStartupAt)) {}

DeviceInfoEvent::DeviceInfoEvent() {
    DeviceOS = GetOperatingSystem();
    DevicePlatformConfig = kPlatformConfig;
    Device = GetDeviceModel();
    DeviceID = GetDeviceID();
    Language = GetISOThreeLetterLanguageCode();
    PerformanceLevel = static_cast<int32_t>(::DeviceInfo::Instance().performanceLevel());
    ScreenHeight = engine::Screen::height();
    ScreenWidth = engine::Screen::width();
    // The cast drops the fraction, so 420.9 is reported as 420.
    ScreenPPI = static_cast<int32_t>(engine::Screen::dpi());
    Gpu = GetTrimmedGPUName();
    GpuScore = ::DeviceInfo::Instance().gpuScore();
    CpuTreads = engine::SystemInfo::processorCount();
    CpuFrequencey = engine::SystemInfo::processorFrequency();
    SystemMemory = engine::SystemInfo::systemMemorySize();
    OnlineSettingsLocale = Tessal::Common::Plugins::DeviceUtility::DeviceUtility::GetLocale();
}

CloudSaveEvent::CloudSaveEvent(int32_t action, std::string targetUid)
    : Action(action), TargetUid(std::move(targetUid)) {
    // Runs after the base constructors, so it replaces whatever user id they left. The test comes
    // first because calling an empty std::function throws std::bad_function_call.
    _userID = GetUserID ? std::optional<std::string>(GetUserID()) : std::nullopt;
}

std::string CloudSaveEvent::ToString() const {
    return "\n uid: " + _userID.value_or("") + " \n action: " + std::to_string(Action) + "\n target_uid: " + TargetUid +
           " \n client_version: " + _gameVersion.value_or("");
}

JoinedSampleEvent::JoinedSampleEvent(JoinedSampleSource source, int64_t sourceId,
                                     DataCompleteness aggregatedDataCompleteness, int32_t daysPlayed,
                                     int32_t sessionCount, int32_t keysBalance, int32_t keysReceived,
                                     int32_t coinsBalance, int32_t coinsReceived, int32_t missingKeysCount,
                                     int32_t missingCoinsCount, int32_t highscore)
    : Source(static_cast<int32_t>(source)), SourceId(sourceId),
      AggregatedDataCompleteness(LowerCaseName(aggregatedDataCompleteness)), DaysPlayed(daysPlayed),
      SessionCount(sessionCount), KeysBalance(keysBalance), KeysReceived(keysReceived), CoinsBalance(coinsBalance),
      CoinsReceived(coinsReceived), MissingKeysCount(missingKeysCount), MissingCoinsCount(missingCoinsCount),
      HighScore(highscore) {}

// Delegates to the constructor below, so the fields are set in one place; a new instance id is
// drawn for each call.
OrvaneItemAddedEvent::OrvaneItemAddedEvent(Info::ObtainableItemSource source, int64_t sourceId,
                                           std::optional<std::string> sourceMetaOrNull, std::string itemTitleId,
                                           InAppItemModel::ItemType itemType, int64_t itemBalanceAfter,
                                           int64_t itemDelta)
    : OrvaneItemAddedEvent(source, sourceId, std::move(sourceMetaOrNull), std::move(itemTitleId), itemType,
                           itemBalanceAfter, itemDelta, OrvaneRandom::DateTimeTicksRandomOffset()) {}

OrvaneItemAddedEvent::OrvaneItemAddedEvent(Info::ObtainableItemSource source, int64_t sourceId,
                                           std::optional<std::string> sourceMetaOrNull, std::string itemTitleId,
                                           InAppItemModel::ItemType itemType, int64_t itemBalanceAfter,
                                           int64_t itemDelta, int64_t instanceId)
    : Source(static_cast<int32_t>(source)), SourceId(sourceId), SourceMetaOrNull(std::move(sourceMetaOrNull)),
      ItemTitleId(std::move(itemTitleId)), ItemType(static_cast<int32_t>(itemType)), ItemBalanceAfter(itemBalanceAfter),
      ItemDelta(itemDelta), InstanceId(instanceId) {}

namespace {

// The comma folds run left to right: first the event types, then their TransferEvent wrappers. The
// results are dropped, as the calls matter for what they leave cached.
template <class... T>
void Describe() {
    using Json::JsonClassInfo;
    (JsonClassInfo::GetJsonTypeReflection<T>(), ...);
    (JsonClassInfo::GetJsonTypeReflection<TransferEvent<T>>(), ...);
}

} // namespace

// A new concrete event class belongs in this list too, or its description is not built until its
// first use. OrvaneBaseSessionEvent and OrvanePurchaseEvent are absent because their protected
// constructors keep them from being created on their own.
void PrepareEventJsonTypes() {
    Describe<OrvaneSessionStartedEvent, OrvaneAppEntersForegroundEvent, OrvaneAccountCreatedEvent,
             OrvaneClientUpdatedEvent, OrvaneAppLeavesForegroundEvent, DeviceInfoEvent, CloudSaveEvent,
             DevSessionStartedEvent, GameStartedEvent, PlayerDiedEvent, RunSummaryEvent, GameContinuedEvent,
             JoinedSampleEvent, JoinedABTestEvent, OrvaneItemAddedEvent, OrvaneIngameCurrencyPurchaseEvent,
             OrvaneRealCurrencyPurchaseEvent, MissionCompletedEvent, OfferInitiatedEvent,
             UnsampledIngameCurrencyPurchasesEvent>();
}

} // namespace VARNOK::Components::Analytics::Integration
