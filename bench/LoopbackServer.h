#pragma once
// A cpp-httplib server on a loopback port, listening on its own thread until it is
// destroyed; the benchmarks keep one for their whole run.
#include <httplib.h>

#include <functional>
#include <string>
#include <thread>

class LoopbackServer {
public:
    explicit LoopbackServer(const std::function<void(httplib::Server&)>& addRoutes) {
        addRoutes(server);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::yield();
    }
    ~LoopbackServer() {
        server.stop();
        thread.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return port; }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

private:
    httplib::Server server;
    int port = 0;
    std::thread thread;
};
