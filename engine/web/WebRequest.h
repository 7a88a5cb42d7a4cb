#pragma once
#include "engine/loop/AsyncOperation.h"
#include "engine/loop/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The engine's web request facility: one HTTP or HTTPS exchange over libcurl.
//
// A request is either sent on the frame loop (SendWebRequest: the loop advances
// every such transfer once per frame without ever waiting on the network, so a
// large download never blocks a frame, and each frame takes at most
// kFrameBudgetBytes of its body; main thread only), or started for the
// calling thread (Start, then Poll until done; any thread, one thread at a time).
//
// Servers are always verified (certificate chain and host name) against the
// system's roots, or against the roots set with SetTrustedRootCertificates.
// Redirects are followed up to the redirect limit (0: the redirect itself is the
// response); a redirect from https to anything but https is refused. The body is
// buffered whole in memory, up to the request's limit (at most kMaxDownloadBytes;
// a larger body, or a declared Content-Length above it, ends the exchange with
// "Response body too large"), and left as the server sent it (no content
// decoding). Uploads go in one piece with a Content-Length.
//
// Time-outs are wall-clock time: connecting may take kDefaultConnectTimeoutMs, and
// an exchange in which no byte moves for kDefaultStallSeconds ends; a whole-exchange
// limit applies only when the caller sets one. Each ends the exchange with an error.
namespace engine {

class WebRequest {
public:
    static constexpr size_t kMaxDownloadBytes = size_t{256} << 20;
    // Body bytes one frame takes of a transfer on the frame loop, so that a large
    // download spreads over frames instead of lengthening one (60 MB/s at 60 fps).
    static constexpr size_t kFrameBudgetBytes = size_t{1} << 20;
    static constexpr int32_t kDefaultConnectTimeoutMs = 30'000;
    static constexpr int32_t kDefaultStallSeconds = 60;

    WebRequest(std::string url, std::string method);
    ~WebRequest(); // aborts a transfer still running
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const;
    const std::string& method() const;
    int32_t redirectLimit() const;
    void SetRedirectLimit(int32_t limit);
    // Replaces an earlier value of the same name. A name or value holding a line
    // break or NUL, or a name with a colon or blank, is refused (std::invalid_argument).
    void SetRequestHeader(std::string_view name, std::string_view value);
    void SetUploadData(std::vector<uint8_t> body);
    // Only false is carried out: uploads always go with a Content-Length.
    void SetChunkedTransfer(bool chunked);
    // The whole exchange, redirects included, in milliseconds; 0 (the default): no limit.
    void SetTimeout(int32_t milliseconds);
    void SetConnectTimeout(int32_t milliseconds);
    // Seconds without a byte moving after which the exchange ends.
    void SetStallTimeout(int32_t seconds);
    // The largest body taken; capped at kMaxDownloadBytes.
    void SetMaxResponseBytes(size_t bytes);
    size_t maxResponseBytes() const;

    // Starts the transfer on the frame loop; the operation completes on the frame
    // that sees it done. Main thread only. A second start is refused (std::logic_error).
    std::shared_ptr<AsyncOperation> SendWebRequest();
    // Starts the transfer for the calling thread, which drives it with Poll.
    void Start();
    // Advances a transfer started with Start, waiting at most `waitMilliseconds` for
    // network activity; true once it is done.
    bool Poll(int32_t waitMilliseconds);
    // Stops the transfer; it is then done with the error "Request aborted".
    void Abort();

    bool isDone() const;
    // The status of the last response; 0 when the exchange failed.
    int64_t responseCode() const;
    // Why the exchange failed; empty when it did not.
    const std::string& error() const;
    // The exchange ended because one of its time-outs ran out.
    bool timedOut() const;
    // The final response's header lines, in order, names as sent.
    const std::vector<std::pair<std::string, std::string>>& GetResponseHeaders() const;
    const std::vector<uint8_t>& downloadedBytes() const;
    std::vector<uint8_t> TakeDownloadedBytes();

    // PEM text of the roots that verify servers in place of the system's (a test
    // authority, a pinned set); empty goes back to the system's roots. Applies to
    // requests started afterwards.
    static void SetTrustedRootCertificates(std::string pem);

    struct Transfer;

private:
    std::unique_ptr<Transfer> m;
};

// The transfers sent on the frame loop.
class WebRequests {
public:
    // One non-blocking step of every transfer, and completion of the finished ones.
    // Called by the frame loop once per frame.
    static void Advance();
    static int32_t activeCount();
    // Closes the connections kept open for reuse; false (and nothing closed) while
    // a transfer runs.
    static bool CloseIdleConnections();

    // Told of every exchange that ends by itself (not aborted), sent on the frame loop
    // or not: its address and final status, 0 when no answer came. One observer; it
    // is called on the thread that finished the exchange. nullptr: none.
    using FinishObserver = void (*)(const std::string& url, int64_t responseCode);
    static void SetFinishObserver(FinishObserver observer);
};

} // namespace engine
