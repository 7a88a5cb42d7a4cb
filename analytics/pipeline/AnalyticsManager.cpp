#include "analytics/pipeline/AnalyticsManager.h"

#include "engine/native/SystemInfo.h"
#include "foundation/logging/Log.h"

#include <stdexcept>

namespace VARNOK::Components::Analytics {

namespace {

// The manager the event providers answer for.
AnalyticsManager* g_current = nullptr;

AnalyticsManager& Current() {
    if (!g_current) throw std::logic_error("An analytics event was built without an analytics manager");
    return *g_current;
}

} // namespace

AnalyticsManager::AnalyticsManager(IPostAnalytics* endpoint, PersistentAnalyticsEventLog& eventLog,
                                   ICoroutineHandler& coroutineHost)
    : _endpoint(endpoint), _eventLog(eventLog), _coroutineHost(coroutineHost) {
    _deviceStartupTime = DateTime::UtcNow().AddMilliseconds(-static_cast<double>(GetMsTicksSinceDeviceStartup()));
    g_current = this;
    AnalyticsEvent::GetDeviceStartupTime = [] { return Current().GetDeviceStartupTime(); };
    AnalyticsEvent::GetUserID = [] { return Current().GetUserID(); };
    AnalyticsEvent::GetGameVersion = [] { return Current().GetGameVersion(); };
}

AnalyticsManager::~AnalyticsManager() {
    if (g_current == this) g_current = nullptr;
}

int64_t AnalyticsManager::GetMsTicksSinceDeviceStartup() {
    const int64_t ticks = engine::SystemInfo::tickCount();
    // A wrap of the 32-bit count adds 2^32 - 1, not 2^32, as the pipeline always has.
    if (_lastTick != -1 && ticks < _lastTick) _tickOffset += 4294967295LL;
    _lastTick = ticks;
    return _tickOffset + ticks;
}

void AnalyticsManager::ResetClockForTests() {
    _tickOffset = 0;
    _lastTick = -1;
}

void AnalyticsManager::PostEvent(std::string_view eventJson) {
    _eventLog.Append(eventJson);
    if (OnEventPosted.HasSubscribers()) OnEventPosted.Invoke(std::string(eventJson));
}

void AnalyticsManager::Flush() {
    if (!_validUser) {
        _flushDelayed = true;
        return;
    }
    if (_inFlush) return;
    _retryOnTimeoutOr5xxError = true;
    FlushInternal();
}

void AnalyticsManager::SetUserID(std::string_view userID) {
    if (userID == _userID) return;
    _userID = std::string(userID);
    _validUser = true;
    if (_flushDelayed) {
        _flushDelayed = false;
        Flush();
    }
}

void AnalyticsManager::ChangeUserID(std::string_view userID) {
    if (userID == _userID) return;
    _eventLog.Replace(_userID, userID);
    SetUserID(userID);
}

void AnalyticsManager::Shutdown() {
    _eventLog.Shutdown();
}

void AnalyticsManager::FlushInternal() {
    if (!_endpoint) {
        Log::Analytics().LogErrorFormat("AnalyticsManager: Tried to Flush, but Endpoint == null");
        return;
    }
    _inFlush = true;
    _coroutineHost.StartCoroutine(WaitForResult(_eventLog.GetNextChunkForServerAsync(), _alive));
}

engine::Routine AnalyticsManager::WaitForResult(std::shared_ptr<AsyncRes> result, std::weak_ptr<bool> alive) {
    while (!result->IsReady.load(std::memory_order_acquire))
        co_yield engine::NextFrame{};
    if (alive.expired()) co_return;
    HandleJsonChunk(std::move(result->Result), result->ChunkLength, result->UncompressedMD5Hash);
}

void AnalyticsManager::HandleJsonChunk(std::optional<std::vector<uint8_t>> eventsJson, int32_t uncompressedChunkLength,
                                       std::string uncompressedMD5Hash) {
    if (!eventsJson || eventsJson->size() <= 2) {
        _inFlush = false;
        return;
    }
    OnSendEventsChunkToServerStarted.Invoke();
    std::weak_ptr<bool> alive = _alive;
    _endpoint->PostAnalyticsEvents(std::move(*eventsJson), uncompressedChunkLength, std::move(uncompressedMD5Hash),
                                   [this, alive](ProcessAnalyticsEventsResponse response) {
                                       if (!alive.expired()) HandlePostAnalyticsReponse(response);
                                   });
}

void AnalyticsManager::HandlePostAnalyticsReponse(ProcessAnalyticsEventsResponse response) {
    _lastFlushServerResponse = response;
    const bool taken = response == ProcessAnalyticsEventsResponse::AcceptedByServer ||
                       response == ProcessAnalyticsEventsResponse::RejectedByServer;
    if (taken) _eventLog.ConsumeChunk();
    OnSendEventsChunkToServerFinished.Invoke(response);
    bool goOn = false;
    if (response == ProcessAnalyticsEventsResponse::BackendUnavailable) {
        goOn = _retryOnTimeoutOr5xxError;
        _retryOnTimeoutOr5xxError = false;
    } else if (taken) {
        goOn = _eventLog.HasData();
        _retryOnTimeoutOr5xxError = true;
    }
    if (goOn)
        FlushInternal();
    else
        _inFlush = false;
}

} // namespace VARNOK::Components::Analytics
