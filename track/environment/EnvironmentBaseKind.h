/*
 * Describes a ground base by three independent values: type, shadow piece and track count. The
 * named constants are the combinations the rest of the code refers to, and a kind built from parts
 * at run time equals a constant as soon as all three values agree. Length is not part of the kind,
 * so one shadow start kind serves both the long and the short piece, and EnvironmentBaseInfo adds
 * the length. Equality and GetHashCode read the same three fields, which is what the std::hash
 * specialization relies on.
 */
#pragma once
#include "track/environment/EnvironmentEnums.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// A ground-and-track base under the tracks: its type, which piece of a shadowed
// stretch it is, and how many tracks it carries. Compared by value.
struct EnvironmentBaseKind {
    // With these defaults a default-constructed kind equals the constant None.
    EnvironmentBaseType Type = EnvironmentBaseType::None;
    EnvironmentBaseShadowSequence ShadowSequence = EnvironmentBaseShadowSequence::None;
    // Zero doesn't mean there is no ground: None, Empty and Tracks0 all have 0 tracks and no
    // shadow, and only the type tells them apart.
    int32_t NumTracks = 0;

    constexpr EnvironmentBaseKind() = default;
    // Accepts any combination unchecked. Five tracks, for instance, make a valid value that equals
    // none of the constants below.
    constexpr EnvironmentBaseKind(EnvironmentBaseType type, EnvironmentBaseShadowSequence shadowSequence,
                                  int32_t numTracks)
        : Type(type), ShadowSequence(shadowSequence), NumTracks(numTracks) {}

    // Only declared here, because the struct is incomplete until its closing brace; the constexpr
    // definitions follow it.
    static const EnvironmentBaseKind None;
    static const EnvironmentBaseKind Empty;
    static const EnvironmentBaseKind Tracks0;
    static const EnvironmentBaseKind Tracks1;
    static const EnvironmentBaseKind Tracks1ShadowStart;
    static const EnvironmentBaseKind Tracks1ShadowMid;
    static const EnvironmentBaseKind Tracks1ShadowEnd;
    static const EnvironmentBaseKind Tracks2;
    static const EnvironmentBaseKind Tracks2ShadowStart;
    static const EnvironmentBaseKind Tracks2ShadowMid;
    static const EnvironmentBaseKind Tracks2ShadowEnd;
    static const EnvironmentBaseKind Tracks3;
    static const EnvironmentBaseKind Tracks3ShadowStart;
    static const EnvironmentBaseKind Tracks3ShadowMid;
    static const EnvironmentBaseKind Tracks3ShadowEnd;
    static const EnvironmentBaseKind Tracks3Gates;
    static const EnvironmentBaseKind Tracks3GatesShadow;
    static const EnvironmentBaseKind Tracks3Special;

    // Memberwise, so the shadow piece counts too: Tracks1 and Tracks1ShadowMid differ though type
    // and track count match.
    friend constexpr bool operator==(const EnvironmentBaseKind&, const EnvironmentBaseKind&) = default;
    // 414613 + 841 x type + 29 x shadow sequence + tracks, wrapping.
    int32_t GetHashCode() const;
    // "EnvironmentBaseKind: type=GroundAndTracks shadow=None numTrack=3".
    std::string ToString() const;
};

// These are constant expressions, so other headers can build their own compile-time tables from
// them, as the EnvironmentBaseInfo rows do.
inline constexpr EnvironmentBaseKind EnvironmentBaseKind::None{EnvironmentBaseType::None,
                                                               EnvironmentBaseShadowSequence::None, 0};
inline constexpr EnvironmentBaseKind EnvironmentBaseKind::Empty{EnvironmentBaseType::Empty,
                                                                EnvironmentBaseShadowSequence::None, 0};
// Ground without tracks, unlike Empty, which has no ground either.
inline constexpr EnvironmentBaseKind EnvironmentBaseKind::Tracks0{EnvironmentBaseType::GroundAndTracks,
                                                                  EnvironmentBaseShadowSequence::None, 0};
inline constexpr EnvironmentBaseKind EnvironmentBaseKind::Tracks1{EnvironmentBaseType::GroundAndTracks,
                                                                  EnvironmentBaseShadowSequence::None, 1};
// For one, two and three tracks the shadow pieces follow one pattern: the type stays
// GroundAndTracks, the count stays that of the plain base, and only the sequence moves through
// Start, Mid and End.
inline constexpr EnvironmentBaseKind EnvironmentBaseKind::Tracks1ShadowStart{EnvironmentBaseType::GroundAndTracks,
                                                                             EnvironmentBaseShadowSequence::Start, 1};
inline constexpr EnvironmentBaseKind EnvironmentBaseKind::Tracks1ShadowMid{EnvironmentBaseType::GroundAndTracks,
                                                                           EnvironmentBaseShadowSequence::Mid, 1};
inline constexpr EnvironmentBaseKind EnvironmentBaseKind::Tracks1ShadowEnd{EnvironmentBaseType::GroundAndTracks,
                                                                           EnvironmentBaseShadowSequence::End, 1};
inline constexpr EnvironmentBaseKind EnvironmentBaseKind::Tracks2{EnvironmentBaseType::GroundAndTracks,
                                                                  EnvironmentBaseShadowSequence::None, 2};
inline constexpr EnvironmentBaseKind EnvironmentBaseKind::Tracks2ShadowStart{EnvironmentBaseType::GroundAndTracks,
                                                                             EnvironmentBaseShadowSequence::Start, 2};
inline constexpr EnvironmentBaseKind EnvironmentBaseKind::Tracks2ShadowMid{EnvironmentBaseType::GroundAndTracks,
                                                                           EnvironmentBaseShadowSequence::Mid, 2};
inline constexpr EnvironmentBaseKind EnvironmentBaseKind::Tracks2ShadowEnd{EnvironmentBaseType::GroundAndTracks,
                                                                           EnvironmentBaseShadowSequence::End, 2};
inline constexpr EnvironmentBaseKind EnvironmentBaseKind::Tracks3{EnvironmentBaseType::GroundAndTracks,
                                                                  EnvironmentBaseShadowSequence::None, 3};
inline constexpr EnvironmentBaseKind EnvironmentBaseKind::Tracks3ShadowStart{EnvironmentBaseType::GroundAndTracks,
                                                                             EnvironmentBaseShadowSequence::Start, 3};
inline constexpr EnvironmentBaseKind EnvironmentBaseKind::Tracks3ShadowMid{EnvironmentBaseType::GroundAndTracks,
                                                                           EnvironmentBaseShadowSequence::Mid, 3};
inline constexpr EnvironmentBaseKind EnvironmentBaseKind::Tracks3ShadowEnd{EnvironmentBaseType::GroundAndTracks,
                                                                           EnvironmentBaseShadowSequence::End, 3};
// Same shadow and track count as Tracks3, so the type alone separates the two.
inline constexpr EnvironmentBaseKind EnvironmentBaseKind::Tracks3Gates{EnvironmentBaseType::Gates,
                                                                       EnvironmentBaseShadowSequence::None, 3};
// StartEnd marks a single piece that holds both ends of the shadow; among these constants it
// occurs only with gates.
inline constexpr EnvironmentBaseKind EnvironmentBaseKind::Tracks3GatesShadow{
    EnvironmentBaseType::Gates, EnvironmentBaseShadowSequence::StartEnd, 3};
inline constexpr EnvironmentBaseKind EnvironmentBaseKind::Tracks3Special{EnvironmentBaseType::Special,
                                                                         EnvironmentBaseShadowSequence::None, 3};

template <>
struct std::hash<EnvironmentBaseKind> {
    // Equal kinds hash alike, as unordered containers require. The noexcept holds because
    // GetHashCode does nothing but integer arithmetic; an exception escaping here would end the
    // program.
    size_t operator()(const EnvironmentBaseKind& kind) const noexcept {
        return static_cast<size_t>(static_cast<uint32_t>(kind.GetHashCode()));
    }
};
