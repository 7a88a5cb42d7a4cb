#pragma once
#include "engine/Forward.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"

#include <optional>
#include <string_view>

// How the automated player touches the screen: injected touches at points the
// toolkit's hit test says reach the control, as a finger would.
namespace HeadlessTaps {

void Touch(engine::TouchPhase phase, engine::Vector2 position);
// A tap is pressed on one frame and let go on a later one: the press is kept in
// `pressed` until then; letting go of no press touches nothing.
void Press(std::optional<engine::Vector2>& pressed, engine::Vector2 at);
void LetGo(std::optional<engine::Vector2>& pressed);

// The centre of the object where the hit test finds that object; none when something
// else lies on top or the object is inactive.
std::optional<engine::Vector2> TappableAt(const engine::GameObject& object);

// The first active object of that name (below `under` when given) that a tap reaches.
std::optional<engine::Vector2> ReachableNamed(std::string_view name, const engine::Transform* under = nullptr);

// An enabled control's centre where a tap reaches it.
std::optional<engine::Vector2> Reachable(const engine::ui::BoxCollider* control);

// The first enabled screen-change button (below `under`) that opens the popup of
// that name, where a tap reaches it.
std::optional<engine::Vector2> ReachableOpener(std::string_view popup, const engine::Transform& under);

} // namespace HeadlessTaps
