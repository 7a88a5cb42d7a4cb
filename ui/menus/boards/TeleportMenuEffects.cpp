/*
 * Builds the menu hop effects in code and hangs them on the board bundle templates. GiveToBoards
 * walks the boards with custom themes, loads the bundle of those with a teleporting theme and
 * fills the empty menu effect of their teleporting sets. MenuHop makes the effect object, and Puff
 * makes the two smoke players under it. The result is stored in the set itself, so a later call
 * passes over sets already filled.
 */
#include "ui/menus/boards/TeleportMenuEffects.h"

#include "engine/rendering/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/effects/ColorTeleboardEffect.h"
#include "presentation/boards/HoverboardBundle.h"
#include "presentation/boards/HoverboardModelFactory.h"
#include "presentation/effects/EffectPlayer.h"
#include "progression/records/HoverboardThemes.h"
#include "ui/framework/effects/menu/FixedRotation.h"
#include "ui/framework/effects/teleboard/BatTeleboardMenuEffect.h"
#include "ui/framework/effects/teleboard/ColorTeleboardMenuEffect.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>
#include <string>

namespace UI::Screens {

namespace {

// With false the child keeps its local placement, so it sits relative to the parent.
engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* child = engine::GameObject::CreateAsset(name);
    child->transform()->SetParent(parent->transform(), false);
    return child;
}

// A puff: three frames of smoke shown one after another, upright before the menu's
// camera whatever the board or character under it does.
EffectPlayer* Puff(engine::GameObject* hop, const std::string& name) {
    engine::GameObject* puff = Child(hop, name);
    puff->AddComponent<Effects::FixedRotation>();
    auto* player = puff->AddComponent<EffectPlayer>();
    player->_duration = 0.3f;
    for (int frame = 0; frame < 3; ++frame) {
        engine::GameObject* smoke = Child(puff, name + "Frame" + std::to_string(frame));
        smoke->AddComponent<engine::MeshRenderer>();
        // The frames start hidden, so no smoke shows before the puff is played.
        smoke->SetActive(false);
        player->_effectList.emplace_back(smoke);
    }
    return player;
}

engine::GameObject* MenuHop(bool colourSplash) {
    engine::GameObject* hop =
        engine::GameObject::CreateAsset(colourSplash ? "ColorTeleboardMenuFX" : "BatTeleboardMenuFX");
    // Both kinds are reached through this one pointer, so the puffs are attached by the same two
    // lines.
    Effects::BatTeleboardMenuEffect* effect = nullptr;
    if (colourSplash) {
        auto* colour = hop->AddComponent<Effects::ColorTeleboardMenuEffect>();
        colour->colorNumber = 4; // the columns of the run's hop
        effect = colour;
    } else {
        effect = hop->AddComponent<Effects::BatTeleboardMenuEffect>();
    }
    effect->_poof1 = engine::Ref<EffectPlayer>(Puff(hop, "poof1"));
    effect->_poof2 = engine::Ref<EffectPlayer>(Puff(hop, "poof2"));
    return hop;
}

bool Teleports(const std::vector<HoverboardThemes::HoverboardTheme>& themes) {
    return std::any_of(themes.begin(), themes.end(),
                       [](const auto& theme) { return theme.power == BoardAbility::Teleport; });
}

} // namespace

// The bundles are the game scene's (registered as the runner is set up); a board whose
// bundle is not registered has no preview to give an effect to.
void TeleportMenuEffects::GiveToBoards() {
    for (const auto& [board, themes] : HoverboardThemes::hoverboardCustomThemes()) {
        // Tested on the records first, so no template is loaded for a board without a teleporting
        // theme.
        if (!Teleports(themes)) continue;
        const std::string path =
            std::string(HoverboardModelFactory::kBundleFolder) + boost::describe::enum_to_string(board, "");
        engine::GameObject* bundleTemplate = engine::Resources::LoadTemplate(path);
        auto* bundle = bundleTemplate ? bundleTemplate->GetComponent<HoverboardBundle>() : nullptr;
        if (!bundle) continue;
        for (HoverboardBundle::CustomSet& set : bundle->_customSets) {
            const engine::GameObject* hop = set.ExtraFXPrefab.get();
            // Three cases are passed over: a set with another ability, one without a hop for the
            // run, and one that already has a menu effect.
            if (set.ability != BoardAbility::Teleport || !hop || set.ExtraMenuFXPrefab) continue;
            // The run's prefab decides the kind: with a ColorTeleboardEffect on it the set gets
            // ColorTeleboardMenuFX, else BatTeleboardMenuFX.
            set.ExtraMenuFXPrefab =
                engine::Ref<engine::GameObject>(MenuHop(hop->GetComponent<ColorTeleboardEffect>() != nullptr));
        }
    }
}

} // namespace UI::Screens
