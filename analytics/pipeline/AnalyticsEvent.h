#pragma once
#include "foundation/utilities/time/DateTime.h"
#include "storage/FieldAttributes.h"
#include "storage/json/JsonApi.h"
#include "storage/json/JsonExceptions.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The records of the maker's own analytics pipeline. An event is built on the
// main thread from what the static providers answer (user id, game version, clock,
// session numbers, device), wrapped in a TransferEvent and written once as JSON by
// the in-house library's mapper: "name", then "event" with the fields of the class
// tree, base first, under their serialised names, texts cut to their limits (or,
// for fail-on-limit fields, refused with a SizeLimitException). Nothing holds an
// event after it was written. An event built while a provider it needs is not
// installed throws std::bad_function_call. Main thread only.
namespace VARNOK::Components::Analytics {

class AnalyticsEvent {
public:
    virtual ~AnalyticsEvent() = default;

    // "{class} for user {user id}".
    virtual std::string ToString() const;
    virtual std::optional<std::string> UserId() const { return _userID; }
    virtual std::optional<std::string> EventId() const { return _eventID; }
    virtual std::string_view EventName() const = 0;
    const std::optional<std::string>& GameVersion() const { return _gameVersion; }
    const std::optional<std::string>& EventTime() const { return _eventTime; }

    // Installed by the analytics manager (the first three) and the integration.
    static inline std::function<std::string()> GetGameVersion;
    static inline std::function<DateTime()> GetDeviceStartupTime;
    static inline std::function<std::string()> GetUserID;
    static inline std::function<float()> GetSamplingKey;

    // The device's start plus its uptime: later changes of the wall clock do not move it.
    static DateTime GetEventTime();
    // "yyyy-MM-ddTHH:mm:ss.fffZ" from the time's fields as they are (event times are UTC).
    static std::string GetTimeText(DateTime time);

protected:
    AnalyticsEvent() : AnalyticsEvent(true, GetEventTime()) {}
    explicit AnalyticsEvent(bool initializeValues);
    // Without initializeValues every field stays null.
    AnalyticsEvent(bool initializeValues, DateTime eventTime);

    std::optional<std::string> _userID;
    std::optional<std::string> _eventID;
    std::optional<std::string> _gameVersion;
    std::optional<std::string> _eventTime;

    BOOST_DESCRIBE_CLASS(AnalyticsEvent, (), (), (_userID, _eventID, _gameVersion, _eventTime), ())
};
STORAGE_FIELD_ATTRIBUTES(
    AnalyticsEvent, storage::Field("_userID").SerializeField().SerializedAs("uid").SizeLimit(36),
    storage::Field("_eventID").SerializeField().SerializedAs("id").SizeLimit(36),
    storage::Field("_gameVersion").SerializeField().SerializedAs("client_version").SizeLimit(12, true),
    storage::Field("_eventTime").SerializeField().SerializedAs("created_at"))

// An event inside a session: its number, the time since the session began and the
// event's number within it.
class BaseSessionEvent : public AnalyticsEvent {
public:
    virtual int32_t SessionId() const { return _sessionID; }
    virtual int32_t SessionEventId() const { return _sessionEventID; }
    int32_t SessionDelta() const { return _sessionDelta; }

    // The Base64 SHA-256 of the engine's device identifier's UTF-16LE bytes (44
    // characters); none without an identifier.
    static std::optional<std::string> GetDeviceIDDefault();
    // That hash of any identifier: none for an empty one.
    static std::optional<std::string> HashDeviceIdentifier(std::string_view identifier);
    static std::string GetOperatingSystemDefault();
    static std::string GetDeviceModelDefault();
    // None, with an error, when the native locale class does not answer.
    static std::optional<std::string> GetISOThreeLetterLanguageCodeDefault();

    // Installed by the integration.
    static inline std::function<int32_t()> GetSessionID;
    static inline std::function<int32_t()> GetSessionDelta;
    // Every call hands out the next event number of the session.
    static inline std::function<int32_t()> GetIncrementedSessionEventNumber;
    // Defaults from the engine's device facts; the integration replaces the first two.
    static inline std::function<std::optional<std::string>()> GetDeviceID = [] { return GetDeviceIDDefault(); };
    static inline std::function<std::string()> GetOperatingSystem = [] { return GetOperatingSystemDefault(); };
    static inline std::function<std::string()> GetDeviceModel = [] { return GetDeviceModelDefault(); };
    static inline std::function<std::optional<std::string>()> GetISOThreeLetterLanguageCode = [] {
        return GetISOThreeLetterLanguageCodeDefault();
    };

protected:
    BaseSessionEvent() : BaseSessionEvent(true) {}
    explicit BaseSessionEvent(bool initializeValues);
    // An event at a time in the past, with the delta it had then.
    BaseSessionEvent(DateTime eventTime, int32_t sessionDelta) : BaseSessionEvent(true, eventTime, sessionDelta) {}
    BaseSessionEvent(bool initializeValues, DateTime eventTime, int32_t sessionDelta);

    int32_t _sessionID = 0;
    int32_t _sessionDelta = 0;
    int32_t _sessionEventID = 0;

private:
    void InitializeCommon();

    BOOST_DESCRIBE_CLASS(BaseSessionEvent, (AnalyticsEvent), (), (_sessionID, _sessionDelta, _sessionEventID), ())
};
STORAGE_FIELD_ATTRIBUTES(BaseSessionEvent, storage::Field("_sessionID").SerializeField().SerializedAs("session_no"),
                         storage::Field("_sessionDelta").SerializeField().SerializedAs("session_delta"),
                         storage::Field("_sessionEventID").SerializeField().SerializedAs("event_no"))

// How an event is stored and uploaded: its name, then the event.
template <class T>
struct TransferEvent {
    TransferEvent(const T& data, std::string eventName) : name(std::move(eventName)), eventData(data) {}

    const T& GetEventData() const { return eventData; }

    std::string name;
    T eventData;

    BOOST_DESCRIBE_CLASS(TransferEvent, (), (name, eventData), (), ())
};
template <class T>
::storage::TypeAttributes StorageTypeAttributes(::storage::Exact<TransferEvent<T>>) {
    return ::storage::TypeAttributes{{::storage::Field("eventData").SerializedAs("event")}, false};
}

// An event's JSON text alone, and wrapped for the log: compact, keys in field order.
// Throws SizeLimitException for a fail-on-limit field that is too long.
template <class T>
std::string ToEventJson(const T& event) {
    Json::JsonContext context;
    context.RemoveWhitespace = true;
    std::optional<std::string> text = Json::JsonApi::Serialize(event, &context);
    if (!text) throw Json::JsonSerializationException("An analytics event has no JSON form");
    return std::move(*text);
}
template <class T>
std::string ToTransferJson(const T& event) {
    return ToEventJson(TransferEvent<T>(event, std::string(event.EventName())));
}

// Constants the integration keeps in the engine's preference store.
struct AnalyticsIntegrationConstants {
    static constexpr const char* PrefsKeyLeavesForegroundTime = "LeavesForegroundTime";
    static constexpr const char* PrefsKeyLeavesForegroundTimeDefault = "";
    static constexpr const char* PrefsKeyLeavesForegroundSessionDelta = "LeavesForegroundSessionDelta";
    static constexpr int32_t PrefsKeyLeavesForegroundSessionDeltaDefault = -1;
    // The length of a Base64 SHA-256 device id.
    static constexpr int32_t EventJsonDeviceIdFieldSize = 44;
};

} // namespace VARNOK::Components::Analytics
