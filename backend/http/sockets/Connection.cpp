/*
 * Opens TCP connections, optionally wrapped in TLS, and keeps finished ones in a process-wide idle
 * list for reuse. Open takes a matching idle connection or makes a new one, whose constructor
 * connects at once; GetStream then gives the byte stream, and KeepAlive or Close ends the use. An
 * idle connection belongs to the list and refuses GetStream until Open hands it out again. For
 * TLS, the handshake collects certificate errors without stopping, and they are judged before the
 * stream is returned. There is no timer: expired connections are closed when Open, KeepAlive or
 * CloseExpiredIdleConnections runs.
 */
#include "backend/http/sockets/Connection.h"

#include "backend/http/exceptions/HTTPSecurityException.h"
#include "backend/http/sockets/TrustedRoots.h"
#include "storage/Exceptions.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>

namespace Tessal::Common::HTTP::Internal {

// Guards the idle list and the idle and expiry fields of the connections. It must be recursive:
// the methods that empty the list hold it while calling Close, which locks it again.
std::recursive_mutex Connection::s_lock;
std::vector<std::shared_ptr<Connection>> Connection::s_idleConnections;

namespace {

// Reports the oldest entry of this thread's OpenSSL error queue and clears the rest, so a later
// failure doesn't pick up a stale message. With an empty queue the text is just what.
std::string OpenSslError(const char* what) {
    unsigned long code = ERR_get_error();
    char text[256] = {};
    if (code) ERR_error_string_n(code, text, sizeof text);
    ERR_clear_error();
    return code ? std::string(what) + ": " + text : std::string(what);
}

// One context serves all TLS connections and is built on first use; initialization of a local
// static is thread-safe. A null from a failed creation is kept too, and StartTls turns it into an
// exception.
SSL_CTX* ClientContext() {
    static SSL_CTX* context = [] {
        SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
        if (!ctx) return ctx;
        SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
        SSL_CTX_set_default_verify_paths(ctx);
        // Lets SSL_read carry on past records without application data; otherwise it could ask for
        // a retry, which Fill would treat as an error.
        SSL_CTX_set_mode(ctx, SSL_MODE_AUTO_RETRY);
        // A peer closing without close_notify ends the stream like an orderly close.
        SSL_CTX_set_options(ctx, SSL_OP_IGNORE_UNEXPECTED_EOF);
        return ctx;
    }();
    return context;
}

// The slot number is reserved once, so StartTls and the verify callback use the same place on each
// SSL object.
int ErrorsIndex() {
    static int index = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

// Collects every verification error and lets the handshake go on; the decision is
// made afterwards from the whole list.
int CollectVerifyErrors(int, X509_STORE_CTX* store) {
    int error = X509_STORE_CTX_get_error(store);
    if (error != X509_V_OK) {
        // The callback gets no argument of its own, so the list is reached from the store to its
        // SSL object and from there to the slot StartTls filled.
        auto* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
        if (ssl)
            if (auto* errors = static_cast<std::vector<int>*>(SSL_get_ex_data(ssl, ErrorsIndex())))
                errors->push_back(error);
    }
    return 1;
}

// Expects an IPv6 address without brackets: "::1" passes, "[::1]" doesn't.
bool IsIpAddress(const std::string& host) {
    in6_addr v6{};
    in_addr v4{};
    return inet_pton(AF_INET, host.c_str(), &v4) == 1 || inet_pton(AF_INET6, host.c_str(), &v6) == 1;
}

[[noreturn]] void ThrowIo(const char* what) {
    // Saved first, because building the message could change errno. On these blocking sockets
    // EAGAIN means that a send or receive timeout ran out.
    int error = errno;
    if (error == EAGAIN || error == EWOULDBLOCK)
        throw Utility::IOException(std::string(what) + ": the operation timed out");
    throw Utility::IOException(std::string(what) + ": " + std::strerror(error));
}

// The bytes of one connection, plain or through TLS, read through a buffer so that
// the response's line-by-line reading costs no system call per byte.
class SocketStream : public Utility::Stream {
public:
    SocketStream(int fd, SSL* ssl) : m_fd(fd), m_ssl(ssl) {}
    ~SocketStream() override { Dispose(); }

    bool CanRead() const override { return m_fd >= 0; }
    bool CanSeek() const override { return false; }
    bool CanWrite() const override { return m_fd >= 0; }

    int32_t Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) override {
        CheckBuffer(buffer.size(), offset, count);
        // Answered before Fill, so a read of nothing can't block.
        if (count == 0) return 0;
        // The network is asked just when the buffer is drained, and one call returns what is
        // there: with 100 bytes buffered and a count of 500 it returns 100. For a positive count,
        // 0 means the end of the stream.
        if (m_begin == m_end && !Fill()) return 0;
        auto n = static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(count), m_end - m_begin));
        std::memcpy(buffer.data() + offset, m_buffer + m_begin, static_cast<size_t>(n));
        m_begin += static_cast<size_t>(n);
        return n;
    }
    int32_t ReadByte() override {
        if (m_begin == m_end && !Fill()) return -1;
        return m_buffer[m_begin++];
    }
    void Write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) override {
        CheckBuffer(buffer.size(), offset, count);
        const uint8_t* data = buffer.data() + offset;
        size_t left = static_cast<size_t>(count);
        while (left > 0) {
            if (m_ssl) {
                // SSL_write takes an int length, so larger data goes out in pieces of at most 1 <<
                // 30 bytes.
                int n = SSL_write(m_ssl, data, static_cast<int>(std::min<size_t>(left, 1 << 30)));
                if (n <= 0) {
                    if (SSL_get_error(m_ssl, n) == SSL_ERROR_SYSCALL) ThrowIo("Unable to write data to the connection");
                    throw Utility::IOException(OpenSslError("Unable to write data to the connection"));
                }
                data += n;
                left -= static_cast<size_t>(n);
            } else {
                // MSG_NOSIGNAL makes a write to a closed peer fail with an error instead of
                // raising SIGPIPE, which would end the process by default. A send may take part of
                // the data, hence the loop.
                ssize_t n = ::send(m_fd, data, left, MSG_NOSIGNAL);
                if (n < 0) {
                    if (errno == EINTR) continue;
                    ThrowIo("Unable to write data to the connection");
                }
                data += n;
                left -= static_cast<size_t>(n);
            }
        }
    }
    int64_t Seek(int64_t, Utility::SeekOrigin) override { throw Utility::NotSupportedException(); }
    int64_t Length() const override { throw Utility::NotSupportedException(); }
    void SetLength(int64_t) override { throw Utility::NotSupportedException(); }
    int64_t Position() const override { throw Utility::NotSupportedException(); }
    void SetPosition(int64_t) override { throw Utility::NotSupportedException(); }
    // Writes aren't buffered here, so there is nothing to push out.
    void Flush() override {}
    // May be called repeatedly, as each handle is cleared once released. The SSL object goes first
    // because it still refers to the descriptor, which SSL_free leaves open.
    void Dispose() override {
        if (m_ssl) {
            SSL_free(m_ssl);
            m_ssl = nullptr;
        }
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }

private:
    // Overwrites the whole buffer, so call it only when m_begin equals m_end. Returns false at the
    // end of the stream and throws on errors.
    bool Fill() {
        if (m_fd < 0) return false;
        m_begin = m_end = 0;
        while (true) {
            if (m_ssl) {
                int n = SSL_read(m_ssl, m_buffer, sizeof m_buffer);
                if (n > 0) {
                    m_end = static_cast<size_t>(n);
                    return true;
                }
                int error = SSL_get_error(m_ssl, n);
                if (error == SSL_ERROR_ZERO_RETURN) return false;
                if (error == SSL_ERROR_SYSCALL) {
                    if (errno == 0) return false;
                    ThrowIo("Unable to read data from the connection");
                }
                throw Utility::IOException(OpenSslError("Unable to read data from the connection"));
            }
            ssize_t n = ::recv(m_fd, m_buffer, sizeof m_buffer, 0);
            if (n > 0) {
                m_end = static_cast<size_t>(n);
                return true;
            }
            if (n == 0) return false;
            // A signal interrupted the call before data came, so it is simply repeated.
            if (errno == EINTR) continue;
            ThrowIo("Unable to read data from the connection");
        }
    }

    int m_fd;
    SSL* m_ssl;
    uint8_t m_buffer[16384];
    // Unread bytes lie from m_begin up to, not including, m_end; equal values mean an empty
    // buffer.
    size_t m_begin = 0;
    size_t m_end = 0;
};

// Splits milliseconds into seconds and microseconds: 2500 gives 2 s and 500000 us.
void SetTimeout(int fd, int option, int32_t milliseconds) {
    timeval tv{};
    tv.tv_sec = milliseconds / 1000;
    tv.tv_usec = (milliseconds % 1000) * 1000;
    setsockopt(fd, SOL_SOCKET, option, &tv, sizeof tv);
}

// Tries each resolved address in turn and returns the first descriptor that connects, owned by the
// caller. If none does, the error of the last attempt is thrown.
int ConnectTcp(const std::string& host, int32_t port, int32_t sendTimeout, int32_t receiveTimeout) {
    // The resolver wants an IPv6 address without its URI brackets: "[::1]" becomes "::1".
    std::string name = host.size() >= 2 && host.front() == '[' ? host.substr(1, host.size() - 2) : host;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    int status = getaddrinfo(name.c_str(), std::to_string(port).c_str(), &hints, &found);
    if (status != 0)
        throw std::system_error(std::make_error_code(std::errc::host_unreachable),
                                "No such host is known (" + host + "): " + gai_strerror(status));
    int lastError = ECONNREFUSED;
    for (addrinfo* a = found; a; a = a->ai_next) {
        int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            lastError = errno;
            continue;
        }
        // Set before connect, so on Linux the send timeout bounds connecting as well. Zero or less
        // leaves the system's default.
        if (sendTimeout > 0) SetTimeout(fd, SO_SNDTIMEO, sendTimeout);
        if (receiveTimeout > 0) SetTimeout(fd, SO_RCVTIMEO, receiveTimeout);
        int one = 1;
        // Sends small writes at once instead of holding them back to be merged.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
            freeaddrinfo(found);
            return fd;
        }
        // Read before close, which could overwrite errno.
        lastError = errno;
        ::close(fd);
    }
    freeaddrinfo(found);
    throw std::system_error(lastError, std::generic_category(),
                            "Could not connect to " + host + ":" + std::to_string(port));
}

bool IsHostMismatch(int error) {
    return error == X509_V_ERR_HOSTNAME_MISMATCH || error == X509_V_ERR_IP_ADDRESS_MISMATCH;
}

// The server certificate's acceptance, from the verification errors of the handshake.
bool ValidateServerCertificate(SSL* ssl, const std::vector<int>& errors, bool ignoreCertificateErrors) {
    if (errors.empty()) return true;
    if (std::any_of(errors.begin(), errors.end(), IsHostMismatch)) return ignoreCertificateErrors;
    if (ignoreCertificateErrors) return true;
    // Certificate and chain are borrowed from the SSL object and must not be freed here.
    X509* certificate = SSL_get0_peer_certificate(ssl);
    return certificate && TrustedRoots::VerifyTrust(certificate, SSL_get_peer_cert_chain(ssl));
}

// Takes over fd in every outcome: it is closed on failure or owned by the returned stream.
std::unique_ptr<Utility::Stream> StartTls(int fd, const std::string& host, bool ignoreCertificateErrors) {
    SSL_CTX* context = ClientContext();
    SSL* ssl = context ? SSL_new(context) : nullptr;
    if (!ssl) {
        ::close(fd);
        throw HTTPSecurityException(OpenSslError("Could not start TLS"));
    }
    auto stream = std::make_unique<SocketStream>(fd, ssl); // owns fd and ssl from here
    std::string name = host.size() >= 2 && host.front() == '[' ? host.substr(1, host.size() - 2) : host;
    std::vector<int> errors;
    SSL_set_fd(ssl, fd);
    // The list is a local variable, so the slot is set back to null right after the handshake,
    // before the pointer can dangle.
    SSL_set_ex_data(ssl, ErrorsIndex(), &errors);
    SSL_set_verify(ssl, SSL_VERIFY_PEER, CollectVerifyErrors);
    X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
    // An address is checked against the certificate's IP entries. A name is checked as a host and
    // also sent as SNI, which doesn't allow literal addresses.
    if (IsIpAddress(name)) {
        X509_VERIFY_PARAM_set1_ip_asc(param, name.c_str());
    } else {
        SSL_set_tlsext_host_name(ssl, name.c_str());
        X509_VERIFY_PARAM_set1_host(param, name.c_str(), 0);
    }
    int result = SSL_connect(ssl);
    SSL_set_ex_data(ssl, ErrorsIndex(), nullptr);
    if (result != 1) {
        std::string message = OpenSslError("The TLS handshake failed");
        throw HTTPSecurityException(message, std::make_exception_ptr(Utility::IOException(message)));
    }
    if (!ValidateServerCertificate(ssl, errors, ignoreCertificateErrors)) {
        // An empty list has already been accepted, so front() exists here. Throwing destroys the
        // stream and so closes the connection.
        std::string detail = X509_verify_cert_error_string(errors.front());
        throw HTTPSecurityException("The remote certificate is invalid according to the validation procedure: " +
                                    detail);
    }
    return stream;
}

} // namespace

Connection::Connection(std::string host, int32_t port, bool useSsl, int32_t sendTimeout, int32_t receiveTimeout,
                       bool ignoreCertificateErrors)
    : m_host(std::move(host)), m_port(port), m_useSsl(useSsl), m_sendTimeout(sendTimeout),
      m_receiveTimeout(receiveTimeout), m_ignoreCertificateErrors(ignoreCertificateErrors) {
    // Connecting here means a constructed object has a stream; a failure leaves through the
    // constructor as an exception.
    Connect();
}

Connection::~Connection() = default;

void Connection::Connect() {
    int fd = ConnectTcp(m_host, m_port, m_sendTimeout, m_receiveTimeout);
    if (m_useSsl)
        m_stream = StartTls(fd, m_host, m_ignoreCertificateErrors);
    else
        m_stream = std::make_unique<SocketStream>(fd, nullptr);
}

// All six values must agree, because timeouts and certificate policy were applied when the
// connection was made. One opened with certificate errors ignored is not given to a caller who
// wants them checked.
bool Connection::Matches(const std::string& host, int32_t port, bool useSsl, int32_t sendTimeout,
                         int32_t receiveTimeout, bool ignoreCertificateErrors) const {
    return m_host == host && m_port == port && m_useSsl == useSsl && m_sendTimeout == sendTimeout &&
           m_receiveTimeout == receiveTimeout && m_ignoreCertificateErrors == ignoreCertificateErrors;
}

std::shared_ptr<Connection> Connection::Open(const std::string& host, int32_t port, bool useSsl, int32_t sendTimeout,
                                             int32_t receiveTimeout, bool ignoreCertificateErrors) {
    {
        std::lock_guard lock(s_lock);
        CloseExpiredLocked();
        for (auto it = s_idleConnections.begin(); it != s_idleConnections.end(); ++it) {
            if ((*it)->Matches(host, port, useSsl, sendTimeout, receiveTimeout, ignoreCertificateErrors)) {
                // The copy keeps the connection alive when its list entry is erased.
                std::shared_ptr<Connection> found = *it;
                s_idleConnections.erase(it);
                found->m_idle = false;
                return found;
            }
        }
    }
    // Connecting happens outside the lock, so a slow host doesn't hold up other threads using the
    // list.
    return std::make_shared<Connection>(host, port, useSsl, sendTimeout, receiveTimeout, ignoreCertificateErrors);
}

// KeepAlive sets the expiry and nothing here clears it, so this stays true from the first
// KeepAlive on, even after Reconnect.
bool Connection::reused() const {
    std::lock_guard lock(s_lock);
    return m_expires.has_value();
}

bool Connection::idle() const {
    std::lock_guard lock(s_lock);
    return m_idle;
}

Utility::Stream& Connection::GetStream() {
    std::lock_guard lock(s_lock);
    if (m_idle || !m_stream)
        throw Utility::InvalidOperationException("Connection not valid. Make sure you call Open before using.");
    // The lock ends on return; the reference is valid until Close destroys the stream.
    return *m_stream;
}

void Connection::KeepAlive(int32_t milliseconds) {
    std::lock_guard lock(s_lock);
    if (m_idle || !m_stream)
        throw Utility::InvalidOperationException("Connection not valid. Make sure you call Open before using.");
    // shared_from_this needs an object owned by a shared_ptr, as Open creates it.
    s_idleConnections.push_back(shared_from_this());
    m_idle = true;
    // Negative times count as 0, which expires at once, so the sweep below closes the connection
    // straight away.
    m_expires = ::DateTime::UtcNow().AddMilliseconds(std::max(0, milliseconds));
    CloseExpiredLocked();
}

// Uses the same host, port and settings. If connecting throws, no stream is left and GetStream
// refuses.
void Connection::Reconnect() {
    Close();
    Connect();
}

// Harmless when already closed. It doesn't touch the idle list, so the callers that close idle
// connections remove the entries themselves.
void Connection::Close() {
    std::lock_guard lock(s_lock);
    if (m_stream) m_stream->Dispose();
    m_stream.reset();
}

// The caller must hold s_lock. Walking from the back means an erase shifts just the entries
// already visited.
void Connection::CloseExpiredLocked() {
    ::DateTime now = ::DateTime::UtcNow();
    for (size_t i = s_idleConnections.size(); i-- > 0;) {
        std::shared_ptr<Connection> connection = s_idleConnections[i];
        if (connection->m_expires && *connection->m_expires <= now) {
            s_idleConnections.erase(s_idleConnections.begin() + static_cast<std::ptrdiff_t>(i));
            connection->m_idle = false;
            connection->Close();
        }
    }
}

void Connection::CloseExpiredIdleConnections() {
    std::lock_guard lock(s_lock);
    CloseExpiredLocked();
}

// Compares the host text exactly and ignores port and TLS, so connections to all ports of that
// host go.
void Connection::CloseIdleConnectionsToHost(const std::string& host) {
    std::lock_guard lock(s_lock);
    std::erase_if(s_idleConnections, [&](const std::shared_ptr<Connection>& connection) {
        if (connection->m_host != host) return false;
        connection->m_idle = false;
        connection->Close();
        return true;
    });
}

void Connection::CloseIdleConnections() {
    std::lock_guard lock(s_lock);
    for (const auto& connection : s_idleConnections) {
        connection->m_idle = false;
        connection->Close();
    }
    // Cleared after the loop, as erasing inside it would invalidate the iteration.
    s_idleConnections.clear();
}

} // namespace Tessal::Common::HTTP::Internal
