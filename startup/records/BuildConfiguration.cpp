#include "startup/records/BuildConfiguration.h"

#include <cctype>
#include <optional>

namespace {

std::optional<BuildConfiguration>& Replaced() {
    static std::optional<BuildConfiguration> replaced;
    return replaced;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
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
    std::vector<std::string> hosts;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find_first_of(";,", start);
        if (end == std::string_view::npos) end = list.size();
        std::string_view piece = Trim(list.substr(start, end - start));
        if (!piece.empty()) {
            std::string host(piece);
            for (char& c : host)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            hosts.push_back(std::move(host));
        }
        start = end + 1;
    }
    return hosts;
}
