#pragma once
#include "track/themes/Theme.h"

#include <cstdint>
#include <memory>
#include <string>

class ThemeManager;

namespace engine {
class Camera;
class Transform;
} // namespace engine

// The track's look as the game scene carries it, made in code where a phone build
// loads it with the scene: the theme manager holding the chosen theme, the combined
// ground bases (built once from that theme), the environment background, the
// distant scenery and the runner's theme effects with the roofed culling and the
// roll-impact effect in the theme's colours. Create it
// before the route manager, which initialises the theme's environment transitions
// when it is set up, and before the runner exists or after: the effects move onto
// the runner when they start. Main thread only.
class TrackScene {
public:
    struct Look {
        ThemeManager* manager = nullptr;
        std::string themeName;
        int32_t combinedBases = 0;
    };

    static Look CreateLook(std::shared_ptr<Theme> theme);
    // The per-layer cull distances of the camera that shows the track, which the theme
    // sets when it is applied (on the first frame): give it the camera before then.
    static void CullWith(engine::Camera& camera);

private:
    static void AddRollImpact(engine::Transform& effects);
};
