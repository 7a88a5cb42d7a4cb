/*
 * Gives access to the one tournament manager and relays its changes through a longer-lived event.
 * Init makes the manager and has ZurEraEventsHandler follow it; the handler passes the manager's
 * changes on and raises one of its own after a prize is paid, so listeners subscribe to the
 * handler whichever manager is behind it. Separately, ZurEraMaintenance works out from settings
 * whether maintenance is running and which three lines to show.
 */
#include "tournament/ZurEraRoot.h"

#include "foundation/LazyInstance.h"
#include "foundation/utilities/time/CDateTime.h"
#include "localization/Localized.h"
#include "localization/Strings.h"
#include "tournament/Constants.h"
#include "tournament/ZurEraRewardHelper.h"
#include "tournament/manager/Manager.h"
#include "ui/framework/controller/UIScreenController.h"

#include <array>
#include <memory>

namespace ZurEra {

namespace {

using Made = LazyInstance<Manager>;

// Not owned here; while set, it takes precedence over the made manager in manager(), but not in
// managerImpl().
IManager* g_standIn = nullptr;

} // namespace

IManager* ZurEraRoot::manager() {
    if (g_standIn) return g_standIn;
    return Made::Existing();
}

void ZurEraRoot::SetManagerForTests(IManager* manager) {
    g_standIn = manager;
    if (manager)
        ZurEraEventsHandler::instance().Follow(*manager);
    else
        ZurEraEventsHandler::instance()._managerChanged = {};
}

Manager* ZurEraRoot::managerImpl() {
    return Made::Existing();
}

void ZurEraRoot::Init(const ITournamentSocial* social) {
    Made::Get([social] { return new Manager(social); },
              [](Manager& made) { ZurEraEventsHandler::instance().Follow(made); });
}

void ZurEraRoot::ClearSavedData() {
    Manager::ClearSavedData();
}

void ZurEraRoot::ResetForTests() {
    g_standIn = nullptr;
    // The connection goes before the manager whose event it belongs to.
    ZurEraEventsHandler::instance()._managerChanged = {};
    Made::Reset();
}

ZurEraEventsHandler& ZurEraEventsHandler::instance() {
    static ZurEraEventsHandler handler;
    return handler;
}

ZurEraEventsHandler::ZurEraEventsHandler() {
    _rewardPaidOut =
        UIScreenController::OnZurEraRewardPaidOut.Subscribe([this](const UIScreenController::RewardPtr& reward) {
            if (reward) ZurEraRewardHelper::TrackRewardStats(*reward);
            // Fresh arguments: a paid prize is neither another tournament nor new data.
            const TournamentChangedEventArgs fresh;
            TriggerOnZurEraChanged(&fresh);
        });
}

void ZurEraEventsHandler::Follow(IManager& manager) {
    // Assigning replaces the earlier connection, so the handler relays one manager at a time.
    _managerChanged = manager.tournamentChanged().Subscribe(
        [this](const TournamentChangedEventArgs& args) { TriggerOnZurEraChanged(&args); });
}

// Null stands for a plain data update: listeners then get default arguments with
// tournamentWasUpdated set. Arguments that are given get relayed as a copy, unchanged.
void ZurEraEventsHandler::TriggerOnZurEraChanged(const TournamentChangedEventArgs* args) {
    if (!OnZurEraChangedEvent.HasSubscribers()) return;
    TournamentChangedEventArgs relayed;
    if (args)
        relayed = *args;
    else
        relayed.tournamentWasUpdated = true;
    OnZurEraChangedEvent.Invoke(relayed);
}

bool ZurEraMaintenance::TryParseDanishDate(std::string_view text, DateTime& result) {
    // Day before month, as the culture writes it, with or without seconds or time.
    static constexpr std::array<std::string_view, 10> kFormats = {
        "dd-MM-yyyy HH:mm:ss", "d-M-yyyy H:mm:ss", "dd-MM-yyyy HH.mm.ss", "dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH.mm.ss",
        "d.M.yyyy H:mm:ss",    "dd-MM-yyyy HH:mm", "dd.MM.yyyy HH:mm",    "dd-MM-yyyy",          "dd.MM.yyyy"};
    // The formats are tried in order and the first that fits the text decides.
    for (std::string_view format : kFormats)
        if (DateTime::TryParseExact(text, format, DateTimeStyles::None, result)) return true;
    return false;
}

bool ZurEraMaintenance::IsActive() {
    DateTime end;
    // An end time that can't be parsed means no maintenance.
    if (!TryParseDanishDate(Constants::Text("top_run_maintenance_timestamp_end", ""), end)) return false;
    // SpecifyKind labels the parsed time as UTC without shifting it, so the setting has to be
    // written in UTC. At the end time itself maintenance is already over.
    return Tessal::CDateTime::UtcNow() < DateTime::SpecifyKind(end, DateTimeKind::Utc);
}

void ZurEraMaintenance::GetMessage(std::string& line1, std::string& line2, std::string& line3) {
    const std::string message = Strings::GetLocalizedOnlineSettings("top_run_maintenance_message", "");
    std::vector<std::string> pieces;
    size_t start = 0;
    // Empty pieces are kept: "a;;c" gives three pieces with a blank second line, and a closing
    // semicolon adds an empty piece at the end.
    while (true) {
        const size_t at = message.find(';', start);
        pieces.push_back(message.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    // Just three pieces replace the texts; "a;b" or "a;b;c;d" falls back to all three localized
    // lines, never a mix of both sources.
    if (pieces.size() == 3) {
        line1 = pieces[0];
        line2 = pieces[1];
        line3 = pieces[2];
        return;
    }
    line1 = Localization::Localized("ZURERA_MAINTENANCE_LINE1");
    line2 = Localization::Localized("ZURERA_MAINTENANCE_LINE2");
    line3 = Localization::Localized("ZURERA_MAINTENANCE_LINE3");
}

} // namespace ZurEra
