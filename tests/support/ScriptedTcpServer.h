#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

// A real TCP server on 127.0.0.1 whose replies a test writes byte for byte, for
// wire-level cases a library server will not produce (trailers, wrong digests,
// connections closed behind the client's back). Connections are served one after
// another on the server's thread; the handler gets each one with its number and
// returns to close it.
class ScriptedTcpServer {
public:
    using Handler = std::function<void(ScriptedTcpServer& server, int fd, int connection)>;

    explicit ScriptedTcpServer(Handler handler) : m_handler(std::move(handler)) {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int one = 1;
        setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_listen, 16) != 0)
            throw std::runtime_error("could not listen on loopback");
        socklen_t size = sizeof address;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
        m_stop = eventfd(0, EFD_CLOEXEC);
        m_thread = std::thread([this] { Serve(); });
    }
    ~ScriptedTcpServer() {
        uint64_t one = 1;
        if (::write(m_stop, &one, sizeof one) < 0) {
        }
        m_thread.join();
        ::close(m_listen);
        ::close(m_stop);
    }
    ScriptedTcpServer(const ScriptedTcpServer&) = delete;
    ScriptedTcpServer& operator=(const ScriptedTcpServer&) = delete;

    int port() const { return m_port; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    int connections() const { return m_connections.load(); }

    // One request: its head and, by its Content-Length, its body; empty when the
    // client closed the connection or the server stops.
    std::string ReadRequest(int fd) {
        std::string data;
        size_t headEnd = std::string::npos;
        size_t wanted = 0;
        while (true) {
            if (headEnd != std::string::npos && data.size() >= wanted) return data.substr(0, wanted);
            pollfd fds[2] = {{fd, POLLIN, 0}, {m_stop, POLLIN, 0}};
            if (::poll(fds, 2, -1) <= 0 || (fds[1].revents & POLLIN)) return {};
            char buffer[4096];
            ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return {};
            data.append(buffer, static_cast<size_t>(n));
            if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
                wanted = headEnd + 4;
                size_t at = data.find("Content-Length:");
                if (at != std::string::npos && at < headEnd) wanted += std::stoul(data.substr(at + 15));
            }
        }
    }
    static void Send(int fd, std::string_view bytes) {
        while (!bytes.empty()) {
            ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return;
            bytes.remove_prefix(static_cast<size_t>(n));
        }
    }

private:
    void Serve() {
        for (int number = 0;; ++number) {
            pollfd fds[2] = {{m_listen, POLLIN, 0}, {m_stop, POLLIN, 0}};
            if (::poll(fds, 2, -1) <= 0 || (fds[1].revents & POLLIN)) return;
            int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            m_connections.fetch_add(1);
            m_handler(*this, fd, number);
            ::close(fd);
        }
    }

    Handler m_handler;
    int m_listen = -1;
    int m_stop = -1;
    int m_port = 0;
    std::atomic<int> m_connections{0};
    std::thread m_thread;
};
