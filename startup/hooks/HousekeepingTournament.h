#pragma once
#include "foundation/HookSlot.h"
#include "foundation/utilities/time/DateTime.h"

#include <optional>

// What the housekeeping asks of the tournament: set up its manager and its warning
// slide-ins, refresh the tournament once the friends are known, and the official
// end (UTC) of the current tournament for the reminder. Installed at start-up by
// the composition root (TournamentHousekeeping, tournament/); until then there is no
// manager.
class IHousekeepingTournament {
public:
    virtual ~IHousekeepingTournament() = default;
    virtual void InitManager() = 0;
    virtual void InitNotificationSlideIns() = 0;
    virtual bool hasManager() const = 0;
    virtual void RefreshTournament() = 0;
    // None without a current tournament.
    virtual std::optional<DateTime> currentTournamentOfficialEndUtc() const = 0;
};

using HousekeepingTournament = HookSlot<IHousekeepingTournament>;
