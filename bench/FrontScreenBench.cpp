// The main menu: a showing of the front screen up to the end of its intro (the tour
// button's slide), against a showing of a plain screen in the same scene; and a
// steady front-screen frame (the top bar, the bottom row with a blinking guideline
// marker, the columns) against the same scene's frame under another screen.
// Reports the heap allocations of a steady front-screen frame ("allocs/frame"; it
// must read 0).
#include "EngineScope.h"
#include "FrameAllocations.h"
#include "PhoneBench.h"
#include "SceneSave.h"

#include "engine/resources/Resources.h"
#include "game/run/GameScene.h"
#include "game/run/GameStateMachine.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "startup/LoadLevelCtrl.h"
#include "startup/config/AgeRestriction.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/UserSave.h"
#include "ui/framework/InterfaceRoot.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/controller/scene/UIScreenControllerScene.h"
#include "ui/framework/screens/PlaceholderTemplates.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/menus/front/FrontScreen.h"
#include "ui/menus/topbar/TopBar.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// The menu scene with the front screen shown and its first intro over, on a save
// of its own: a player past the tutorial, of age, with the hoverboard guide due.
class MenuScene {
public:
    explicit MenuScene(EngineScope& scope) : m_scope(scope) {
        OnboardingSave::SetIsTutorialCompleted(true);
        OnboardingSave::SetShouldShowHoverboardPopup(true);
        UserSave::SetLastSeenBundleVersion(Tessal::Common::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion());
        Info::AgeRestriction::RegisterUserBirthday(DateTime(1990, 1, 1));
        Info::AgeRestriction::RegisterConsent(true);
        LoadLevel::LoadLevelCtrl::SetStartupFinishedForTests(true);
        VARNOK::Orvane::StateSystem::GameStateMachine::ResetForTests();
        FrontScreen::ResetForTests();
        engine::Resources::RegisterTemplate<FrontScreen>();
        engine::Resources::RegisterTemplate<FrontScreen::PromotionButton>();
        engine::Resources::RegisterTemplate<TopBar>();
        m_placeholders = PlaceholderTemplates::Register();
        controller = UIScreenControllerScene::Create(*UI::InterfaceRoot::Create());
        GameScene::Build();
        for (int i = 0; i < 10; ++i)
            m_scope.Frame();
        if (controller->GetTopScreenName() != UIScreens::FRONT_SCREEN) controller->PushScreen(UIScreens::FRONT_SCREEN);
        for (int i = 0; i < 120; ++i)
            m_scope.Frame();
        screen = dynamic_cast<FrontScreen*>(controller->GetScreenFromCache(UIScreens::FRONT_SCREEN));
    }
    ~MenuScene() {
        PlaceholderTemplates::Unregister(m_placeholders);
        engine::Resources::UnregisterTemplate<TopBar>();
        engine::Resources::UnregisterTemplate<FrontScreen::PromotionButton>();
        engine::Resources::UnregisterTemplate<FrontScreen>();
        FrontScreen::ResetForTests();
        LoadLevel::LoadLevelCtrl::ResetForTests();
    }
    MenuScene(const MenuScene&) = delete;
    MenuScene& operator=(const MenuScene&) = delete;

    void Frame() { m_scope.Frame(); }

    UIScreenController* controller = nullptr;
    FrontScreen* screen = nullptr;

private:
    EngineScope& m_scope;
    SceneSave m_save{"frontscreenbench", 1080, 1920};
    std::vector<std::string> m_placeholders;
};

constexpr int kMaxFrames = 120;

// Away to another screen (untimed), then back: frames until the front screen's
// intro is over.
void BM_FrontScreenShowToIntroComplete(benchmark::State& state) {
    EngineScope scope;
    MenuScene scene(scope);
    if (!scene.screen || !scene.screen->buttonsHaveTweened()) {
        state.SkipWithError("the front screen's intro did not end");
        return;
    }
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.controller->PushScreen(UIScreens::CHARACTER_SCREEN);
        scene.Frame();
        state.ResumeTiming();
        scene.controller->BackToPreviousScreen();
        scene.screen->RetriggerSlideinAnimations();
        int i = 0;
        for (; i < kMaxFrames && scene.screen->IsAnimating(FrontScreen::AnimatingButton::MyTourButton); ++i)
            scene.Frame();
        frames += i;
    }
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrontScreenShowToIntroComplete)->Unit(benchmark::kMicrosecond);

// The same trip to a plain screen and back, then the same number of frames.
void BM_PlainScreenShow(benchmark::State& state) {
    EngineScope scope;
    MenuScene scene(scope);
    for (auto _ : state) {
        state.PauseTiming();
        scene.controller->PushScreen(UIScreens::FRONT_SCREEN);
        scene.Frame();
        state.ResumeTiming();
        scene.controller->PushScreen(UIScreens::CHARACTER_SCREEN);
        for (int i = 0; i < 31; ++i)
            scene.Frame();
    }
}
BENCHMARK(BM_PlainScreenShow)->Unit(benchmark::kMicrosecond);

void RunFrames(benchmark::State& state, MenuScene& scene) {
    TimeFrames(state, [&scene] { scene.Frame(); });
}

void BM_FrontScreenFrame(benchmark::State& state) {
    EngineScope scope;
    MenuScene scene(scope);
    if (!scene.screen || !scene.screen->isActive()) {
        state.SkipWithError("the front screen did not show");
        return;
    }
    RunFrames(state, scene);
}
BENCHMARK(BM_FrontScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_SceneFrameUnderAnotherScreen(benchmark::State& state) {
    EngineScope scope;
    MenuScene scene(scope);
    scene.controller->PushScreen(UIScreens::CHARACTER_SCREEN);
    for (int i = 0; i < 30; ++i)
        scene.Frame();
    RunFrames(state, scene);
}
BENCHMARK(BM_SceneFrameUnderAnotherScreen)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return RunOnSimulatedPhone(argc, argv,
                               {{"BM_FrontScreenShowToIntroComplete", "BM_PlainScreenShow"},
                                {"BM_FrontScreenFrame", "BM_SceneFrameUnderAnotherScreen"}});
}
