#pragma once
// The HUD over a real run: the interface root and the screen controller, the game
// scene beside them, the HUD's and the countdown's templates, the run's interface
// answered by the in-run screens. Runs start from the menu and show "IngameUI" as
// the run-start screen does; taps go through the toolkit's hit test.
#include "support/RunTestSupport.h"

#include "analytics/facade/Flurry.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/native/NativeBridge.h"
#include "engine/rendering/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Root.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/query/Readiness.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/hunt/WeeklyHuntManager.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/deviceutility/SafeArea.h"
#include "progression/PlayerUpgrades.h"
#include "progression/hooks/RemoteSettings.h"
#include "progression/missions/MissionsManager.h"
#include "progression/stats/GameStats.h"
#include "startup/LoadLevelCtrl.h"
#include "support/RemoteSettingsTestSupport.h"
#include "ui/framework/InterfaceRoot.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/controller/access/ScreenControllerSlots.h"
#include "ui/framework/controller/scene/UIScreenControllerScene.h"
#include "ui/framework/screens/PlaceholderTemplates.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/ingame/IngameRunInterface.h"
#include "ui/ingame/hud/IngameScreen.h"
#include "ui/ingame/hud/UIMessageHelper.h"
#include "ui/ingame/pause/CountdownPopup.h"
#include "ui/ingame/pause/CountdownPopupManager.h"
#include "ui/ingame/powerups/SlideinPowerupButton.h"
#include "ui/ingame/powerups/SlideinPowerupHelper.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using runtest::RunFixture;

namespace ingametest {

// Named analytics events with their parameters, as the facade's sink hears them.
class Events : public IFlurry {
public:
    void LogEvent(std::string_view name, const OrderedMap<std::string, std::string>& parameters) override {
        std::string line(name);
        for (const auto& [key, value] : parameters)
            line += " " + key + "=" + value;
        lines.push_back(line);
    }
    void LogTimedEvent(std::string_view) override {}
    void EndTimedEvent(std::string_view) override {}
    std::vector<std::string> lines;
};

// The key=value online settings the collection reads.
using Settings = settingstest::RemoteMap;

// Three weeks of the weekly hunt from `start` (a Monday), `goal` items each.
inline std::shared_ptr<WeeklyHuntEditorData> HuntWeeks(const DateTime& start, int32_t goal) {
    auto asset = std::make_shared<WeeklyHuntEditorData>();
    const int64_t first = (start.Ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;
    constexpr int64_t kWeek = 7 * 24 * 3600;
    for (int64_t week = 0; week < 3; ++week) {
        WeeklyHuntEditorData::PeriodData period;
        period.itemsToCollect = goal;
        period.serializedPeriodStartDate = first + week * kWeek;
        period.serializedPeriodEndDate = first + (week + 1) * kWeek - 1;
        asset->periodData.push_back(period);
    }
    return asset;
}

} // namespace ingametest

class IngameTest : public runtest::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        engine::Input::ResetForTests();
        engine::Screen::ResetForTests();
        engine::Screen::SetResolution(960, 1920);
        ResetDevice();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        MissionsManager::ResetForTests();
        GameStats::ResetForTests();
        CountdownPopupManager::ResetForTests();
        // No hunt unless a test plans one.
        WeeklyHuntManager::ResetForTests();
        WeeklyHuntData::ResetForTests(ingametest::HuntWeeks(DateTime(2000, 1, 3, 0, 0, 0, DateTimeKind::Utc), 10));
        LoadLevel::LoadLevelCtrl::SetStartupFinishedForTests(true);
        // The shipped English texts.
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        Strings::ResetForTests();
        Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
        Strings::SetLanguage(Strings::defaultLanguage());
        engine::Resources::RegisterTemplate<IngameScreen>();
        engine::Resources::RegisterTemplate<CountdownPopup>();
        placeholders = PlaceholderTemplates::Register();
        fullScene = true;
        hooks.InstallAll();
        RunStats::Install(&GameStats::Instance());
        RunInterface::Install(&run);
        Flurry::Install(&analytics);
        RemoteSettings::Install(&settings);
        ScreenRequests::Install(&screenRequests);
        PlayerUpgrades::InstallForRun();
    }
    void TearDown() override {
        PlayerUpgrades::RemoveFromRun();
        ScreenRequests::Remove(&screenRequests);
        RemoteSettings::Remove(&settings);
        Flurry::Remove(&analytics);
        connections.clear();
        CountdownPopupManager::ResetForTests();
        WeeklyHuntData::ResetForTests();
        WeeklyHuntManager::ResetForTests();
        PlaceholderTemplates::Unregister(placeholders);
        engine::Resources::UnregisterTemplate<IngameScreen>();
        engine::Resources::UnregisterTemplate<CountdownPopup>();
        LoadLevel::LoadLevelCtrl::ResetForTests();
        Strings::ResetForTests();
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        RunFixture::TearDown();
        RunStats::Remove(&GameStats::Instance());
        GameStats::ResetForTests();
        MissionsManager::ResetForTests();
        ResetDevice();
        engine::Screen::ResetForTests();
        engine::Input::ResetForTests();
    }
    static void ResetDevice() {
        Utilities::SafeArea::ResetForTests();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
        engine::NativeBridge::ResetForTests();
    }

    // The interface root, its controller and the run's message label, then the game
    // scene; the front screen shows.
    void BuildGameScene() {
        controller = UIScreenControllerScene::Create(*UI::InterfaceRoot::Create());
        // As the game scene connects them: the controller feeds the label its queue.
        UIMessageHelper* label = UIMessageHelper::Create(*controller->_topLayer->transform());
        controller->messageHelper = label->gameObject();
        connections.push_back(label->readyForNextMessage.Subscribe([this] { controller->ReadyForNextMessage(); }));
        BuildScene();
        for (int i = 0; i < 10 && controller->GetTopScreenName().empty(); ++i)
            Frame();
    }
    // A run started as the run-start screen starts one: the run, then "IngameUI";
    // frames until the runner runs.
    void StartRun() {
        game->StartNewGame();
        controller->PushScreen(UIScreens::INGAME_SCREEN);
        for (int i = 0; i < 600 && !Machine().IsCurrentState<VARNOK::Orvane::StateSystem::States::RunningState>(); ++i)
            Frame();
        hud = IngameScreen::instance();
        ASSERT_NE(hud, nullptr);
    }
    SlideinPowerupHelper& Buttons() const { return *hud->slideinPowerupHelper.get(); }
    // Frames until the slide-in buttons stand still.
    void SettleButtons() {
        for (int i = 0; i < 240 && !engine::ui::Readiness::IsReady(); ++i)
            Frame();
    }

    // A tap on the object's centre through the hit test; false when something else
    // is there.
    bool TapOn(const engine::GameObject& object) {
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(object);
        if (engine::ui::Query::HitTest(centre.x, centre.y).object != &object) return false;
        Touch(centre, engine::TouchPhase::Began);
        Touch(centre, engine::TouchPhase::Ended);
        return true;
    }
    void Touch(engine::Vector2 position, engine::TouchPhase phase) {
        engine::Touch touch;
        touch.position = position;
        touch.phase = phase;
        engine::Input::InjectTouch(touch);
        Frame();
    }
    // Frames for that many seconds of the clock.
    void Seconds(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        Frames(frames);
    }

    IngameRunInterface run;
    ScreenControllerScreenRequests screenRequests;
    ingametest::Events analytics;
    ingametest::Settings settings;
    UIScreenController* controller = nullptr;
    IngameScreen* hud = nullptr;
    std::vector<std::string> placeholders;
    std::vector<engine::Connection> connections;
};
