#pragma once
#include "engine/scene/Object.h"
#include "track/routes/RouteEnums.h"

#include <cstdint>
#include <string>

class RouteSection;

// Tells a builder what to do when its spawned leading edge reaches a game z: switch
// its spawn and build modes and, with a section, start that section there. A strict
// directive is met only exactly, at a z on the 180-unit grid.
struct BuildDirective {
    int32_t GamePositionZ = 0;
    bool IsApplicablePositionStrict = false;
    engine::Ref<RouteSection> Section;
    ::SectionSpawnMode SectionSpawnMode = ::SectionSpawnMode::None;
    ::ChunkBuildMode ChunkBuildMode = ::ChunkBuildMode::None;

    bool HasSection() const { return static_cast<bool>(Section); }
    // "BuildDirective at: 720 isStrict: True spawn: All build: Normal section: name".
    std::string ToString() const;
};
