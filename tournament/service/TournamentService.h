#pragma once
#include "backend/http/requests/RequestExtensions.h"
#include "engine/loop/Routine.h"
#include "foundation/utilities/time/TimeSpan.h"
#include "storage/json/text/JsonObject.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The wire form of every exchange with the tournament service: the requests (built
// by the backend's request factory, so they carry the client headers), the rule for
// a usable reply, and readers of the reply members. Every query value is escaped.
//
// Account requests carry the social network's access token beside the social id:
// the id alone is public, so the service must verify the token before it hands out
// or links a private key. The country-change request names the private key in its
// query; it is never cached, and the web client's logs hide query values.
namespace ZurEra {

using Tessal::Common::JsonObject;
using Tessal::Common::HTTP::RequestPtr;

struct ServiceSettings {
    std::string baseUrl; // ends before the paths, which all start with "/"
    float requestTimeout = 10;
    float minBackOffTime = 1;
    float maxBackOffTime = 120;
};

// One entry of "Players": a social id (its exact decimal text), a key and, for
// matched players, a name.
struct ServicePlayer {
    std::string facebookId;
    std::string publicKey;
    std::optional<std::string> playerName;
};

struct PreviousResult {
    std::string publicKey;
    std::string country;
    int32_t divisionIndex = -1; // none when negative
};

struct KeyPair {
    std::string privateKey;
    std::string publicKey;
};

class TournamentService {
public:
    static constexpr std::string_view kLatestTournamentId = "/tournaments/getlatesttournamentidbycountry";
    static constexpr std::string_view kTournamentById = "/tournaments/gettournamentbyid";
    static constexpr std::string_view kFindMatchedPlayers = "/tournaments/findmatchedplayers";
    static constexpr std::string_view kFindMatchedPlayersByCurrentScore =
        "/tournaments/findmatchedplayersbycurrentscore";
    static constexpr std::string_view kPlayersByFacebookIds = "/facebook/getplayersbyfacebookids";
    static constexpr std::string_view kPreviousResults = "/tournaments/getprevioustournamentresultsforplayers";
    static constexpr std::string_view kCountryChangeDate = "/players/getcountrychangedate";
    static constexpr std::string_view kCreatePlayer = "/players/createplayer";
    static constexpr std::string_view kFacebookLogin = "/facebook/login";
    static constexpr std::string_view kFacebookRegister = "/facebook/register";
    static constexpr std::string_view kSubmitScore = "/scores/submitscore";

    explicit TournamentService(ServiceSettings settings) : _settings(std::move(settings)) {}
    const ServiceSettings& settings() const { return _settings; }

    std::string MakeApiURL(std::string_view path) const { return _settings.baseUrl + std::string(path); }

    RequestPtr LatestTournamentId(std::string_view country) const;
    RequestPtr TournamentData(std::string_view tournamentId, const std::vector<std::string>& participantKeys) const;
    RequestPtr FindMatchedPlayers(std::string_view tournamentId, int32_t score, int32_t multiplier, int32_t amount,
                                  bool byCurrentScore) const;
    RequestPtr PlayersByFacebookIds(const std::vector<uint64_t>& facebookIds) const;
    RequestPtr PreviousResults(const std::vector<std::string>& publicKeys) const;
    RequestPtr CountryChangeDate(std::string_view privateKey, std::string_view toCountry) const;
    // 0 for a player without a social account.
    RequestPtr CreatePlayer(uint64_t facebookId, std::optional<std::string_view> accessToken) const;
    RequestPtr FacebookLogin(uint64_t facebookId, std::string_view accessToken) const;
    RequestPtr FacebookRegister(std::string_view privateKey, uint64_t facebookId, std::string_view accessToken) const;
    // Uses the backend client's default time-out and back-off.
    RequestPtr SubmitScore(int32_t score, int32_t multiplier, std::string_view privateKey,
                           std::string_view tournamentId, const std::optional<std::string>& playerName) const;

    // Sends without blocking; the handler runs once with the final request. The
    // cache is never used: a reply must be the service's answer of now.
    static engine::RoutineHandle Send(RequestPtr request, std::function<void(const RequestPtr&)> handler);

    // The reply's top-level object when the request succeeded with a JSON object.
    static std::optional<JsonObject> UsableReply(const Tessal::Common::HTTP::IRequest& request);
    static bool IsStatus(const Tessal::Common::HTTP::IRequest& request, int32_t status);
    static std::string BodyText(const Tessal::Common::HTTP::IRequest& request);
    // Client UTC now minus the reply's "Date"; zero without a readable one.
    static TimeSpan GetClientTimeOffset(const Tessal::Common::HTTP::IRequest& request);

    // A decimal text of an unsigned 64-bit number: digits only, no sign or blanks.
    static std::optional<uint64_t> ParseSocialId(std::string_view text);
    // What a skipped "Players" entry held of the members it needed.
    using SkippedPlayer =
        std::function<void(const std::optional<std::string>& facebookId, const std::optional<std::string>& publicKey,
                           const std::optional<std::string>& playerName)>;
    // "Players" entries with the members they need; the others are skipped (and
    // reported to `skipped` when given).
    static std::vector<ServicePlayer> ReadPlayers(const JsonObject& reply, bool withName,
                                                  const SkippedPlayer& skipped = {});
    // Every "PreviousTournamentResults" entry in order; none for one that is no
    // object with a "PublicKey" text.
    static std::vector<std::optional<PreviousResult>> ReadPreviousResultEntries(const JsonObject& reply);
    static std::optional<KeyPair> ReadKeys(const JsonObject& reply);
    static std::optional<std::string> ReadText(const JsonObject& reply, std::string_view key);
    static bool ReadSuccess(const JsonObject& reply);

private:
    RequestPtr Get(std::string_view path, const std::vector<std::pair<std::string, std::string>>& query,
                   bool withSettings = true) const;
    RequestPtr Post(std::string_view path, storage::ValueDict body, bool withSettings = true) const;
    // The settings' timeout and back-off times onto the request.
    void ApplyTimings(const RequestPtr& request) const;

    ServiceSettings _settings;
};

} // namespace ZurEra
