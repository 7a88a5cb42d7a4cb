/*
 * Carries a request from the start of a fetch to its outcome. InternalPrepareFetchResponse clears
 * the last outcome and starts the clock, AssertNotCanceled is the checkpoint that turns a cancel
 * or an overrun into an exception, and Fail records an error. The back-off methods read and update
 * the waiting time that Hosts keeps under the URI's host name, so requests to one host influence
 * each other.
 */
#include "backend/http/requests/Request.h"

#include "backend/http/Hosts.h"
#include "backend/http/NetworkClock.h"
#include "backend/http/exceptions/ExceptionText.h"
#include "backend/http/exceptions/HTTPBackOffException.h"
#include "backend/http/exceptions/HTTPRequestCanceledException.h"
#include "foundation/extensions/StringExtensions.h"
#include "storage/Exceptions.h"

#include <boost/describe/enum_to_string.hpp>

#include <charconv>

namespace Tessal::Common::HTTP {

const char* RequestStateName(RequestState state) {
    return boost::describe::enum_to_string(state, "Unknown");
}

} // namespace Tessal::Common::HTTP

namespace Tessal::Common::HTTP::Internal {

namespace {

// Shortest text that reads back as the same number.
std::string NumberText(double value) {
    // The shortest form of a double needs at most 24 characters. to_chars writes no terminator, so
    // `end` marks the length; 0.1 gives "0.1" where to_string gives "0.100000".
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

} // namespace

Request::Request(std::string_view method, Uri uri, std::optional<std::vector<uint8_t>> bytes)
    : m_method(Extensions::StringExtensions::ToUpperInvariant(method)), m_uri(std::move(uri)),
      m_bytes(std::move(bytes)) {}

// Done alone is not enough, since an exchange that ended with an error status can be Done as well.
bool Request::isSuccessful() const {
    auto response = m_response;
    return state() == RequestState::Done && response && response->category() == ResponseCategory::Successful;
}

std::string Request::statusMessage() const {
    // The exception comes first, then the response; the bare state name is used when there is
    // neither.
    if (m_exception)
        return std::string(RequestStateName(state())) + ", " + ExceptionClassName(m_exception) + ": " +
               ExceptionMessage(m_exception);
    if (auto response = m_response) return std::to_string(response->status()) + ": " + response->message();
    return RequestStateName(state());
}

void Request::InternalPrepareFetchResponse() {
    RequestState current = state();
    // Only a running fetch is refused. A request in a final state may be fetched again, as Waiting
    // replaces that state.
    if (current == RequestState::Waiting || current == RequestState::Reading)
        throw Utility::InvalidOperationException("Fetch already in process");
    // The old outcome goes and the start times are set before the state becomes Waiting, so
    // AssertNotCanceled measures this fetch and not the last one.
    m_response.reset();
    m_exception = nullptr;
    m_startTime = ::DateTime::UtcNow();
    m_startSeconds = NetworkClock::Seconds();
    SetState(RequestState::Waiting);
    PrepareFetchResponse();
}

// The time-out takes effect only when this is called, so a transport has to call it between its
// steps. With a time-out of 2.5, a call after 2.6 seconds sets TimedOut and throws at once.
void Request::AssertNotCanceled(std::string_view step) {
    if (m_timeout > 0 && !IsFinalState(state())) {
        const double elapsed = NetworkClock::Seconds() - m_startSeconds;
        if (elapsed > m_timeout) SetState(RequestState::TimedOut);
    }
    switch (state()) {
    case RequestState::Canceled:
        throw HTTPRequestCanceledException("Request was canceled (" + std::string(step) + ")");
    case RequestState::TimedOut:
        throw HTTPRequestCanceledException("Request was canceled because it failed to complete in time (" +
                                           std::string(step) + ")");
    case RequestState::Done:
    case RequestState::Error:
        throw HTTPException("Unexpected request state (" + std::string(step) + ")");
    default:
        return;
    }
}

void Request::CheckBackOff() {
    const std::string& host = m_uri.Host();
    double seconds = Hosts::GetBackOffSeconds(host);
    if (seconds > 0)
        throw HTTPBackOffException(host + " is busy, cannot make request at this time (waiting " + NumberText(seconds) +
                                   " more seconds)");
}

// With the default maxBackOffTime of 0 a failure leaves the host's back-off untouched.
void Request::UpdateBackOffError() {
    if (m_maxBackOffTime > 0) Hosts::BackOff(m_uri.Host(), m_minBackOffTime, m_maxBackOffTime);
}

void Request::UpdateBackOff(const IResponse& response) {
    const std::string& host = m_uri.Host();
    int32_t status = response.status();
    // Any other status, even a 404, shows that the host is answering and ends its back-off.
    if (status != 500 && status != 503) {
        Hosts::DontBackOff(host);
        return;
    }
    // A Retry-After later than now is honoured even when maxBackOffTime is 0. A past time, or the
    // MinValue fallback, drops through to the request's own range.
    if (response.headers().Contains("Retry-After")) {
        ::DateTime retry = response.headers().Get("Retry-After", ::DateTime::MinValue(), true);
        if (retry > ::DateTime::UtcNow()) {
            Hosts::BackOff(host, retry);
            return;
        }
    }
    if (m_maxBackOffTime > 0) Hosts::BackOff(host, m_minBackOffTime, m_maxBackOffTime);
}

void Request::Fail(std::exception_ptr exception) {
    // A Done request (a response the web client served from its cache) keeps it.
    if (state() == RequestState::Done) return;
    // Stored before the state changes, so whoever sees Error finds the exception in place.
    m_exception = std::move(exception);
    m_response.reset();
    RequestState expected = state();
    // A failed exchange reloads `expected`, so a cancel written meanwhile ends the loop and stays.
    // The weak form may also fail without cause, which the loop absorbs.
    while (!IsFinalState(expected) && !m_state.compare_exchange_weak(expected, RequestState::Error)) {
    }
}

} // namespace Tessal::Common::HTTP::Internal
