// fuzz-links: tournament
// libFuzzer target: arbitrary text as a tournament service's JSON reply, through
// the readers of its players, previous results, keys and success flag. Oracles:
// every player read has a social id and a name exactly when names were asked for,
// and there are never more players than entries; a division read is never below
// zero but the -1 of none; a social id reads only from digits, back to themselves.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/Debug.h"
#include "storage/json/text/TessalJson.h"
#include "tournament/service/TournamentService.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::UseConsole(false); // refused answers are logged
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using ZurEra::TournamentService;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    storage::Value parsed;
    try {
        parsed = Tessal::Common::Serialization::Parsing::TessalJson::Deserialize(text, false);
    } catch (const std::exception&) {
        return 0;
    }
    if (!parsed.IsDict()) return 0;
    const Tessal::Common::JsonObject reply(parsed.AsDict());
    const storage::Value list = reply["Players"];
    const size_t entries = list.IsList() ? list.AsList()->size() : 0;
    for (bool withName : {false, true}) {
        const std::vector<ZurEra::ServicePlayer> players = TournamentService::ReadPlayers(reply, withName);
        if (players.size() > entries) std::abort();
        for (const ZurEra::ServicePlayer& player : players)
            if (player.facebookId.empty() || player.playerName.has_value() != withName) std::abort();
    }
    for (const std::optional<ZurEra::PreviousResult>& result : TournamentService::ReadPreviousResultEntries(reply))
        if (result && result->divisionIndex < -1) std::abort();
    (void)TournamentService::ReadKeys(reply);
    (void)TournamentService::ReadSuccess(reply);
    (void)TournamentService::ReadText(reply, "TournamentId");
    if (std::optional<uint64_t> id = TournamentService::ParseSocialId(text)) {
        const std::string digits = std::to_string(*id);
        const size_t zeros = text.size() - digits.size(); // leading zeros are digits too
        if (text.size() < digits.size() || text.substr(zeros) != digits ||
            text.substr(0, zeros).find_first_not_of('0') != std::string_view::npos)
            std::abort();
    }
    return 0;
}
