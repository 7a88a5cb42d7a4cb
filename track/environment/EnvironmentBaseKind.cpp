/*
 * Hashing and text for the base kind and for the base info that wraps it, where the info's
 * versions build on the kind's, plus the asset name lookup.
 */
#include "track/environment/EnvironmentBaseKind.h"

#include "track/environment/EnvironmentBaseInfo.h"
#include "track/environment/EnvironmentText.h"

int32_t EnvironmentBaseKind::GetHashCode() const {
    // Unsigned arithmetic makes overflow wrap, where signed overflow would be undefined. Tracks3
    // gives 414613 + 841 x 2 + 29 x 0 + 3 = 416298.
    const uint32_t hash =
        ((17u * 29u + static_cast<uint32_t>(Type)) * 29u + static_cast<uint32_t>(ShadowSequence)) * 29u +
        static_cast<uint32_t>(NumTracks);
    return static_cast<int32_t>(hash);
}

std::string EnvironmentBaseKind::ToString() const {
    return "EnvironmentBaseKind: type=" + EnumText(Type) + " shadow=" + EnumText(ShadowSequence) +
           " numTrack=" + std::to_string(NumTracks);
}

int32_t EnvironmentBaseInfo::GetHashCode() const {
    const uint32_t hash =
        (17u * 29u + static_cast<uint32_t>(BaseKind.GetHashCode())) * 29u + static_cast<uint32_t>(LengthInBlocks);
    return static_cast<int32_t>(hash);
}

std::string EnvironmentBaseInfo::ToString() const {
    return "EnvironmentBaseInfo: kind=[" + BaseKind.ToString() + "] lengthInBlocks=" + std::to_string(LengthInBlocks);
}

std::string EnvironmentBaseInfo::GetName(const EnvironmentBaseInfo& info) {
    // A linear scan; both kind and length must match.
    for (const NamedBase& entry : AllGroundKinds)
        if (entry.first == info) return std::string(entry.second);
    return "UNDEFINED";
}
