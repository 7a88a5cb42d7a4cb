#include "app/backend/HeadlessBackend.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/web/WebRequest.h"
#include "startup/records/BuildConfiguration.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/tournament/ZurEraOnlineScreen.h"
#include "ui/tournament/ZurEraStateHelpers.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

// A service reached under the base, and what came of its exchanges: a reply the
// service accepted (a success status), a reply it refused (any other status, by
// status), or none (the connection, the certificate, the time-out failed).
struct Service {
    const char* name;
    std::string address; // empty: not reached under the base
    int answered = 0;
    int unanswered = 0;
    std::map<int64_t, int> refused = {}; // by HTTP status
};

bool Accepted(int64_t status) {
    return (status >= 200 && status < 300) || status == 304;
}

struct State {
    std::string base;
    std::mutex mutex; // the exchanges may end on another thread
    std::vector<Service> services;
    bool watching = false;
};

State& S() {
    static State state;
    return state;
}

std::string Joined(const std::string& base, const char* path) {
    std::string joined = base;
    while (!joined.empty() && joined.back() == '/')
        joined.pop_back();
    return joined + path;
}

// The service an address belongs to: the longest address it starts with.
void Count(const std::string& url, int64_t responseCode) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    Service* owner = nullptr;
    for (Service& service : s.services)
        if (!service.address.empty() && url.rfind(service.address, 0) == 0 &&
            (!owner || service.address.size() > owner->address.size()))
            owner = &service;
    if (!owner) return;
    if (Accepted(responseCode))
        ++owner->answered;
    else if (responseCode > 0)
        ++owner->refused[responseCode];
    else
        ++owner->unanswered;
}

// Fills the option when the command line left it empty; the address the service
// uses under the base, or empty when its own option names it.
std::string Take(std::string& option, const std::string& base, const char* path) {
    if (!option.empty()) return {};
    option = Joined(base, path);
    return option;
}

// What the tournament screen showed when the player looked at the standings: the
// offline panel (connecting, or the failure with its try-again button) or the standings.
void ReportTournamentScreen() {
    using ZurEra::UI::ZurEraOfflineStateHelper;
    const UIScreenController* screens = UIScreenController::Instance();
    const auto* screen =
        screens
            ? dynamic_cast<const ZurEra::UI::ZurEraOnlineScreen*>(screens->GetScreenFromCache(UIScreens::ZURERA_SCREEN))
            : nullptr;
    if (!screen) return;
    if (screen->currentState() != ZurEra::UI::ZurEraStates::Offline) {
        std::printf("runner: tournament screen: the standings\n");
        return;
    }
    const engine::GameObject* panel = screen->parts._offlineState.get();
    const ZurEraOfflineStateHelper* helper =
        panel ? panel->GetComponentInChildren<ZurEraOfflineStateHelper>(true) : nullptr;
    if (!helper || !panel->activeSelf()) {
        std::printf("runner: tournament screen: offline, no panel\n");
        return;
    }
    if (helper->state() == ZurEraOfflineStateHelper::OfflineState::Loading) {
        std::printf("runner: tournament screen: offline panel, connecting\n");
        return;
    }
    const engine::ui::Label* text = helper->_tryAgainDescriptionLabel.get();
    std::printf("runner: tournament screen: offline panel, try again (\"%s\")\n", text ? text->text().c_str() : "");
}

} // namespace

std::string HeadlessBackend::AddressProblem(const std::string& address) {
    // Every service's traffic goes below it: the analytics' rules, the strictest.
    return HeadlessAnalytics::AddressProblem(address);
}

void HeadlessBackend::Fill(const Options& options, Services services) {
    State& s = S();
    s.services.clear();
    if (options.address.empty()) return;
    const std::string& base = options.address;
    s.base = base;
    // The cloud save and its account service go together: named apart, both stay.
    const bool cloudNamed = !services.cloudSave.address.empty();
    s.services = {
        {"settings", Take(services.settings.address, base, kSettingsPath)},
        {"backend settings", Joined(base, kBackendSettingsPath)},
        {"tournament", Take(services.tournament.address, base, kTournamentPath)},
        {"account", cloudNamed ? std::string() : Take(services.cloudSave.accountAddress, base, kAccountPath)},
        {"cloud save", cloudNamed ? std::string() : Take(services.cloudSave.address, base, kCloudSavePath)},
        {"social backend", Take(services.social.address, base, kSocialPath)},
        {"analytics", Take(services.analytics.address, base, kAnalyticsPath)},
        {"code redemption", Joined(base, kCodeRedemptionPath)},
    };
}

void HeadlessBackend::Configure(const Options& options) {
    State& s = S();
    if (options.address.empty()) return;
    BuildConfiguration values = BuildConfiguration::Get();
    values.backendSettingsUrl = Joined(options.address, kBackendSettingsPath);
    values.codeRedemptionUrl = Joined(options.address, kCodeRedemptionPath);
    BuildConfiguration::Replace(std::move(values));
    engine::WebRequests::SetFinishObserver(&Count);
    s.watching = true;
}

void HeadlessBackend::Report() {
    State& s = S();
    if (!s.watching) return;
    ReportTournamentScreen();
    std::lock_guard lock(s.mutex);
    // Every service tried, with what came of it; the answered ones by their accepted replies.
    std::string answered, tried;
    bool replied = false;
    for (const Service& service : s.services) {
        if (service.answered > 0)
            answered +=
                (answered.empty() ? "" : ", ") + std::string(service.name) + " " + std::to_string(service.answered);
        std::string outcome;
        const auto add = [&outcome](const std::string& part) { outcome += (outcome.empty() ? "" : ", ") + part; };
        if (service.answered > 0) add(std::to_string(service.answered) + " accepted");
        for (const auto& [status, count] : service.refused) {
            add(std::to_string(count) + " refused (HTTP " + std::to_string(status) + ")");
            replied = true;
        }
        if (service.unanswered > 0) add(std::to_string(service.unanswered) + " with no answer");
        if (!outcome.empty()) tried += (tried.empty() ? "" : "; ") + std::string(service.name) + ": " + outcome;
    }
    if (answered.empty()) {
        std::printf("runner: backend: no %s from the live service, the session played offline%s%s\n",
                    replied ? "answer accepted" : "answer",
                    tried.empty() ? "" : " (tried: ", tried.empty() ? "" : (tried + ")").c_str());
        return;
    }
    std::printf("runner: backend: answered: %s (tried: %s)\n", answered.c_str(), tried.c_str());
}

void HeadlessBackend::Stop() {
    State& s = S();
    if (s.watching) {
        engine::WebRequests::SetFinishObserver(nullptr);
        BuildConfiguration::Restore();
    }
    std::lock_guard lock(s.mutex);
    s.services.clear();
    s.base.clear();
    s.watching = false;
}
