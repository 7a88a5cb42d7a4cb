#pragma once
#include "support/HttpTestServer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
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

    // On a server of its own, at its root.
    explicit SocialBackendFake(const testcerts::Authority& authority)
        : m_own(std::make_unique<HttpTestServer>(authority)), server(*m_own) {
        Mount();
        server.Start();
    }
    // Below `prefix` of a server that other services share; the owner starts it, and
    // stops it before this goes. Logged and scripted paths are below the prefix.
    SocialBackendFake(HttpTestServer& shared, std::string prefix) : m_prefix(std::move(prefix)), server(shared) {
        Mount();
    }

    // The server's threads stop before the logs they write to go.
    ~SocialBackendFake() {
        if (m_own) m_own->Stop();
    }
    SocialBackendFake(const SocialBackendFake&) = delete;
    SocialBackendFake& operator=(const SocialBackendFake&) = delete;

    std::string baseUrl() const { return server.Url(m_prefix); }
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

private:
    std::unique_ptr<HttpTestServer> m_own;
    std::string m_prefix;

public:
    HttpTestServer& server;
    std::mutex mutex;
    std::vector<Exchange> exchanges;
    std::map<std::string, std::string> replies;
    std::vector<uint8_t> picture;
    std::vector<std::string> pictureRequests;

private:
    void Mount() {
        server.server().Post(
            m_prefix + R"(/([a-z0-9]+)\.php)", [this](const httplib::Request& request, httplib::Response& response) {
                std::lock_guard lock(mutex);
                Exchange e;
                e.path = request.path.substr(m_prefix.size());
                e.body = request.body;
                for (const auto& [key, value] : request.params)
                    e.fields[key] = value;
                e.authorization = request.get_header_value("Authorization");
                e.contentType = request.get_header_value("Content-Type");
                exchanges.push_back(e);
                auto it = replies.find(e.path);
                response.set_content(it == replies.end() ? "<result></result>" : it->second, "text/html");
            });
        server.server().Get(m_prefix + R"(/pictures/(\d+)/picture)", [this](const httplib::Request& request,
                                                                            httplib::Response& response) {
            std::lock_guard lock(mutex);
            pictureRequests.push_back(request.path.substr(m_prefix.size()) + "?" + request.get_param_value("width"));
            response.set_content(std::string(picture.begin(), picture.end()), "image/png");
        });
        // A body that is no picture, with a success status.
        server.server().Get(m_prefix + "/garbage.png", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("this is no picture", "image/png");
        });
    }
};
