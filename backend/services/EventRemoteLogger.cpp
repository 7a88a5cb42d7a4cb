/*
 * Collects events into a session in memory, writes each stopped session as a JSON file and posts
 * those files to the logging service, deleting the ones that are accepted or refused for good.
 * Pausing or quitting saves the session; resuming prunes old files, starts an upload and continues
 * or renews the session. Writes and uploads run on pool workers that touch only the shared state
 * and their upload's snapshot, never the session itself. File names are sortable stop times, which
 * gives both uploading and pruning their oldest-first order. The service address must be set
 * before sending, and a session started before logging.
 */
#include "backend/services/EventRemoteLogger.h"

#include "backend/hooks/DeviceQueries.h"
#include "backend/http/NetworkClock.h"
#include "backend/http/requests/RequestExtensions.h"
#include "backend/services/ServiceUri.h"
#include "backend/services/TessalWebClient.h"
#include "engine/loop/Debug.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "foundation/scheduling/tasks/ThreadPooling.h"
#include "foundation/scheduling/timers/ApplicationState.h"
#include "foundation/utilities/time/TimeUtility.h"
#include "startup/records/Globals.h"
#include "storage/Exceptions.h"
#include "storage/files/FileUtil.h"
#include "storage/json/JsonApi.h"
#include "storage/json/tree/JsonList.h"
#include "storage/save/services/AnalyticsSave.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>

namespace Tessal::Common::Backend {

namespace fs = std::filesystem;
using Utility::FileUtil;
using Utility::TimeUtility;
using VARNOK::Components::Json::JsonApi;
using VARNOK::Components::Json::JsonDict;
using VARNOK::Components::Json::JsonDictPtr;
using VARNOK::Components::Json::JsonList;
using VARNOK::Components::Json::JsonValue;

// Between the main thread and the upload workers: the generation of the upload
// that owns the busy state (0: idle) and the counter that numbers uploads.
struct EventRemoteLogger::Shared {
    // Uploads are numbered from 1, so 0 can never be the number of a running one.
    std::atomic<uint64_t> busyGeneration{0};
    std::atomic<uint64_t> lastGeneration{0};
    // The session files asked for, written in that order by one pool worker at a
    // time, so that the frame never waits for a flush. Guarded by writeMutex.
    std::mutex writeMutex;
    std::condition_variable writesChanged;
    std::deque<std::pair<std::string, std::vector<uint8_t>>> writes;
    bool writing = false;
    // Running totals that never go down. As the queue is first in, first out, writesDone >= n
    // means that the first n writes asked for have been dealt with.
    uint64_t writesAsked = 0;
    uint64_t writesDone = 0;
};

// One upload's snapshot; the worker reads nothing else of the logger.
struct EventRemoteLogger::Upload {
    uint64_t generation = 0;
    std::atomic<bool> cancelled{false};
    HTTP::Uri uri;
    std::string folder;
    std::vector<std::string> files; // names, sorted: oldest first
    std::optional<std::vector<uint8_t>> lastSavedData;
    std::optional<std::string> lastSavedName;
    std::string version;
    float maximumSendTime = 0;
    float requestTimeWindow = 0;
    double start = 0;          // on the network clock: the send window is real time
    uint64_t writesBefore = 0; // the files asked written before the upload: listed once they are
};

namespace {

// The error_code overloads make a missing or unreadable folder end the loop instead of throwing,
// so a device that has saved nothing yet gives an empty list.
std::vector<std::string> SortedFileNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error)) names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A write cut by a kill leaves its temporary file ("<name>.tmp"); the folder's owner
// removes those before it writes anything (a link is removed as a link).
void RemoveLeftovers(const std::string& folder) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() != ".tmp") continue;
        std::error_code ignored;
        fs::remove(it->path(), ignored);
    }
}

// Uploading and pruning both skip names that do not parse, so other files in the folder are
// neither sent nor deleted. The parsed time is when the session stopped, which pruning uses as the
// file's age.
bool IsSessionFileName(const std::string& name, ::DateTime& time) {
    return TimeUtility::TryParseSortableNumber(name, time);
}

void DeleteQuietly(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

// Whether the file goes, and whether the upload tries the next one. Stopping is for failures that
// would probably hit the following files as well.
enum class Fate { DeleteAndGoOn, KeepAndGoOn, KeepAndStop };

// What the reply of one post means for its file.
Fate FateOf(const HTTP::IRequest& request) {
    if (request.isSuccessful()) return Fate::DeleteAndGoOn;
    const std::shared_ptr<HTTP::IResponse> response = request.response();
    if (!response) return Fate::KeepAndStop;
    // Tested before the status codes, so a reply that asks for a later retry keeps its file even
    // with a status that would otherwise delete it. A 503 with this header moves on to the next
    // file; a 503 without it ends the upload.
    if (!response->headers().Get("Retry-After").empty()) return Fate::KeepAndGoOn;
    const int32_t status = response->status();
    // Refused for good: the same body will never be taken.
    if (status >= 400 && status <= 415 && status != 408 && status != 411) return Fate::DeleteAndGoOn;
    if (status == 501 || status == 505) return Fate::DeleteAndGoOn;
    return Fate::KeepAndStop;
}

} // namespace

EventRemoteLogger& EventRemoteLogger::instance() {
    static EventRemoteLogger logger;
    return logger;
}

// Held by shared pointer because workers keep their own reference and may still be running when
// the logger is destroyed.
EventRemoteLogger::EventRemoteLogger() : m_shared(std::make_shared<Shared>()) {}
EventRemoteLogger::~EventRemoteLogger() = default;

void EventRemoteLogger::SetServiceInfo(const HTTP::Uri& baseUri, int32_t maximumSessionPauseInSeconds) {
    _loggingServiceUri = ServiceUri::Join(baseUri, API_POST_EVENTS_ROUTE);
    _maximumSessionPauseInSeconds = maximumSessionPauseInSeconds;
}

void EventRemoteLogger::SendOnPause(bool enable, float maximumSendTime, float requestTimeWindow) {
    _sendOnPause = enable;
    _sendOnPauseMaximumSendTime = maximumSendTime;
    _sendOnPauseRequestTimeWindow = requestTimeWindow;
}

// The outer optional tells whether the folder has been determined, the inner one whether there is
// a folder at all. An unknown user data path leaves the outer one empty, so the next call asks
// again.
std::optional<std::string> EventRemoteLogger::dataFolder() {
    if (!_dataFolder) {
        try {
            const std::string userData = DeviceQueries::GetUserDataPath();
            if (userData.empty()) return std::nullopt; // asked again once the device knows
            _dataFolder = (fs::path(userData) / FOLDER).string();
        } catch (const std::exception&) {
            return std::nullopt;
        }
        // Leftovers go only once pending writes are done; otherwise the temporary file of a write
        // under way could be removed.
        WaitForWrites();
        RemoveLeftovers(**_dataFolder);
    }
    return *_dataFolder;
}

void EventRemoteLogger::SetDataFolderForTests(std::optional<std::string> folder) {
    WaitForWrites();
    _dataFolder = std::move(folder);
    // Passing no folder still counts as determined: dataFolder() then returns nothing, and saving,
    // sending and cleaning do nothing.
    if (_dataFolder && *_dataFolder) RemoveLeftovers(**_dataFolder);
}

void EventRemoteLogger::QueueWrite(const std::shared_ptr<Shared>& shared, std::string path,
                                   std::vector<uint8_t> bytes) {
    {
        std::lock_guard lock(shared->writeMutex);
        shared->writes.emplace_back(std::move(path), std::move(bytes));
        ++shared->writesAsked;
        // The flag is read and set under the same lock as the queue, so at most one worker drains
        // it and files are written in the order asked.
        if (shared->writing) return; // the worker under way takes it
        shared->writing = true;
    }
    try {
        Utility::ThreadPool::QueueUserWorkItem([shared] { DrainWrites(shared); });
    } catch (const std::exception& e) {
        LogError(std::string("Could not start the session writer: ") + e.what());
        DrainWrites(shared); // written here rather than lost
    }
}

void EventRemoteLogger::DrainWrites(const std::shared_ptr<Shared>& shared) {
    std::unique_lock lock(shared->writeMutex);
    while (!shared->writes.empty()) {
        std::pair<std::string, std::vector<uint8_t>> write = std::move(shared->writes.front());
        shared->writes.pop_front();
        // The lock is released during the disk write so that the main thread can queue another
        // session without waiting for it.
        lock.unlock();
        try {
            std::error_code ignored;
            fs::create_directories(fs::path(write.first).parent_path(), ignored);
            FileUtil::Save(write.first, write.second);
        } catch (const std::exception& e) {
            LogError(std::string("Could not save the session: ") + e.what());
        }
        lock.lock();
        // Counted after a failed save too, or anyone waiting for this write would wait forever.
        ++shared->writesDone;
        shared->writesChanged.notify_all();
    }
    // Cleared under the lock that saw the queue empty. A write queued just before is still taken
    // by this loop, and one queued just after starts a new worker.
    shared->writing = false;
    shared->writesChanged.notify_all();
}

// Waits for a position in the queue, not for an empty queue: with upTo 3, a fourth write queued
// meanwhile does not prolong the wait.
void EventRemoteLogger::WaitForWrites(const std::shared_ptr<Shared>& shared, uint64_t upTo) {
    std::unique_lock lock(shared->writeMutex);
    shared->writesChanged.wait(lock, [&] { return shared->writesDone >= upTo; });
}

void EventRemoteLogger::WaitForWrites() {
    uint64_t asked = 0;
    {
        std::lock_guard lock(m_shared->writeMutex);
        asked = m_shared->writesAsked;
    }
    WaitForWrites(m_shared, asked);
}

bool EventRemoteLogger::isWriting() const {
    std::lock_guard lock(m_shared->writeMutex);
    return m_shared->writesDone < m_shared->writesAsked;
}

// Applies the current value of isPartOfSample: a device in the sample gets a session, while one
// that has left it has its open session saved as aborted and dropped.
void EventRemoteLogger::CheckSessionRemoval() {
    if (isPartOfSample) {
        StartSession();
    } else if (_session) {
        SaveSession();
    }
}

void EventRemoteLogger::StartSession() {
    const ::DateTime now = ::DateTime::UtcNow();
    if (!_session) {
        // A stop time of MinValue marks a session as running; SaveSession sets a real one.
        _session = Session{storage::Guid::NewGuid(), AnalyticsSave::flurryUserId(), ::DateTime::MinValue(), {}, now, 0};
    } else if (_session->StopTimeStamp != ::DateTime::MinValue()) {
        const double paused = (now - _session->StopTimeStamp).TotalSeconds();
        _session->StopTimeStamp = ::DateTime::MinValue();
        // With a limit of 30 seconds, a pause of 29 continues the session under its old id and
        // start time, and one of 30 begins a new one. Several files can therefore carry the same
        // session id, which CleanFolder relies on.
        if (paused >= _maximumSessionPauseInSeconds) {
            _session->SessionId = storage::Guid::NewGuid();
            _session->DeviceId = AnalyticsSave::flurryUserId();
            _session->StartTimeStamp = now;
        }
    }
    AddApplicationStateHandlers();
}

void EventRemoteLogger::AddApplicationStateHandlers() {
    // StartSession runs on each resume, so without this flag the handlers would be subscribed
    // again every time and each pause would be handled repeatedly.
    if (_didAddApplicationStateHandlers) return;
    using Utility::ApplicationState;
    m_applicationHandlers.push_back(ApplicationState::quit.Subscribe([this] { OnQuit(); }));
    m_applicationHandlers.push_back(ApplicationState::paused.Subscribe([this] { OnPause(); }));
    m_applicationHandlers.push_back(ApplicationState::resumed.Subscribe([this] { OnResume(); }));
    _didAddApplicationStateHandlers = true;
}

void EventRemoteLogger::LogEvent(std::string_view eventName, const JsonDictPtr& parameters) {
    if (eventName.empty()) throw Utility::ArgumentException("name parameter cannot be null.");
    if (!_session) throw Utility::InvalidOperationException("EventLogger.LogEvent: Session not started.");
    // The entries go into a new dictionary, so keys the caller adds to its own later do not reach
    // the event. Null parameters give an empty one.
    auto stats = std::make_shared<JsonDict>();
    if (parameters)
        for (const auto& [key, value] : *parameters)
            stats->Set(key, value);
    _session->Events.push_back(Event{std::string(eventName), std::move(stats), ::DateTime::UtcNow()});
}

void EventRemoteLogger::SaveSession() {
    if (!_session) return;
    const std::optional<std::string> folder = dataFolder();
    if (!folder) return;
    // Set before the JSON and the file name are made, as both contain it.
    _session->StopTimeStamp = ::DateTime::UtcNow();
    _session->Aborted = isPartOfSample ? 0 : 1;
    if (allowSaving) {
        const std::string json = ToJson(*_session);
        std::vector<uint8_t> bytes(json.begin(), json.end());
        const std::string name = TimeUtility::ToSortableNumber(_session->StopTimeStamp);
        // Written off the frame, in the order asked; an upload lists the folder once
        // the files asked before it are written.
        QueueWrite(m_shared, (fs::path(*folder) / name).string(), bytes);
        // Kept in memory so that an upload can send the newest session without reading it back
        // from disk.
        _lastSavedData = std::move(bytes);
        _lastSavedFilename = name;
    }
    // Cleared even when saving is off. Since the session may continue after a pause, events left
    // here would be written a second time into its next file.
    _session->Events.clear();
    if (!isPartOfSample) _session.reset();
}

bool EventRemoteLogger::isSending() const {
    return m_shared->busyGeneration.load(std::memory_order_acquire) != 0;
}

// Starts an upload on a pool worker. With a maximumSendTime of 0 or less it returns at once;
// otherwise it blocks the caller until the upload ends or that time is over.
void EventRemoteLogger::Send(float maximumSendTime, float requestTimeWindow) {
    if (!allowSending) return;
    if (!_loggingServiceUri) throw Utility::InvalidOperationException("EventLogger.Send: ServiceUri not initialized.");
    const std::optional<std::string> folder = dataFolder();
    if (!folder) return;
    auto upload = std::make_shared<Upload>();
    upload->generation = m_shared->lastGeneration.fetch_add(1) + 1;
    uint64_t idle = 0;
    // Claims the busy state only if it is 0. A refused call just leaves its number unused.
    if (!m_shared->busyGeneration.compare_exchange_strong(idle, upload->generation)) return; // one upload at a time
    upload->start = HTTP::NetworkClock::Seconds();
    upload->uri = *_loggingServiceUri;
    upload->folder = *folder;
    {
        std::lock_guard lock(m_shared->writeMutex);
        // Includes a session that SaveSession queued a moment ago, so the worker waits for that
        // file and then finds it in its listing.
        upload->writesBefore = m_shared->writesAsked;
    }
    upload->lastSavedData = _lastSavedData;
    upload->lastSavedName = _lastSavedFilename;
    upload->version = DeviceQueries::GetBundleVersion();
    if (upload->version.empty()) upload->version = "0.0";
    // In debug, version "1.4" is sent as "1.4.0", and an unknown one as "0.0.0".
    if (Globals::DEBUG) upload->version += ".0";
    upload->maximumSendTime = maximumSendTime;
    upload->requestTimeWindow = requestTimeWindow;
    try {
        Utility::ThreadPool::QueueUserWorkItem([shared = m_shared, upload] { RunUpload(shared, upload); });
    } catch (const std::exception& e) {
        LogError(std::string("Could not start the upload: ") + e.what());
        uint64_t mine = upload->generation;
        // No worker will clear the busy state in this case; left set, it would turn away every
        // later upload.
        m_shared->busyGeneration.compare_exchange_strong(mine, 0);
        return;
    }
    if (maximumSendTime <= 0) return;
    const double limit = upload->start + maximumSendTime;
    // Compares with its own number rather than with 0, so the wait also ends if another upload has
    // already taken over.
    while (m_shared->busyGeneration.load(std::memory_order_acquire) == upload->generation) {
        if (HTTP::NetworkClock::Seconds() >= limit) {
            // The worker stops before its next post and then clears the busy state itself.
            upload->cancelled.store(true, std::memory_order_release);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void EventRemoteLogger::RunUpload(const std::shared_ptr<Shared>& shared, const std::shared_ptr<Upload>& upload) {
    WaitForWrites(shared, upload->writesBefore);
    upload->files = SortedFileNames(upload->folder);
    for (const std::string& name : upload->files) {
        ::DateTime time;
        if (!IsSessionFileName(name, time)) continue;
        if (upload->cancelled.load(std::memory_order_acquire)) break;
        if (upload->maximumSendTime > 0) {
            const double elapsed = HTTP::NetworkClock::Seconds() - upload->start;
            // Begins a post only if a full request window is left. With 5 seconds in total and a
            // window of 2, a post may start after 2.9 seconds but not after 3.1.
            if (upload->maximumSendTime - elapsed < upload->requestTimeWindow) break;
        }
        const std::string path = (fs::path(upload->folder) / name).string();
        std::vector<uint8_t> body;
        // The name must match a listed file, so the copy in memory stands in only for the file it
        // was written to.
        if (upload->lastSavedName && *upload->lastSavedName == name && upload->lastSavedData) {
            body = *upload->lastSavedData;
        } else {
            try {
                body = FileUtil::Load(path);
            } catch (const Utility::FileNotFoundException&) {
                continue; // gone since the snapshot
            } catch (const std::exception&) {
                DeleteQuietly(path); // damaged or unreadable: it can never be sent
                continue;
            }
        }
        Fate fate = Fate::KeepAndStop;
        try {
            HTTP::RequestPtr request = HTTP::RequestExtensions::WithContent(TessalWebClient::CreatePost(upload->uri),
                                                                            std::move(body), "application/json");
            request->headers().Set(APP_VERSION_HEADER, upload->version);
            HTTP::RequestExtensions::Send(request);
            fate = FateOf(*request);
        } catch (const std::exception& e) {
            // A failure on this side says nothing about the file: keep it for the next upload.
            LogError(std::string("Upload stopped: ") + e.what());
            fate = Fate::KeepAndStop;
        }
        if (fate == Fate::DeleteAndGoOn) DeleteQuietly(path);
        if (fate == Fate::KeepAndStop) break;
    }
    uint64_t mine = upload->generation;
    // Releases the busy state only while it still holds this upload's number. This comes last
    // because Send and SendAsyncRoutine take the change as the end of the upload.
    shared->busyGeneration.compare_exchange_strong(mine, 0, std::memory_order_acq_rel);
}

engine::RoutineHandle EventRemoteLogger::SendAsync(std::function<void()> onComplete) {
    return Utility::CoroutineUtil::StartCoroutine(SendAsyncRoutine(this, std::move(onComplete)));
}

engine::Routine EventRemoteLogger::SendAsyncRoutine(EventRemoteLogger* self, std::function<void()> onComplete) {
    // If an upload is already running, this waits for that one instead of starting its own.
    // onComplete is also called when nothing was sent, for instance with sending switched off, and
    // says nothing about the result.
    if (!self->isSending()) self->Send(0, 0);
    while (self->isSending())
        co_yield {};
    if (onComplete) onComplete();
}

void EventRemoteLogger::OnPause() {
    if (isPartOfSample) {
        // Subscribers run first so that events they log still get into the session saved next.
        // Sending comes after the save so that the upload includes it.
        onPauseOrQuit.Invoke();
        SaveSession();
    }
    if (_sendOnPause) Send(_sendOnPauseMaximumSendTime, _sendOnPauseRequestTimeWindow);
}

void EventRemoteLogger::OnResume() {
    if (!isPartOfSample) return;
    // Must come before SendAsync, because cleaning is skipped while an upload is running. The
    // session is started before onResume is raised, so its subscribers can log events.
    CleanFolder();
    SendAsync({});
    StartSession();
    onResume.Invoke();
}

void EventRemoteLogger::OnQuit() {
    m_applicationHandlers.clear();
    // Reset together with the subscriptions, so that a later StartSession subscribes again.
    _didAddApplicationStateHandlers = false;
    if (isPartOfSample) {
        onPauseOrQuit.Invoke();
        SaveSession();
    }
    WaitForWrites(); // the last session is on disk before the process ends
}

void EventRemoteLogger::CleanFolder() {
    const std::optional<std::string> folder = dataFolder();
    // Skipped while files are being sent or written, so that pruning does not compete with the
    // workers over the same folder; a later resume tries again.
    if (!folder || isSending() || isWriting()) return;
    const ::DateTime now = ::DateTime::UtcNow();
    storage::Guid discard{};
    std::vector<SessionFileInfo> kept;
    for (const std::string& name : SortedFileNames(*folder)) {
        ::DateTime time;
        if (!IsSessionFileName(name, time)) continue;
        const std::string path = (fs::path(*folder) / name).string();
        std::optional<storage::Guid> id;
        try {
            const std::vector<uint8_t> bytes = FileUtil::Load(path);
            JsonDictPtr json = JsonDict::Deserialize(std::string(bytes.begin(), bytes.end()));
            if (json) {
                if (const std::optional<std::string> text = json->GetString("SessionId"))
                    id = storage::Guid::TryParse(*text);
            }
        } catch (const std::exception&) {
        }
        // A file that cannot be read, or has no valid session id, is deleted, as it cannot be
        // assigned to a session.
        if (!id || *id == discard) {
            DeleteQuietly(path);
            continue;
        }
        if (now - time > _dataExpireTime) {
            DeleteQuietly(path);
            // Works because the names are sorted oldest first. With an expiry of 10 days, a
            // session's file aged 11 days also takes along the same session's file aged 9 days.
            discard = *id; // the later files of that session go too
            continue;
        }
        kept.push_back(SessionFileInfo{path, *id});
    }
    // Removes whole sessions, so no session is left partly on disk. With a limit of 3 and files of
    // sessions A, A, B, C, both A files go and two remain.
    while (kept.size() > static_cast<size_t>(MAX_UNSENT_FILES)) {
        const storage::Guid oldest = kept.front().SessionId;
        for (const SessionFileInfo& file : kept)
            if (file.SessionId == oldest) DeleteQuietly(file.File);
        std::erase_if(kept, [&](const SessionFileInfo& file) { return file.SessionId == oldest; });
    }
}

std::string EventRemoteLogger::GetSessionJSON() const {
    if (!_session) throw Utility::InvalidOperationException("EventLogger.GetSessionJSON: Session not started.");
    return ToJson(*_session);
}

std::string EventRemoteLogger::FormatTime(::DateTime time) {
    const ::DateTime utc = time.ToUniversalTime();
    std::string text = utc.ToString("yyyy-MM-ddTHH:mm:ss");
    int64_t fraction = utc.Ticks() % ::DateTime::TicksPerSecond;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        // The fraction counts ticks of 100 nanoseconds, seven digits per second. 50000 ticks are
        // padded to "0050000" and cut to "005", giving ".005"; without the padding they would read
        // as half a second.
        digits.insert(0, 7 - digits.size(), '0');
        digits.erase(digits.find_last_not_of('0') + 1);
        text += "." + digits;
    }
    return text + "Z";
}

// Also used for a session still running, whose StopTimeStamp is then written as the MinValue time.
// If serializing yields nothing, the result is "{}".
std::string EventRemoteLogger::ToJson(const Session& session) {
    auto events = std::make_shared<JsonList>();
    for (const Event& event : session.Events) {
        auto item = std::make_shared<JsonDict>();
        item->Set("Name", event.Name);
        item->Set("Stats", event.Stats ? event.Stats : std::make_shared<JsonDict>());
        item->Set("TimeStamp", FormatTime(event.TimeStamp));
        events->push_back(JsonValue(item));
    }
    auto root = std::make_shared<JsonDict>();
    root->Set("SessionId", session.SessionId.ToString());
    root->Set("DeviceId", session.DeviceId);
    root->Set("StopTimeStamp", FormatTime(session.StopTimeStamp));
    root->Set("Events", JsonValue(events));
    root->Set("StartTimeStamp", FormatTime(session.StartTimeStamp));
    root->Set("Aborted", session.Aborted);
    return JsonApi::SerializeDom(JsonValue(root)).value_or("{}");
}

void EventRemoteLogger::LogError(std::string_view message) {
    engine::Debug::LogError("[EventRemoteLogger] " + std::string(message));
}

} // namespace Tessal::Common::Backend
