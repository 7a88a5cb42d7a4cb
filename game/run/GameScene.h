#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"

class Character;
namespace VARNOK::Orvane {
class Game;
}

// The game scene's own objects, made in code where a phone build loads them with the
// scene: the two cameras the input reads ("Main Camera", with the follow camera and
// its running preset and the tutorial's swipe arrow "arrow" below it, and "1normal 2D
// Camera"), the runner with its physics
// controller and its trigger capsule tagged "Player", and the run controller, made
// last because it wires the others when it is created.
// The runner's controller stands on the ground and passes through obstacles (the
// layers Character and Hit ignore each other); its capsule, on the Default layer,
// is what touches them. Main thread only.
// The runner's physics shapes (units).
struct RunnerShape {
    engine::Vector3 controllerCenter{0, 5, 0};
    float controllerHeight = 10.0f;
    float controllerRadius = 3.0f;
    float skinWidth = 0.08f;
    engine::Vector3 triggerCenter{0, 6, 0};
    float triggerHeight = 12.0f;
    float triggerRadius = 3.0f;
    // The coin magnet's and the long magnet's triggers (off until a magnet runs).
    engine::Vector3 magnetSize{80, 40, 120};
    engine::Vector3 longMagnetSize{100, 60, 240};
};

// The templates of the menus' model preview factories, which the run controller
// copies when it is created; none leaves the menus without 3D previews.
struct MenuFactoryTemplates {
    engine::GameObject* characterPreviews = nullptr;
    engine::GameObject* boardPreviews = nullptr;
};

class GameScene {
public:
    static void CreateCameras();
    static Character* CreateRunner(const RunnerShape& shape = RunnerShape{});
    // The run's power-ups on one object "Powerups": the long magnet, the coin magnet, the hoverboard,
    // the super sneakers, the double jump, double coins, the double score and the
    // plus multiplier.
    static engine::GameObject* CreatePowerups();
    // The guard and his dog behind the runner, with their clips, catch sets and
    // proximity loop.
    static engine::GameObject* CreateGuard();
    // The revive component, and the revive effect the runner carries.
    static engine::GameObject* CreateRevive();
    // The run controller, copying the menus' preview factory templates it is given.
    static VARNOK::Orvane::Game* CreateRunController(const MenuFactoryTemplates& menus = MenuFactoryTemplates{});
    // The runner's effects controller with its effect templates (after the run
    // controller, which it follows).
    static engine::GameObject* CreateCharacterEffects();
    // The cameras, the runner and the run controller.
    static VARNOK::Orvane::Game* BuildCore();
    // The whole scene: the cameras, the runner, the power-ups, the guard, the revive,
    // the run controller and the runner's effects.
    static VARNOK::Orvane::Game* Build();
};
