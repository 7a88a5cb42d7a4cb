#pragma once
#include "engine/resources/Resources.h"

#include <cstdint>
#include <string>
#include <string_view>

class UIScreen;

// The two menu footers, built in code: the player's own ("Me": menu, characters,
// boards, awards) and the shop's (menu, boosts, earn coins, store). Each button
// pushes its screen; the screen it leads to selects and locks it. The shop footer's
// store button carries the coin-shop stickers. Main thread only.
namespace MenuFooters {

inline constexpr std::string_view ME_FOOTER = "Prefabs/UI/Footers/MeFooter";
inline constexpr std::string_view SHOP_FOOTER = "Prefabs/UI/Footers/ShopFooter";

struct MeFooterTemplate {
    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);
};
struct ShopFooterTemplate {
    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);
};
using Templates = engine::TemplateGroup<MeFooterTemplate, ShopFooterTemplate>;

// Gives a screen's template the footer at `path` (none while it is not registered)
// with button 1, 2 or 3 as the screen's own.
void Attach(UIScreen& screen, std::string_view path, int32_t ownButton);

} // namespace MenuFooters
