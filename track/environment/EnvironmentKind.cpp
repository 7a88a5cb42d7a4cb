#include "track/environment/EnvironmentKind.h"

#include "foundation/components/SwitchDefaultException.h"
#include "track/environment/EnvironmentText.h"

using VARNOK::Common::Exceptions::SwitchDefaultException;

int32_t EnvironmentKind::GetHashCode() const {
    const uint32_t hash = (17u * 29u + static_cast<uint32_t>(_type)) * 29u + static_cast<uint32_t>(_density);
    return static_cast<int32_t>(hash);
}

std::string EnvironmentKind::ToString() const {
    return EnumText(_type) + " " + EnumText(_density);
}

bool EnvironmentKind::IsValidDensity(const EnvironmentKind& kind) {
    switch (kind.Type()) {
    case EnvironmentType::Fillers:
        return kind.Density() == EnvironmentDensity::Low || kind.Density() == EnvironmentDensity::Medium ||
               kind.Density() == EnvironmentDensity::High;
    case EnvironmentType::None:
    case EnvironmentType::Tube:
    case EnvironmentType::Pillars:
    case EnvironmentType::Gates:
    case EnvironmentType::Station:
    case EnvironmentType::Epic:
        return kind.Density() == EnvironmentDensity::Default;
    default:
        throw SwitchDefaultException("Missing switch case for " + kind.ToString());
    }
}

EnvironmentDensity EnvironmentKind::GetDefaultDensity(EnvironmentType type) {
    switch (type) {
    case EnvironmentType::Fillers:
        return EnvironmentDensity::Low;
    case EnvironmentType::None:
    case EnvironmentType::Tube:
    case EnvironmentType::Pillars:
    case EnvironmentType::Gates:
    case EnvironmentType::Station:
    case EnvironmentType::Epic:
        return EnvironmentDensity::Default;
    default:
        throw SwitchDefaultException("Missing switch case for " + EnumText(type));
    }
}

EnvironmentKind EnvironmentKind::GetValidated() const {
    if (IsValidDensity(*this)) return *this;
    return {_type, GetDefaultDensity(_type)};
}
