/*
 * Serves bundle bodies and a JSON list of their digests over HTTPS, and gives the engine's web
 * requests the root certificate to verify against. Start registers the routes and then opens the
 * server; the bundle handlers note each name they serve in a list guarded by a mutex, which
 * Fetched copies out. Those handlers hold a plain pointer to the shared state, so the destructor
 * stops the server before that state is freed.
 */
#include "BundleServer.h"

#include "engine/web/WebRequest.h"
#include "support/HttpTestServer.h"
#include "support/TestCertificates.h"

#include <mutex>

struct BundleServer::State {
    testcerts::Authority authority{"Bundle Test CA"};
    // Built from the authority, so it must stay declared after it: members are initialised in
    // declaration order.
    HttpTestServer server{authority};
    mutable std::mutex mutex;
    std::vector<std::string> fetched;
};

BundleServer::BundleServer() : m_state(std::make_unique<State>()) {}
BundleServer::~BundleServer() {
    Stop();
}

void BundleServer::Start(const std::string& folder,
                         const std::map<std::string, std::pair<int32_t, std::vector<uint8_t>>>& bodies,
                         const std::map<std::string, std::string>& digests) {
    std::string list = "{";
    for (const auto& [name, entry] : bodies) {
        auto digest = digests.find(name);
        // A body without a digest is left out of the list but still gets its route below; a digest
        // without a body is ignored.
        if (digest == digests.end()) continue;
        if (list.size() > 1) list += ",";
        list +=
            "\"" + name + "\":{\"version\":" + std::to_string(entry.first) + ",\"sha256\":\"" + digest->second + "\"}";
    }
    list += "}";
    State* state = m_state.get();
    // The list is captured by copy because the handler runs after Start has returned.
    state->server.server().Get(folder + "bundles.sha256.json", [list](const httplib::Request&, httplib::Response& res) {
        res.set_content(list, "application/json");
    });
    for (const auto& [name, entry] : bodies) {
        std::string body(entry.second.begin(), entry.second.end());
        std::string served = name;
        state->server.server().Get(folder + name + ".bytes",
                                   [state, body, served](const httplib::Request&, httplib::Response& res) {
                                       {
                                           std::lock_guard<std::mutex> lock(state->mutex);
                                           state->fetched.push_back(served);
                                       }
                                       res.set_content(body, "application/octet-stream");
                                   });
    }
    state->server.Start();
}

void BundleServer::Stop() {
    m_state->server.Stop();
}

void BundleServer::Trust() const {
    engine::WebRequest::SetTrustedRootCertificates(m_state->authority.RootPem());
}

void BundleServer::TrustAnother() const {
    testcerts::Authority other{"Other Test CA"};
    engine::WebRequest::SetTrustedRootCertificates(other.RootPem());
}

std::string BundleServer::Url(const std::string& path) const {
    return m_state->server.Url(path, "localhost");
}

std::vector<std::string> BundleServer::Fetched() const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->fetched;
}
