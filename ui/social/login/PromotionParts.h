#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Object.h"

#include <vector>

// What the log-in banner and the log-in popup show alike: the glint stars at their
// places, and the reward character as the one object of a render texture.
namespace Menus {
struct RenderTextureObject;
}

namespace PromotionParts {

using Stars = std::vector<engine::Ref<engine::GameObject>>;

// A copy of `source` at each of `positions`, reset to its place, added to `stars`;
// none where the position or the source is gone.
void PlaceStars(const Stars& positions, const engine::Ref<engine::GameObject>& source, Stars& stars);

// Plays every animation under `star`; the length of the first one's clip, 0 without one.
float PlayStar(const engine::Ref<engine::GameObject>& star);

// Ends the owner's star animations: the loop's flag down, its routine stopped and
// forgotten, the stars destroyed and forgotten (the next showing makes them again).
void StopStars(engine::Behaviour& owner, bool& running, engine::RoutineHandle& routine, Stars& stars);

// The reward character (the menu's model, named "Character"); none without the menu.
std::vector<Menus::RenderTextureObject> LogoCharacterObjects();

} // namespace PromotionParts
