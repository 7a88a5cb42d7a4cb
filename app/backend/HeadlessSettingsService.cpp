#include "app/backend/HeadlessSettingsService.h"

#include "app/backend/HeadlessTournament.h"
#include "startup/records/BuildConfiguration.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool& Configured() {
    static bool configured = false;
    return configured;
}

} // namespace

std::string HeadlessSettingsService::AddressProblem(const std::string& address) {
    // The document names where logins and content go: https, a host, printable ASCII.
    return HeadlessTournament::AddressProblem(address);
}

void HeadlessSettingsService::Configure(const Options& options) {
    if (options.address.empty()) return;
    BuildConfiguration values = BuildConfiguration::Get();
    values.legacyServicesUrl = options.address;
    // Another service's documents are never checked with the build's salt.
    const char* salt = std::getenv(CHECK_SALT_VARIABLE);
    values.settingsCheckSalt = salt ? salt : "";
    if (values.settingsCheckSalt.empty())
        std::fprintf(stderr, "runner: --settings-service: no check salt in %s, every settings document is refused\n",
                     CHECK_SALT_VARIABLE);
    BuildConfiguration::Replace(std::move(values));
    Configured() = true;
}

void HeadlessSettingsService::Stop() {
    if (Configured()) BuildConfiguration::Restore();
    Configured() = false;
}
