#pragma once
#include "analytics/pipeline/AnalyticsEvent.h"
#include "analytics/pipeline/PersistentAnalyticsEventLog.h"
#include "engine/loop/Routine.h"
#include "foundation/SharedEvent.h"
#include "foundation/utilities/time/DateTime.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace VARNOK::Components::Analytics {

enum class ProcessAnalyticsEventsResponse : int32_t {
    None = 0,
    RequestError = 1,
    BackendUnavailable = 2,
    AcceptedByServer = 3,
    RejectedByServer = 4,
};
BOOST_DESCRIBE_ENUM(ProcessAnalyticsEventsResponse, None, RequestError, BackendUnavailable, AcceptedByServer,
                    RejectedByServer)

// An upload endpoint: sends one gzip chunk, whose decrypted length and Base64 MD5
// are given, and later calls onFinished once, on the main thread.
class IPostAnalytics {
public:
    using Finished = std::function<void(ProcessAnalyticsEventsResponse)>;
    virtual ~IPostAnalytics() = default;
    virtual void PostAnalyticsEvents(std::vector<uint8_t> analyticsJsonBytes, int32_t uncompressedLength,
                                     std::string uncompressedMD5Hash, Finished onFinished) = 0;
    virtual const std::string& BaseURL() const = 0;
    virtual void SetBaseURL(std::string baseUrl) = 0;
};

// Steps a routine once per frame on the main thread.
class ICoroutineHandler {
public:
    virtual ~ICoroutineHandler() = default;
    virtual void StartCoroutine(engine::Routine routine) = 0;
};

// The engine-free core of the pipeline: turns events into JSON texts for the log,
// holds the user id and game version every event carries, keeps the device-uptime
// clock event times follow, and flushes: the log's chunks go one after another to
// the endpoint and are deleted when the server took or refused them, kept
// otherwise. Only an accepted or refused answer deletes a chunk; an unavailable
// backend gets one more try of the same chunk per flush (and per accepted chunk).
// The endpoint, log and routine runner are not owned and must outlive the manager.
// Main thread only; the event subscriptions may change from any thread.
class AnalyticsManager {
public:
    static constexpr const char* DefaultUserID = "00000000-0000-f000-0000-000000000000";

    // Installs the game version, start-up time and user id providers of the events
    // (a later manager replaces them; they throw once their manager is gone).
    AnalyticsManager(IPostAnalytics* endpoint, PersistentAnalyticsEventLog& eventLog, ICoroutineHandler& coroutineHost);
    ~AnalyticsManager();
    AnalyticsManager(const AnalyticsManager&) = delete;
    AnalyticsManager& operator=(const AnalyticsManager&) = delete;

    void PostEvent(std::string_view eventJson);
    // A SizeLimitException of a fail-on-limit field reaches the caller; nothing is appended.
    template <class T>
    requires std::is_base_of_v<AnalyticsEvent, T>
    void PostEvent(const T& eventData) {
        const std::string text = ToTransferJson(eventData);
        PostEvent(std::string_view(text));
    }
    // Without a valid user id the flush waits for one.
    void Flush();
    void SetUserID(std::string_view userID);
    // Refused by the log while it holds data.
    void ChangeUserID(std::string_view userID);
    void Shutdown();

    // Milliseconds since the device started, from its 32-bit tick count: a wrap adds
    // 2^32 - 1. Main thread only.
    static int64_t GetMsTicksSinceDeviceStartup();
    static void ResetClockForTests();

    IPostAnalytics* Endpoint() const { return _endpoint; }
    void SetEndpoint(IPostAnalytics* endpoint) { _endpoint = endpoint; }
    bool InFlush() const { return _inFlush; }
    ProcessAnalyticsEventsResponse LastFlushServerResponse() const { return _lastFlushServerResponse; }
    bool HasValidUserID() const { return _validUser; }
    const std::string& GameVersion() const { return _gameVersion; }
    void SetGameVersion(std::string version) { _gameVersion = std::move(version); }
    std::string GetGameVersion() const { return _gameVersion; }
    std::string GetUserID() const { return _userID; }
    DateTime GetDeviceStartupTime() const { return _deviceStartupTime; }

    SharedEvent<const std::string&> OnEventPosted;
    SharedEvent<> OnSendEventsChunkToServerStarted;
    SharedEvent<ProcessAnalyticsEventsResponse> OnSendEventsChunkToServerFinished;

private:
    void FlushInternal();
    engine::Routine WaitForResult(std::shared_ptr<AsyncRes> result, std::weak_ptr<bool> alive);
    void HandleJsonChunk(std::optional<std::vector<uint8_t>> eventsJson, int32_t uncompressedChunkLength,
                         std::string uncompressedMD5Hash);
    void HandlePostAnalyticsReponse(ProcessAnalyticsEventsResponse response);

    IPostAnalytics* _endpoint;
    PersistentAnalyticsEventLog& _eventLog;
    ICoroutineHandler& _coroutineHost;
    bool _validUser = false;
    bool _inFlush = false;
    ProcessAnalyticsEventsResponse _lastFlushServerResponse = ProcessAnalyticsEventsResponse::None;
    bool _flushDelayed = false;
    bool _retryOnTimeoutOr5xxError = false;
    DateTime _deviceStartupTime;
    std::string _userID = DefaultUserID;
    std::string _gameVersion;
    // Routines and callbacks still pending when the manager goes find it gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

    static inline int64_t _tickOffset = 0;
    static inline int64_t _lastTick = -1;
};

} // namespace VARNOK::Components::Analytics
