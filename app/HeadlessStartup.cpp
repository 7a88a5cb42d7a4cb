/*
 * Brings the game up through a loading scene and records the frame in which start-up finished.
 * Start registers the scenes, loads the first one, creates the housekeeping and then begins the
 * bundle loading, and this order matters because each step relies on the one before. A watcher
 * that outlives the loading scene fills the shared state from which Summary reads.
 */
#include "app/HeadlessStartup.h"

#include "app/HeadlessLoading.h"
#include "app/HeadlessScreens.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/loop/Time.h"
#include "game/run/GameScene.h"
#include "startup/HouseKeeper.h"
#include "startup/LoadLevelCtrl.h"
#include "track/GamePositionRoot.h"

#include <cstdio>
#include <optional>

namespace {

constexpr const char* LOADING_SCENE = "Bootstrap";

struct State {
    std::optional<int32_t> finishedFrame;
};

State& S() {
    static State state;
    return state;
}

// Notes the frame in which the loading scene handed over.
class StartupWatch : public engine::Behaviour {
public:
    void Update() override {
        // The first finished frame is kept; later updates leave it alone.
        if (S().finishedFrame || !LoadLevel::LoadLevelCtrl::startupFinished()) return;
        S().finishedFrame = engine::Time::frameCount();
    }
};

} // namespace

void HeadlessStartup::Start(bool gameScene, std::function<void()> beforeAwards) {
    // A repeated start must not report the frame of the previous one.
    S() = State{};
    // Subscribed before the HouseKeeper component is added, since its creation runs the steps; a
    // later subscription would miss the awards step.
    engine::Connection steps =
        HouseKeeper::stepStarted.Subscribe([beforeAwards = std::move(beforeAwards)](std::string_view step) {
            if (step == HouseKeeper::AwardsStep && beforeAwards) beforeAwards();
        });
    // Registered ahead of HeadlessLoading::Start, which adds an empty game scene only if none is
    // known. With gameScene false this one is empty too.
    engine::SceneManager::RegisterScene(LoadLevel::LoadLevelCtrl::GAME_SCENE_NAME, [gameScene](engine::Scene&) {
        if (!gameScene) return;
        engine::GameObject::Create("GamePositionRoot")->AddComponent<GamePositionRoot>();
        GameScene::Build();
        HeadlessScreens::AttachToScene();
    });
    // The loading scene's objects keep themselves alive across its load, so they are
    // made at once: the housekeeping starts the managers before anything reads them.
    engine::SceneManager::RegisterScene(LOADING_SCENE, [](engine::Scene&) {});
    engine::SceneManager::LoadScene(LOADING_SCENE);
    engine::GameObject* keeper = engine::GameObject::Create("HouseKeeper");
    keeper->AddComponent<HouseKeeper>();
    engine::GameObject* watch = engine::GameObject::Create("StartupWatch");
    watch->AddComponent<StartupWatch>();
    engine::DontDestroyOnLoad(watch);
    // Comes after the HouseKeeper, so the managers have been started when the loading controller
    // is created.
    HeadlessLoading::Start();
}

std::string HeadlessStartup::Summary() {
    char text[96];
    const std::string frame = S().finishedFrame ? std::to_string(*S().finishedFrame) : std::string("-");
    // The seconds are turned into milliseconds: 0.0421 s, 12 steps and frame 87 give ", start-up
    // 42.1 ms in 12 steps, finished in frame 87". Longer text would be cut to fit the buffer.
    std::snprintf(text, sizeof text, ", start-up %.1f ms in %zu steps, finished in frame %s",
                  HouseKeeper::startupSeconds() * 1000.0, HouseKeeper::startupTimings().size(), frame.c_str());
    return text;
}

void HeadlessStartup::Stop() {
    HeadlessLoading::Stop();
}
