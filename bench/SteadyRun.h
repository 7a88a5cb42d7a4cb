#pragma once
// A run brought to a steady frame for the run benchmarks: the game scene on a ground
// longer than the floating origin's reach, a finger resting on the screen.
#include "EngineScope.h"

#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/run/Game.h"
#include "game/run/GameScene.h"
#include "game/run/GameStateMachine.h"
#include "game/run/states/RunningState.h"
#include "track/GamePositionRoot.h"

namespace runbench {

inline void RestingFinger(engine::TouchPhase phase) {
    engine::Touch touch;
    touch.phase = phase;
    touch.position = {540, 400};
    engine::Input::InjectTouch(touch);
}

// A run started and stepped past the intro and the opening stumble's five seconds;
// none when it did not get there.
inline VARNOK::Orvane::Game* StartSteadyRun(EngineScope& scope) {
    using VARNOK::Orvane::StateSystem::GameStateMachine;
    GameStateMachine::ResetForTests();
    engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
    engine::GameObject::Create("GamePositionRoot")->AddComponent<GamePositionRoot>();
    // Ground longer than the floating origin's reach, so the runner never leaves it.
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetTag("Ground");
    ground->transform()->SetPosition({0, -5, 30000});
    ground->AddComponent<engine::BoxCollider>()->size = {200, 10, 62000};
    VARNOK::Orvane::Game* game = GameScene::Build();
    scope.Frame();
    game->StartNewGame();
    RestingFinger(engine::TouchPhase::Began);
    for (int i = 0; i < 400; ++i) {
        RestingFinger(engine::TouchPhase::Stationary);
        scope.Frame();
    }
    if (!GameStateMachine::Instance().IsCurrentState<VARNOK::Orvane::StateSystem::States::RunningState>())
        return nullptr;
    return game;
}

} // namespace runbench
