/*
 * Holds the fixed palette that tints standings rows and rank headers. Row ranks 1 to 4 use sets 00
 * to 30, and the ranks after them share set 40. Row code picks between dark and light by position
 * in the group, while a header takes title, shadow and background together.
 */
#pragma once
#include "engine/math/Color.h"

// The tournament rows' and headers' colours, one set per rank group (00 the best
// group ... 40 the groups without a medal).
namespace ZurEra::UI::ZurEraColors {

// Turns channels of 0 to 255 into the 0 to 1 range with full opacity: 255, 214, 64 becomes about
// 1.0, 0.84, 0.25. Values are not clamped, so a channel above 255 would exceed 1.
constexpr engine::Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}

// Replaces the rank shades on the local player's row.
inline constexpr engine::Color ZURERA_ME_PLAYER_BACKGROUND_COLOUR = Rgb(255, 214, 64);
// In each pair the light shade is higher in all three channels, which keeps alternating rows
// apart.
inline constexpr engine::Color ZURERA_PLAYER_BACKGOURD_00_DARK_COLOUR = Rgb(160, 226, 247);
inline constexpr engine::Color ZURERA_PLAYER_BACKGOURD_00_LIGHT_COLOUR = Rgb(196, 238, 251);
inline constexpr engine::Color ZURERA_PLAYER_BACKGOURD_10_DARK_COLOUR = Rgb(250, 216, 120);
inline constexpr engine::Color ZURERA_PLAYER_BACKGOURD_10_LIGHT_COLOUR = Rgb(252, 232, 170);
inline constexpr engine::Color ZURERA_PLAYER_BACKGOURD_20_DARK_COLOUR = Rgb(206, 214, 224);
inline constexpr engine::Color ZURERA_PLAYER_BACKGOURD_20_LIGHT_COLOUR = Rgb(226, 232, 240);
inline constexpr engine::Color ZURERA_PLAYER_BACKGOURD_30_DARK_COLOUR = Rgb(232, 186, 150);
inline constexpr engine::Color ZURERA_PLAYER_BACKGOURD_30_LIGHT_COLOUR = Rgb(242, 208, 182);
// Also the fallback for ranks outside 1 to 4; past rank 10 only the dark one is used.
inline constexpr engine::Color ZURERA_PLAYER_BACKGOURD_40_DARK_COLOUR = Rgb(200, 220, 236);
inline constexpr engine::Color ZURERA_PLAYER_BACKGOURD_40_LIGHT_COLOUR = Rgb(222, 235, 245);

// Titles are white in every set, so the darker shadow and the background carry the difference
// between groups.
inline constexpr engine::Color ZURERA_RANK_HEADER_00_TITLE_COLOUR = Rgb(255, 255, 255);
inline constexpr engine::Color ZURERA_RANK_HEADER_00_TITLE_SHADOW_COLOUR = Rgb(20, 120, 170);
inline constexpr engine::Color ZURERA_RANK_HEADER_00_BACKGROUND_COLOUR = Rgb(64, 190, 235);
inline constexpr engine::Color ZURERA_RANK_HEADER_10_TITLE_COLOUR = Rgb(255, 255, 255);
inline constexpr engine::Color ZURERA_RANK_HEADER_10_TITLE_SHADOW_COLOUR = Rgb(190, 120, 10);
inline constexpr engine::Color ZURERA_RANK_HEADER_10_BACKGROUND_COLOUR = Rgb(245, 180, 30);
inline constexpr engine::Color ZURERA_RANK_HEADER_20_TITLE_COLOUR = Rgb(255, 255, 255);
inline constexpr engine::Color ZURERA_RANK_HEADER_20_TITLE_SHADOW_COLOUR = Rgb(110, 124, 140);
inline constexpr engine::Color ZURERA_RANK_HEADER_20_BACKGROUND_COLOUR = Rgb(160, 174, 190);
inline constexpr engine::Color ZURERA_RANK_HEADER_30_TITLE_COLOUR = Rgb(255, 255, 255);
inline constexpr engine::Color ZURERA_RANK_HEADER_30_TITLE_SHADOW_COLOUR = Rgb(140, 80, 40);
inline constexpr engine::Color ZURERA_RANK_HEADER_30_BACKGROUND_COLOUR = Rgb(200, 130, 80);
inline constexpr engine::Color ZURERA_RANK_HEADER_40_TITLE_COLOUR = Rgb(255, 255, 255);
inline constexpr engine::Color ZURERA_RANK_HEADER_40_TITLE_SHADOW_COLOUR = Rgb(80, 110, 140);
inline constexpr engine::Color ZURERA_RANK_HEADER_40_BACKGROUND_COLOUR = Rgb(130, 160, 190);

} // namespace ZurEra::UI::ZurEraColors
