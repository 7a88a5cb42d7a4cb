/*
 * Ties a ground base of a certain length to the asset name of its model. Kind and length together
 * pick the model: a three-track shadow start of length 2 and one of length 1 are different rows
 * with different names. A value built from its parts goes to GetName, which scans AllGroundKinds
 * for an equal row and returns the name beside it. The rows are declared in the struct, defined
 * after it and then read by the table, so the definitions have to stay in that order. The
 * std::hash specialization lets the value serve as a key in unordered containers.
 */
#pragma once
#include "track/environment/EnvironmentBaseKind.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

// A ground base of a given length in blocks, compared by value: a base info the
// route builds on the fly finds the static row equal to it, and with it the base's
// asset name.
struct EnvironmentBaseInfo {
    // Needs no initializer here, as its own default is type None, no shadow and 0 tracks.
    EnvironmentBaseKind BaseKind;
    int32_t LengthInBlocks = 0;

    constexpr EnvironmentBaseInfo() = default;
    constexpr EnvironmentBaseInfo(EnvironmentBaseKind kind, int32_t lengthInBlocks)
        : BaseKind(kind), LengthInBlocks(lengthInBlocks) {}
    // Takes the kind in parts and checks nothing, so a combination without a row can be built. For
    // example GroundAndTracks, Start, 3 tracks and length 1 equals Tracks3ShortShadowStart, while
    // the same parts with length 3 equal no row and get the name "UNDEFINED".
    constexpr EnvironmentBaseInfo(EnvironmentBaseType type, EnvironmentBaseShadowSequence shadowSequence,
                                  int32_t numTracks, int32_t lengthInBlocks)
        : BaseKind(type, shadowSequence, numTracks), LengthInBlocks(lengthInBlocks) {}

    static const EnvironmentBaseInfo Tracks0;
    static const EnvironmentBaseInfo Tracks1;
    static const EnvironmentBaseInfo Tracks1ShadowMid;
    // "Short" lives in the length alone: the base kind is the ordinary Tracks1ShadowStart, and the
    // row is 1 block long.
    static const EnvironmentBaseInfo Tracks1ShortShadowStart;
    static const EnvironmentBaseInfo Tracks1ShortShadowEnd;
    static const EnvironmentBaseInfo Tracks2;
    static const EnvironmentBaseInfo Tracks2ShadowMid;
    static const EnvironmentBaseInfo Tracks2ShortShadowStart;
    static const EnvironmentBaseInfo Tracks2ShortShadowEnd;
    static const EnvironmentBaseInfo Tracks3;
    // Three tracks have shadow starts and ends in both lengths, 2 blocks here and 1 block in the
    // short rows; one and two tracks have only the short ones.
    static const EnvironmentBaseInfo Tracks3ShadowStart;
    static const EnvironmentBaseInfo Tracks3ShadowMid;
    static const EnvironmentBaseInfo Tracks3ShadowEnd;
    static const EnvironmentBaseInfo Tracks3ShortShadowStart;
    static const EnvironmentBaseInfo Tracks3ShortShadowEnd;
    static const EnvironmentBaseInfo Tracks3Gates;
    static const EnvironmentBaseInfo Tracks3GatesShadow;
    static const EnvironmentBaseInfo Tracks3Special;

    using NamedBase = std::pair<EnvironmentBaseInfo, std::string_view>;
    // Every base that has a model, with its asset name, in this order.
    static const std::array<NamedBase, 18> AllGroundKinds;

    // Compares the kind, then the length. A member added to the struct joins this comparison by
    // itself, but GetHashCode takes it in only when extended by hand.
    friend constexpr bool operator==(const EnvironmentBaseInfo&, const EnvironmentBaseInfo&) = default;
    // 14297 + 29 x base kind hash + length, wrapping.
    int32_t GetHashCode() const;
    // "EnvironmentBaseInfo: kind=[EnvironmentBaseKind: ...] lengthInBlocks=2".
    std::string ToString() const;
    // The asset name, or "UNDEFINED" for a base without a model (None, a long shadow
    // start under one track...).
    static std::string GetName(const EnvironmentBaseInfo& info);
};

// The constants can't be defined inside the struct, where its type is still incomplete. Being
// inline, each is one shared object however many sources include the header.
inline constexpr EnvironmentBaseInfo EnvironmentBaseInfo::Tracks0{EnvironmentBaseKind::Tracks0, 2};
inline constexpr EnvironmentBaseInfo EnvironmentBaseInfo::Tracks1{EnvironmentBaseKind::Tracks1, 2};
inline constexpr EnvironmentBaseInfo EnvironmentBaseInfo::Tracks1ShadowMid{EnvironmentBaseKind::Tracks1ShadowMid, 2};
inline constexpr EnvironmentBaseInfo EnvironmentBaseInfo::Tracks1ShortShadowStart{
    EnvironmentBaseKind::Tracks1ShadowStart, 1};
inline constexpr EnvironmentBaseInfo EnvironmentBaseInfo::Tracks1ShortShadowEnd{EnvironmentBaseKind::Tracks1ShadowEnd,
                                                                                1};
inline constexpr EnvironmentBaseInfo EnvironmentBaseInfo::Tracks2{EnvironmentBaseKind::Tracks2, 2};
inline constexpr EnvironmentBaseInfo EnvironmentBaseInfo::Tracks2ShadowMid{EnvironmentBaseKind::Tracks2ShadowMid, 2};
inline constexpr EnvironmentBaseInfo EnvironmentBaseInfo::Tracks2ShortShadowStart{
    EnvironmentBaseKind::Tracks2ShadowStart, 1};
inline constexpr EnvironmentBaseInfo EnvironmentBaseInfo::Tracks2ShortShadowEnd{EnvironmentBaseKind::Tracks2ShadowEnd,
                                                                                1};
inline constexpr EnvironmentBaseInfo EnvironmentBaseInfo::Tracks3{EnvironmentBaseKind::Tracks3, 2};
inline constexpr EnvironmentBaseInfo EnvironmentBaseInfo::Tracks3ShadowStart{EnvironmentBaseKind::Tracks3ShadowStart,
                                                                             2};
inline constexpr EnvironmentBaseInfo EnvironmentBaseInfo::Tracks3ShadowMid{EnvironmentBaseKind::Tracks3ShadowMid, 2};
inline constexpr EnvironmentBaseInfo EnvironmentBaseInfo::Tracks3ShadowEnd{EnvironmentBaseKind::Tracks3ShadowEnd, 2};
inline constexpr EnvironmentBaseInfo EnvironmentBaseInfo::Tracks3ShortShadowStart{
    EnvironmentBaseKind::Tracks3ShadowStart, 1};
inline constexpr EnvironmentBaseInfo EnvironmentBaseInfo::Tracks3ShortShadowEnd{EnvironmentBaseKind::Tracks3ShadowEnd,
                                                                                1};
inline constexpr EnvironmentBaseInfo EnvironmentBaseInfo::Tracks3Gates{EnvironmentBaseKind::Tracks3Gates, 2};
// One piece carries the whole shadow, start and end together, over 4 blocks, twice the length of
// the plain gates.
inline constexpr EnvironmentBaseInfo EnvironmentBaseInfo::Tracks3GatesShadow{EnvironmentBaseKind::Tracks3GatesShadow,
                                                                             4};
inline constexpr EnvironmentBaseInfo EnvironmentBaseInfo::Tracks3Special{EnvironmentBaseKind::Tracks3Special, 1};

// The size is written out by hand: an 18-row table with fewer entries would still compile, its
// tail filled with default bases (None, length 0) and empty names, and GetName would then return
// an empty name for such a base. The rows are all different, so their order doesn't change what
// GetName finds.
inline constexpr std::array<EnvironmentBaseInfo::NamedBase, 18> EnvironmentBaseInfo::AllGroundKinds{{
    {EnvironmentBaseInfo::Tracks0, "tracks_0"},
    {EnvironmentBaseInfo::Tracks1, "tracks_1"},
    {EnvironmentBaseInfo::Tracks1ShadowMid, "tracks_1_shadow_mid"},
    {EnvironmentBaseInfo::Tracks1ShortShadowStart, "tracks_1_short_shadow_start"},
    {EnvironmentBaseInfo::Tracks1ShortShadowEnd, "tracks_1_short_shadow_end"},
    {EnvironmentBaseInfo::Tracks2, "tracks_2"},
    {EnvironmentBaseInfo::Tracks2ShadowMid, "tracks_2_shadow_mid"},
    {EnvironmentBaseInfo::Tracks2ShortShadowStart, "tracks_2_short_shadow_start"},
    {EnvironmentBaseInfo::Tracks2ShortShadowEnd, "tracks_2_short_shadow_end"},
    {EnvironmentBaseInfo::Tracks3, "tracks_3"},
    {EnvironmentBaseInfo::Tracks3ShadowStart, "tracks_3_shadow_start"},
    {EnvironmentBaseInfo::Tracks3ShadowMid, "tracks_3_shadow_mid"},
    {EnvironmentBaseInfo::Tracks3ShadowEnd, "tracks_3_shadow_end"},
    {EnvironmentBaseInfo::Tracks3ShortShadowStart, "tracks_3_short_shadow_start"},
    {EnvironmentBaseInfo::Tracks3ShortShadowEnd, "tracks_3_short_shadow_end"},
    {EnvironmentBaseInfo::Tracks3Gates, "tracks_3_gates"},
    {EnvironmentBaseInfo::Tracks3GatesShadow, "tracks_3_gates_shadow"},
    {EnvironmentBaseInfo::Tracks3Special, "tracks_3_special"},
}};

template <>
struct std::hash<EnvironmentBaseInfo> {
    size_t operator()(const EnvironmentBaseInfo& info) const noexcept {
        // Passing through uint32_t keeps a negative hash from being sign-extended into a 64-bit
        // size_t: -1 becomes 4294967295.
        return static_cast<size_t>(static_cast<uint32_t>(info.GetHashCode()));
    }
};
