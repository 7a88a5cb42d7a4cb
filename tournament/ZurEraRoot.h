#pragma once
#include "tournament/IManager.h"
#include "tournament/accounts/TournamentSocial.h"

namespace ZurEra {

class Manager;

// The one tournament manager of the process; none until Init.
class ZurEraRoot {
public:
    static IManager* manager();
    static Manager* managerImpl();
    // Creates the manager once and the relay of its changes with it, so no view can
    // reach the relay before the manager exists.
    static void Init(const ITournamentSocial* social = nullptr);
    static void ClearSavedData();
    // Drops the manager (tests).
    static void ResetForTests();
    // Screens' and warnings' tests drive a tournament of their own; none restores the manager.
    static void SetManagerForTests(IManager* manager);
};

// The single relay of tournament changes to the tournament views. It hears the
// manager from its creation in ZurEraRoot::Init; the payout of a tournament reward
// triggers it too.
class ZurEraEventsHandler {
public:
    // Made on first use; it hears the screen controller's payout of tournament rewards
    // from then on, counting their rank stats before it relays the change.
    static ZurEraEventsHandler& instance();
    engine::Event<const TournamentChangedEventArgs&> OnZurEraChangedEvent;
    // Without arguments the change counts as an update.
    virtual void TriggerOnZurEraChanged(const TournamentChangedEventArgs* args = nullptr);
    virtual ~ZurEraEventsHandler() = default;

private:
    friend class ZurEraRoot;
    ZurEraEventsHandler();
    void Follow(IManager& manager);
    engine::Connection _managerChanged;
    engine::Connection _rewardPaidOut;
};

// Whether the service is in a maintenance window, and what to show meanwhile.
class ZurEraMaintenance {
public:
    // "top_run_maintenance_timestamp_end" in the day-month-year form of da-DK, read as UTC.
    static bool IsActive();
    static void GetMessage(std::string& line1, std::string& line2, std::string& line3);
    static bool TryParseDanishDate(std::string_view text, DateTime& result);
};

} // namespace ZurEra
