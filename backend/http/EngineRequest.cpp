#include "backend/http/EngineRequest.h"

#include "backend/http/exceptions/ExceptionText.h"
#include "backend/http/exceptions/HTTPBackOffException.h"
#include "backend/http/exceptions/HTTPRequestCanceledException.h"
#include "backend/http/protocol/HTTPStatus.h"
#include "backend/http/protocol/Util.h"
#include "backend/http/requests/Response.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"

#include <algorithm>
#include <limits>

namespace Tessal::Common::HTTP::Internal {

namespace {

// How long a synchronous fetch waits on the network between its checks.
constexpr int32_t kSyncPollMilliseconds = 5;

bool IsBackOffRefusal(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const HTTPBackOffException&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

EngineRequest::EngineRequest(std::string_view method, Uri uri, std::optional<std::vector<uint8_t>> bytes)
    : Request(method, std::move(uri), std::move(bytes)) {}

EngineRequest::~EngineRequest() = default;

void EngineRequest::PrepareFetchResponse() {
    if (acceptGzip() && !headers().Contains("Accept-Encoding")) headers().Set("Accept-Encoding", "gzip");
}

void EngineRequest::FetchResponse() {
    InternalPrepareFetchResponse();
    ++m_fetch;
    try {
        CheckBackOff();
        _engineWebRequest = SendEngineWebRequest(false);
        while (!_engineWebRequest->Poll(kSyncPollMilliseconds))
            AssertNotCanceled("sync sending/receiving");
        EndIfTimedOut(*_engineWebRequest, "sync sending/receiving");
        Reply reply = TakeReply(*_engineWebRequest);
        if (reply.gzip) reply.body = Util::UnZip(reply.body, maxResponseBytes());
        SetResponse(MakeResponse(std::move(reply)));
        SetState(RequestState::Done);
    } catch (const HTTPRequestCanceledException&) {
        LogException(std::current_exception());
        if (state() == RequestState::TimedOut) UpdateBackOffError();
    } catch (...) {
        HandleFailure(std::current_exception());
    }
    DisposeEngineRequest();
}

void EngineRequest::FetchResponseAsync() {
    InternalPrepareFetchResponse();
    uint64_t fetch = ++m_fetch;
    try {
        CheckBackOff();
        Utility::CoroutineUtil::StartCoroutine(
            SendCoroutine(std::static_pointer_cast<EngineRequest>(shared_from_this()), fetch));
    } catch (...) {
        HandleFailure(std::current_exception());
    }
}

engine::Routine EngineRequest::SendCoroutine(std::shared_ptr<EngineRequest> self, uint64_t fetch) {
    std::unique_ptr<engine::WebRequest> web;
    try {
        web = self->SendEngineWebRequest(true);
    } catch (...) {
        self->LogException(std::current_exception());
        self->Fail(std::current_exception());
        self->UpdateBackOffError();
        co_return;
    }
    while (!web->isDone()) {
        co_yield {};
        if (self->m_fetch != fetch) co_return; // a new fetch has taken the request over
        std::exception_ptr stop;
        try {
            self->AssertNotCanceled("async sending/receiving");
        } catch (...) {
            stop = std::current_exception();
        }
        if (!stop) continue;
        web->Abort();
        try {
            std::rethrow_exception(stop);
        } catch (const HTTPRequestCanceledException&) {
            self->LogException(stop);
            if (self->state() == RequestState::TimedOut) self->UpdateBackOffError();
        } catch (...) {
            // Done or Error written from outside (the web client served its cache): that outcome stands.
        }
        co_return;
    }
    if (self->m_fetch != fetch) co_return;
    // A transfer that ran out of time timed out while waiting, as the polled check would.
    try {
        self->EndIfTimedOut(*web, "async sending/receiving");
    } catch (const HTTPRequestCanceledException&) {
        self->LogException(std::current_exception());
        if (self->state() == RequestState::TimedOut) self->UpdateBackOffError();
        co_return;
    } catch (...) {
        co_return; // Done or Error written from outside: that outcome stands
    }
    // From here the reply is in: a cancel or time-out noticed now is a failure of
    // the exchange, kept as its exception, and backs off like any other.
    std::exception_ptr failure;
    try {
        Reply reply = TakeReply(*web);
        web.reset();
        if (reply.gzip) {
            // A piece a frame: a small reply that inflates large never holds a frame up.
            GzipInflater inflater(reply.body, self->maxResponseBytes());
            while (!inflater.Step(kInflateStepBytes)) {
                co_yield {};
                if (self->m_fetch != fetch) co_return;
                self->AssertNotCanceled("response inflation");
            }
            reply.body = inflater.Take();
        }
        self->AssertNotCanceled("response read");
        self->SetResponse(MakeResponse(std::move(reply)));
        self->SetState(RequestState::Done);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        self->LogException(failure);
        self->Fail(failure);
        self->UpdateBackOffError();
    }
}

std::unique_ptr<engine::WebRequest> EngineRequest::SendEngineWebRequest(bool onFrameLoop) {
    auto web = std::make_unique<engine::WebRequest>(uri().AbsoluteUri(), method());
    web->SetRedirectLimit(static_cast<int32_t>(
        std::min<uint32_t>(maxRedirectCount(), static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))));
    for (const auto& [name, value] : headers().Pairs()) {
        if (value.empty()) continue;
        web->SetRequestHeader(name, value);
    }
    web->SetMaxResponseBytes(maxResponseBytes());
    // The transfer keeps the time-out on its own wall clock too, so that it holds
    // even while nothing polls this request.
    if (timeout() > 0) web->SetTimeout(Util::ConvertTimeoutToMilliseconds(timeout()));
    if (bytes()) web->SetUploadData(*bytes());
    web->SetChunkedTransfer(false);
    if (onFrameLoop)
        web->SendWebRequest();
    else
        web->Start();
    return web;
}

void EngineRequest::EndIfTimedOut(const engine::WebRequest& web, std::string_view step) {
    if (!web.timedOut() || timeout() <= 0) return;
    if (!IsFinalState(state())) SetState(RequestState::TimedOut);
    AssertNotCanceled(step);
}

EngineRequest::Reply EngineRequest::TakeReply(engine::WebRequest& web) {
    int64_t code = web.responseCode();
    if (code < 100 || code > 599) throw HTTPException(web.error().empty() ? "Unknown error" : web.error());
    Reply reply;
    reply.status = static_cast<int32_t>(code);
    reply.body = web.TakeDownloadedBytes();
    for (const auto& [name, value] : web.GetResponseHeaders())
        reply.headers.Add(name, value);
    // The engine leaves bodies as sent; a gzip body is inflated whatever its framing
    // (a chunked reply has no Content-Length), and only damaged data fails.
    reply.gzip = Extensions::StringExtensions::EqualsIgnoreCase(reply.headers["Content-Encoding"], "gzip") &&
                 reply.body.size() >= 2 && reply.body[0] == 0x1F && reply.body[1] == 0x8B;
    return reply;
}

std::shared_ptr<IResponse> EngineRequest::MakeResponse(Reply reply) {
    return std::make_shared<Response>(reply.status, HTTPStatus::ToString(reply.status), std::move(reply.headers),
                                      std::move(reply.body));
}

void EngineRequest::HandleFailure(std::exception_ptr exception) {
    LogException(exception);
    bool refused = IsBackOffRefusal(exception);
    Fail(std::move(exception));
    if (!refused) UpdateBackOffError();
}

void EngineRequest::LogException(const std::exception_ptr& exception) const {
    SDebug::LogError("[EngineRequest] " + ExceptionToString(exception));
}

void EngineRequest::DisposeEngineRequest() {
    _engineWebRequest.reset();
}

} // namespace Tessal::Common::HTTP::Internal
