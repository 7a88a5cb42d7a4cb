#pragma once
#include "backend/http/requests/IRequest.h"
#include "foundation/utilities/time/DateTime.h"

#include <atomic>
#include <memory>
#include <string_view>

// The common part of both transports: the request's settings with their defaults,
// the start of every fetch, the time-out (wall-clock time, on the network clock,
// never the game clock) and cancel check, and the request side of
// the per-host back-off. A request is driven by one thread at a time; only its state
// is atomic, so another thread may cancel it and a watcher may see it finish, and
// every transport stores response and exception before it makes the state final.
namespace Tessal::Common::HTTP::Internal {

class Request : public IRequest, public std::enable_shared_from_this<Request> {
public:
    // What a request takes unless its caller asks for more (or less): enough for any
    // reply of the services; downloads of bundles ask for theirs.
    static constexpr size_t kDefaultMaxResponseBytes = size_t{8} << 20;
    static bool IsFinalState(RequestState state) {
        return state == RequestState::Done || state == RequestState::Canceled || state == RequestState::TimedOut ||
               state == RequestState::Error;
    }

    const std::string& method() const override { return m_method; }
    const std::optional<std::vector<uint8_t>>& bytes() const override { return m_bytes; }
    void SetBytes(std::optional<std::vector<uint8_t>> value) override { m_bytes = std::move(value); }
    const Uri& uri() const override { return m_uri; }
    void SetUri(Uri value) override { m_uri = std::move(value); }
    std::shared_ptr<IResponse> response() const override { return m_response; }
    void SetResponse(std::shared_ptr<IResponse> value) override { m_response = std::move(value); }
    uint32_t maxRedirectCount() const override { return m_maxRedirectCount; }
    void SetMaxRedirectCount(uint32_t value) override { m_maxRedirectCount = value; }
    bool acceptGzip() const override { return m_acceptGzip; }
    void SetAcceptGzip(bool value) override { m_acceptGzip = value; }
    std::exception_ptr exception() const override { return m_exception; }
    void SetException(std::exception_ptr value) override { m_exception = std::move(value); }
    RequestState state() const override { return m_state.load(); }
    void SetState(RequestState value) override { m_state.store(value); }
    bool ignoreContentMD5() const override { return m_ignoreContentMD5; }
    void SetIgnoreContentMD5(bool value) override { m_ignoreContentMD5 = value; }
    bool ignoreCertificateErrors() const override { return m_ignoreCertificateErrors; }
    void SetIgnoreCertificateErrors(bool value) override { m_ignoreCertificateErrors = value; }
    float timeout() const override { return m_timeout; }
    void SetTimeout(float value) override { m_timeout = value; }
    size_t maxResponseBytes() const override { return m_maxResponseBytes; }
    void SetMaxResponseBytes(size_t value) override { m_maxResponseBytes = value; }
    float keepAlive() const override { return m_keepAlive; }
    void SetKeepAlive(float value) override { m_keepAlive = value; }
    float minBackOffTime() const override { return m_minBackOffTime; }
    void SetMinBackOffTime(float value) override { m_minBackOffTime = value; }
    float maxBackOffTime() const override { return m_maxBackOffTime; }
    void SetMaxBackOffTime(float value) override { m_maxBackOffTime = value; }
    Headers& headers() override { return m_headers; }
    const Headers& headers() const override { return m_headers; }
    bool isFinished() const override { return IsFinalState(state()); }
    bool isSuccessful() const override;
    std::string statusMessage() const override;

    // Replaces the header collection itself.
    void SetHeaders(Headers headers) { m_headers = std::move(headers); }
    ::DateTime startTime() const { return m_startTime; }

protected:
    Request(std::string_view method, Uri uri, std::optional<std::vector<uint8_t>> bytes);

    // Refuses a second fetch while one runs ("Fetch already in process"), clears the
    // last outcome, moves to Waiting and prepares the transport's headers.
    void InternalPrepareFetchResponse();
    // Marks the request TimedOut once its own time-out has passed; then throws for
    // any final state: a cancel or time-out as HTTPRequestCanceledException, any
    // other as HTTPException "Unexpected request state (step)".
    void AssertNotCanceled(std::string_view step);
    // Throws HTTPBackOffException while the host is in back-off.
    void CheckBackOff();
    // After a failure: doubles the host's back-off when maxBackOffTime > 0.
    void UpdateBackOffError();
    // After a response: 500 and 503 back off (Retry-After first), anything else clears.
    void UpdateBackOff(const IResponse& response);
    // Moves the state only from `expected` (cancels written meanwhile stay).
    bool CompareExchangeState(RequestState& expected, RequestState desired) {
        return m_state.compare_exchange_strong(expected, desired);
    }
    // Stores the failure and clears the response; the state becomes Error unless it
    // is final already. A Done request is left as it is.
    void Fail(std::exception_ptr exception);

private:
    std::string m_method;
    std::shared_ptr<IResponse> m_response;
    uint32_t m_maxRedirectCount = 8;
    std::exception_ptr m_exception;
    std::atomic<RequestState> m_state{RequestState::None};
    bool m_ignoreCertificateErrors = false;
    bool m_ignoreContentMD5 = true;
    float m_timeout = 0;
    size_t m_maxResponseBytes = kDefaultMaxResponseBytes;
    float m_minBackOffTime = 1;
    float m_maxBackOffTime = 0;
    bool m_acceptGzip = true;
    Uri m_uri;
    std::optional<std::vector<uint8_t>> m_bytes;
    float m_keepAlive = 5;
    Headers m_headers;
    ::DateTime m_startTime;
    double m_startSeconds = 0; // on the network clock: the time-out's start
};

} // namespace Tessal::Common::HTTP::Internal
