#include "backend/http/protocol/ContentType.h"

#include "foundation/extensions/StringExtensions.h"

namespace Tessal::Common::HTTP {

using Extensions::StringExtensions;

ContentType::ContentType(std::string type, std::string subType, const std::vector<Parameter>& parameters)
    : m_type(std::move(type)), m_subType(std::move(subType)) {
    for (const auto& [name, value] : parameters) {
        bool replaced = false;
        for (auto& existing : m_parameters) {
            if (StringExtensions::EqualsIgnoreCase(existing.first, name)) {
                existing.second = value;
                replaced = true;
                break;
            }
        }
        if (!replaced) m_parameters.emplace_back(name, value);
    }
}

std::optional<std::string> ContentType::GetParameter(std::string_view name) const {
    for (const auto& [n, v] : m_parameters)
        if (StringExtensions::EqualsIgnoreCase(n, name)) return v;
    return std::nullopt;
}

} // namespace Tessal::Common::HTTP
