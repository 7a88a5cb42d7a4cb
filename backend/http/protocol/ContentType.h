#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tessal::Common::HTTP {

// A parsed Content-Type: type, subtype and parameters. Parameter names compare
// without case; values keep their case and quotes. Built by Headers::contentType.
class ContentType {
public:
    using Parameter = std::pair<std::string, std::string>;

    ContentType() = default;
    ContentType(std::string type, std::string subType, const std::vector<Parameter>& parameters = {});

    const std::string& type() const { return m_type; }
    const std::string& subType() const { return m_subType; }
    std::optional<std::string> GetParameter(std::string_view name) const;
    const std::vector<Parameter>& parameters() const { return m_parameters; }

private:
    std::string m_type;
    std::string m_subType;
    std::vector<Parameter> m_parameters; // a later name replaces an earlier one
};

} // namespace Tessal::Common::HTTP
