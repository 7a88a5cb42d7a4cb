/*
 * Forwards the start-up's tournament requests to ZurEraRoot, the slide-in manager and the country
 * table, keeping no state of its own. InitManager has to come first: without a manager
 * RefreshTournament does nothing and the end time is empty.
 */
#include "tournament/TournamentHousekeeping.h"

#include "tournament/ZurEraNotificationSlideInManager.h"
#include "tournament/ZurEraRoot.h"
#include "tournament/accounts/SocialManagerAccount.h"
#include "tournament/countries/CountryManager.h"

namespace ZurEra {

void TournamentHousekeeping::InitManager() {
    // The friends and the login come from the social manager once it exists.
    ZurEraRoot::Init(&SocialManagerAccount::instance());
}

void TournamentHousekeeping::InitNotificationSlideIns() {
    ZurEraNotificationSlideInManager::Init();
}

bool TournamentHousekeeping::hasManager() const {
    return ZurEraRoot::manager() != nullptr;
}

void TournamentHousekeeping::RefreshTournament() {
    if (IManager* manager = ZurEraRoot::manager()) manager->RefreshTournament();
}

// Empty both when there is no manager and when the manager has no tournament, so a caller can't
// tell the two apart here.
std::optional<DateTime> TournamentHousekeeping::currentTournamentOfficialEndUtc() const {
    IManager* manager = ZurEraRoot::manager();
    if (!manager || !manager->tournament()) return std::nullopt;
    return manager->tournament()->officialEndTimeUTC();
}

std::string CountryServices::GetDefaultCountryCodeFromDevice() {
    return CountryManager::instance().GetDefaultCountryCodeFromDevice();
}

} // namespace ZurEra
