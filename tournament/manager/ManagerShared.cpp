/*
 * Gives the manager's parts one way to reach the saved records, the service settings, the score
 * and the log. A record is made on first use and then read through the save store on each call, so
 * the parts share state through the save and not through copies. The service object is built anew
 * from the deployment's constants on each request for it, which lets a changed constant take
 * effect at the next call.
 */
#include "tournament/manager/ManagerShared.h"

#include "engine/loop/Debug.h"
#include "foundation/random/TRandom.h"
#include "foundation/utilities/time/CDateTime.h"
#include "startup/records/BuildConfiguration.h"
#include "storage/save/services/ZurEraSave.h"
#include "tournament/Constants.h"

#include <memory>
#include <utility>

namespace ZurEra::ManagerShared {

using Tessal::CDateTime;

// The reference is to the record the save holds now. ClearSavedData puts another in its place, so
// fetch it again after a clear or a wait instead of keeping it.
ManagerData& Data() {
    if (!ZurEraSave::managerData()) ZurEraSave::SetManagerData(std::make_shared<ManagerData>());
    return *ZurEraSave::managerData();
}

PlayerIdsData& PlayerIds() {
    if (!ZurEraSave::playerIdsData()) ZurEraSave::SetPlayerIdsData(std::make_shared<PlayerIdsData>());
    return *ZurEraSave::playerIdsData();
}

RanksData& Ranks() {
    if (!ZurEraSave::ranksData()) ZurEraSave::SetRanksData(std::make_shared<RanksData>());
    return *ZurEraSave::ranksData();
}

// Sets new empty records, not null ones.
void ClearSavedData() {
    ZurEraSave::SetManagerData(std::make_shared<ManagerData>());
    ZurEraSave::SetPlayerIdsData(std::make_shared<PlayerIdsData>());
    ZurEraSave::SetRanksData(std::make_shared<RanksData>());
}

void LogError(const std::string& message) {
    engine::Debug::LogError("[ZurEra.Manager] " + message);
}

void LogWarning(const std::string& message) {
    engine::Debug::LogWarning("[ZurEra.Manager] " + message);
}

TournamentService Service() {
    ServiceSettings settings;
    const std::string builtIn = BuildConfiguration::Get().tournamentUrl;
    // The test is a case-sensitive match at position 0. When Text gives back the built-in address
    // itself, nothing is logged, and an empty one stays empty, which is what Configured looks for.
    settings.baseUrl = Constants::Text(Constants::BASE_URL, builtIn);
    // The key pair travels to this address: only an https one is used.
    if (settings.baseUrl.rfind("https://", 0) != 0) {
        if (settings.baseUrl != builtIn)
            LogError("The tournament address is not an https address; the built-in one is used.");
        settings.baseUrl = builtIn;
    }
    settings.requestTimeout =
        static_cast<float>(Constants::Number(Constants::REQUEST_TIMEOUT, Constants::REQUEST_TIMEOUT_DEFAULT));
    settings.minBackOffTime =
        static_cast<float>(Constants::Number(Constants::REQUEST_MIN_BACK_OFF, Constants::REQUEST_MIN_BACK_OFF_DEFAULT));
    settings.maxBackOffTime =
        static_cast<float>(Constants::Number(Constants::REQUEST_MAX_BACK_OFF, Constants::REQUEST_MAX_BACK_OFF_DEFAULT));
    return TournamentService(std::move(settings));
}

bool Configured() {
    return !Service().settings().baseUrl.empty();
}

// A random span keeps ids saved from one reply from all falling due together.
DateTime RandomisedPlayerIdExpiry() {
    const int min = Constants::Int(Constants::KEY_EXPIRY_MIN, Constants::KEY_EXPIRY_MIN_DEFAULT);
    const int max = Constants::Int(Constants::KEY_EXPIRY_MAX, Constants::KEY_EXPIRY_MAX_DEFAULT);
    return CDateTime::UtcNow() + TimeSpan::FromSeconds(Tessal::Common::Utility::TRandom::Range(min, max));
}

// With 120 unsent and 90 sent the result is 120; with 0 unsent it is 90. No tournament, or no
// positive score, gives 0.
int32_t CurrentScore() {
    const std::shared_ptr<TournamentData>& current = Data().currentTournament;
    if (!current) return 0;
    if (current->unsubmittedScore > 0) return current->unsubmittedScore;
    if (current->submittedScore >= 1) return current->submittedScore;
    return 0;
}

// Whole seconds, the fraction cut off: 1.9 seconds after the epoch gives 1.
int64_t UnixSeconds(DateTime time) {
    return (time.Ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;
}

} // namespace ZurEra::ManagerShared
