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
        piece = StringExtensions::Trim(piece);
        if (!piece.empty()) hosts.push_back(StringExtensions::ToLowerInvariant(piece));
    }
    return hosts;
}
