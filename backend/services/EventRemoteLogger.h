#pragma once
#include "backend/http/protocol/Uri.h"
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "foundation/utilities/time/DateTime.h"
#include "foundation/utilities/time/TimeSpan.h"
#include "storage/Guid.h"
#include "storage/json/tree/JsonDict.h"
#include "storage/json/tree/JsonValue.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Records named events into sessions, writes the session to a file of "event_logs"
// (named by the save time as 21 sortable digits, a single-copy slot file) when the
// application pauses or quits, and posts the waiting files to "api/v2/log" on a
// thread-pool worker, oldest first. On pause the main thread may wait a bounded
// time for the worker so that the files go out before the application sleeps.
//
// A file leaves the folder when the service took it, refused it for good (400 to
// 415 but 408 and 411, or a 501 or 505), cannot be read back, is older than 28
// days, or is beyond the 25 most recent. A send that fails on this side, a missing
// reply, any other status or a 408/411 keeps the file and ends the upload (a
// "Retry-After" keeps it and goes on), so a broken transport never loses the
// waiting events.
//
// Threads: the main thread logs, saves, cleans and starts uploads; each upload has
// its own worker, reading only its own snapshot. Every upload carries a generation
// and a cancellation flag of its own: a waiting caller that gives up cancels that
// upload (its worker stops before its next post, never within one), and only the
// worker that owns the busy state clears it, so two uploads never run at once.
namespace Tessal::Common::Backend {

class IEventLogger {
public:
    virtual ~IEventLogger() = default;
    // `parameters` may be none.
    virtual void LogEvent(std::string_view eventName, const VARNOK::Components::Json::JsonDictPtr& parameters) = 0;
};

class IEventRemoteLogger : public IEventLogger {
public:
    virtual bool isSending() const = 0;
    virtual void Send(float maximumSendTime, float requestTimeWindow) = 0;
    virtual engine::RoutineHandle SendAsync(std::function<void()> onComplete) = 0;
};

class EventRemoteLogger : public IEventRemoteLogger {
public:
    static constexpr const char* FOLDER = "event_logs";
    static constexpr const char* API_POST_EVENTS_ROUTE = "api/v2/log";
    static constexpr int32_t MAX_UNSENT_FILES = 25;
    static constexpr const char* APP_VERSION_HEADER = "Tessal-App-Version";

    struct Event {
        std::string Name;
        VARNOK::Components::Json::JsonDictPtr Stats;
        ::DateTime TimeStamp;
    };
    struct Session {
        storage::Guid SessionId;
        std::string DeviceId;
        ::DateTime StopTimeStamp; // the minimum value while the session runs
        std::vector<Event> Events;
        ::DateTime StartTimeStamp;
        int32_t Aborted = 0;
    };
    struct SessionFileInfo {
        std::string File;
        storage::Guid SessionId;
    };

    static EventRemoteLogger& instance();
    EventRemoteLogger();
    ~EventRemoteLogger() override;
    EventRemoteLogger(const EventRemoteLogger&) = delete;
    EventRemoteLogger& operator=(const EventRemoteLogger&) = delete;

    bool isPartOfSample = false;
    bool allowSending = false;
    bool allowSaving = false;

    engine::Event<> onPauseOrQuit;
    engine::Event<> onResume;

    void SetServiceInfo(const HTTP::Uri& baseUri, int32_t maximumSessionPauseInSeconds);
    void SendOnPause(bool enable, float maximumSendTime, float requestTimeWindow);
    void CheckSessionRemoval();

    // ArgumentException for an empty name, InvalidOperationException without a session.
    void LogEvent(std::string_view eventName, const VARNOK::Components::Json::JsonDictPtr& parameters) override;
    bool isSending() const override;
    // InvalidOperationException "EventLogger.Send: ServiceUri not initialized." when
    // sending is allowed but no address was set. With maximumSendTime > 0 blocks the
    // calling thread, polling every 5 ms, until the upload ends or the time is up.
    void Send(float maximumSendTime, float requestTimeWindow) override;
    engine::RoutineHandle SendAsync(std::function<void()> onComplete) override;
    // InvalidOperationException without a session.
    std::string GetSessionJSON() const;

    // The data folder: the user-data folder's "event_logs" unless set; none when the
    // device gives no user-data folder.
    // The folder; the first time it is known, the temporary files a killed write
    // left there are removed.
    std::optional<std::string> dataFolder();
    void SetDataFolderForTests(std::optional<std::string> folder);
    // Sessions are written by a pool worker, in the order saved; these wait for the
    // writes asked so far (the quit does) or tell whether any is still under way.
    void WaitForWrites();
    bool isWriting() const;
    const std::optional<Session>& session() const { return _session; }

    // The application's pause, resume and quit, as the subscribed handlers run them.
    void OnPause();
    void OnResume();
    void OnQuit();
    // Drops expired, unreadable and surplus files; skipped while an upload runs.
    void CleanFolder();

    // "2026-01-01T10:00:00.5Z": UTC, fraction digits without trailing zeros.
    static std::string FormatTime(::DateTime time);
    static std::string ToJson(const Session& session);

private:
    struct Upload;
    struct Shared;
    static void QueueWrite(const std::shared_ptr<Shared>& shared, std::string path, std::vector<uint8_t> bytes);
    static void DrainWrites(const std::shared_ptr<Shared>& shared);
    static void WaitForWrites(const std::shared_ptr<Shared>& shared, uint64_t upTo);

    void StartSession();
    void SaveSession();
    void AddApplicationStateHandlers();
    static engine::Routine SendAsyncRoutine(EventRemoteLogger* self, std::function<void()> onComplete);
    static void RunUpload(const std::shared_ptr<Shared>& shared, const std::shared_ptr<Upload>& upload);
    static void LogError(std::string_view message);

    std::optional<Session> _session;
    std::optional<std::vector<uint8_t>> _lastSavedData;
    std::optional<std::string> _lastSavedFilename;
    bool _didAddApplicationStateHandlers = false;
    std::optional<HTTP::Uri> _loggingServiceUri;
    std::optional<std::optional<std::string>> _dataFolder; // outer: resolved yet
    TimeSpan _dataExpireTime = TimeSpan::FromDays(28);
    int32_t _maximumSessionPauseInSeconds = 600;
    bool _sendOnPause = false;
    float _sendOnPauseMaximumSendTime = 0;
    float _sendOnPauseRequestTimeWindow = 0;
    std::shared_ptr<Shared> m_shared;
    std::vector<engine::Connection> m_applicationHandlers;
};

} // namespace Tessal::Common::Backend
