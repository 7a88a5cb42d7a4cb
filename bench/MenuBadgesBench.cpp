// One menu frame with 20 badges on the board screen: 16 news badges checking the
// mission sets, the daily word, the weekly hunt and the cloud-save state every
// frame, two new-boards badges polling at 10 Hz (two new boards keep them counting)
// and two new-characters badges (idle off the character screen), against the same
// menu frame without the badges. Reports the heap allocations of a badge frame
// ("allocs/frame"; it must read 0).
#include "BenchFolder.h"
#include "EngineScope.h"
#include "FrameAllocations.h"
#include "PhoneBench.h"

#include "engine/loop/Application.h"
#include "engine/rendering/Screen.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "startup/LoadLevelCtrl.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/services/EventsSave.h"
#include "ui/framework/InterfaceRoot.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/controller/scene/UIScreenControllerScene.h"
#include "ui/framework/screens/PlaceholderTemplates.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/menus/badges/BreadcrumbBadge.h"
#include "ui/menus/badges/NotificationBadges.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using Event = Breadcrumb::BreadcrumbEvent;

engine::GameObject* Child(engine::GameObject& parent, std::string name) {
    engine::GameObject* child = engine::GameObject::Create(std::move(name));
    child->transform()->SetParent(parent.transform(), false);
    return child;
}

// The board screen over the menu, on a save of its own, with or without badges.
class MenuScene {
public:
    // The order matters: the storage paths are set before SaveManager::Init, so the save belongs
    // to m_folder, and the clock and the saved daily word are in place before the controller and
    // any badge exist. The scope is kept by reference and must outlive the scene.
    MenuScene(EngineScope& scope, bool withBadges) : m_scope(scope) {
        engine::Application::SetPersistentDataPath(m_folder.path.string());
        engine::PlayerPrefs::SetStorageFolder(m_folder.path.string());
        engine::Resources::SetRoot(RUNNER_RESOURCES_DIR);
        engine::Screen::SetResolution(1080, 1920);
        // Inside the window of the two boards new in this update.
        scope.clock.SetUtcTicks(DateTime(2020, 4, 20, DateTimeKind::Utc).Ticks());
        // Drops what an earlier scene in this process left in the save manager's statics before
        // Init starts it afresh.
        SaveManager::ResetForTests();
        SaveManager::Init();
        UserSave::SetIsFreshInstall(false);
        EventsSave::SetWordHuntDailyWord("RUN");
        LoadLevel::LoadLevelCtrl::SetStartupFinishedForTests(true);
        m_placeholders = PlaceholderTemplates::Register();
        controller = UIScreenControllerScene::Create(*UI::InterfaceRoot::Create());
        for (int i = 0; i < 5; ++i)
            m_scope.Frame();
        // One frame runs between the push and AddBadges, which looks the screen up in the
        // controller's cache and adds nothing if it isn't there.
        controller->PushScreen(UIScreens::BOARD_SCREEN);
        m_scope.Frame();
        if (withBadges) AddBadges();
        // Both variants run these 30 frames, so first-time work of the screen and the badges falls
        // outside the timed loop.
        for (int i = 0; i < 30; ++i)
            m_scope.Frame();
    }
    // Undoes the static state the constructor set up. The body runs before the members are
    // destroyed, so the save manager and the preferences let go of the folder while m_folder still
    // exists.
    ~MenuScene() {
        PlaceholderTemplates::Unregister(m_placeholders);
        LoadLevel::LoadLevelCtrl::ResetForTests();
        SaveManager::ResetForTests();
        engine::PlayerPrefs::SetStorageFolder("");
    }
    MenuScene(const MenuScene&) = delete;
    MenuScene& operator=(const MenuScene&) = delete;

    void Frame() { m_scope.Frame(); }

    UIScreenController* controller = nullptr;
    // Counts the badges really built: 20 after a full AddBadges, 0 without badges or when the
    // screen is missing.
    int32_t badges = 0;

private:
    void AddBadges() {
        UIScreen* screen = controller->GetScreenFromCache(UIScreens::BOARD_SCREEN);
        // Leaves the count at 0, which BM_MenuFrameWithBadges turns into a skipped run instead of
        // timing an empty screen.
        if (!screen) return;
        engine::GameObject& parent = *screen->gameObject();
        const std::vector<std::vector<Event>> listens = {
            {Event::MissionSet},
            {Event::WordHunt, Event::MissionSet},
            {Event::WeeklyHunt, Event::WordHunt},
            {Event::CloudSaveConflict, Event::CloudSaveError, Event::CloudSaveOk, Event::MissionSet},
        };
        // The four event sets are dealt out in turn, four badges to each: badge 6 takes set 6 % 4
        // = 2, the weekly hunt with the daily word.
        for (int i = 0; i < 16; ++i) {
            engine::GameObject* go = Child(parent, "Breadcrumb");
            go->AddComponent<engine::ui::Panel>();
            auto* badge = go->AddComponent<BreadcrumbBadge>();
            badge->_normalBackground = Child(*go, "Background")->AddComponent<engine::ui::Sprite>();
            badge->_exclamationMark = Child(*go, "Mark")->AddComponent<engine::ui::Sprite>();
            badge->_number = Child(*go, "Number")->AddComponent<engine::ui::Label>();
            badge->EnableListeners(listens[static_cast<size_t>(i) % listens.size()]);
            ++badges;
        }
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* go = Child(parent, "Count");
            // The object stays inactive until the component has its icon, label and mark, so the
            // badge is never active with those fields unset.
            go->SetActive(false);
            // Even i makes a boards badge, odd i a characters badge, two of each. The cast gives
            // both branches the common base pointer type that the conditional operator needs.
            NotificationCountBadge* badge =
                i % 2 ? static_cast<NotificationCountBadge*>(go->AddComponent<CharactersNotificationHelper>())
                      : go->AddComponent<BoardsNotificationHelper>();
            badge->notificationIcon = Child(*go, "Icon")->AddComponent<engine::ui::Sprite>();
            badge->notificationLabel = Child(*go, "Label")->AddComponent<engine::ui::Label>();
            badge->exclamationMark = Child(*go, "Mark")->AddComponent<engine::ui::Sprite>();
            go->SetActive(true);
            ++badges;
        }
    }

    EngineScope& m_scope;
    BenchFolder m_folder{"menubadgesbench"};
    std::vector<std::string> m_placeholders;
};

void RunFrames(benchmark::State& state, MenuScene& scene) {
    TimeFrames(state, [&scene] { scene.Frame(); });
    state.counters["badges"] = scene.badges;
}

void BM_MenuFrameWithBadges(benchmark::State& state) {
    // Declared before the scene and so destroyed after it: the scene's destructor still finds the
    // engine running.
    EngineScope scope;
    MenuScene scene(scope, true);
    // 16 news badges plus 4 count badges; change this number together with the loops in AddBadges.
    if (scene.badges != 20) {
        state.SkipWithError("the board screen did not show");
        return;
    }
    RunFrames(state, scene);
}
BENCHMARK(BM_MenuFrameWithBadges)->Unit(benchmark::kMicrosecond);

// Same constructor and same 36 set-up frames, only AddBadges is left out, so the difference
// between the two results is the cost of the badges.
void BM_MenuFrameWithoutBadges(benchmark::State& state) {
    EngineScope scope;
    MenuScene scene(scope, false);
    RunFrames(state, scene);
}
BENCHMARK(BM_MenuFrameWithoutBadges)->Unit(benchmark::kMicrosecond);

} // namespace

// The pair names the measured benchmark first and its peer second. BENCHMARK registers each under
// its function name, so renaming a function means changing the string here too.
int main(int argc, char** argv) {
    return RunOnSimulatedPhone(argc, argv, {{"BM_MenuFrameWithBadges", "BM_MenuFrameWithoutBadges"}});
}
