// One frame of the in-run HUD at its busiest: eight power-up bars filled, both
// gauges turning and fading, the slide-in buttons up and pulsing, a message
// fading, the score and the multiplier's count-up rewritten, against the same
// scene's frame under another screen (the HUD hidden). The gauges and the message
// are started again, untimed, before they settle. Reports the heap allocations of
// a HUD frame ("allocs/frame"; it must read 0).
#include "EngineScope.h"
#include "FrameAllocations.h"
#include "PhoneBench.h"
#include "SceneSave.h"

#include "engine/resources/Resources.h"
#include "engine/ui/core/Messages.h"
#include "game/hooks/RunStats.h"
#include "game/run/Game.h"
#include "game/run/GameScene.h"
#include "game/run/GameStateMachine.h"
#include "progression/PlayerUpgrades.h"
#include "progression/records/ActivePowerup.h"
#include "progression/stats/GameStats.h"
#include "startup/LoadLevelCtrl.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/OnboardingSave.h"
#include "ui/framework/InterfaceRoot.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/controller/scene/UIScreenControllerScene.h"
#include "ui/framework/screens/PlaceholderTemplates.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/ingame/hud/IngameScreen.h"
#include "ui/ingame/hud/UIMessageHelper.h"
#include "ui/ingame/powerups/SlideinPowerupHelper.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

namespace {

// Frames between the untimed restarts of the gauges and the message.
constexpr int32_t kRestartEvery = 30;

constexpr UpgradeType kPowerups[] = {
    UpgradeType::coinmagnet, UpgradeType::supersneakers,  UpgradeType::doubleMultiplier,
    UpgradeType::hoverboard, UpgradeType::scorebooster,   UpgradeType::doubleCoinsMysteryPowerup,
    UpgradeType::doubleJump, UpgradeType::plusMultiplier,
};

// The game scene in the menu with the interface over it, on a save of its own.
class HudScene {
public:
    explicit HudScene(EngineScope& scope) : m_scope(scope) {
        OnboardingSave::SetIsTutorialCompleted(true);
        // A player past the hoverboard hint: no one-off showing in the measured frames.
        OnboardingSave::SetNumberOfHoverboardsUsed(1);
        InventorySave::IncreaseAmount(UpgradeType::headstart2000, 3);
        InventorySave::IncreaseAmount(UpgradeType::scorebooster, 3);
        LoadLevel::LoadLevelCtrl::SetStartupFinishedForTests(true);
        VARNOK::Orvane::StateSystem::GameStateMachine::ResetForTests();
        GameStats::ResetForTests();
        RunStats::Install(&GameStats::Instance());
        PlayerUpgrades::InstallForRun();
        engine::Resources::RegisterTemplate<IngameScreen>();
        m_placeholders = PlaceholderTemplates::Register();
        controller = UIScreenControllerScene::Create(*UI::InterfaceRoot::Create());
        UIMessageHelper::Create(*controller->_topLayer->transform());
        GameScene::Build();
        for (int i = 0; i < 30; ++i)
            m_scope.Frame();
        controller->PushScreen(UIScreens::INGAME_SCREEN);
        m_scope.Frame();
        hud = IngameScreen::instance();
        GameStats& stats = GameStats::Instance();
        for (UpgradeType type : kPowerups)
            stats.TriggerPowerup(type, false)->timeLeft = 30;
        stats.SetIsPausedPowerups(true);
        stats.SetScoreBoosterActivated(true);
        stats.SetScoreBoosterTier(1);
        if (hud) {
            SlideinPowerupHelper& buttons = *hud->slideinPowerupHelper.get();
            buttons.ShowPowerups();
            // The buttons stay up: their slide-outs are no steady frames.
            engine::ui::Messages::CancelInvoke(buttons, "HideScorebooster");
            engine::ui::Messages::CancelInvoke(buttons, "HideHeadstart");
        }
        Restart();
        for (int i = 0; i < 90; ++i)
            Frame();
    }
    ~HudScene() {
        PlaceholderTemplates::Unregister(m_placeholders);
        engine::Resources::UnregisterTemplate<IngameScreen>();
        PlayerUpgrades::RemoveFromRun();
        RunStats::Remove(&GameStats::Instance());
        LoadLevel::LoadLevelCtrl::ResetForTests();
    }
    HudScene(const HudScene&) = delete;
    HudScene& operator=(const HudScene&) = delete;

    // The gauges turn and fade from the start, a message starts its fade, the
    // count-up starts over.
    void Restart() {
        SlideinPowerupHelper::OnHeadstartActivated.Invoke(1 + m_restarts % 3);
        SlideinPowerupHelper::OnScoreBoostActivated.Invoke(1 + m_restarts % 3);
        if (UIMessageHelper* message = UIMessageHelper::instance()) message->ShowMessage("Double Jump", true);
        GameStats::Instance().SetScoreBoosterTier(1 + m_restarts % 3);
        ++m_restarts;
    }
    // A frame with the score moved on by a metre.
    void Frame() {
        GameStats::Instance().SetMetersInCurrentGame(++m_meters);
        m_scope.Frame();
    }

    UIScreenController* controller = nullptr;
    IngameScreen* hud = nullptr;

private:
    EngineScope& m_scope;
    SceneSave m_save{"hudframebench", 1080, 1920};
    std::vector<std::string> m_placeholders;
    int32_t m_restarts = 0;
    int32_t m_meters = 0;
};

void RunFrames(benchmark::State& state, HudScene& scene) {
    int32_t frame = 0;
    FrameAllocations counted;
    for (auto _ : state) {
        if (++frame % kRestartEvery == 0) {
            state.PauseTiming();
            scene.Restart();
            scene.Frame(); // the frame after a restart takes its first steps
            state.ResumeTiming();
        }
        counted.Count([&scene] { scene.Frame(); });
    }
    state.counters["allocs/frame"] = counted.PerFrame();
}

void BM_HudFrame(benchmark::State& state) {
    EngineScope scope;
    HudScene scene(scope);
    if (!scene.hud || !scene.hud->isActive()) {
        state.SkipWithError("the HUD did not show");
        return;
    }
    RunFrames(state, scene);
    state.counters["bars"] = static_cast<double>(GameStats::Instance().GetActivePowerups().size());
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

// The same scene with another screen on top: the HUD hidden, nothing of it steps.
void BM_SceneFrameUnderAnotherScreen(benchmark::State& state) {
    EngineScope scope;
    HudScene scene(scope);
    scene.controller->PushScreen(UIScreens::STORE_SCREEN);
    scope.Frame();
    RunFrames(state, scene);
}
BENCHMARK(BM_SceneFrameUnderAnotherScreen)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return RunOnSimulatedPhone(argc, argv, {{"BM_HudFrame", "BM_SceneFrameUnderAnotherScreen"}});
}
