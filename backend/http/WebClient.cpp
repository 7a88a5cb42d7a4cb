/*
 * Takes a request through cache lookup, transport and cache update, either blocking the caller or
 * as a routine that yields until the request finishes or its time limit passes. Both paths hand
 * one CacheInfo along: the lookup fills it, a fresh entry skips the transport, and after the
 * transport the metadata still in it decides whether the stored body becomes the answer. The rest
 * builds requests with query parameters, closes idle connections and draws weighted simulated
 * outcomes.
 */
#include "backend/http/WebClient.h"

#include "backend/http/HTTPFactory.h"
#include "backend/http/NetworkClock.h"
#include "backend/http/exceptions/ExceptionText.h"
#include "backend/http/sockets/Connection.h"
#include "engine/loop/Time.h"
#include "engine/web/WebRequest.h"
#include "foundation/logging/SDebug.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "storage/Exceptions.h"

#include <algorithm>
#include <random>

namespace Tessal::Common::HTTP {

using Internal::ExceptionToString;

// Not recursive: timeout(), SetTimeout() and cachePath() each take it, so none of them may be
// called while it is held.
std::mutex WebClient::s_lock;
float WebClient::s_timeout = 0;
std::string WebClient::s_cachePath;
float WebClient::defaultSimulatedRequestLatency = 0;
std::optional<std::vector<SimulatedRequestResult>> WebClient::defaultSimulatedRequestResults;

namespace {

void LogError(const std::string& message) {
    SDebug::LogError("[WebClient] " + message);
}

// Marks a request that an unexpected error left unfinished as failed, so that it
// always ends final.
void FailUnfinished(IRequest& request, std::exception_ptr exception) {
    // A finished request keeps its outcome, so trouble while updating the cache does not turn a
    // good response into a failure.
    if (request.isFinished()) return;
    request.SetException(std::move(exception));
    request.SetResponse(nullptr);
    request.SetState(RequestState::Error);
}

} // namespace

float WebClient::timeout() {
    std::lock_guard lock(s_lock);
    return s_timeout;
}

void WebClient::SetTimeout(float seconds) {
    std::lock_guard lock(s_lock);
    s_timeout = seconds;
}

void WebClient::PrepareRequest(IRequest& request) {
    request.PrepareFetchResponse();
    // Replaces whatever value the caller gave with one quoted local timestamp carrying its UTC
    // offset, taken anew for each send.
    if (request.headers().Contains(TESSAL_DEVICE_TIME_HEADER))
        request.headers().SetAll(TESSAL_DEVICE_TIME_HEADER,
                                 {"\"" + DateTimeOffset::Now().ToString("yyyy-MM-ddTHH:mm:sszzz") + "\""});
}

std::shared_ptr<IRequest> WebClient::SendRequest(std::shared_ptr<IRequest> request, const SendOptions& options) {
    request->PrepareFetchResponse();
    PrepareRequest(*request);
    std::optional<CacheInfo> cache;
    if (!options.disableCache) cache = HandleCacheBeforeRequest(*request);
    // The order matters: TryServeFromCache dereferences the metadata, so a stale or missing entry
    // must stop at the expired test. If serving fails, the send goes on to the network and can
    // still store its answer.
    bool served = cache && !cache->expired && TryServeFromCache(*request, *cache);
    if (!served) {
        if (request->timeout() <= 0) request->SetTimeout(timeout());
        request->FetchResponse(); // a request already in flight is refused here, untouched
        try {
            if (cache) {
                // Leaves cache->metadata set only when the stored body should answer: after a 304,
                // or after a failure with useCacheOnError. A 200 clears it, so its own body
                // stands.
                GuardedAfterRequest(*request, *cache, options.useCacheOnError);
                if (cache->metadata) TryServeFromCache(*request, *cache);
            }
        } catch (...) {
            FailUnfinished(*request, std::current_exception());
        }
    }
    LogIfFailed(*request, "SendRequest Failed: \"");
    return request;
}

engine::RoutineHandle WebClient::SendRequestAsync(std::shared_ptr<IRequest> request, RequestCompleteHandler onComplete,
                                                  const SendOptions& options) {
    return Utility::CoroutineUtil::StartCoroutine(
        SendRequestCoroutine(std::move(request), std::move(onComplete), options));
}

// Parameters are taken by value because the routine outlives the call that made it; references
// could dangle after the first yield.
engine::Routine WebClient::SendRequestCoroutine(std::shared_ptr<IRequest> request, RequestCompleteHandler onComplete,
                                                SendOptions options) {
    bool isFromCache = false;
    std::optional<CacheInfo> cache;
    // Turns true only once the asynchronous fetch has started; a cache hit or a failed start skips
    // the wait below.
    bool sending = false;
    try {
        PrepareRequest(*request);
        if (!options.disableCache) cache = HandleCacheBeforeRequest(*request);
        isFromCache = cache && !cache->expired && TryServeFromCache(*request, *cache);
        if (!isFromCache) {
            if (request->timeout() <= 0) request->SetTimeout(timeout());
            request->FetchResponseAsync();
            sending = true;
        }
    } catch (const Utility::InvalidOperationException& e) {
        // Fetch already in process: that send goes on and completes on its own. This
        // caller still hears back, at once, with the request unfinished and so failed.
        LogError(std::string("SendRequestAsync refused: ") + e.what());
        if (onComplete) {
            try {
                onComplete(request, false);
            } catch (const std::exception& handlerError) {
                SDebug::LogException(handlerError);
            }
        }
        // Returns before FailUnfinished or the wait loop can set a state, since the request still
        // belongs to the send in flight.
        co_return;
    } catch (...) {
        FailUnfinished(*request, std::current_exception());
    }

    if (sending) {
        const float limit = request->timeout();
        const double start = NetworkClock::Seconds();
        // Completion is tested before the limit, so a request found finished is never marked as
        // timed out. With a limit of 10 and a start at 100, the loop waits on at 110 and stops at
        // 110.02.
        while (!request->isFinished()) {
            if (limit > 0 && NetworkClock::Seconds() - start > limit) {
                request->SetState(RequestState::TimedOut);
                break;
            }
            co_yield {};
        }
        try {
            // A timed-out request comes through here too, which lets useCacheOnError answer it
            // from the stored entry.
            if (cache) {
                GuardedAfterRequest(*request, *cache, options.useCacheOnError);
                isFromCache = cache->metadata && TryServeFromCache(*request, *cache);
            }
        } catch (...) {
            FailUnfinished(*request, std::current_exception());
        }
    }
    LogIfFailed(*request, "SendRequestAsync Failed: \"");
    if (onComplete) {
        try {
            onComplete(request, isFromCache);
        } catch (const std::exception& e) {
            SDebug::LogException(e);
        }
    }
}

void WebClient::LogIfFailed(const IRequest& request, std::string_view prefix) {
    if (request.isSuccessful()) return;
    // Query values may carry codes or tokens: only their names are logged.
    std::string text = std::string(prefix) + request.uri().RedactedText() + "\"";
    if (request.exception())
        text += " exception: " + ExceptionToString(request.exception());
    else
        text += " status: " + request.statusMessage();
    LogError(text);
}

std::shared_ptr<IRequest> WebClient::CreateGet(const Uri& uri, QueryParameters queryParameters) {
    return HTTPFactory::CreateGet(AddQueryParametersToUri(uri, queryParameters));
}
std::shared_ptr<IRequest> WebClient::CreatePost(const Uri& uri, QueryParameters queryParameters) {
    return HTTPFactory::CreatePost(AddQueryParametersToUri(uri, queryParameters));
}
std::shared_ptr<IRequest> WebClient::CreatePut(const Uri& uri, QueryParameters queryParameters) {
    return HTTPFactory::CreatePut(AddQueryParametersToUri(uri, queryParameters));
}
std::shared_ptr<IRequest> WebClient::CreateDelete(const Uri& uri, QueryParameters queryParameters) {
    return HTTPFactory::CreateDelete(AddQueryParametersToUri(uri, queryParameters));
}
std::shared_ptr<IRequest> WebClient::CreateGet(std::string_view uri, QueryParameters queryParameters) {
    return CreateGet(Uri(uri), queryParameters);
}
std::shared_ptr<IRequest> WebClient::CreatePost(std::string_view uri, QueryParameters queryParameters) {
    return CreatePost(Uri(uri), queryParameters);
}
std::shared_ptr<IRequest> WebClient::CreatePut(std::string_view uri, QueryParameters queryParameters) {
    return CreatePut(Uri(uri), queryParameters);
}
std::shared_ptr<IRequest> WebClient::CreateDelete(std::string_view uri, QueryParameters queryParameters) {
    return CreateDelete(Uri(uri), queryParameters);
}

Uri WebClient::AddQueryParametersToUri(const Uri& uri, QueryParameters queryParameters) {
    if (queryParameters.empty()) return uri;
    std::vector<std::pair<std::string, std::string>> sorted(queryParameters.begin(), queryParameters.end());
    // Stable, because a name may occur more than once and the order of its values can matter: a=2,
    // a=1 stays that way.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Query() includes its leading question mark, so a length of 1 means no parameters. For ?x=1
    // with b=2 and a=3 the result is x=1&a=3&b=2; what the address already had stays in front,
    // unsorted.
    std::string query = uri.Query().size() > 1 ? uri.Query().substr(1) + "&" : std::string();
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (i > 0) query += '&';
        query += Uri::EscapeDataString(sorted[i].first) + "=" + Uri::EscapeDataString(sorted[i].second);
    }
    return uri.WithQuery(query);
}

Uri WebClient::AddQueryParametersToUri(std::string_view uri, QueryParameters queryParameters) {
    return AddQueryParametersToUri(Uri(uri), queryParameters);
}

void WebClient::CloseExpiredIdleConnections() {
    Internal::Connection::CloseExpiredIdleConnections();
}

void WebClient::CloseIdleConnectionsToHost(const std::string& host) {
    Internal::Connection::CloseIdleConnectionsToHost(host);
}

void WebClient::CloseIdleConnections() {
    Internal::Connection::CloseIdleConnections();
    engine::WebRequests::CloseIdleConnections();
}

// Fills in only what the caller left unset. A latency of zero counts as unset, while an empty
// result list counts as set and so switches the default results off.
void WebClient::ApplyDefaultSimulationParameters(SendOptions& options) {
    if (options.simulatedRequestLatency <= 0) options.simulatedRequestLatency = defaultSimulatedRequestLatency;
    if (!options.simulatedRequestResults) options.simulatedRequestResults = defaultSimulatedRequestResults;
}

float WebClient::GetSimulatedRequestResponseChanceTotal(const std::optional<std::vector<SimulatedRequestResult>>& r) {
    float total = 0;
    if (r)
        for (const auto& result : *r)
            if (result.chance > 0) total += result.chance;
    return total;
}

std::optional<SimulatedRequestResult>
WebClient::GetRandomSimulatedRequestResult(const std::optional<std::vector<SimulatedRequestResult>>& results) {
    float total = GetSimulatedRequestResponseChanceTotal(results);
    // Also covers results without a value, whose total is 0, so the dereference below is never
    // reached with an empty optional.
    if (total <= 0) return std::nullopt;
    static std::mutex randomLock;
    static std::mt19937 random{std::random_device{}()};
    float draw;
    {
        std::lock_guard lock(randomLock);
        draw = std::uniform_real_distribution<float>(0, 1)(random);
    }
    // Walks the weights until the drawn share is used up. Chances 1 and 3 give a total of 4; a
    // draw of 0.5 starts at 2, leaves 1 after the first result and -2 after the second, which is
    // picked.
    float r = total * draw;
    for (const auto& result : *results) {
        if (result.chance < 0) continue;
        r -= result.chance;
        if (r <= 0) return result;
    }
    // Reached only if rounding leaves r just above zero after the last weight.
    return std::nullopt;
}

void WebClient::DoSimulation(const std::shared_ptr<IRequest>& request, std::function<void()>& applySimulationToRequest,
                             float& waitTimeBeforeApply, float simulatedRequestLatency,
                             const std::optional<std::vector<SimulatedRequestResult>>& simulatedRequestResults) {
    waitTimeBeforeApply = simulatedRequestLatency;
    applySimulationToRequest = nullptr;
    std::optional<SimulatedRequestResult> pick = GetRandomSimulatedRequestResult(simulatedRequestResults);
    if (!pick) return;
    // With an exception the picked latency replaces the general one, otherwise it is added: 0.5
    // general and 0.2 picked make a wait of 0.2 or 0.7 seconds.
    waitTimeBeforeApply = pick->exception ? pick->latency : simulatedRequestLatency + pick->latency;
    if (pick->exception || pick->response) {
        SimulatedRequestResult result = *pick;
        applySimulationToRequest = [request, result] {
            request->SetState(result.state);
            request->SetException(result.exception);
            request->SetResponse(result.response);
        };
    }
}

} // namespace Tessal::Common::HTTP
