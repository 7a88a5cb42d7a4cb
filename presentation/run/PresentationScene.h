#pragma once
#include "engine/Forward.h"

class Character;
namespace VARNOK::Orvane::Characters {
class CharacterRendering;
}

// The runner's presentation as the game scene carries it, made in code where a phone
// build loads it with the scene: the in-run driver on the runner's object with its
// clip arrays (each movement's clips by the names the runner's animation holds),
// the character model template (rig, shadow, spray can, coin magnet, jetpack and
// pogostick), the effects template, and the "normal" board's template under
// "Prefabs/HoverboardAssets/" with its board clips. Attach it after the power-ups,
// guard and revive and before the run controller, which initializes the runner and
// so the driver. Main thread only.
class PresentationScene {
public:
    // Clip lengths the run waits on (seconds).
    static constexpr float kIntroRunSeconds = 1.0f;

    static VARNOK::Orvane::Characters::CharacterRendering* AttachToRunner(Character& runner);
    // A character model: its rig, shadow, spray can, coin magnet, jetpack and pogostick,
    // the idle's spray keyframes and its animation relay; the runner's and the menus'.
    static engine::GameObject* CreateCharacterModelTemplate();
    // The bare rig a menu preview is built on: the character's meshes and outfit fill
    // its renderers, and its animation on "root" takes the poses.
    static engine::GameObject* CreatePreviewRigTemplate();
    // Registers a bundle template for every board of the catalogue that has none.
    static void RegisterBoards();
};
