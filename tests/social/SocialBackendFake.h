#pragma once
#include "support/HttpTestServer.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// The social backend on loopback HTTPS: every form post is logged with its fields
// and its Authorization header, and each path answers its scripted body (by
// default an empty result).
class SocialBackendFake {
public:
    struct Exchange {
        std::string path;
        std::string body;
        std::map<std::string, std::string> fields;
        std::string authorization;
        std::string contentType;
    };

    explicit SocialBackendFake(const testcerts::Authority& authority) : server(authority) {
        server.server().Post(
            R"(/([a-z0-9]+)\.php)", [this](const httplib::Request& request, httplib::Response& response) {
                std::lock_guard lock(mutex);
                Exchange e;
                e.path = request.path;
                e.body = request.body;
                for (const auto& [key, value] : request.params)
                    e.fields[key] = value;
                e.authorization = request.get_header_value("Authorization");
                e.contentType = request.get_header_value("Content-Type");
                exchanges.push_back(e);
                auto it = replies.find(request.path);
                response.set_content(it == replies.end() ? "<result></result>" : it->second, "text/html");
            });
        server.server().Get(R"(/pictures/(\d+)/picture)",
                            [this](const httplib::Request& request, httplib::Response& response) {
                                std::lock_guard lock(mutex);
                                pictureRequests.push_back(request.path + "?" + request.get_param_value("width"));
                                response.set_content(std::string(picture.begin(), picture.end()), "image/png");
                            });
        // A body that is no picture, with a success status.
        server.server().Get("/garbage.png", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("this is no picture", "image/png");
        });
        server.Start();
    }

    // The server's threads stop before the logs they write to go.
    ~SocialBackendFake() { server.Stop(); }
    SocialBackendFake(const SocialBackendFake&) = delete;
    SocialBackendFake& operator=(const SocialBackendFake&) = delete;

    std::string baseUrl() const { return server.Url(""); }
    void Reply(const std::string& path, const std::string& body) {
        std::lock_guard lock(mutex);
        replies[path] = body;
    }
    std::vector<Exchange> Exchanges(const std::string& path = "") {
        std::lock_guard lock(mutex);
        std::vector<Exchange> found;
        for (const Exchange& e : exchanges)
            if (path.empty() || e.path == path) found.push_back(e);
        return found;
    }
    size_t Count(const std::string& path) { return Exchanges(path).size(); }

    HttpTestServer server;
    std::mutex mutex;
    std::vector<Exchange> exchanges;
    std::map<std::string, std::string> replies;
    std::vector<uint8_t> picture;
    std::vector<std::string> pictureRequests;
};
