#pragma once
#include "engine/math/Color.h"

// How the store's views colour a label with its effect and a sprite with a gradient;
// a widget the template left out (none) is passed over.
namespace engine::ui {
class Label;
class Sprite;
} // namespace engine::ui

namespace UI::Store {

// The label's colour and its effect's (outline or shadow).
void Colour(engine::ui::Label* label, engine::Color color, engine::Color effect);
// The sprite drawn as a gradient from top to bottom.
void Gradient(engine::ui::Sprite* sprite, engine::Color top, engine::Color bottom);

} // namespace UI::Store
