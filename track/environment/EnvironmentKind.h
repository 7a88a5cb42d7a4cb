#pragma once
#include "track/environment/EnvironmentEnums.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// A kind of scenery beside the track: a type and a density, compared by value. Only
// fillers come in densities other than Default. The shared kinds and lists below
// are constants; None() is the kind of no scenery (type None, density Default).
class EnvironmentKind {
public:
    constexpr EnvironmentKind() = default;
    constexpr EnvironmentKind(EnvironmentType type, EnvironmentDensity density) : _type(type), _density(density) {}

    static const EnvironmentKind Empty;
    static const EnvironmentKind FillersLow;
    static const EnvironmentKind FillersMedium;
    static const EnvironmentKind FillersHigh;
    static const EnvironmentKind Gates;
    static const EnvironmentKind Tube;
    static const EnvironmentKind Pillars;
    static const EnvironmentKind Station;
    static const EnvironmentKind Epic;
    static constexpr EnvironmentKind None() { return {}; }

    // FillersLow, FillersMedium, FillersHigh, Gates, Tube, Pillars, Station, Epic, Empty.
    static const std::array<EnvironmentKind, 9> All;
    // What the main route draws from when a chunk allows any kind.
    static const std::array<EnvironmentKind, 4> AllUnconstrained;
    static const std::array<EnvironmentKind, 4> AllWithSplitPieces;

    constexpr EnvironmentType Type() const { return _type; }
    constexpr EnvironmentDensity Density() const { return _density; }

    friend constexpr bool operator==(const EnvironmentKind&, const EnvironmentKind&) = default;

    // 14297 + 29 x type + density, wrapping.
    int32_t GetHashCode() const;
    // "Tube Default", "Fillers Low".
    std::string ToString() const;
    // Fillers and tubes can run on for any length.
    constexpr bool IsRepeatable() const { return _type == EnvironmentType::Fillers || _type == EnvironmentType::Tube; }

    // Throws SwitchDefaultException for a type outside the density table (Empty, All, flag mixes).
    static bool IsValidDensity(const EnvironmentKind& kind);
    static EnvironmentDensity GetDefaultDensity(EnvironmentType type);
    // This kind when its density is valid, else the same type at its default density.
    EnvironmentKind GetValidated() const;

private:
    EnvironmentType _type = EnvironmentType::None;
    EnvironmentDensity _density = EnvironmentDensity::Default;
};

inline constexpr EnvironmentKind EnvironmentKind::Empty{EnvironmentType::Empty, EnvironmentDensity::Default};
inline constexpr EnvironmentKind EnvironmentKind::FillersLow{EnvironmentType::Fillers, EnvironmentDensity::Low};
inline constexpr EnvironmentKind EnvironmentKind::FillersMedium{EnvironmentType::Fillers, EnvironmentDensity::Medium};
inline constexpr EnvironmentKind EnvironmentKind::FillersHigh{EnvironmentType::Fillers, EnvironmentDensity::High};
inline constexpr EnvironmentKind EnvironmentKind::Gates{EnvironmentType::Gates, EnvironmentDensity::Default};
inline constexpr EnvironmentKind EnvironmentKind::Tube{EnvironmentType::Tube, EnvironmentDensity::Default};
inline constexpr EnvironmentKind EnvironmentKind::Pillars{EnvironmentType::Pillars, EnvironmentDensity::Default};
inline constexpr EnvironmentKind EnvironmentKind::Station{EnvironmentType::Station, EnvironmentDensity::Default};
inline constexpr EnvironmentKind EnvironmentKind::Epic{EnvironmentType::Epic, EnvironmentDensity::Default};

inline constexpr std::array<EnvironmentKind, 9> EnvironmentKind::All{
    EnvironmentKind::FillersLow, EnvironmentKind::FillersMedium, EnvironmentKind::FillersHigh,
    EnvironmentKind::Gates,      EnvironmentKind::Tube,          EnvironmentKind::Pillars,
    EnvironmentKind::Station,    EnvironmentKind::Epic,          EnvironmentKind::Empty};
inline constexpr std::array<EnvironmentKind, 4> EnvironmentKind::AllUnconstrained{
    EnvironmentKind::FillersLow, EnvironmentKind::FillersMedium, EnvironmentKind::FillersHigh, EnvironmentKind::Tube};
inline constexpr std::array<EnvironmentKind, 4> EnvironmentKind::AllWithSplitPieces{
    EnvironmentKind::Tube, EnvironmentKind::Pillars, EnvironmentKind::Station, EnvironmentKind::Epic};

template <>
struct std::hash<EnvironmentKind> {
    size_t operator()(const EnvironmentKind& kind) const noexcept {
        return static_cast<size_t>(static_cast<uint32_t>(kind.GetHashCode()));
    }
};
