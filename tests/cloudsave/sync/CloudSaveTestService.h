/*
 * Plays the server side of a cloud-save exchange in memory. A login handler gives out the current
 * token. A cloud handler records the request, then answers from the script if one is waiting, or
 * else from a map of items: a GET lists metadata or returns what the caller lacks, a POST commits
 * its items together or not at all. Handlers run on the server's threads while a test works on its
 * own, so one mutex guards the recorded requests, items, script, clock and token. A test seeds the
 * state, drives the client, then reads back copies.
 */
#pragma once
#include "support/HttpTestServer.h"
#include "support/TestCertificates.h"

#include <bson/bson.h>
#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The account service and the cloud-save service on one loopback HTTPS server, as the
// client meets them: "/auth/" signs an anonymous account in with a token, "/cloud/"
// serves "api/v2/cloudsave" for callers that bring that token (401 otherwise). Its
// BSON is read and written with libbson, so the client's wire form is checked
// against another implementation. Revisions are the milliseconds of a service clock
// that moves one second per commit. Every request is recorded; a scripted reply can
// stand in for the service's own.
class CloudSaveTestService {
public:
    // The first commit is stamped with exactly this value, because m_clock starts one second below
    // it and moves before it is used.
    static constexpr int64_t kFirstRevision = 1700000000000; // 18BCFE56800

    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // One item of a commit as it arrived. The optional fields keep a field that was left out apart
    // from one that was sent empty.
    struct WireItem {
        std::string name;
        std::optional<int64_t> lastModified; // milliseconds, from a BSON UTC date-time
        // Stays true when the field is absent. It turns false only when lastModified came with
        // another BSON type, and then lastModified itself stays empty.
        bool lastModifiedIsDate = true;
        bool hasSize = false;
        Pairs metadata; // in wire order
        std::optional<std::string> data;
    };
    struct Received {
        std::string method;
        std::string path;
        std::string target; // path and query as sent
        // The same query after httplib has split and decoded it; target keeps the escapes, so a
        // test can check the exact encoding.
        std::multimap<std::string, std::string> params;
        std::string accept, acceptEncoding, contentType, authorization;
        std::vector<WireItem> items; // a commit's body
    };
    // An item without data and an item with empty data both report size 0, but only the second
    // gets a data field in a full reply.
    struct Stored {
        int64_t revision;
        Pairs metadata;
        std::optional<std::string> data;
    };
    struct Scripted {
        int status = 200;
        std::string contentType;
        std::string body;
    };

    // On a server of its own.
    explicit CloudSaveTestService(const testcerts::Authority& authority)
        : m_own(std::make_unique<HttpTestServer>(authority)), m_server(*m_own) {
        // The routes go in before Start, so no request can reach the server without a handler for
        // it.
        Mount();
        m_server.Start();
    }
    // On a server that other services share, at the same paths; the owner starts it,
    // and stops it before this goes.
    explicit CloudSaveTestService(HttpTestServer& shared) : m_server(shared) { Mount(); }
    // The server thread stops before the state its handlers use goes.
    ~CloudSaveTestService() { Stop(); }
    // Joins the threads of its own server (a shared one is its owner's to stop).
    void Stop() {
        if (m_own) m_own->Stop();
    }

    std::string AuthUrl() const { return m_server.Url("/auth/", "localhost"); }
    std::string CloudUrl() const { return m_server.Url("/cloud/", "localhost"); }

private:
    // The handlers capture this object, so it must stay alive for as long as the server can call
    // them. The login route is a pattern that takes a POST to any path under "/auth/".
    void Mount() {
        m_server.server().Post(R"(/auth/.*)", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(m_mutex);
            // Counts attempts, so a refused login raises the number too.
            ++m_logins;
            if (refuseLogins) {
                res.status = 403;
                res.set_content(R"({"error":{"category":"Auth","code":7,"message":"Refused"}})", "application/json");
                return;
            }
            // Token and tag are pasted into the JSON text as they are, so their values must need
            // no escaping.
            res.set_content(R"({"result":{"accessToken":")" + m_token + R"(","tessalId":"id-1","tessalTag":")" + tag +
                                R"(","expires":"2099-01-01T00:00:00"}})",
                            "application/json");
        });
        auto cloud = [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); };
        m_server.server().Get("/cloud/api/v2/cloudsave", cloud);
        m_server.server().Post("/cloud/api/v2/cloudsave", cloud);
    }

public:
    // Returns a copy taken under the lock, so a test can go through it while the server keeps
    // recording.
    std::vector<Received> Requests() {
        std::lock_guard lock(m_mutex);
        return m_received;
    }
    // Scripted and 401 replies count too, since Serve records a request before it decides the
    // answer. Logins are counted apart.
    size_t CloudRequests() {
        std::lock_guard lock(m_mutex);
        return m_received.size();
    }
    int Logins() {
        std::lock_guard lock(m_mutex);
        return m_logins;
    }
    std::map<std::string, Stored> Items() {
        std::lock_guard lock(m_mutex);
        return m_items;
    }
    // Replaces an item of the same name. The revision is the caller's and the clock does not move,
    // so an item put at kFirstRevision has the same revision the first commit will hand out.
    void Put(const std::string& name, Stored item) {
        std::lock_guard lock(m_mutex);
        m_items[name] = std::move(item);
    }
    // The next cloud replies are these, in turn, instead of the service's own.
    void Script(std::vector<Scripted> replies) {
        // Replaces whatever is left of an earlier script; the new replies are not appended to it.
        std::lock_guard lock(m_mutex);
        m_scripted = std::move(replies);
    }
    // Builds {"result": {"status": status, "items": [...]}}; no items leaves the list out.
    static std::string Envelope(int32_t status, const std::optional<std::vector<std::pair<std::string, Stored>>>& items,
                                bool withData) {
        // An open child document writes into its parent's buffer, so each begin needs its matching
        // end before the parent is appended to again.
        bson_t* reply = bson_new();
        bson_t result;
        BSON_APPEND_DOCUMENT_BEGIN(reply, "result", &result);
        BSON_APPEND_INT32(&result, "status", status);
        // An empty vector still writes an empty "items" array; only nullopt omits the field.
        if (items) {
            bson_t list;
            BSON_APPEND_ARRAY_BEGIN(&result, "items", &list);
            uint32_t index = 0;
            for (const auto& [name, item] : *items) {
                char buffer[16];
                const char* key = nullptr;
                // BSON array keys are the decimal indexes "0", "1" and so on. libbson may point
                // key at a constant of its own instead of filling buffer, so key is the one to
                // use.
                bson_uint32_to_string(index++, &key, buffer, sizeof buffer);
                bson_t doc;
                bson_append_document_begin(&list, key, -1, &doc);
                BSON_APPEND_UTF8(&doc, "name", name.c_str());
                BSON_APPEND_DATE_TIME(&doc, "lastModified", item.revision);
                // Sent even when withData is false, so a metadata-only list still tells how large
                // the data is.
                BSON_APPEND_INT32(&doc, "size", item.data ? static_cast<int32_t>(item.data->size()) : 0);
                bson_t metadata;
                BSON_APPEND_DOCUMENT_BEGIN(&doc, "metadata", &metadata);
                for (const auto& [key2, value] : item.metadata)
                    bson_append_utf8(&metadata, key2.c_str(), -1, value.c_str(), -1);
                bson_append_document_end(&doc, &metadata);
                if (withData && item.data)
                    BSON_APPEND_BINARY(&doc, "data", BSON_SUBTYPE_BINARY,
                                       reinterpret_cast<const uint8_t*>(item.data->data()),
                                       static_cast<uint32_t>(item.data->size()));
                bson_append_document_end(&list, &doc);
            }
            bson_append_array_end(&result, &list);
        }
        bson_append_document_end(reply, &result);
        // The bytes are copied out with their length, since BSON contains zeros, and before
        // bson_destroy frees them.
        std::string bytes(reinterpret_cast<const char*>(bson_get_data(reply)), reply->len);
        bson_destroy(reply);
        return bytes;
    }
    // {"error": {...}} without a result.
    static std::string ErrorEnvelope(const std::string& category, int32_t code, const std::string& message) {
        bson_t* reply = bson_new();
        bson_t error;
        BSON_APPEND_DOCUMENT_BEGIN(reply, "error", &error);
        BSON_APPEND_UTF8(&error, "category", category.c_str());
        BSON_APPEND_INT32(&error, "code", code);
        BSON_APPEND_UTF8(&error, "message", message.c_str());
        bson_append_document_end(reply, &error);
        std::string bytes(reinterpret_cast<const char*>(bson_get_data(reply)), reply->len);
        bson_destroy(reply);
        return bytes;
    }

    // The access token the account service hands out and the cloud service asks for;
    // the handlers read it on the server's threads, hence the lock.
    std::string Token() {
        std::lock_guard lock(m_mutex);
        return m_token;
    }
    // From here on a client that still sends the old token gets 401 until it signs in again.
    void SetToken(std::string value) {
        std::lock_guard lock(m_mutex);
        m_token = std::move(value);
    }

    // Set before requests start; read on the server thread.
    std::string tag = "tag-1";
    // Atomic because a test may flip it while the server is running.
    std::atomic<bool> refuseLogins{false};

private:
    // Holds the mutex for the whole request, so commits cannot interleave. Commit, Update and
    // AllItems rely on that lock and must not call the public accessors, which would lock the same
    // non-recursive mutex again.
    void Serve(const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(m_mutex);
        Received received;
        received.method = req.method;
        received.path = req.path;
        received.target = req.target;
        for (const auto& [key, value] : req.params)
            received.params.emplace(key, value);
        received.accept = req.get_header_value("Accept");
        received.acceptEncoding = req.get_header_value("Accept-Encoding");
        received.contentType = req.get_header_value("Content-Type");
        received.authorization = req.get_header_value("Authorization");
        // Parsed before the token check, so the items of a rejected commit are recorded as well.
        if (req.method == "POST") received.items = ParseCommit(req.body);
        m_received.push_back(received);
        // A scripted reply comes before the token check, so it is sent even to a caller with a
        // wrong token.
        if (!m_scripted.empty()) {
            Scripted reply = m_scripted.front();
            m_scripted.erase(m_scripted.begin());
            res.status = reply.status;
            res.set_content(reply.body, reply.contentType);
            return;
        }
        if (received.authorization != "TessalAuth AccessToken=\"" + m_token + "\"") {
            res.status = 401;
            return;
        }
        if (req.method == "POST")
            Commit(received.items, res);
        else if (req.get_param_value("metaOnly") == "true")
            Reply(res, 0, AllItems(), false);
        else
            Update(req.has_param("refItems") ? RefItems(req.get_param_value("refItems")) : Pairs{}, res);
    }

    // Follows the map's order, so replies list items sorted by name.
    std::vector<std::pair<std::string, Stored>> AllItems() const { return {m_items.begin(), m_items.end()}; }

    static void Reply(httplib::Response& res, int32_t status,
                      const std::optional<std::vector<std::pair<std::string, Stored>>>& items, bool withData) {
        res.set_content(Envelope(status, items, withData), "application/bson");
    }

    // "a\,b,1,c,2": names with "\," for commas, each followed by its revision.
    static Pairs RefItems(const std::string& text) {
        // Starts with one empty field so that back() is valid from the first character. A
        // backslash that is not followed by a comma is kept as an ordinary character.
        std::vector<std::string> fields(1);
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == ',') {
                fields.back() += ',';
                ++i;
            } else if (text[i] == ',') {
                fields.emplace_back();
            } else {
                fields.back() += text[i];
            }
        }
        Pairs pairs;
        // A last name without a revision is dropped, and an empty text gives no pairs.
        for (size_t i = 0; i + 1 < fields.size(); i += 2)
            pairs.emplace_back(fields[i], fields[i + 1]);
        return pairs;
    }

    // The client's form of a revision: upper-case hex without prefix or padding, so 1577836800000
    // becomes "16F5E66E800".
    static std::string Hex(int64_t milliseconds) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(milliseconds));
        return buffer;
    }

    // Returns, with data, the items whose name and revision the caller did not both give. A name
    // that is known at another revision comes back; a known name that is not stored is ignored.
    void Update(const Pairs& known, httplib::Response& res) {
        std::vector<std::pair<std::string, Stored>> changed;
        for (const auto& [name, item] : m_items) {
            bool same = false;
            for (const auto& [knownName, revision] : known)
                same = same || (knownName == name && revision == Hex(item.revision));
            if (!same) changed.emplace_back(name, item);
        }
        Reply(res, 0, changed, true);
    }

    // Checks all items before storing any, so one stale item leaves the store and the clock
    // untouched.
    void Commit(const std::vector<WireItem>& items, httplib::Response& res) {
        for (const WireItem& item : items) {
            auto stored = m_items.find(item.name);
            // A new name must come without a base revision, and a stored one must match exactly.
            // An empty lastModified never equals a stored revision, so an existing item cannot be
            // overwritten blindly.
            const bool current =
                stored == m_items.end() ? !item.lastModified : item.lastModified == stored->second.revision;
            if (!current) {
                // Status 1 goes out with the current metadata, from which the client learns the
                // revision to build on.
                Reply(res, 1, AllItems(), false);
                return;
            }
        }
        // Moves once per commit, so items committed together share a revision: 1700000000000 for
        // the first commit, 1700000001000 for the second.
        m_clock += 1000;
        for (const WireItem& item : items)
            m_items[item.name] = Stored{m_clock, item.metadata, item.data};
        Reply(res, 0, AllItems(), false);
    }

    // A body that libbson cannot open gives an empty list. Fields may come in any order; unknown
    // ones are skipped.
    static std::vector<WireItem> ParseCommit(const std::string& body) {
        std::vector<WireItem> items;
        bson_t* doc = bson_new_from_data(reinterpret_cast<const uint8_t*>(body.data()), body.size());
        if (!doc) return items;
        bson_iter_t it, list;
        if (bson_iter_init_find(&it, doc, "items") && BSON_ITER_HOLDS_ARRAY(&it) && bson_iter_recurse(&it, &list)) {
            while (bson_iter_next(&list)) {
                bson_iter_t field;
                if (!BSON_ITER_HOLDS_DOCUMENT(&list) || !bson_iter_recurse(&list, &field)) continue;
                WireItem item;
                while (bson_iter_next(&field)) {
                    const std::string key = bson_iter_key(&field);
                    if (key == "name" && BSON_ITER_HOLDS_UTF8(&field)) {
                        item.name = bson_iter_utf8(&field, nullptr);
                    } else if (key == "lastModified") {
                        item.lastModifiedIsDate = BSON_ITER_HOLDS_DATE_TIME(&field);
                        if (item.lastModifiedIsDate) item.lastModified = bson_iter_date_time(&field);
                    } else if (key == "size") {
                        item.hasSize = true;
                    } else if (key == "metadata" && BSON_ITER_HOLDS_DOCUMENT(&field)) {
                        bson_iter_t entry;
                        bson_iter_recurse(&field, &entry);
                        while (bson_iter_next(&entry))
                            if (BSON_ITER_HOLDS_UTF8(&entry))
                                item.metadata.emplace_back(bson_iter_key(&entry), bson_iter_utf8(&entry, nullptr));
                    } else if (key == "data" && BSON_ITER_HOLDS_BINARY(&field)) {
                        bson_subtype_t subtype;
                        uint32_t length = 0;
                        const uint8_t* bytes = nullptr;
                        bson_iter_binary(&field, &subtype, &length, &bytes);
                        // The pointer leads into doc's own buffer, so the bytes are copied before
                        // doc is destroyed.
                        item.data = std::string(reinterpret_cast<const char*>(bytes), length);
                    }
                }
                items.push_back(std::move(item));
            }
        }
        bson_destroy(doc);
        return items;
    }

    // Declared before m_server, which the first constructor binds to *m_own; members are
    // initialised in this order. Null when the server is shared.
    std::unique_ptr<HttpTestServer> m_own;
    HttpTestServer& m_server;
    std::mutex m_mutex;
    std::vector<Received> m_received;
    std::map<std::string, Stored> m_items;
    std::vector<Scripted> m_scripted;
    int64_t m_clock = kFirstRevision - 1000;
    int m_logins = 0;
    std::string m_token = "token-1";
};
