#pragma once
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <string>
#include <string_view>

// How the text dump writes numbers and values: locale-free, at most two decimals,
// no trailing zeros ("12", "-0.5", "3.25").
namespace engine::ui::dump {

void Number(std::string& out, float value);
void Pair(std::string& out, Vector2 value);           // "(x, y)"
void Area(std::string& out, Rect value);              // "(x, y, w, h)"
void Colour(std::string& out, Color value);           // "#RRGGBBAA"
void Quoted(std::string& out, std::string_view text); // "text" with \n, \" and \\ escaped

} // namespace engine::ui::dump
