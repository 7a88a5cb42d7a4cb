/*
 * Chooses animation names from lists, mostly at random. The exclusion overloads narrow a list and
 * pass the rest to GetRandomAnimationName, while board jumps go through RandomHoverJumpIndex so
 * that a jump and its hangtime share one index. An empty list logs an error and yields empty names
 * instead of failing.
 */
#include "presentation/run/Animations.h"

#include "engine/math/Random.h"
#include "foundation/logging/SDebug.h"
#include "storage/save/facades/PlayerSave.h"

#include <algorithm>
#include <string_view>

namespace VARNOK::Orvane::Characters {

std::string Animations::TopMenu() const {
    // Just one character in outfit 1 uses the second clip; every other case takes the first.
    const bool secondClip =
        PlayerSave::currentCharacterId() == ::Characters::CharacterId::vidoza && PlayerSave::currentOutfitIndex() == 1;
    const size_t index = secondClip ? 1 : 0;
    if (index >= TOP_MENU.size()) {
        SDebug::LogError("[CharacterRendering] the top-menu list has no clip " + std::to_string(index));
        return {};
    }
    return TOP_MENU[index];
}

std::string Animations::GetRandomAnimationName(const Names& animationsNames) {
    if (animationsNames.empty()) {
        SDebug::LogError("[CharacterRendering] a clip was asked of an empty list");
        return {};
    }
    // One name needs no draw: the shared random source stays as the run left it.
    if (animationsNames.size() == 1) return animationsNames.front();
    const int32_t index = engine::Random::Range(0, static_cast<int32_t>(animationsNames.size()));
    return animationsNames[static_cast<size_t>(index)];
}

std::string Animations::GetRandomAnimationNameExcluding(const Names& animationNames,
                                                        const std::string& excludeAnimationName) {
    // Wraps the single name in a reused list, whose old content has to be cleared first.
    _animationNamesExcluded.clear();
    _animationNamesExcluded.push_back(excludeAnimationName);
    return GetRandomAnimationNameExcluding(animationNames, _animationNamesExcluded);
}

std::string Animations::GetRandomAnimationNameExcluding(const Names& animationNames,
                                                        const Names& excludeAnimationNames) {
    // A lone name is returned even if it is excluded, so the caller still gets a clip.
    if (animationNames.size() == 1) return animationNames.front();
    _animationNamesFiltered.clear();
    for (const std::string& name : animationNames)
        if (std::find(excludeAnimationNames.begin(), excludeAnimationNames.end(), name) == excludeAnimationNames.end())
            _animationNamesFiltered.push_back(name);
    // From a, b, c without b, the draw is between a and c. If nothing is left, the call logs and
    // returns an empty name.
    return GetRandomAnimationName(_animationNamesFiltered);
}

std::optional<size_t> Animations::RandomHoverJumpIndex(const Names& hoverboardJump, const Names& hoverboardHangtime) {
    // The shorter list sets the limit, since the index must fit both: with 3 jumps and 2 hangtimes
    // it is 0 or 1.
    const size_t count = std::min(hoverboardJump.size(), hoverboardHangtime.size());
    if (count == 0) {
        SDebug::LogError("[CharacterRendering] a board jump was asked of an empty list");
        return std::nullopt;
    }
    return count == 1 ? size_t{0} : static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(count)));
}

Animations::Names Animations::GetRandomHoverJumps(const Names& hoverboardJump, const Names& hoverboardHangtime) {
    const std::optional<size_t> index = RandomHoverJumpIndex(hoverboardJump, hoverboardHangtime);
    // Two empty names keep the result at two entries, so callers can read both without checking
    // the size.
    if (!index) return {std::string(), std::string()};
    return {hoverboardJump[*index], hoverboardHangtime[*index]};
}

void Animations::PickHoverboardJump(std::string& jump, std::string& hangtime) const {
    const std::optional<size_t> index = RandomHoverJumpIndex(JUMP, HANGTIME);
    // Writes into the caller's strings, which can reuse their storage; without an index both end
    // up empty.
    jump.assign(index ? JUMP[*index] : std::string_view());
    hangtime.assign(index ? HANGTIME[*index] : std::string_view());
}

} // namespace VARNOK::Orvane::Characters
