#pragma once
#include "engine/Forward.h"
#include "engine/math/Color.h"

#include <string_view>

// How the store's views show a button's availability, clear a parent, colour (and write) a label with its effect and
// draw a sprite as a gradient; a widget the template left out (none) is passed over.
class UIButtonOverlayOff;

namespace UI::Store {

// Every child of the parent deactivated, taken off and destroyed.
void DestroyChildren(engine::Transform& parent);
// The button in its normal state when available, else in its not-available one.
void ShowAvailable(UIButtonOverlayOff* button, bool available);
// The label's colour and its effect's (outline or shadow).
void Colour(engine::ui::Label* label, engine::Color color, engine::Color effect);
// The label's text, then its colour and its effect's.
void Style(engine::ui::Label* label, std::string_view text, engine::Color color, engine::Color effect);
// The sprite drawn as a gradient from top to bottom.
void Gradient(engine::ui::Sprite* sprite, engine::Color top, engine::Color bottom);

} // namespace UI::Store
