/*
 * Builds the requests to the tournament service and reads the replies into plain values. The
 * request methods go through Get or Post and return a request that has not been sent; Send starts
 * it and hands the finished request to a handler. The handler can pass it to UsableReply, which
 * yields a JSON object or nothing, and the Read functions take their values from that object. They
 * report missing or mistyped members as absent, so callers must check for empty results.
 * GetClientTimeOffset supplies the clock difference that a Tournament adds to its dates.
 */
#include "tournament/service/TournamentService.h"

#include "backend/TessalSerializerHTTPExtensions.h"
#include "backend/http/WebClient.h"
#include "backend/http/protocol/Uri.h"
#include "backend/http/requests/ResponseExtensions.h"
#include "backend/services/TessalWebClient.h"
#include "foundation/utilities/time/CDateTime.h"
#include "storage/json/text/TessalJson.h"

#include <exception>
#include <limits>
#include <utility>

namespace ZurEra {

using Tessal::Common::Backend::TessalWebClient;
using Tessal::Common::HTTP::IRequest;
using Tessal::Common::HTTP::RequestExtensions;
using Tessal::Common::HTTP::ResponseExtensions;
using Tessal::Common::HTTP::Uri;
using Tessal::Common::Serialization::TessalSerializerHTTPExtensions;

namespace {

// An empty input gives an empty list, so the member is still present in the body with no entries.
storage::Value TextList(const std::vector<std::string>& texts) {
    auto list = std::make_shared<storage::ValueList>();
    list->reserve(texts.size());
    for (const std::string& text : texts)
        list->emplace_back(text);
    return storage::Value(list);
}

} // namespace

void TournamentService::ApplyTimings(const RequestPtr& request) const {
    RequestExtensions::WithTimeout(request, _settings.requestTimeout);
    RequestExtensions::WithMinBackOffTime(request, _settings.minBackOffTime);
    RequestExtensions::WithMaxBackOffTime(request, _settings.maxBackOffTime);
}

// The first pair is joined with a question mark and later ones with an ampersand, as in
// ?Score=5&Amount=3; an empty query leaves the address as it is. Only the values are escaped, so
// parameter names must already be fit for an address.
RequestPtr TournamentService::Get(std::string_view path, const std::vector<std::pair<std::string, std::string>>& query,
                                  bool withSettings) const {
    std::string address = MakeApiURL(path);
    char separator = '?';
    for (const auto& [name, value] : query) {
        address += separator;
        address += name + "=" + Uri::EscapeDataString(value);
        separator = '&';
    }
    RequestPtr request = TessalWebClient::CreateGet(address);
    if (withSettings) ApplyTimings(request);
    return request;
}

// Callers must go on with the returned request, since that is the one WithJsonContent hands back
// with the body attached.
RequestPtr TournamentService::Post(std::string_view path, storage::ValueDict body, bool withSettings) const {
    RequestPtr request = TessalWebClient::CreatePost(MakeApiURL(path));
    if (withSettings) ApplyTimings(request);
    return TessalSerializerHTTPExtensions::WithJsonContent(request, storage::Value(std::move(body)));
}

RequestPtr TournamentService::LatestTournamentId(std::string_view country) const {
    return Get(kLatestTournamentId, {{"Country", std::string(country)}});
}

RequestPtr TournamentService::TournamentData(std::string_view tournamentId,
                                             const std::vector<std::string>& participantKeys) const {
    storage::ValueDict body;
    body.Set("TournamentId", std::string(tournamentId));
    body.Set("ParticipantsPublicKeys", TextList(participantKeys));
    return Post(kTournamentById, std::move(body));
}

// Both searches take the same four parameters; the flag changes only the path.
RequestPtr TournamentService::FindMatchedPlayers(std::string_view tournamentId, int32_t score, int32_t multiplier,
                                                 int32_t amount, bool byCurrentScore) const {
    return Get(byCurrentScore ? kFindMatchedPlayersByCurrentScore : kFindMatchedPlayers,
               {{"TournamentId", std::string(tournamentId)},
                {"Score", std::to_string(score)},
                {"Multiplier", std::to_string(multiplier)},
                {"Amount", std::to_string(amount)}});
}

// The ids are stored as unsigned 64-bit numbers and not as text. ReadPlayers accepts either form
// in the reply.
RequestPtr TournamentService::PlayersByFacebookIds(const std::vector<uint64_t>& facebookIds) const {
    auto list = std::make_shared<storage::ValueList>();
    for (uint64_t id : facebookIds)
        list->emplace_back(id);
    storage::ValueDict body;
    body.Set("FacebookIds", storage::Value(list));
    return Post(kPlayersByFacebookIds, std::move(body));
}

RequestPtr TournamentService::PreviousResults(const std::vector<std::string>& publicKeys) const {
    storage::ValueDict body;
    body.Set("PublicKeys", TextList(publicKeys));
    return Post(kPreviousResults, std::move(body));
}

RequestPtr TournamentService::CountryChangeDate(std::string_view privateKey, std::string_view toCountry) const {
    return Get(kCountryChangeDate, {{"PrivateKey", std::string(privateKey)}, {"ToCountry", std::string(toCountry)}});
}

RequestPtr TournamentService::CreatePlayer(uint64_t facebookId, std::optional<std::string_view> accessToken) const {
    storage::ValueDict body;
    body.Set("FacebookId", facebookId);
    // The token is sent only along with a nonzero id. Otherwise the member is left out entirely,
    // even when the caller supplied a token.
    if (facebookId != 0 && accessToken) body.Set("AccessToken", std::string(*accessToken));
    return Post(kCreatePlayer, std::move(body));
}

RequestPtr TournamentService::FacebookLogin(uint64_t facebookId, std::string_view accessToken) const {
    storage::ValueDict body;
    body.Set("FacebookId", facebookId);
    body.Set("AccessToken", std::string(accessToken));
    return Post(kFacebookLogin, std::move(body));
}

RequestPtr TournamentService::FacebookRegister(std::string_view privateKey, uint64_t facebookId,
                                               std::string_view accessToken) const {
    storage::ValueDict body;
    body.Set("PrivateKey", std::string(privateKey));
    body.Set("FacebookId", facebookId);
    body.Set("AccessToken", std::string(accessToken));
    return Post(kFacebookRegister, std::move(body));
}

// PlayerName is always set in the body, with an empty value when there is no name, unlike the
// optional token in CreatePlayer. The last argument to Post is false, so the timeout and back-off
// times from the settings are not applied to this request.
RequestPtr TournamentService::SubmitScore(int32_t score, int32_t multiplier, std::string_view privateKey,
                                          std::string_view tournamentId,
                                          const std::optional<std::string>& playerName) const {
    storage::ValueDict body;
    body.Set("Score", score);
    body.Set("Multiplier", multiplier);
    body.Set("PrivateKey", std::string(privateKey));
    body.Set("TournamentId", std::string(tournamentId));
    body.Set("PlayerName", playerName ? storage::Value(*playerName) : storage::Value());
    return Post(kSubmitScore, std::move(body), false);
}

// The handler receives the request without any check of its outcome, so it has to test for failure
// itself. It must not be empty, because calling an empty std::function throws. The wrapper owns
// the handler until the request is done and drops the second callback argument.
engine::RoutineHandle TournamentService::Send(RequestPtr request, std::function<void(const RequestPtr&)> handler) {
    Tessal::Common::HTTP::SendOptions options;
    options.disableCache = true;
    return RequestExtensions::SendAsync(
        std::move(request), [handler = std::move(handler)](const RequestPtr& finished, bool) { handler(finished); },
        options);
}

// Each test guards the next: success, a JSON response, non-empty text, a successful parse and a
// dictionary at the top level. A JSON list is therefore refused like broken text. The empty result
// does not tell which test failed; IsStatus and BodyText can be used on the same request to find
// out more.
std::optional<JsonObject> TournamentService::UsableReply(const IRequest& request) {
    if (!request.isSuccessful()) return std::nullopt;
    const std::shared_ptr<Tessal::Common::HTTP::IResponse> response = request.response();
    if (!response || !ResponseExtensions::IsJson(*response)) return std::nullopt;
    std::optional<std::string> text = ResponseExtensions::AsString(*response);
    if (!text || text->empty()) return std::nullopt;
    try {
        storage::Value parsed = Tessal::Common::Serialization::Parsing::TessalJson::Deserialize(*text, false);
        if (!parsed.IsDict()) return std::nullopt;
        return JsonObject(parsed.AsDict());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A request that got no response matches no status, so false can also mean that nothing was
// received.
bool TournamentService::IsStatus(const IRequest& request, int32_t status) {
    return request.response() && request.response()->status() == status;
}

std::string TournamentService::BodyText(const IRequest& request) {
    if (!request.response()) return {};
    return ResponseExtensions::AsString(*request.response()).value_or(std::string());
}

// The offset is client time minus service time: a clock showing 12:05 against a Date of 12:00
// gives plus five minutes. The clock is read at the call, so this should run as soon as the reply
// arrives; ten seconds of delay would add ten seconds to the offset.
TimeSpan TournamentService::GetClientTimeOffset(const IRequest& request) {
    const std::shared_ptr<Tessal::Common::HTTP::IResponse> response = request.response();
    if (!response || !response->headers().Contains("Date")) return TimeSpan::Zero();
    const DateTime date = response->headers().Get("Date", DateTime::MinValue(), false);
    // The smallest date is the default passed to Get above, so here it means that no date was
    // read. Subtracting it would give an offset of many centuries.
    if (date == DateTime::MinValue()) return TimeSpan::Zero();
    return Tessal::CDateTime::UtcNow() - date;
}

// Accepts decimal digits only, so a sign, a space or a decimal point makes the whole text invalid.
// Leading zeros are allowed: "007" gives 7.
std::optional<uint64_t> TournamentService::ParseSocialId(std::string_view text) {
    if (text.empty()) return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tests before multiplying, because unsigned arithmetic would wrap silently. After
        // 1844674407370955161, a digit 5 still fits and gives the largest 64-bit value, while a
        // digit 6 lowers the limit to 1844674407370955160 and is refused.
        if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// Nothing is converted: a number gives no result, while an empty string counts as text and is
// returned.
std::optional<std::string> TournamentService::ReadText(const JsonObject& reply, std::string_view key) {
    const storage::Value value = reply[key];
    if (!value.IsString()) return std::nullopt;
    return *value.AsString();
}

// A bad entry is passed to the callback, if there is one, and left out without affecting the
// others. A reply with no player list gives the same empty result as one with an empty list.
std::vector<ServicePlayer> TournamentService::ReadPlayers(const JsonObject& reply, bool withName,
                                                          const SkippedPlayer& skipped) {
    std::vector<ServicePlayer> players;
    const storage::Value list = reply["Players"];
    if (!list.IsList()) return players;
    for (const storage::Value& entry : *list.AsList()) {
        if (!entry.IsDict()) {
            if (skipped) skipped(std::nullopt, std::nullopt, std::nullopt);
            continue;
        }
        const JsonObject player(entry.AsDict());
        const storage::Value id = player["FacebookId"];
        std::optional<std::string> facebookId;
        if (id.IsString()) {
            facebookId = *id.AsString();
        } else if (id.IsNumber() && !id.Is<double>() && !id.Is<float>() && !id.Is<storage::Decimal>()) {
            // Read as an exact unsigned integer, never through a double.
            try {
                // Number ids become decimal text, so 123 and "123" end up as the same id. If the
                // conversion throws, the id stays empty and the entry is skipped below.
                facebookId = std::to_string(JsonObject::ConvertValue<uint64_t>(id));
            } catch (const std::exception&) {
            }
        }
        std::optional<std::string> key = ReadText(player, "PublicKey");
        std::optional<std::string> name = ReadText(player, "PlayerName");
        // A missing name matters only when the caller asked for names. Otherwise the entry is kept
        // and its name is dropped, even if the reply had one.
        if (!facebookId || facebookId->empty() || !key || (withName && !name)) {
            if (skipped) skipped(facebookId, key, name);
            continue;
        }
        players.push_back({std::move(*facebookId), std::move(*key), withName ? std::move(name) : std::nullopt});
    }
    return players;
}

// Keeps one slot for each entry of the list, so positions match the reply. If the second of three
// entries has no public key, the result still has three slots and the second is empty.
std::vector<std::optional<PreviousResult>> TournamentService::ReadPreviousResultEntries(const JsonObject& reply) {
    std::vector<std::optional<PreviousResult>> results;
    const storage::Value list = reply["PreviousTournamentResults"];
    if (!list.IsList()) return results;
    for (const storage::Value& entry : *list.AsList()) {
        std::optional<std::string> key;
        if (entry.IsDict()) key = ReadText(JsonObject(entry.AsDict()), "PublicKey");
        if (!key) {
            results.emplace_back();
            continue;
        }
        const JsonObject result(entry.AsDict());
        PreviousResult previous;
        previous.publicKey = std::move(*key);
        previous.country = ReadText(result, "Country").value_or(std::string());
        // A missing or negative index ends up as -1, so callers need to test for just one value.
        // An index of 2 stays 2, and -7 becomes -1.
        if (!result.TryGet<int32_t>("DivisionIndex", previous.divisionIndex) || previous.divisionIndex < 0)
            previous.divisionIndex = -1;
        results.push_back(std::move(previous));
    }
    return results;
}

// Half a pair is refused, so a caller never gets one key without the other.
std::optional<KeyPair> TournamentService::ReadKeys(const JsonObject& reply) {
    std::optional<std::string> privateKey = ReadText(reply, "PrivateKey");
    std::optional<std::string> publicKey = ReadText(reply, "PublicKey");
    if (!privateKey || !publicKey) return std::nullopt;
    return KeyPair{std::move(*privateKey), std::move(*publicKey)};
}

// Only a real boolean true counts. The type is tested before the value is read, so a missing
// member, a number 1 or the text "true" gives false.
bool TournamentService::ReadSuccess(const JsonObject& reply) {
    const storage::Value value = reply["Success"];
    return value.Is<bool>() && value.Get<bool>();
}

} // namespace ZurEra
