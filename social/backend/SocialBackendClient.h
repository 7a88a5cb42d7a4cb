#pragma once
#include "engine/loop/Routine.h"
#include "foundation/random/containers/OrderedMap.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The transport of the game's social backend: form posts over HTTPS through the
// backend's WebClient, each with a random identifier and a SHA-1 checksum over the
// identifier, the values and a salt, and the reply's text between "<result>" tags.
// The checksum only guards against corrupted traffic; the account's access token
// travels with every request as a bearer credential so the backend can tie a post
// to the account instead of believing the posted user id. The salt comes from the
// build's configuration and is never logged. Main thread.
namespace Social {

enum class WWWRequestResult : int32_t { Success = 0, Error = 1 };

class SocialBackendClient {
public:
    // Called once: Success with the reply's result text, or Error with none.
    using Complete = std::function<void(WWWRequestResult result, const std::optional<std::string>& output)>;
    // A pair with no key is left out of the form and the checksum; a pair with no
    // value is sent as empty text.
    using PostItems = std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>>;

    struct Config {
        std::string baseUrl; // https only
        std::string salt;
        // The signed-in account's token; empty sends none.
        std::function<std::string()> accessToken;
    };

    // The build's addresses and salt, the backend account's token.
    static Config Configured();
    // Tests point the client at a loopback server; none restores the configured one.
    static void OverrideForTests(std::optional<Config> config);
    static const Config& config();

    // Sends one request; `onComplete` may be empty.
    static engine::RoutineHandle WWWRequest(std::string_view relativeUrl, const PostItems& postItems,
                                            Complete onComplete);

    // Lower-case hex SHA-1 of the text followed by the salt.
    static std::string GetChecksum(std::string_view data);
    static std::string GetChecksum(const std::vector<std::string>& texts);
    static bool ChecksumMatches(std::string_view data, std::string_view checksum);
    // A reply's checked fields: Missing when the first is absent (the reply carries
    // none), Corrupt when another one or "checksum" is absent or the checksum over
    // their values in order does not match, else Valid.
    enum class FieldCheck { Missing, Corrupt, Valid };
    static FieldCheck CheckFields(const OrderedMap<std::string, std::string>& properties,
                                  std::initializer_list<std::string_view> fields);
    // The one checked field of a request's reply: none for a failed request, a reply
    // without the field or a corrupt one (logged as `corrupt`).
    static std::optional<std::string> ReadCheckedField(WWWRequestResult result,
                                                       const std::optional<std::string>& output, std::string_view field,
                                                       const std::string& corrupt);
    // A friend's numbers in a reply record: the user id first, score, meters and games
    // from `first` on, then the rank when the record has one (0 without); none when a
    // field is missing or not a whole number.
    struct ScoreRecord {
        int32_t userid = 0, score = 0, meters = 0, games = 0, rank = 0;
    };
    static std::optional<ScoreRecord> ParseScoreRecord(const std::vector<std::string>& record, size_t first);
    static std::optional<int32_t> ParseInt32(std::string_view text);
    // A list as the backend takes and sends one: the texts separated by ';'.
    static std::string JoinList(const std::vector<std::string>& parts);
    // 36 characters: lower-case hex digits in groups of 8, 4, 4, 4, 12.
    static std::string GetRandomIdentifier();
    // The text between "<result>" and "</result>" (tags in any case); none when
    // either is missing.
    static std::optional<std::string> ExtractResult(std::string_view body);
    // The identifier, the checksum and the kept pairs, URL-encoded in that order.
    static std::string BuildForm(const std::string& identifier, const PostItems& postItems);
};

} // namespace Social
