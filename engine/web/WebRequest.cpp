/*
 * Runs HTTP exchanges over libcurl, with the settings, handles and results of each kept in a
 * Transfer. SendWebRequest and Start both call Setup and then part ways: the first puts the
 * transfer on a multi handle shared by the frame loop and stepped by Advance, the second on one of
 * its own, stepped by Poll. While curl runs, WriteHeader and WriteBody fill the transfer or stop
 * it, leaving the reason in a field. Both ways meet in Finish, which turns curl's result and those
 * fields into a status or an error, detaches the transfer and notifies.
 */
#include "engine/web/WebRequest.h"

#include "engine/loop/Debug.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace engine {

namespace {

// Reached from both Setup and the frame loop's multi handle; call_once lets requests begin on
// several threads while curl is initialised a single time.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::mutex g_rootsMutex;
std::string g_trustedRoots; // guarded by g_rootsMutex

// Atomic because it may be replaced on one thread while an exchange finishes on another.
std::atomic<WebRequests::FinishObserver> g_finishObserver{nullptr};

// Returns a copy, so the lock is not held while curl is being configured.
std::string TrustedRoots() {
    std::lock_guard lock(g_rootsMutex);
    return g_trustedRoots;
}

// Folds ASCII letters only and ignores the locale: 'A' (65) plus 32 is 'a' (97), and other bytes
// must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

// Line ends are stripped only at the back, where curl's header lines carry their CR LF.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

bool StartsWithHttpsScheme(std::string_view url) {
    return url.size() >= 8 && EqualsIgnoringCase(url.substr(0, 8), "https://");
}

// Scheme, host and port of an address, the port filled in from the scheme; none
// when the text is no address curl would go to.
struct Origin {
    std::string scheme, host, port;
    // Scheme and host compare without regard to case. The port is compared as text, which works
    // because OriginOf fills in the default: an https address without a port equals one that
    // states 443.
    bool operator==(const Origin& other) const {
        return EqualsIgnoringCase(scheme, other.scheme) && EqualsIgnoringCase(host, other.host) && port == other.port;
    }
};

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// curl allocates the text, so it is copied and then released with curl_free. A part that is absent
// gives nullopt.
std::optional<std::string> Part(CURLU* url, CURLUPart part, unsigned int flags) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK || !text) return std::nullopt;
    std::string copy(text);
    curl_free(text);
    return copy;
}

// `location` is read relative to `base`, as curl reads a Location header.
std::optional<Origin> OriginOf(const std::string& base, const std::string* location = nullptr) {
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK) return std::nullopt;
    if (location &&
        curl_url_set(url.get(), CURLUPART_URL, location->c_str(), CURLU_URLENCODE | CURLU_ALLOW_SPACE) != CURLUE_OK)
        return std::nullopt;
    auto scheme = Part(url.get(), CURLUPART_SCHEME, 0);
    auto host = Part(url.get(), CURLUPART_HOST, 0);
    auto port = Part(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!scheme || !host || !port) return std::nullopt;
    return Origin{*scheme, *host, *port};
}

} // namespace

// The state of one exchange. Its address must not change once Setup has run, since curl keeps it
// for the callbacks and the frame loop lists it; WebRequest therefore holds it through a
// unique_ptr.
struct WebRequest::Transfer {
    std::string url;
    std::string method;
    int32_t redirectLimit = 32;
    std::vector<std::pair<std::string, std::string>> requestHeaders;
    std::vector<uint8_t> upload;
    bool hasUpload = false;
    int32_t timeoutMs = 0;
    int32_t connectTimeoutMs = WebRequest::kDefaultConnectTimeoutMs;
    int32_t stallSeconds = WebRequest::kDefaultStallSeconds;
    size_t maxBytes = WebRequest::kMaxDownloadBytes;
    bool timedOut = false;

    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    CURLM* ownMulti = nullptr; // the caller's transfer; none on the frame loop
    bool onFrameLoop = false;  // added to the frame loop's multi handle
    bool started = false;
    bool done = false;
    // Set by the callbacks before they stop curl, which by itself would report just a write error;
    // Finish reads it to word the message.
    bool overflow = false;
    long lastStatus = 0;          // of the response whose headers arrive
    std::string redirectRefusal;  // a redirect away from the address sent to
    bool paused = false;          // by the frame's byte budget
    size_t receivedThisFrame = 0; // body bytes taken in the current frame
    int64_t responseCode = 0;
    std::string error;
    std::vector<std::pair<std::string, std::string>> responseHeaders;
    std::vector<uint8_t> body;
    // Made by SendWebRequest only; stays null for a transfer driven with Poll.
    std::shared_ptr<AsyncOperation> operation;
    // curl writes its message here during the transfer, so the buffer has to live as long as the
    // easy handle.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    void Setup();
    void Finish(CURLcode result);
    void Detach();
    // The order matters: the easy handle leaves its multi handle before it is cleaned up, and the
    // header list goes after the easy handle that refers to it.
    ~Transfer() {
        Detach();
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
        if (ownMulti) curl_multi_cleanup(ownMulti);
    }
};

namespace {

// The frame loop's multi handle and its transfers. Main thread only.
struct FrameLoop {
    CURLM* multi = nullptr;
    // Rises and falls together with the entries of `transfers`.
    int32_t active = 0;
    std::vector<WebRequest::Transfer*> transfers; // those on the multi handle

    CURLM* Multi() {
        if (!multi) {
            GlobalInit();
            multi = curl_multi_init();
        }
        return multi;
    }
};

FrameLoop& Loop() {
    static FrameLoop loop;
    return loop;
}

// Takes a piece of the body from curl. Returning n accepts it, 0 ends the exchange, and the pause
// code leaves the piece with curl, which delivers it again after resuming, so a paused piece is
// neither stored nor counted.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<WebRequest::Transfer*>(user);
    size_t n = size * count;
    if (t->body.size() + n > t->maxBytes) {
        t->overflow = true;
        return 0; // makes curl stop with a write error
    }
    // A frame takes at most its share of a large body; the rest waits in the socket.
    if (t->onFrameLoop && t->receivedThisFrame > 0 && t->receivedThisFrame + n > WebRequest::kFrameBudgetBytes) {
        t->paused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    t->receivedThisFrame += n;
    // Doubling, but never past the limit: a refused body holds no more than it.
    if (t->body.size() + n > t->body.capacity())
        t->body.reserve(std::min(t->maxBytes, std::max(t->body.capacity() * 2, t->body.size() + n)));
    t->body.insert(t->body.end(), data, data + n);
    return n;
}

// Called by curl for each header line, status lines included. Any return value other than n ends
// the exchange, so lines of no interest must still return n.
size_t WriteHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<WebRequest::Transfer*>(user);
    size_t n = size * count;
    std::string_view line(data, n);
    if (line.size() >= 5 && line.substr(0, 5) == "HTTP/") {
        // A new response (after a redirect or an interim 1xx): only the last counts.
        t->responseHeaders.clear();
        t->lastStatus = 0;
        // Reads the three digits after the first blank: in "HTTP/1.1 302 Found" the blank is at 8
        // and the digits at 9 to 11. If they cannot be read the status stays 0, which counts as no
        // redirect below.
        const size_t space = line.find(' ');
        if (space != std::string_view::npos && line.size() >= space + 4)
            std::from_chars(line.data() + space + 1, line.data() + space + 4, t->lastStatus);
        return n;
    }
    size_t colon = line.find(':');
    // Passes over the blank line that ends the headers.
    if (colon == std::string_view::npos || colon == 0) return n;
    std::string_view name = Trim(line.substr(0, colon));
    std::string_view value = Trim(line.substr(colon + 1));
    // A redirect that curl would follow leads only to the scheme, host and port the
    // request was sent to: another one would receive the query and answer for it.
    if (t->redirectLimit > 0 && t->lastStatus >= 300 && t->lastStatus < 400 && t->lastStatus != 304 &&
        EqualsIgnoringCase(name, "Location")) {
        const std::string location(value);
        const std::optional<Origin> from = OriginOf(t->url);
        // Every earlier hop stayed on that address, so it is the base a relative one is read against.
        const std::optional<Origin> to = OriginOf(t->url, &location);
        if (!from || !to || !(*from == *to)) {
            t->redirectRefusal = "Redirect to another address refused: " + location;
            return 0; // makes curl stop with a write error
        }
    }
    // The body's buffer is made once at its announced size, so a large download
    // never copies what it has so far in the middle of a frame.
    if (EqualsIgnoringCase(name, "Content-Length")) {
        uint64_t length = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
        // Only a plain number that fits is used; after anything else the buffer grows in
        // WriteBody, which applies the limit as well.
        if (ec == std::errc() && end == value.data() + value.size() && t->body.empty()) {
            // Refused before a byte of it arrives.
            if (length > t->maxBytes) {
                t->overflow = true;
                return 0;
            }
            t->body.reserve(static_cast<size_t>(length));
        }
    }
    t->responseHeaders.emplace_back(std::string(name), std::string(value));
    return n;
}

// Setup joins name and value into one line, so a line break inside either would begin another
// header, and a colon in the name would move where the value starts.
void CheckHeaderText(std::string_view text, bool isName) {
    for (char c : text) {
        if (c == '\r' || c == '\n' || c == '\0') throw std::invalid_argument("header text holds a line break or NUL");
        if (isName && (c == ':' || c == ' ' || c == '\t')) throw std::invalid_argument("invalid header name");
    }
    if (isName && text.empty()) throw std::invalid_argument("empty header name");
}

} // namespace

// Turns the stored settings into a new easy handle. It throws if curl gives none, and the callers
// mark the request as started only after it returns.
void WebRequest::Transfer::Setup() {
    GlobalInit();
    easy = curl_easy_init();
    if (!easy) throw std::runtime_error("could not create a web request");
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Lets Advance get from a finished easy handle back to its transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    // Keeps curl from using signals for its time-outs, which matters when requests run on several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Limits the scheme of later hops; WriteHeader narrows them further to the same host and port.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, StartsWithHttpsScheme(url) ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    std::string roots = TrustedRoots();
    if (!roots.empty()) {
        // curl must copy the text, because `roots` is gone when this method returns.
        curl_blob blob{roots.data(), roots.size(), CURL_BLOB_COPY};
        curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
    }
    if (redirectLimit > 0) {
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(redirectLimit));
    }
    // Passed on even when 0, which for libcurl means its built-in connect time-out, not an
    // unlimited wait.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeoutMs));
    if (timeoutMs > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
    if (stallSeconds > 0) {
        // Less than 1 byte per second, held for stallSeconds, is how a stall is expressed to curl.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(stallSeconds));
    }
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, WriteHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);

    if (method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
        // Without this curl would wait for a body that a HEAD response does not have.
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        // Replaces only the method word; whether a body is sent depends on the fields set below.
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    // POST and PUT always state their length, even without a body.
    if (hasUpload || method == "POST" || method == "PUT") {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(upload.size()));
        // curl keeps this pointer without copying, so `upload` must stay unchanged until the
        // transfer ends. An empty vector may give a null pointer, which would make curl ask a read
        // callback for the data, hence the empty literal.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, upload.empty() ? "" : reinterpret_cast<const char*>(upload.data()));
    }

    // No interim "100 Continue" round trip for large uploads.
    headerList = curl_slist_append(headerList, "Expect:");
    for (const auto& [name, value] : requestHeaders) {
        // curl copies each line into the list, so the local string may go.
        std::string line = name + ": " + value;
        headerList = curl_slist_append(headerList, line.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
}

// Ends an exchange that was not aborted. An HTTP error is still a completed exchange: a 404
// arrives with CURLE_OK, leaving `error` empty and the status 404. The results are stored before
// anyone is notified, so the observer and those waiting on the operation find them final.
void WebRequest::Transfer::Finish(CURLcode result) {
    done = true;
    if (result == CURLE_OK) {
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        responseCode = code;
    } else {
        responseCode = 0;
        // The callbacks' own reasons come first, since curl's text would only speak of a failed
        // write.
        if (!redirectRefusal.empty())
            error = redirectRefusal;
        else if (overflow)
            error = "Response body too large (more than " + std::to_string(maxBytes) + " bytes)";
        else
            error = errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(result));
        // A stalled exchange reads as one that timed out, which it is.
        timedOut = result == CURLE_OPERATION_TIMEDOUT;
        if (timedOut && error.find("timed out") == std::string::npos) error = "Operation timed out: " + error;
    }
    // Comes before the notifications, so activeCount no longer includes this transfer when they
    // run.
    Detach();
    if (!redirectRefusal.empty()) Debug::LogError("[WebRequest] " + redirectRefusal + " (sent to " + url + ")");
    // Loaded once into a local, so a change on another thread cannot fall between the test and the
    // call.
    if (WebRequests::FinishObserver observer = g_finishObserver.load()) observer(url, responseCode);
    if (operation) operation->Complete();
}

// Reached from Finish, Abort and the destructor, so it can run more than once for a transfer;
// clearing onFrameLoop keeps `active` from being lowered twice.
void WebRequest::Transfer::Detach() {
    if (onFrameLoop) {
        FrameLoop& loop = Loop();
        curl_multi_remove_handle(loop.multi, easy);
        std::erase(loop.transfers, this);
        onFrameLoop = false;
        --loop.active;
    }
    if (ownMulti && easy) curl_multi_remove_handle(ownMulti, easy);
}

WebRequest::WebRequest(std::string url, std::string method) : m(std::make_unique<Transfer>()) {
    m->url = std::move(url);
    m->method = std::move(method);
}

WebRequest::~WebRequest() = default;

const std::string& WebRequest::url() const {
    return m->url;
}
const std::string& WebRequest::method() const {
    return m->method;
}
int32_t WebRequest::redirectLimit() const {
    return m->redirectLimit;
}
void WebRequest::SetRedirectLimit(int32_t limit) {
    // A negative limit becomes 0, which means redirects are not followed.
    m->redirectLimit = std::max(0, limit);
}

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    CheckHeaderText(name, true);
    CheckHeaderText(value, false);
    for (auto& [n, v] : m->requestHeaders) {
        // Names match without regard to case; the earlier entry keeps its place and spelling and
        // only its value changes.
        if (EqualsIgnoringCase(n, name)) {
            v = std::string(value);
            return;
        }
    }
    m->requestHeaders.emplace_back(std::string(name), std::string(value));
}

void WebRequest::SetUploadData(std::vector<uint8_t> body) {
    m->upload = std::move(body);
    // Recorded separately, so that an empty body still counts as an upload.
    m->hasUpload = true;
}

void WebRequest::SetChunkedTransfer(bool) {}

void WebRequest::SetTimeout(int32_t milliseconds) {
    m->timeoutMs = std::max(0, milliseconds);
}
void WebRequest::SetConnectTimeout(int32_t milliseconds) {
    m->connectTimeoutMs = std::max(0, milliseconds);
}
void WebRequest::SetStallTimeout(int32_t seconds) {
    m->stallSeconds = std::max(0, seconds);
}
void WebRequest::SetMaxResponseBytes(size_t bytes) {
    m->maxBytes = std::min(bytes, kMaxDownloadBytes);
}
bool WebRequest::timedOut() const {
    return m->timedOut;
}

size_t WebRequest::maxResponseBytes() const {
    return m->maxBytes;
}

std::shared_ptr<AsyncOperation> WebRequest::SendWebRequest() {
    if (m->started) throw std::logic_error("web request already sent");
    m->Setup();
    m->started = true;
    m->operation = std::make_shared<AsyncOperation>();
    FrameLoop& loop = Loop();
    if (curl_multi_add_handle(loop.Multi(), m->easy) != CURLM_OK) {
        // A failure to join the loop is reported through the operation, which is returned already
        // completed. onFrameLoop is still false here, so Detach leaves the loop's count alone.
        m->Finish(CURLE_FAILED_INIT);
        return m->operation;
    }
    m->onFrameLoop = true;
    loop.transfers.push_back(m.get());
    ++loop.active;
    return m->operation;
}

void WebRequest::Start() {
    if (m->started) throw std::logic_error("web request already sent");
    m->Setup();
    m->started = true;
    m->ownMulti = curl_multi_init();
    // A failure here does not throw: the request is done at once, and the next Poll returns true.
    if (!m->ownMulti || curl_multi_add_handle(m->ownMulti, m->easy) != CURLM_OK) m->Finish(CURLE_FAILED_INIT);
}

bool WebRequest::Poll(int32_t waitMilliseconds) {
    // A request that was not begun with Start has no multi handle of its own and is not advanced
    // here; the call just reports its state.
    if (m->done || !m->ownMulti) return m->done;
    int running = 0;
    curl_multi_perform(m->ownMulti, &running);
    // The wait happens only if the first step left work to do, and ends early on network activity:
    // Poll(50) may return after 3 ms. The second step handles what arrived meanwhile.
    if (running > 0) {
        curl_multi_poll(m->ownMulti, nullptr, 0, std::max(0, waitMilliseconds), nullptr);
        curl_multi_perform(m->ownMulti, &running);
    }
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(m->ownMulti, &queued)) {
        // The result is passed by value, because Finish removes the handle and the message ends
        // with it.
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == m->easy) m->Finish(msg->data.result);
    }
    return m->done;
}

// Does nothing before the start or after the end. It bypasses Finish, so the observer is not told,
// but the operation still completes and nobody is left waiting. Body bytes and headers received so
// far remain.
void WebRequest::Abort() {
    if (!m->started || m->done) return;
    m->done = true;
    m->responseCode = 0;
    m->error = "Request aborted";
    m->Detach();
    if (m->operation) m->operation->Complete();
}

bool WebRequest::isDone() const {
    return m->done;
}
int64_t WebRequest::responseCode() const {
    return m->responseCode;
}
const std::string& WebRequest::error() const {
    return m->error;
}
const std::vector<std::pair<std::string, std::string>>& WebRequest::GetResponseHeaders() const {
    return m->responseHeaders;
}
const std::vector<uint8_t>& WebRequest::downloadedBytes() const {
    return m->body;
}
std::vector<uint8_t> WebRequest::TakeDownloadedBytes() {
    // Moves the buffer out without copying; downloadedBytes is empty afterwards.
    return std::move(m->body);
}

void WebRequest::SetTrustedRootCertificates(std::string pem) {
    std::lock_guard lock(g_rootsMutex);
    g_trustedRoots = std::move(pem);
}

void WebRequests::Advance() {
    FrameLoop& loop = Loop();
    if (!loop.multi || loop.active == 0) return;
    // A new frame's budget; resuming may hand over buffered bytes at once.
    for (size_t i = 0; i < loop.transfers.size(); ++i) {
        WebRequest::Transfer* t = loop.transfers[i];
        t->receivedThisFrame = 0;
        if (t->paused) {
            // Cleared before resuming, since curl may call WriteBody from inside curl_easy_pause
            // and that can pause the transfer again; clearing it afterwards would lose the new
            // pause.
            t->paused = false;
            curl_easy_pause(t->easy, CURLPAUSE_CONT);
        }
    }
    int running = 0;
    curl_multi_perform(loop.multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(loop.multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        WebRequest::Transfer* transfer = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &transfer);
        CURLcode result = msg->data.result;
        // Finish removes the handle, which ends `msg`; nothing of it is read after.
        if (transfer) transfer->Finish(result);
    }
}

void WebRequests::SetFinishObserver(FinishObserver observer) {
    g_finishObserver.store(observer);
}

int32_t WebRequests::activeCount() {
    return Loop().active;
}

bool WebRequests::CloseIdleConnections() {
    FrameLoop& loop = Loop();
    if (loop.active > 0) return false;
    if (loop.multi) curl_multi_cleanup(loop.multi);
    // Cleared so that the next SendWebRequest makes a new multi handle; the idle connections went
    // with the old one.
    loop.multi = nullptr;
    return true;
}

} // namespace engine
