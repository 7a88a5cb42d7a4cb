#pragma once
#include "startup/hooks/DeviceCountry.h"
#include "startup/hooks/HousekeepingTournament.h"

namespace ZurEra {

// What the start-up's housekeeping asks of the tournament.
class TournamentHousekeeping final : public IHousekeepingTournament {
public:
    void InitManager() override;
    void InitNotificationSlideIns() override;
    bool hasManager() const override;
    void RefreshTournament() override;
    std::optional<DateTime> currentTournamentOfficialEndUtc() const override;
};

// The country restriction's device country, from the tournament's country table.
class CountryServices final : public IDeviceCountry {
public:
    std::string GetDefaultCountryCodeFromDevice() override;
};

} // namespace ZurEra
