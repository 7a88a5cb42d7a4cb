#pragma once
#include "support/TestCertificates.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

// A real HTTP or HTTPS server on 127.0.0.1 at a free port, serving on its own
// thread for the life of the object. Routes are added before Start.
class HttpTestServer {
public:
    HttpTestServer() : m_server(std::make_unique<httplib::Server>()) {}
    // HTTPS with the authority's server certificate.
    explicit HttpTestServer(const testcerts::Authority& authority)
        : m_server(std::make_unique<httplib::SSLServer>(authority.serverCert.get(), authority.serverKey.get())),
          m_secure(true) {}
    HttpTestServer(X509* certificate, EVP_PKEY* key)
        : m_server(std::make_unique<httplib::SSLServer>(certificate, key)), m_secure(true) {}
    ~HttpTestServer() { Stop(); }
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    httplib::Server& server() { return *m_server; }

    void Start() {
        m_port = m_server->bind_to_any_port("127.0.0.1");
        if (m_port <= 0) throw std::runtime_error("could not bind a loopback port");
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!m_server->is_running()) {
            if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("server did not start");
            std::this_thread::yield();
        }
    }
    void Stop() {
        if (!m_thread.joinable()) return;
        m_server->stop();
        m_thread.join();
    }

    int port() const { return m_port; }
    // "http://127.0.0.1:port" + path (https for a secure server); `host` may name localhost.
    std::string Url(const std::string& path, const std::string& host = "127.0.0.1") const {
        return std::string(m_secure ? "https://" : "http://") + host + ":" + std::to_string(m_port) + path;
    }

private:
    std::unique_ptr<httplib::Server> m_server;
    bool m_secure = false;
    int m_port = 0;
    std::thread m_thread;
};
