/*
 * Serves one set of values for the whole process: a replacement if one is set, otherwise the
 * build's own, built once. IsAllowedHost reads the list through Get, so a replacement changes
 * which hosts pass.
 */
#include "startup/records/BuildConfiguration.h"

#include "foundation/extensions/StringExtensions.h"

#include <optional>

namespace {

std::optional<BuildConfiguration>& Replaced() {
    static std::optional<BuildConfiguration> replaced;
    return replaced;
}

} // namespace

const BuildConfiguration& BuildConfiguration::Get() {
    static const BuildConfiguration built = Built();
    return Replaced() ? *Replaced() : built;
}

void BuildConfiguration::Replace(BuildConfiguration values) {
    Replaced() = std::move(values);
}

void BuildConfiguration::Restore() {
    Replaced().reset();
}

std::vector<std::string> BuildConfiguration::SplitHosts(std::string_view list) {
    using Tessal::Common::Extensions::StringExtensions;
    std::vector<std::string> hosts;
    for (std::string_view piece : StringExtensions::SplitAny(list, ";,")) {
        // "One.example; ,two.example" gives "one.example" and "two.example"; the blank piece is
        // dropped.
        piece = StringExtensions::Trim(piece);
        if (!piece.empty()) hosts.push_back(StringExtensions::ToLowerInvariant(piece));
    }
    return hosts;
}

bool BuildConfiguration::IsAllowedHost(std::string_view host) {
    if (host.empty()) return false;
    for (const std::string& allowed : Get().allowedHosts) {
        if (allowed.empty()) continue;
        if (allowed.front() != '.') {
            if (host == allowed) return true;
            continue;
        }
        if (host == std::string_view(allowed).substr(1)) return true;
        if (host.size() > allowed.size() && host.substr(host.size() - allowed.size()) == allowed) return true;
    }
    return false;
}
