/*
 * Lets a benchmark time a commit whose service hangs, with sign-in taken out of the picture. The
 * account reports itself authorized with a fixed tag and token, so a client can go straight to its
 * request. The server listens before its constructor returns, and its port then goes into the
 * client's address. One background thread accepts connections until the destructor stops it, so
 * the server must outlive the requests made to it.
 */
#pragma once
// What the cloud-save benchmarks share: a signed-in account that never reaches the
// account service, and a loopback server that takes every connection and never
// answers (a service that hangs).
#include "backend/auth/TessalAuthTypes.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace cloudbench {

class SignedIn : public Tessal::Common::Backend::Authentication::ITessalAuth {
public:
    std::string tessalTag() const override { return "tag-1"; }
    std::string accessToken() const override { return "token-1"; }
    Tessal::Common::Backend::Authentication::TessalAuthState state() override {
        return Tessal::Common::Backend::Authentication::TessalAuthState::Authorized;
    }
    engine::RoutineHandle
    AuthenticateAsync(Tessal::Common::Backend::Authentication::AuthenticateCompleteHandler handler) override {
        handler(true, std::nullopt);
        return {};
    }
    void Invalidate() override {}
};

class SilentServer {
public:
    SilentServer() {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port was left at zero, so the system picks a free one; getsockname reads it back
        // below.
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_listen, 16) != 0)
            std::abort();
        socklen_t size = sizeof address;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
        m_thread = std::thread([this] {
            std::vector<int> held;
            while (!m_stop) {
                pollfd fd{m_listen, POLLIN, 0};
                // Accepted sockets stay open, since closing one would end the client's wait. The
                // 50 ms limit bounds how long a stop goes unnoticed.
                if (::poll(&fd, 1, 50) > 0) held.push_back(::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC));
            }
            for (int fd : held)
                ::close(fd);
        });
    }
    ~SilentServer() {
        // The thread polls the listening socket until it is joined, so the socket is closed last.
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    int port = 0;

private:
    int m_listen = -1;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace cloudbench
