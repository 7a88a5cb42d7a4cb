#pragma once
#include "analytics/pipeline/AnalyticsEvent.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The events every game on the pipeline sends: a session started, the app entering
// and leaving the foreground, an account created, a client updated, and the device.
namespace VARNOK::Components::Analytics {

// Outside any session: it starts one and so carries no event number.
class SessionStartedEvent : public AnalyticsEvent {
public:
    SessionStartedEvent();
    std::string_view EventName() const override { return "session_started"; }
    virtual int32_t SessionId() const { return _sessionID; }

    // Installed by the integration; every call starts a new session number.
    static inline std::function<int32_t()> GetIncrementedSessionID;

protected:
    int32_t _sessionID = 0;

    BOOST_DESCRIBE_CLASS(SessionStartedEvent, (AnalyticsEvent), (), (_sessionID), ())
};
STORAGE_FIELD_ATTRIBUTES(SessionStartedEvent, storage::Field("_sessionID").SerializeField().SerializedAs("session_no"))

class AccountCreatedEvent : public BaseSessionEvent {
public:
    AccountCreatedEvent();
    std::string_view EventName() const override { return "account_created"; }
    const std::optional<std::string>& DeviceID() const { return _deviceID; }
    float SamplingKey() const { return _samplingKey; }

protected:
    std::optional<std::string> _deviceID;
    float _samplingKey = 0;

    BOOST_DESCRIBE_CLASS(AccountCreatedEvent, (BaseSessionEvent), (), (_deviceID, _samplingKey), ())
};
STORAGE_FIELD_ATTRIBUTES(AccountCreatedEvent,
                         storage::Field("_deviceID").SerializeField().SerializedAs("device_id").SizeLimit(44),
                         storage::Field("_samplingKey").SerializeField().SerializedAs("sampling_key"))

class ClientUpdatedEvent : public BaseSessionEvent {
public:
    ClientUpdatedEvent();
    std::string_view EventName() const override { return "client_updated"; }
    const std::optional<std::string>& DeviceID() const { return _deviceID; }
    float SamplingKey() const { return _samplingKey; }

protected:
    std::optional<std::string> _deviceID;
    float _samplingKey = 0;

    BOOST_DESCRIBE_CLASS(ClientUpdatedEvent, (BaseSessionEvent), (), (_deviceID, _samplingKey), ())
};
STORAGE_FIELD_ATTRIBUTES(ClientUpdatedEvent,
                         storage::Field("_deviceID").SerializeField().SerializedAs("device_id").SizeLimit(44),
                         storage::Field("_samplingKey").SerializeField().SerializedAs("sampling_key"))

class AppEntersForegroundEvent : public BaseSessionEvent {
public:
    AppEntersForegroundEvent() : BaseSessionEvent(true) {}
    std::string_view EventName() const override { return "app_enters_foreground"; }

    BOOST_DESCRIBE_CLASS(AppEntersForegroundEvent, (BaseSessionEvent), (), (), ())
};

class AppLeavesForegroundEvent : public BaseSessionEvent {
public:
    AppLeavesForegroundEvent() : BaseSessionEvent(true) {}
    // The leave of an earlier run of the app, posted late at its own time.
    AppLeavesForegroundEvent(DateTime eventTime, int32_t sessionDelta) : BaseSessionEvent(eventTime, sessionDelta) {}
    std::string_view EventName() const override { return "app_leaves_foreground"; }

    BOOST_DESCRIBE_CLASS(AppLeavesForegroundEvent, (BaseSessionEvent), (), (), ())
};

// The device as the engine reports it.
class DeviceInfoEvent : public BaseSessionEvent {
public:
    DeviceInfoEvent() : DeviceInfoEvent(true) {}
    // The device fields are filled whatever the flag.
    explicit DeviceInfoEvent(bool initializeParentValues);
    std::string_view EventName() const override { return "device_info"; }

    // The graphics device's name in lower case without "(tm)" and without anything
    // but a-z and 0-9: "Adreno (TM) 540" is adreno540.
    static std::string GetTrimmedGPUName();
    // The JSON of an event without the session's values, without its wrapper.
    static std::string GetDeviceInfoJson();

    std::optional<std::string> DeviceOS;
    std::optional<std::string> Device;
    std::optional<std::string> DeviceID;
    std::optional<std::string> Language;
    int32_t ScreenHeight = 0;
    int32_t ScreenWidth = 0;
    int32_t ScreenPPI = 0;
    std::optional<std::string> Gpu;
    int32_t CpuTreads = 0;
    int32_t CpuFrequencey = 0;
    int32_t SystemMemory = 0;

    BOOST_DESCRIBE_CLASS(DeviceInfoEvent, (BaseSessionEvent),
                         (DeviceOS, Device, DeviceID, Language, ScreenHeight, ScreenWidth, ScreenPPI, Gpu, CpuTreads,
                          CpuFrequencey, SystemMemory),
                         (), ())
};
STORAGE_FIELD_ATTRIBUTES(DeviceInfoEvent, storage::Field("DeviceOS").SerializedAs("platform").SizeLimit(36),
                         storage::Field("Device").SerializedAs("device").SizeLimit(72),
                         storage::Field("DeviceID").SerializedAs("device_id").SizeLimit(44),
                         storage::Field("Language").SerializedAs("os_language").SizeLimit(3),
                         storage::Field("ScreenHeight").SerializedAs("screen_height"),
                         storage::Field("ScreenWidth").SerializedAs("screen_width"),
                         storage::Field("ScreenPPI").SerializedAs("screen_ppi"),
                         storage::Field("Gpu").SerializedAs("gpu").SizeLimit(40),
                         storage::Field("CpuTreads").SerializedAs("cpu_threads"),
                         storage::Field("CpuFrequencey").SerializedAs("cpu_frequency"),
                         storage::Field("SystemMemory").SerializedAs("system_memory"))

} // namespace VARNOK::Components::Analytics
