#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <initializer_list>

// The board and character screens under a restricted safe area: the ribbons move
// down by the top inset and the strip's parts up by the bottom one. Nothing moves
// on a screen without insets.
namespace UI::Screens::StripSafeArea {

void Apply(const engine::Ref<engine::GameObject>& ribbons,
           std::initializer_list<const engine::Ref<engine::GameObject>*> stripParts);

} // namespace UI::Screens::StripSafeArea
