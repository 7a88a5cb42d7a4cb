/*
 * Answers HTTPS requests from maps and vectors that a test fills in, so that the test can check
 * both what was sent and what came back. Either constructor calls Mount, which registers one
 * handler for GET and POST below the prefix; it waits out the latency, counts the arrival, takes
 * the mutex and calls Handle. Handle logs the exchange, then tries a scripted answer, then parses
 * a POST body and compares the path with one endpoint after another. Tests hold the mutex while
 * they touch the shared state directly; Exchanges and ScoreOf lock it themselves, AddPlayer and
 * AddTournament do not.
 */
#pragma once
#include "support/HttpTestServer.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A small tournament service on loopback HTTPS, kept in memory: players with key
// pairs (keys hold "+" and "/" so that escaping shows), the social network's valid
// access tokens, one tournament per country and the scores sent to it. It reads
// requests with RapidJSON, an outside parser, so ids above 2^53 are checked exactly.
// Every exchange is logged; a path may be scripted to answer otherwise a number of
// times.
class TournamentServiceFake {
public:
    // Exchanges filters on path, which has the prefix in front and no query. Tests of escaping
    // compare target, where "t&1=2" still reads t%261%3D2.
    struct Exchange {
        std::string method;
        std::string path;
        std::string target; // path and query as sent
        std::string body;
    };
    struct ServicePlayer {
        std::string privateKey, publicKey;
        uint64_t facebookId = 0; // 0: not linked
        std::string name;
    };
    struct Division {
        int bestScore, numberOfPlayers;
    };
    // The dates go into the reply between quotes without escaping, so they must hold no quote or
    // backslash.
    struct TournamentState {
        std::string id;
        int sequenceId = 1;
        std::string start = "2026-12-21T00:00:00", end = "2026-12-28T12:00:00", next = "2026-12-28T13:00:00";
        // When empty, the member is left out of the reply rather than sent as null.
        std::optional<std::string> calculated;
        std::vector<Division> divisions{{1000, 2}, {500, 3}, {100, 5}};
        std::map<std::string, int> scores; // by public key, besides the service's own players
        // Makes submitscore answer 404, while lookups by country or id go on working.
        bool closed = false;
    };
    // times counts down with each use. At 0 the entry stays in the map but no longer applies, and
    // the path gets its normal answer again.
    struct Scripted {
        int status;
        std::string body;
        int times = 1;
        std::string contentType = "application/json";
    };

    // On a server of its own, at /api/v3.
    explicit TournamentServiceFake(const testcerts::Authority& authority)
        : m_own(std::make_unique<HttpTestServer>(authority)), server(*m_own), m_prefix("/api/v3") {
        // The handlers are in place before the server starts, so even the first request finds
        // them.
        Mount();
        server.Start();
    }
    // Below `prefix` of a server that other services share; the owner starts it, and
    // stops it before this goes.
    TournamentServiceFake(HttpTestServer& shared, std::string prefix) : server(shared), m_prefix(std::move(prefix)) {
        Mount();
    }

    // Read before the lock is taken, hence atomic. Sleeping outside the lock lets delayed requests
    // wait side by side.
    std::atomic<std::chrono::milliseconds> latency{std::chrono::milliseconds(0)};
    // Requests that reached the service, counted before they wait for the lock: a
    // test holding the lock sees a request in flight.
    std::atomic<int> arrived{0};
    std::string baseUrl() const { return server.Url(m_prefix, "localhost"); }

    // Under the lock: what tests set and read.
    std::mutex mutex;
    std::vector<Exchange> exchanges;
    std::map<uint64_t, std::string> socialTokens; // the social network's valid tokens
    std::vector<ServicePlayer> players;
    std::map<std::string, TournamentState> tournaments;   // by country code
    // After AddTournament("DK", "t1") and then ("DK", "t2"), t1 still leads to DK, but DK's
    // present id is t2, so requests for t1 get 404.
    std::map<std::string, std::string> tournamentCountry; // id -> country (older ids stay known)
    std::map<std::string, Scripted> scripted;             // by path below the prefix
    // Copied into the reply as they stand, so each must be valid JSON already.
    std::vector<std::string> matchedPlayers;              // JSON objects for the matched requests
    std::map<std::string, std::string> previousResults;   // public key -> JSON object
    std::string changeDate = "2027-01-04T00:00:00";
    // When set, it goes on scripted replies and errors as well, because Handle adds it before
    // choosing an answer.
    std::optional<std::string> dateHeader;
    // Goes on counting when a test clears players, so a key is not handed out twice.
    int nextKey = 1;

    // Returns copies made under the lock, so the result stays valid while requests go on. The
    // mutex is not recursive: the caller must not hold it. An empty path returns the whole log;
    // otherwise the path below the prefix must match exactly.
    std::vector<Exchange> Exchanges(const std::string& path = "") {
        std::lock_guard lock(mutex);
        std::vector<Exchange> found;
        for (const Exchange& e : exchanges)
            if (path.empty() || e.path == m_prefix + path) found.push_back(e);
        return found;
    }
    // The caller holds the mutex if requests may be running. The reference points into the vector
    // and is good only until another player is added.
    ServicePlayer& AddPlayer(uint64_t facebookId, std::string name = "") {
        players.push_back(MakePlayer(facebookId, std::move(name)));
        return players.back();
    }
    TournamentState& AddTournament(const std::string& country, const std::string& id) {
        // A country already present keeps its state: only the id is replaced, while scores,
        // divisions, dates and the closed flag carry over.
        TournamentState& state = tournaments[country];
        state.id = id;
        tournamentCountry[id] = country;
        return state;
    }
    // Looks through the countries in code order and returns the first score found. 0 stands both
    // for no score and for a score of 0.
    int ScoreOf(const std::string& publicKey) {
        std::lock_guard lock(mutex);
        for (auto& [country, state] : tournaments) {
            auto found = state.scores.find(publicKey);
            if (found != state.scores.end()) return found->second;
        }
        return 0;
    }

private:
    // Declared before server, which the first constructor binds to *m_own, since members are
    // initialised in order of declaration. It stays null on a shared server.
    std::unique_ptr<HttpTestServer> m_own;

public:
    HttpTestServer& server;

private:
    std::string m_prefix;

    // The handler captures this and is stored with both routes, so the object must stay where it
    // is for as long as the server may call it.
    void Mount() {
        auto handle = [this](const httplib::Request& request, httplib::Response& response) {
            // Injected network latency (benchmarks only).
            if (latency.load().count() > 0) std::this_thread::sleep_for(latency.load());
            ++arrived;
            // Held through the whole of Handle, so requests are answered one at a time and the
            // helpers below need no lock of their own.
            std::lock_guard lock(mutex);
            Handle(request, response);
        };
        // The route is a regular expression. Taking in whatever follows the prefix lets unknown
        // paths reach Handle too, where they are logged before the 404.
        server.server().Get(m_prefix + "/.*", handle);
        server.server().Post(m_prefix + "/.*", handle);
    }
    // With nextKey at 1 this gives "priv+1/x=" and "pub-1". Only the private key has characters
    // that a query must escape.
    ServicePlayer MakePlayer(uint64_t facebookId, std::string name) {
        const std::string n = std::to_string(nextKey++);
        return {"priv+" + n + "/x=", "pub-" + n, facebookId, std::move(name)};
    }
    static void Json(httplib::Response& response, const std::string& body, int status = 200) {
        response.status = status;
        response.set_content(body, "application/json; charset=utf-8");
    }
    // Returns the text with its surrounding quotes. The length is passed along, so a zero byte
    // inside the text is escaped instead of ending it.
    static std::string Quote(const std::string& text) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
        return buffer.GetString();
    }
    ServicePlayer* ByPrivateKey(const std::string& key) {
        for (ServicePlayer& p : players)
            if (p.privateKey == key) return &p;
        return nullptr;
    }
    // 0 marks an unlinked player, so it matches nobody; otherwise a search for 0 would return the
    // first unlinked one.
    ServicePlayer* ByFacebookId(uint64_t id) {
        for (ServicePlayer& p : players)
            if (id != 0 && p.facebookId == id) return &p;
        return nullptr;
    }
    // The proof of a social account: a token the social network issued for that id.
    bool TokenValid(const rapidjson::Document& body, uint64_t id) {
        auto token = socialTokens.find(id);
        // The order matters: RapidJSON asserts when a missing member is indexed or a value that is
        // no string is read as one.
        return token != socialTokens.end() && body.HasMember("AccessToken") && body["AccessToken"].IsString() &&
               token->second == body["AccessToken"].GetString();
    }
    static std::string KeysReply(const ServicePlayer& p) {
        return R"({"PrivateKey":)" + Quote(p.privateKey) + R"(,"PublicKey":)" + Quote(p.publicKey) + "}";
    }

    void Handle(const httplib::Request& request, httplib::Response& response) {
        std::string target = request.target;
        // Logged before any return, so scripted, malformed and unknown requests show up as well.
        exchanges.push_back({request.method, request.path, target, request.body});
        if (dateHeader) response.set_header("Date", *dateHeader);
        const std::string path = request.path.substr(m_prefix.size());
        // Checked before the body is parsed, so a scripted answer goes out whatever was sent, and
        // the service's players and scores stay as they were.
        auto script = scripted.find(path);
        if (script != scripted.end() && script->second.times > 0) {
            --script->second.times;
            response.status = script->second.status;
            response.set_content(script->second.body, script->second.contentType);
            return;
        }
        rapidjson::Document body;
        // The parse runs inside the condition so that IsObject sees its result. A GET skips it and
        // leaves body null.
        if (request.method == "POST" && (body.Parse(request.body.c_str()).HasParseError() || !body.IsObject())) {
            response.status = 400;
            return;
        }
        // Gives none for a missing member, a string, a negative number or a fraction. The integer
        // never passes through a double, which would turn 9007199254740993 into 9007199254740992.
        auto id = [&](const char* member) -> std::optional<uint64_t> {
            if (!body.HasMember(member) || !body[member].IsUint64()) return std::nullopt;
            return body[member].GetUint64();
        };
        if (path == "/tournaments/getlatesttournamentidbycountry") {
            auto found = tournaments.find(request.get_param_value("Country"));
            // An unknown country is an ordinary 200 with a null id, not a 404.
            if (found == tournaments.end()) return Json(response, R"({"TournamentId":null})");
            return Json(response, R"({"TournamentId":)" + Quote(found->second.id) + "}");
        }
        if (path == "/tournaments/gettournamentbyid") {
            auto country = tournamentCountry.find(body["TournamentId"].GetString());
            // The id must be known and still be its country's present one.
            if (country == tournamentCountry.end() || tournaments[country->second].id != country->first) {
                response.status = 404;
                return;
            }
            const TournamentState& t = tournaments[country->second];
            std::string reply = R"({"TournamentId":)" + Quote(t.id) + R"(,"SequenceId":)" +
                                std::to_string(t.sequenceId) + R"(,"CurrentTournamentStartDateUtc":")" + t.start +
                                R"(","CurrentTournamentEndDateUtc":")" + t.end + R"(","NextTournamentStartDateUtc":")" +
                                t.next + "\"";
            if (t.calculated) reply += R"(,"LatestCalculationDateUtc":")" + *t.calculated + "\"";
            reply += R"(,"TournamentDivisions":[)";
            for (size_t i = 0; i < t.divisions.size(); ++i)
                reply += (i ? "," : "") + std::string(R"({"BestScore":)") + std::to_string(t.divisions[i].bestScore) +
                         R"(,"NumberOfPlayers":)" + std::to_string(t.divisions[i].numberOfPlayers) + "}";
            reply += R"(],"TournamentParticipants":[)";
            // An index cannot decide the comma here, because keys without a score are skipped:
            // asked for a, b and c with scores for b and c only, the comma comes before c.
            bool first = true;
            for (const auto& key : body["ParticipantsPublicKeys"].GetArray()) {
                auto score = t.scores.find(key.GetString());
                if (score == t.scores.end()) continue;
                reply += (first ? "" : ",") + std::string(R"({"PublicKey":)") + Quote(score->first) +
                         R"(,"HighScore":)" + std::to_string(score->second) + "}";
                first = false;
            }
            return Json(response, reply + "]}");
        }
        // Both paths return the same prepared list; Score, Multiplier and Amount are logged but do
        // not filter or shorten it.
        if (path == "/tournaments/findmatchedplayers" || path == "/tournaments/findmatchedplayersbycurrentscore") {
            std::string reply = R"({"Players":[)";
            for (size_t i = 0; i < matchedPlayers.size(); ++i)
                reply += (i ? "," : "") + matchedPlayers[i];
            return Json(response, reply + "]}");
        }
        if (path == "/facebook/getplayersbyfacebookids") {
            std::string reply = R"({"Players":[)";
            bool first = true;
            for (const auto& fb : body["FacebookIds"].GetArray()) {
                if (!fb.IsUint64()) continue;
                if (ServicePlayer* p = ByFacebookId(fb.GetUint64())) {
                    reply += (first ? "" : ",") + std::string(R"({"FacebookId":)") + std::to_string(p->facebookId) +
                             R"(,"PublicKey":)" + Quote(p->publicKey) + "}";
                    first = false;
                }
            }
            return Json(response, reply + "]}");
        }
        if (path == "/tournaments/getprevioustournamentresultsforplayers") {
            std::string reply = R"({"PreviousTournamentResults":[)";
            bool first = true;
            for (const auto& key : body["PublicKeys"].GetArray()) {
                auto found = previousResults.find(key.GetString());
                if (found == previousResults.end()) continue;
                reply += (first ? "" : ",") + found->second;
                first = false;
            }
            return Json(response, reply + "]}");
        }
        if (path == "/players/getcountrychangedate") {
            // Decoding a query turns a bare "+" into a space, so a private key sent unescaped is
            // not found and gets 400.
            if (!ByPrivateKey(request.get_param_value("PrivateKey"))) {
                response.status = 400;
                return response.set_content("Invalid PrivateKey", "text/plain");
            }
            return Json(response, R"({"ChangeDateUtc":")" + changeDate + "\"}");
        }
        if (path == "/players/createplayer") {
            const std::optional<uint64_t> fb = id("FacebookId");
            if (!fb) return void(response.status = 400);
            // Id 0 makes an unlinked player and needs no token; another id needs its valid token.
            if (*fb != 0 && !TokenValid(body, *fb)) return void(response.status = 401);
            players.push_back(MakePlayer(*fb, ""));
            return Json(response, KeysReply(players.back()));
        }
        if (path == "/facebook/login") {
            const std::optional<uint64_t> fb = id("FacebookId");
            // A missing id and a bad token both give 401. 404 is kept for a proven account that
            // has no player yet, which lets a client tell "create one" from "refused".
            if (!fb || !TokenValid(body, *fb)) return void(response.status = 401);
            if (ServicePlayer* p = ByFacebookId(*fb)) return Json(response, KeysReply(*p));
            return void(response.status = 404);
        }
        if (path == "/facebook/register") {
            const std::optional<uint64_t> fb = id("FacebookId");
            ServicePlayer* p = body.HasMember("PrivateKey") && body["PrivateKey"].IsString()
                                   ? ByPrivateKey(body["PrivateKey"].GetString())
                                   : nullptr;
            // A missing id, an unknown key and a bad token are not told apart. On success the
            // player keeps its keys and only the link changes.
            if (!fb || !p || !TokenValid(body, *fb)) return void(response.status = 401);
            p->facebookId = *fb;
            return Json(response, R"({"Success":true})");
        }
        if (path == "/scores/submitscore") {
            ServicePlayer* p = ByPrivateKey(body["PrivateKey"].GetString());
            if (!p) {
                response.status = 400;
                return response.set_content(R"({"Message":"Invalid PrivateKey"})", "application/json");
            }
            auto country = tournamentCountry.find(body["TournamentId"].GetString());
            if (country == tournamentCountry.end() || tournaments[country->second].id != country->first ||
                tournaments[country->second].closed)
                return void(response.status = 404);
            // A first submission creates the entry at 0, and only a higher score replaces it: 500
            // followed by 300 stays 500.
            int& best = tournaments[country->second].scores[p->publicKey];
            best = std::max(best, body["Score"].GetInt());
            // A null name leaves the stored one unchanged.
            if (body["PlayerName"].IsString()) p->name = body["PlayerName"].GetString();
            return Json(response, R"({"Success":true})");
        }
        response.status = 404;
    }
};
