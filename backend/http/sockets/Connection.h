#pragma once
#include "foundation/utilities/time/DateTime.h"
#include "storage/io/Stream.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// One TCP connection of the socket transport, with TLS for secure addresses, and
// the process's pool of idle connections kept open for reuse. A connection taken
// from the pool belongs to one request until it is kept alive again or closed.
// TLS servers are checked against the platform's roots; a chain the platform does
// not trust is accepted when it ends in one of the application's trusted roots
// (TrustedRoots). A host-name mismatch is accepted only when the request ignores
// certificate errors. The pool is guarded by one re-entrant lock, shared by all
// threads.
namespace Tessal::Common::HTTP::Internal {

class Connection : public std::enable_shared_from_this<Connection> {
public:
    // An idle connection with the same settings, or a new connected one.
    static std::shared_ptr<Connection> Open(const std::string& host, int32_t port, bool useSsl, int32_t sendTimeout,
                                            int32_t receiveTimeout, bool ignoreCertificateErrors);
    // Connects at once; failures to connect pass on, TLS failures as HTTPSecurityException.
    Connection(std::string host, int32_t port, bool useSsl, int32_t sendTimeout, int32_t receiveTimeout,
               bool ignoreCertificateErrors);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const std::string& host() const { return m_host; }
    int32_t port() const { return m_port; }
    bool useSsl() const { return m_useSsl; }
    int32_t sendTimeout() const { return m_sendTimeout; }       // milliseconds; 0: none
    int32_t receiveTimeout() const { return m_receiveTimeout; } // milliseconds; 0: none
    bool ignoreCertificateErrors() const { return m_ignoreCertificateErrors; }
    // The connection has been in the idle pool at least once.
    bool reused() const;
    bool idle() const;

    // Puts the connection into the idle pool for that long (0 closes it at once).
    void KeepAlive(int32_t milliseconds);
    // InvalidOperationException for an idle or closed connection.
    Utility::Stream& GetStream();
    void Reconnect();
    void Close();
    void Dispose() { Close(); }

    static void CloseExpiredIdleConnections();
    static void CloseIdleConnectionsToHost(const std::string& host);
    static void CloseIdleConnections();

private:
    void Connect();
    bool Matches(const std::string& host, int32_t port, bool useSsl, int32_t sendTimeout, int32_t receiveTimeout,
                 bool ignoreCertificateErrors) const;
    static void CloseExpiredLocked();

    const std::string m_host;
    const int32_t m_port;
    const bool m_useSsl;
    const int32_t m_sendTimeout;
    const int32_t m_receiveTimeout;
    const bool m_ignoreCertificateErrors;
    std::unique_ptr<Utility::Stream> m_stream; // none when closed
    bool m_idle = false;                       // guarded by s_lock
    std::optional<::DateTime> m_expires;       // guarded by s_lock

    static std::recursive_mutex s_lock;
    static std::vector<std::shared_ptr<Connection>> s_idleConnections; // guarded by s_lock
};

} // namespace Tessal::Common::HTTP::Internal
