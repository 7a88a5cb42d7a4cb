#pragma once
#include "backend/http/CacheMetaData.h"
#include "backend/http/requests/IRequest.h"
#include "engine/loop/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Sends every HTTP request of the game: synchronously on the calling thread, or as
// a routine on the shared runner that checks the request once per frame. Requests
// without a time-out of their own get `timeout`. GET responses are kept in an
// on-disk cache ("webclientcache" in the device's cache folder: a body file named by
// the SHA-1 of the address and a ".metadata" file beside it): a fresh entry answers
// without traffic, a stale one is revalidated with If-None-Match/If-Modified-Since
// and served on 304, and with `useCacheOnError` an entry stands in for a failure.
// Requests carrying credentials (Authorization) never touch the cache, and
// responses marked no-store or private are never stored. Cache trouble never
// breaks a send: the request always ends final and `onComplete` is always called.
// Failed sends are logged with the query values of the address hidden.
namespace Tessal::Common::HTTP {

struct SimulatedRequestResult {
    float chance = 0;  // weight
    float latency = 0; // seconds
    RequestState state = RequestState::None;
    std::exception_ptr exception;
    std::shared_ptr<IResponse> response;
};

struct SendOptions {
    bool disableCache = false;
    bool useCacheOnError = false;
    // Inputs of the simulation operations; the sends do not read them.
    float simulatedRequestLatency = 0;
    std::optional<std::vector<SimulatedRequestResult>> simulatedRequestResults;
    int32_t debugOutputLimit = 0;
};

// Called once with the final request; `isFromCache` when the cache answered.
using RequestCompleteHandler = std::function<void(const std::shared_ptr<IRequest>& request, bool isFromCache)>;

enum class ClearCacheFlags : int32_t { All = 1, Expired = 2, Old = 4 };
constexpr ClearCacheFlags operator|(ClearCacheFlags a, ClearCacheFlags b) {
    return static_cast<ClearCacheFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasFlag(ClearCacheFlags flags, ClearCacheFlags flag) {
    return (static_cast<int32_t>(flags) & static_cast<int32_t>(flag)) != 0;
}

class WebClient {
public:
    using QueryParameters = std::span<const std::pair<std::string, std::string>>;

    static constexpr const char* META_DATA_SUFFIX = ".metadata";
    static constexpr const char* TESSAL_DEVICE_TIME_HEADER = "Tessal-Device-Time";

    // Default time-out in seconds; 0: none.
    static float timeout();
    static void SetTimeout(float seconds);
    // The cache folder, resolved on first use and kept; throws when the device gives
    // no cache folder.
    static std::string cachePath();

    static std::shared_ptr<IRequest> SendRequest(std::shared_ptr<IRequest> request, const SendOptions& options = {});
    static std::shared_ptr<IRequest> Request(std::shared_ptr<IRequest> request, const SendOptions& options = {}) {
        return SendRequest(std::move(request), options);
    }
    // Starts SendRequestCoroutine on the shared runner; main thread.
    static engine::RoutineHandle SendRequestAsync(std::shared_ptr<IRequest> request,
                                                  RequestCompleteHandler onComplete = {},
                                                  const SendOptions& options = {});
    static engine::RoutineHandle RequestAsync(std::shared_ptr<IRequest> request, RequestCompleteHandler onComplete = {},
                                              const SendOptions& options = {}) {
        return SendRequestAsync(std::move(request), std::move(onComplete), options);
    }
    static engine::Routine SendRequestCoroutine(std::shared_ptr<IRequest> request, RequestCompleteHandler onComplete,
                                                SendOptions options);
    // The transport's headers, and the device time stamped into Tessal-Device-Time
    // when the request carries that header.
    static void PrepareRequest(IRequest& request);

    static std::shared_ptr<IRequest> CreateGet(const Uri& uri, QueryParameters queryParameters = {});
    static std::shared_ptr<IRequest> CreatePost(const Uri& uri, QueryParameters queryParameters = {});
    static std::shared_ptr<IRequest> CreatePut(const Uri& uri, QueryParameters queryParameters = {});
    static std::shared_ptr<IRequest> CreateDelete(const Uri& uri, QueryParameters queryParameters = {});
    static std::shared_ptr<IRequest> CreateGet(std::string_view uri, QueryParameters queryParameters = {});
    static std::shared_ptr<IRequest> CreatePost(std::string_view uri, QueryParameters queryParameters = {});
    static std::shared_ptr<IRequest> CreatePut(std::string_view uri, QueryParameters queryParameters = {});
    static std::shared_ptr<IRequest> CreateDelete(std::string_view uri, QueryParameters queryParameters = {});
    // The pairs sorted by name (stable) and appended escaped to the address's query,
    // so one set of parameters always gives one address and one cache entry.
    static Uri AddQueryParametersToUri(const Uri& uri, QueryParameters queryParameters);
    static Uri AddQueryParametersToUri(std::string_view uri, QueryParameters queryParameters);

    // Never throws; every failure is logged with "Error while clearing cache: ".
    static void ClearCache(ClearCacheFlags flags, float olderThanSeconds);

    // The idle connections of the socket transport; CloseIdleConnections also closes
    // those the engine keeps open for reuse.
    static void CloseExpiredIdleConnections();
    static void CloseIdleConnectionsToHost(const std::string& host);
    static void CloseIdleConnections();

    // Development aid: picking simulated outcomes; the sends do not call these.
    static float defaultSimulatedRequestLatency;
    static std::optional<std::vector<SimulatedRequestResult>> defaultSimulatedRequestResults;
    static void ApplyDefaultSimulationParameters(SendOptions& options);
    static float GetSimulatedRequestResponseChanceTotal(const std::optional<std::vector<SimulatedRequestResult>>& r);
    static std::optional<SimulatedRequestResult>
    GetRandomSimulatedRequestResult(const std::optional<std::vector<SimulatedRequestResult>>& results);
    static void DoSimulation(const std::shared_ptr<IRequest>& request, std::function<void()>& applySimulationToRequest,
                             float& waitTimeBeforeApply, float simulatedRequestLatency,
                             const std::optional<std::vector<SimulatedRequestResult>>& simulatedRequestResults);

    // The steps of a send.
    static std::optional<CacheInfo> HandleCacheBeforeRequest(IRequest& request);
    static void HandleCacheAfterRequest(IRequest& request, CacheInfo& cacheInfo, bool useCacheOnError);
    static void UpdateCachedHeaders(Headers& cached, const Headers& updated);
    static CacheMetaData LoadCacheMetaData(const std::string& file);
    static void SaveCacheMetaData(const std::string& file, CacheMetaData& metadata);
    static std::optional<std::vector<uint8_t>> LoadCacheContents(const std::string& file);
    static void SaveCacheContents(const std::string& file, const std::optional<std::vector<uint8_t>>& bytes);

private:
    // Serves the entry's body as a 200; false, with the entry dropped and the
    // request's own outcome kept, when the body cannot be read.
    static bool TryServeFromCache(IRequest& request, CacheInfo& cache);
    static void GuardedAfterRequest(IRequest& request, CacheInfo& cache, bool useCacheOnError);
    static void DeleteEntry(const std::string& metaFilename, const std::string& filename);
    static void LogIfFailed(const IRequest& request, std::string_view prefix);

    static std::mutex s_lock; // the default time-out and the cache path: sends run on workers too
    static float s_timeout;
    static std::string s_cachePath;
};

} // namespace Tessal::Common::HTTP
