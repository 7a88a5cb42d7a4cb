/*
 * Hashing and text for a kind, and the rules for which densities a type may have. HasDensities
 * holds the type table, and both the validity check and the default density go through it, so a
 * new type needs its case only there.
 */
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

namespace {

// Whether the type comes in densities (only fillers do); the other types of the
// table have Default only. `name` names the case in the error of a type outside it.
template <class Name>
bool HasDensities(EnvironmentType type, const Name& name) {
    switch (type) {
    case EnvironmentType::Fillers:
        return true;
    case EnvironmentType::None:
    case EnvironmentType::Tube:
    case EnvironmentType::Pillars:
    case EnvironmentType::Gates:
    case EnvironmentType::Station:
    case EnvironmentType::Epic:
        return false;
    default:
        // The name comes as a callable so that its text is built only when the error is thrown.
        throw SwitchDefaultException("Missing switch case for " + name());
    }
}

} // namespace

bool EnvironmentKind::IsValidDensity(const EnvironmentKind& kind) {
    if (!HasDensities(kind.Type(), [&kind] { return kind.ToString(); }))
        return kind.Density() == EnvironmentDensity::Default;
    // Default is not valid for fillers, and neither is a combination of density flags.
    return kind.Density() == EnvironmentDensity::Low || kind.Density() == EnvironmentDensity::Medium ||
           kind.Density() == EnvironmentDensity::High;
}

EnvironmentDensity EnvironmentKind::GetDefaultDensity(EnvironmentType type) {
    return HasDensities(type, [type] { return EnumText(type); }) ? EnvironmentDensity::Low
                                                                 : EnvironmentDensity::Default;
}

EnvironmentKind EnvironmentKind::GetValidated() const {
    // Fillers Default becomes Fillers Low, Tube High becomes Tube Default. A type outside the
    // table throws here, before any fallback.
    if (IsValidDensity(*this)) return *this;
    return {_type, GetDefaultDensity(_type)};
}
