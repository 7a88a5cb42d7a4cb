/*
 * Answers the daily-word request over HTTPS on loopback. Each POST has its key recorded and gets a
 * reply built from the WordReply last given to Serve, signed with SHA-1 over the fields, that key
 * and the salt. The handler works on the server's thread, so the reply, the request count and the
 * keys are read and written under one mutex.
 */
#include "events/WordHuntServer.h"

#include "support/HttpTestServer.h"

#include <openssl/sha.h>

#include <mutex>

namespace {

std::string Sha1Hex(const std::string& text, bool upper) {
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    const char* hex = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    for (unsigned char b : digest) {
        out.push_back(hex[b >> 4]);
        out.push_back(hex[b & 15]);
    }
    return out;
}

std::string Build(const WordReply& r, const std::string& key) {
    std::vector<std::string> f = {"17", r.word, "2026", "", "12", "31", "10", "0", "0", r.expireSeconds};
    // The signed text has no separators and skips the check's own place, index 3: 17, RUNNER,
    // 2026, the key, the salt, then 12, 31, 10, 0, 0 and 3600.
    std::string joined = f[0] + f[1] + f[2] + key + WordHuntServer::kSalt;
    for (size_t i = 4; i < 10; ++i)
        joined += f[i];
    f[3] = Sha1Hex(joined, r.upper);
    // The count changes after signing, so the check still covers the ten original fields: a
    // dropped lifetime was signed, an appended "extra" was not.
    if (r.fields == 9) f.pop_back();
    if (r.fields == 11) f.push_back("extra");
    std::string body;
    for (size_t i = 0; i < f.size(); ++i)
        body += (i ? ";" : "") + f[i];
    return body;
}

} // namespace

// The server is built from the authority, so the authority must stay declared first.
struct WordHuntServer::Impl {
    testcerts::Authority authority;
    HttpTestServer server{authority};
    // The handler runs on the server's thread: what it shares with the test goes under the lock.
    mutable std::mutex shared;
    WordReply reply;
    int requests = 0;
    std::vector<std::string> keys;
};

WordHuntServer::WordHuntServer() : m(std::make_unique<Impl>()) {
    m->server.server().Post("/fnk_dailyquests2.php", [this](const httplib::Request& request, httplib::Response& res) {
        std::lock_guard lock(m->shared);
        ++m->requests;
        std::string key = request.get_param_value("key");
        m->keys.push_back(key);
        res.set_content(Build(m->reply, m->reply.otherKey ? "AAAA1BB" : key), "text/plain");
    });
    m->server.Start();
}

WordHuntServer::~WordHuntServer() {
    Stop();
}

void WordHuntServer::Stop() {
    m->server.Stop();
}

std::string WordHuntServer::BaseUrl() const {
    return m->server.Url("", "localhost");
}

std::string WordHuntServer::RootPem() const {
    return m->authority.RootPem();
}

void WordHuntServer::Serve(WordReply reply) {
    std::lock_guard lock(m->shared);
    m->reply = std::move(reply);
}

int WordHuntServer::Requests() const {
    std::lock_guard lock(m->shared);
    return m->requests;
}

std::vector<std::string> WordHuntServer::Keys() const {
    std::lock_guard lock(m->shared);
    return m->keys;
}
