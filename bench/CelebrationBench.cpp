// Twenty queued mystery-box prizes celebrated by taps at skip speed: each box opened
// by a press and release of its button, its reveal sped up by a tap on skip and
// continued once it waits; against the same number of frames of the same scene with
// no popup up. Reports the frames a celebration takes and the heap allocations of a
// frame in which the popup waits for the player ("allocs/waiting frame"; it must
// read 0).
#include "EngineScope.h"
#include "FrameAllocations.h"
#include "MenuBenchScene.h"
#include "PhoneBench.h"

#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/rendering/Screen.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/widgets/Label.h"
#include "progression/missions/MissionsManager.h"
#include "progression/rewards/RewardManager.h"
#include "startup/LoadLevelCtrl.h"
#include "storage/save/SaveManager.h"
#include "ui/framework/InterfaceRoot.h"
#include "ui/framework/coinbox/CoinBoxSizer.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/controller/scene/UIScreenControllerScene.h"
#include "ui/framework/screens/PlaceholderTemplates.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/rewards/celebration/CelebrationPopup.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int32_t kRewards = 20;
// Frames the player looks at a box, or a revealed prize, before tapping.
constexpr int32_t kLookFrames = 10;

using Origin = CelebrationPopup::Origin;
using Type = CelebrationPopup::RewardType;

class CelebrationScene {
public:
    explicit CelebrationScene(EngineScope& scope) : m_scope(scope) {
        engine::Screen::SetResolution(1080, 1920);
        MissionsManager::ResetForTests();
        RewardManager::ResetForTests();
        LoadLevel::LoadLevelCtrl::SetStartupFinishedForTests(true);
        engine::Resources::RegisterTemplate<CoinBoxSizer>();
        engine::Resources::RegisterTemplate<CelebrationPopup>();
        m_placeholders = PlaceholderTemplates::Register();
        controller = UIScreenControllerScene::Create(*UI::InterfaceRoot::Create());
        controller->PushScreen(UIScreens::FRONT_SCREEN);
        for (int i = 0; i < 30; ++i)
            m_scope.Frame();
    }
    ~CelebrationScene() {
        PlaceholderTemplates::Unregister(m_placeholders);
        engine::Resources::UnregisterTemplate<CelebrationPopup>();
        engine::Resources::UnregisterTemplate(UIScreen::kCoinboxTemplate);
        RewardManager::ResetForTests();
        MissionsManager::ResetForTests();
        LoadLevel::LoadLevelCtrl::ResetForTests();
    }
    CelebrationScene(const CelebrationScene&) = delete;
    CelebrationScene& operator=(const CelebrationScene&) = delete;

    void Queue() {
        for (int32_t i = 0; i < kRewards; ++i) {
            auto reward = std::make_shared<CelebrationPopup::Reward>();
            reward->CelebrationRewardOrigin = Origin::MysteryBox;
            reward->rewardType = i % 2 ? Type::keys : Type::coins;
            reward->amount = i % 2 ? 1 : 500;
            RewardManager::AddRewardToUnlock(reward);
        }
        RewardManager::canShowMultipleQueuedCelebrations = true;
        controller->PushCelebrationPopup();
    }
    bool Shown() const { return controller->GetCurrentPopupName() == UIScreens::CELEBRATION_POPUP; }
    CelebrationPopup* Popup() const {
        return static_cast<CelebrationPopup*>(controller->GetScreenFromCache(UIScreens::CELEBRATION_POPUP));
    }

    // One frame, the player's touch for it first; true when the popup waited for the
    // player all through it (those frames' allocations are counted). The player looks for a few frames before each tap.
    bool Frame() {
        bool waiting = false;
        if (m_pressed) {
            Touch(engine::TouchPhase::Ended, *m_pressed);
            m_pressed.reset();
        } else if (CelebrationPopup* popup = Shown() ? Popup() : nullptr) {
            std::optional<engine::Vector2> target;
            const bool toOpen = !popup->celebrationHasStarted() && Reachable(popup->openButtonCollider.get());
            const bool toContinue = popup->isWaitingForInput() && Reachable(popup->continueButtonCollider.get());
            if (toOpen || toContinue) {
                if (++m_looked < kLookFrames) {
                    waiting = true;
                } else {
                    m_looked = 0;
                    target = Reachable(toOpen ? popup->openButtonCollider.get() : popup->continueButtonCollider.get());
                }
            } else if (popup->celebrationHasStarted() && m_skipped != popup->currentReward()) {
                target = Reachable(popup->skipButtonCollider.get());
                if (target) m_skipped = popup->currentReward();
            }
            if (target) {
                Touch(engine::TouchPhase::Began, *target);
                m_pressed = target;
            }
        }
        // The engine's frame alone: the player's hit tests are not the popup's cost.
        if (waiting)
            waitingAllocations.Count([this] { m_scope.Frame(); });
        else
            m_scope.Frame();
        return waiting;
    }
    void Plain() { m_scope.Frame(); }

    UIScreenController* controller = nullptr;
    FrameAllocations waitingAllocations;

private:
    static std::optional<engine::Vector2> Reachable(const engine::ui::BoxCollider* control) {
        if (!control || !control->enabled() || !control->gameObject()->activeInHierarchy()) return std::nullopt;
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*control->gameObject());
        if (engine::ui::Query::HitTest(centre.x, centre.y).object != control->gameObject()) return std::nullopt;
        return centre;
    }
    static void Touch(engine::TouchPhase phase, engine::Vector2 position) {
        engine::Touch touch;
        touch.phase = phase;
        touch.position = position;
        engine::Input::InjectTouch(touch);
    }

    EngineScope& m_scope;
    BenchSave m_save{"celebrationbench"};
    std::vector<std::string> m_placeholders;
    std::optional<engine::Vector2> m_pressed;
    int32_t m_skipped = -1;
    int32_t m_looked = 0;
};

int64_t g_celebrationFrames = 0;

void BM_CelebrateTwentyRewardsAtSkipSpeed(benchmark::State& state) {
    EngineScope scope;
    CelebrationScene scene(scope);
    int64_t frames = 0, celebrations = 0;
    for (auto _ : state) {
        scene.Queue();
        scene.Plain();
        int64_t guard = 0;
        while (scene.Shown() && ++guard < 100000) {
            scene.Frame();
            ++frames;
        }
        if (scene.Shown() || RewardManager::rewardsToUnlockCount() != 0) {
            state.SkipWithError("the celebration did not end with every reward paid");
            return;
        }
        ++celebrations;
    }
    g_celebrationFrames = celebrations > 0 ? frames / celebrations : 0;
    state.counters["frames/celebration"] = static_cast<double>(g_celebrationFrames);
    state.counters["allocs/waiting frame"] = scene.waitingAllocations.PerFrame();
}
BENCHMARK(BM_CelebrateTwentyRewardsAtSkipSpeed)->Unit(benchmark::kMillisecond);

// As many frames of the same scene with no popup up.
void BM_SameFramesWithoutACelebration(benchmark::State& state) {
    EngineScope scope;
    CelebrationScene scene(scope);
    const int64_t frames = g_celebrationFrames > 0 ? g_celebrationFrames : 2000;
    for (auto _ : state)
        for (int64_t i = 0; i < frames; ++i)
            scene.Plain();
}
BENCHMARK(BM_SameFramesWithoutACelebration)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunOnSimulatedPhone(argc, argv,
                               {{"BM_CelebrateTwentyRewardsAtSkipSpeed", "BM_SameFramesWithoutACelebration"}});
}
