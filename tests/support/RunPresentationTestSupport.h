#pragma once
// The game scene with the runner's presentation attached (the in-run driver and
// its code-built templates), and a recorder of the clip calls on the runner's and
// the mounted board's animation wrappers.
#include "game/run/GameScene.h"
#include "presentation/run/CharacterRendering.h"
#include "presentation/run/PresentationScene.h"

#include "support/PowerupTestSupport.h"

#include <string>
#include <vector>

namespace presentationtest {

using VARNOK::Orvane::Characters::CharacterRendering;

// "CrossFade() run , 0.2" for the runner, "board: ..." for the board.
class ClipCalls {
public:
    void Listen(CharacterRendering& driver) {
        m_runner = driver.CharacterSafeAnimation().OnSafeAnimationEvent.Subscribe(
            [this](VARNOK::Common::SafeAnimation&, const auto& args) { calls.push_back(args.Message()); });
        m_board = driver.HoverboardSafeAnimation().OnSafeAnimationEvent.Subscribe(
            [this](VARNOK::Common::SafeAnimation&, const auto& args) { calls.push_back("board: " + args.Message()); });
    }
    std::vector<std::string> calls;

private:
    Connection m_runner;
    Connection m_board;
};

class PresentedRunFixture : public PowerupFixture {
protected:
    // The scene of GameScene::Build with the presentation attached to the runner.
    void BuildPresentedScene() {
        track = std::make_unique<runtest::TestTrack>();
        GameScene::CreateCameras();
        Character* runner = GameScene::CreateRunner();
        GameScene::CreatePowerups();
        GameScene::CreateGuard();
        GameScene::CreateRevive();
        driver = PresentationScene::AttachToRunner(*runner);
        game = GameScene::CreateRunController();
        GameScene::CreateCharacterEffects();
        character = Character::Instance();
        Frame();
    }
    void StartPresentedRun() {
        BuildPresentedScene();
        StartRunning();
        collection = game->Modifiers();
        calls.Listen(*driver);
    }
    engine::Animation* RunnerAnimation() const { return driver->CharacterAnimation(); }

    CharacterRendering* driver = nullptr;
    ClipCalls calls;
};

} // namespace presentationtest
