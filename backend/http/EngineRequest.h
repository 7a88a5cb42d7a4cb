#pragma once
#include "backend/http/requests/Request.h"
#include "engine/loop/Routine.h"
#include "engine/web/WebRequest.h"

#include <memory>
#include <string_view>

// The transport every request of the game uses: one engine web request per fetch.
// The asynchronous fetch is a routine on the shared runner that checks the engine
// request once per frame (the engine moves the bytes without blocking the frame);
// the synchronous fetch drives its engine request on the calling thread, which may
// be a worker, waiting on the network in short polls. Time-outs are this request's
// own (polled, on the network clock); redirects, TLS and connection reuse are the
// engine's. A body is taken up to the request's limit, and a gzip body inflated up
// to it: on the frame loop a piece of kInflateStepBytes a frame.
namespace Tessal::Common::HTTP::Internal {

class EngineRequest : public Request {
public:
    static constexpr size_t kInflateStepBytes = size_t{1} << 20;

    EngineRequest(std::string_view method, Uri uri, std::optional<std::vector<uint8_t>> bytes);
    ~EngineRequest() override;

    // Asks for gzip unless an Accept-Encoding is set already.
    void PrepareFetchResponse() override;
    void FetchResponseAsync() override;
    void FetchResponse() override;

private:
    static engine::Routine SendCoroutine(std::shared_ptr<EngineRequest> self, uint64_t fetch);
    std::unique_ptr<engine::WebRequest> SendEngineWebRequest(bool onFrameLoop);
    // What the engine request brought: status, headers and the body as sent.
    struct Reply {
        int32_t status = 0;
        Headers headers;
        std::vector<uint8_t> body;
        bool gzip = false; // the body is gzip and still to be inflated
    };
    static Reply TakeReply(engine::WebRequest& web);
    // A transfer that ran out of this request's time-out makes the request TimedOut
    // (HTTPRequestCanceledException), as the polled check does.
    void EndIfTimedOut(const engine::WebRequest& web, std::string_view step);
    static std::shared_ptr<IResponse> MakeResponse(Reply reply);
    // Logs, stores the failure and, unless it is a refused start, doubles the back-off.
    void HandleFailure(std::exception_ptr exception);
    void LogException(const std::exception_ptr& exception) const;
    void DisposeEngineRequest();

    // The synchronous fetch's engine request; a routine keeps its own, so that a
    // routine outlived by a new fetch (after a time-out) never touches the new one.
    std::unique_ptr<engine::WebRequest> _engineWebRequest;
    uint64_t m_fetch = 0; // counts fetches; a routine of an older one stops
};

} // namespace Tessal::Common::HTTP::Internal
