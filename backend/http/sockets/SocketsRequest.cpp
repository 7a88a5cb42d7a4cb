/*
 * Sends a request over a pooled or new connection and reads the reply, repeating the exchange for
 * redirects and for reused connections that fail. FetchResponse runs this on the calling thread,
 * and FetchResponseAsync queues the same call on a worker. Exchange reports trouble by throwing;
 * FetchResponse turns that into the request's state, its failure and the back-off record.
 * RedirectCheck rewrites the address and headers in place, so the next pass of Exchange goes to
 * the new target.
 */
#include "backend/http/sockets/SocketsRequest.h"

#include "backend/http/exceptions/ExceptionText.h"
#include "backend/http/exceptions/HTTPBackOffException.h"
#include "backend/http/exceptions/HTTPRequestCanceledException.h"
#include "backend/http/exceptions/HTTPSecurityException.h"
#include "backend/http/protocol/Util.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "foundation/scheduling/tasks/ThreadPooling.h"
#include "storage/Exceptions.h"

#include <algorithm>
#include <cstdint>

namespace Tessal::Common::HTTP::Internal {

using Extensions::StringExtensions;

namespace {

// Failures that a fresh connection would not cure.
bool WorthRetrying(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const HTTPSecurityException&) {
        return false;
    } catch (const HTTPRequestCanceledException&) {
        return false;
    } catch (...) {
        return true;
    }
}

// A line break would end the header early and turn the rest into a header of its own, so it is
// refused even at the edges, where trimming would remove it.
void CheckHeaderText(std::string_view text) {
    if (text.find_first_of("\r\n") != std::string_view::npos) throw HTTPException("Invalid header text in request");
}

void WriteText(Utility::Stream& stream, std::string_view text) {
    stream.Write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

} // namespace

SocketsRequest::SocketsRequest(std::string_view method, Uri uri, std::optional<std::vector<uint8_t>> bytes)
    : Request(method, std::move(uri), std::move(bytes)) {}

void SocketsRequest::PrepareFetchResponse() {
    // A Host header marks the defaults as already applied, so a second call changes nothing.
    if (headers().Contains("Host")) return;
    headers().Set("Host", uri().Host());
    if (acceptGzip()) headers().Add("Accept-Encoding", "gzip");
    if (bytes() && !bytes()->empty()) headers().Set("Date", ::DateTime::UtcNow());
    if (keepAlive() <= 0.001f) headers().Set("Connection", "close");
}

void SocketsRequest::WriteToStream(Utility::Stream& stream) const {
    // The head is built in full before anything is written, so a refused header leaves the stream
    // untouched.
    std::string head = method() + " " + uri().PathAndQuery() + " " + PROTOCOL + EOL;
    for (const auto& [name, value] : headers().Pairs()) {
        CheckHeaderText(name);
        CheckHeaderText(value);
        head += std::string(StringExtensions::Trim(name)) + ":" + std::string(StringExtensions::Trim(value)) + EOL;
    }
    bool hasBody = bytes() && !bytes()->empty();
    // A POST or PUT without a body still announces a length of 0, while a GET without one sends no
    // such header. A length already set is kept.
    if ((hasBody || method() == "POST" || method() == "PUT") && !headers().Contains("Content-Length"))
        head += "Content-Length: " + std::to_string(hasBody ? bytes()->size() : 0) + EOL;
    head += EOL;
    WriteText(stream, head);
    if (hasBody) stream.Write(*bytes());
}

bool SocketsRequest::RedirectCheck(const IResponse& response) {
    int32_t status = response.status();
    if (status != 301 && status != 302 && status != 307) return false;
    Uri target(response.headers()["Location"]); // a relative address fails the exchange
    if (useSsl() && target.Scheme() != "https")
        throw HTTPSecurityException("Redirects from secure to insecure sites are not allowed");
    const Uri& current = uri();
    // Scheme, host and port must all agree: a move from port 443 to 8443 on one host already drops
    // the credentials.
    bool sameOrigin =
        target.Scheme() == current.Scheme() && target.Host() == current.Host() && target.Port() == current.Port();
    if (!sameOrigin) {
        // Credentials were meant for the first host only.
        headers().Remove("Authorization");
        headers().Remove("Proxy-Authorization");
        headers().Remove("Cookie");
    }
    headers().Set("Host", target.Host());
    SetUri(std::move(target));
    return true;
}

std::shared_ptr<SocketsResponse> SocketsRequest::Exchange() {
    const bool keepAliveWanted = headers()["Connection"] != "close";
    const int32_t ms = Util::ConvertTimeoutToMilliseconds(timeout());
    uint32_t redirects = 0;
    while (true) {
        CheckBackOff();
        std::shared_ptr<Connection> connection;
        // Once pooled, the connection may already serve another thread, so the handler must not
        // close it.
        bool handedBack = false;
        // The redirect limit throws a plain HTTPException, which WorthRetrying would accept; this
        // flag keeps a reused connection from starting the whole exchange again.
        bool tooManyRedirects = false;
        try {
            connection = Connection::Open(uri().Host(), uri().Port(), useSsl(), ms, ms, ignoreCertificateErrors());
            Utility::Stream& stream = connection->GetStream();
            AssertNotCanceled("connection made");
            WriteToStream(stream);
            stream.Flush();
            AssertNotCanceled("request sent");
            RequestState waiting = RequestState::Waiting;
            CompareExchangeState(waiting, RequestState::Reading);
            auto response = std::make_shared<SocketsResponse>();
            // The limit is cut to INT64_MAX before the cast; a larger size_t would turn negative,
            // and ReadFromStream would clamp it to 0.
            response->ReadFromStream(stream, ignoreContentMD5(), method(),
                                     static_cast<int64_t>(std::min<size_t>(maxResponseBytes(), INT64_MAX)));
            UpdateBackOff(*response);
            if (keepAliveWanted && response->keepsConnection()) {
                connection->KeepAlive(Util::ConvertTimeoutToMilliseconds(keepAlive()));
                handedBack = true;
            } else {
                connection->Close();
            }
            if (RedirectCheck(*response)) {
                // With a limit of 2, the third redirect raises the count to 3 and fails.
                if (++redirects > maxRedirectCount()) {
                    tooManyRedirects = true;
                    throw HTTPException("Too many redirects");
                }
                continue;
            }
            return response;
        } catch (...) {
            if (!connection) throw;
            // Pooling a connection makes it count as reused, even a new one, so handedBack rules
            // that case out. A failure on a new connection is not retried, which ends the retries.
            bool wasReused = connection->reused() && !handedBack;
            if (!handedBack) connection->Close();
            if (wasReused && !tooManyRedirects && WorthRetrying(std::current_exception())) continue;
            throw;
        }
    }
}

void SocketsRequest::FetchResponse() {
    InternalPrepareFetchResponse();
    try {
        auto response = Exchange();
        AssertNotCanceled("response read");
        SetResponse(std::move(response));
        // The response is stored before the state says Done, so a thread watching the state finds
        // it there.
        SetState(RequestState::Done);
    } catch (const HTTPRequestCanceledException&) {
        SDebug::LogError("[SocketsRequest] " + ExceptionToString(std::current_exception()));
        if (state() == RequestState::TimedOut) UpdateBackOffError();
    } catch (...) {
        std::exception_ptr failure = std::current_exception();
        SDebug::LogError("[SocketsRequest] " + ExceptionToString(failure));
        // A request held back by the back-off says nothing new about the server, so it is not
        // recorded as another error.
        bool refused = false;
        try {
            std::rethrow_exception(failure);
        } catch (const HTTPBackOffException&) {
            refused = true;
        } catch (...) {
        }
        Fail(failure);
        if (!refused) UpdateBackOffError();
    }
}

void SocketsRequest::FetchResponseAsync() {
    if (!IsFinalState(state()) && state() != RequestState::None)
        throw Utility::InvalidOperationException("Request.FetchResponseAsync called while already in process");
    SetState(RequestState::Waiting);
    // The worker's own reference keeps the request alive even if the caller drops it meanwhile.
    auto self = std::static_pointer_cast<SocketsRequest>(shared_from_this());
    try {
        Utility::ThreadPool::QueueUserWorkItem([self] {
            self->SetState(RequestState::None);
            self->FetchResponse();
        });
    } catch (...) {
        SetException(std::make_exception_ptr(HTTPException("Could not queue asynchronous request worker thread")));
        SetState(RequestState::Error);
    }
}

} // namespace Tessal::Common::HTTP::Internal
