#pragma once
#include "cloudsave/sync/CloudSaveTestService.h"
#include "social/SocialBackendFake.h"
#include "support/HttpTestServer.h"
#include "support/TestCertificates.h"
#include "tournament/TournamentServiceFake.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// The game's whole live service on one loopback HTTPS server, each service at the
// path the game's --backend gives it: the settings document, the tournament, the
// account and cloud-save services, the social backend, the analytics upload and the
// code-redemption service, which answers every code with the payload ServeCodes sets.
// Every request is logged by path; SilenceAfter makes the server stop answering once a
// given request has come (each later request waits until Release or the server's end).
class LoopbackBackend {
public:
    LoopbackBackend() {
        server.server().Get("/settings/newonlinesettings.php", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(m_mutex);
            ++m_settingsRequests;
            res.set_content(m_settingsDocument, "text/plain");
        });
        server.server().Post("/analytics/orvaneskar/analytics",
                             [this](const httplib::Request&, httplib::Response& res) {
                                 std::lock_guard lock(m_mutex);
                                 ++m_analyticsUploads;
                                 res.status = 200;
                             });
        server.server().Get("/code/api/v1/code/payload", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_mutex);
            m_codes.push_back(req.get_param_value("code"));
            if (m_codePayload.empty()) {
                res.status = 404;
                return;
            }
            // The service's envelope carries the payload as its text.
            std::string escaped;
            for (const char c : m_codePayload)
                escaped += c == '"' || c == '\\' ? std::string{'\\', c} : std::string{c};
            res.set_content("{\"result\":\"" + escaped + "\"}", "application/json");
        });
        server.server().Post("/code/api/v1/code/confirm-payout",
                             [this](const httplib::Request&, httplib::Response& res) {
                                 std::lock_guard lock(m_mutex);
                                 ++m_payoutsConfirmed;
                                 res.set_content("{}", "application/json");
                             });
        server.server().set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock lock(m_mutex);
            m_paths.push_back(req.method + " " + req.path);
            m_changed.wait_for(lock, std::chrono::seconds(180), [this] { return !m_silent; });
            if (!m_silenceAfter.empty() && req.path.ends_with(m_silenceAfter)) {
                m_silent = true;
                m_silenceAfter.clear();
            }
            for (const auto& [prefix, status] : m_refused)
                if (req.path.starts_with(prefix)) {
                    res.status = status;
                    res.set_content("refused", "text/plain");
                    return httplib::Server::HandlerResponse::Handled;
                }
            return httplib::Server::HandlerResponse::Unhandled;
        });
        server.Start();
    }
    // Every handler returns before the services they use go.
    ~LoopbackBackend() { Stop(); }
    // Joins the server's threads: what they wrote, sockets closed included, happens before
    // what the test does next.
    void Stop() {
        Release();
        server.Stop();
    }
    LoopbackBackend(const LoopbackBackend&) = delete;
    LoopbackBackend& operator=(const LoopbackBackend&) = delete;

    // The base the game is given.
    std::string Url() const { return server.Url("", "localhost"); }
    std::string RootPem() const { return authority.RootPem(); }

    // The settings document served, check line first.
    void ServeSettings(std::string document) {
        std::lock_guard lock(m_mutex);
        m_settingsDocument = std::move(document);
    }
    int SettingsRequests() {
        std::lock_guard lock(m_mutex);
        return m_settingsRequests;
    }
    // The payload JSON every code redeems to; empty: every code is unknown (HTTP 404).
    void ServeCodes(std::string payload) {
        std::lock_guard lock(m_mutex);
        m_codePayload = std::move(payload);
    }
    // The codes asked for, as the service received them.
    std::vector<std::string> CodesAsked() {
        std::lock_guard lock(m_mutex);
        return m_codes;
    }
    int PayoutsConfirmed() {
        std::lock_guard lock(m_mutex);
        return m_payoutsConfirmed;
    }
    int AnalyticsUploads() {
        std::lock_guard lock(m_mutex);
        return m_analyticsUploads;
    }
    // "METHOD /path" of every request so far, a line each.
    std::string Paths() {
        std::lock_guard lock(m_mutex);
        std::string text;
        for (const std::string& path : m_paths)
            text += path + "\n";
        return text;
    }
    size_t Requests() {
        std::lock_guard lock(m_mutex);
        return m_paths.size();
    }
    // The server falls silent once a request whose path ends so has come: that one is
    // still answered, every later one waits.
    void SilenceAfter(std::string pathEnd) {
        std::lock_guard lock(m_mutex);
        m_silenceAfter = std::move(pathEnd);
    }
    // Every request below the path is answered with the status alone.
    void RefuseBelow(std::string path, int status) {
        std::lock_guard lock(m_mutex);
        m_refused.emplace_back(std::move(path), status);
    }
    void Release() {
        {
            std::lock_guard lock(m_mutex);
            m_silent = false;
        }
        m_changed.notify_all();
    }

    testcerts::Authority authority;
    HttpTestServer server{authority};
    TournamentServiceFake tournament{server, "/tournament"};
    CloudSaveTestService cloud{server};
    SocialBackendFake social{server, "/social"};

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_silent = false;
    std::string m_silenceAfter;
    std::string m_settingsDocument;
    int m_settingsRequests = 0;
    int m_analyticsUploads = 0;
    std::string m_codePayload;
    std::vector<std::string> m_codes;
    int m_payoutsConfirmed = 0;
    std::vector<std::string> m_paths;
    std::vector<std::pair<std::string, int>> m_refused;
};
