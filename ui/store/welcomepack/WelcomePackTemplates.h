#pragma once
#include "engine/Forward.h"

// The welcome pack's templates, built in code: the popup (registered under its
// screen name) and the store cell the store screen copies.

namespace UI::WelcomePack {

struct WelcomePackTemplates {
    // The store's cell, made under the store's templates.
    static engine::GameObject* BannerCell(engine::GameObject& templates);
    // The value sticker, made under the parent at the position.
    static engine::GameObject* Sticker(engine::GameObject& parent, float x, float y);
};

} // namespace UI::WelcomePack
