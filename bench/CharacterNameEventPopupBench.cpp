// The character-name event popup shown over the main menu: its first frames build
// the strip's three character models at once (the previous, current and next
// character), and so does every regained focus. Reports the worst frame of a
// showing and of a regained focus, against the same three previews built in one
// frame straight from the factory. Model items come from memory (no bundle files).
#include "EngineScope.h"
#include "MenuBenchScene.h"
#include "RatioReporter.h"
#include "tests/support/OnlineSettingsTestSupport.h"

#include "engine/animation/Animation.h"
#include "engine/loop/Application.h"
#include "engine/loop/Clock.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "events/OvEventsManagerController.h"
#include "events/records/CharacterNameEventData.h"
#include "localization/hooks/OnlineSettingsLookup.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "presentation/character/CharacterAssetsBundle.h"
#include "presentation/character/CharacterRig.h"
#include "presentation/hooks/AssetBundleItems.h"
#include "progression/hooks/IncentiveRestrictions.h"
#include "progression/missions/MissionsManager.h"
#include "progression/records/Characters.h"
#include "progression/rewards/RewardManager.h"
#include "startup/LoadLevelCtrl.h"
#include "startup/bundles/AssetBundleManager.h"
#include "startup/bundles/Factories.h"
#include "startup/config/AgeRestriction.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/services/EventsSave.h"
#include "ui/events/CharacterNameEventPopup.h"
#include "ui/events/EventPopups.h"
#include "ui/framework/InterfaceRoot.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/controller/scene/UIScreenControllerScene.h"
#include "ui/framework/screens/PlaceholderTemplates.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/menus/characters/CharacterModelPreviewFactory.h"
#include "ui/menus/characters/CharacterScreenController.h"
#include "ui/menus/characters/CharacterScreenManager.h"
#include "ui/menus/characters/CharacterSelectButton.h"

#include <benchmark/benchmark.h>

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Id = Characters::CharacterId;
// The event's current character is index 1, so its neighbours are 0 and 2, and
// BM_ThreePreviewsFromTheFactory builds those same three from the front of the list. Changing the
// order is fine, but moving the current character means changing that loop as well.
const std::vector<Id> kList{Id::king, Id::vidoza, Id::lucy, Id::nadia};

std::string NameOf(Id id) {
    return boost::describe::enum_to_string(id, "?");
}

using Settings = settingstest::MapSettings;

// Answers no to both questions, so the scene doesn't depend on what the real restrictions would
// say.
class Unrestricted : public IIncentiveRestrictions {
public:
    bool isRestricted() const override { return false; }
    bool isFacebookIncentivesDisallowed() const override { return false; }
};

// The main menu with the popup's template, a weekend event on the list above with
// its second character current, and the preview factory over in-memory items.
class PopupScene {
public:
    // Members are built before this body, so the bench's own save exists before the tutorial,
    // consent and event records are written. The order then goes from the bottom up: managers,
    // player state, items and factory, settings and event record, the events controller, and last
    // the screens.
    explicit PopupScene(EngineScope& scope) : m_scope(scope) {
        engine::Screen::SetResolution(1080, 1920);
        MissionsManager::ResetForTests();
        RewardManager::ResetForTests();
        AssetBundleManager::ResetForTests();
        UI::Screens::CharacterScreenManager::ResetForTests();
        LoadLevel::LoadLevelCtrl::SetStartupFinishedForTests(true);
        OnboardingSave::SetIsTutorialCompleted(true);
        // An adult who consented: the events run for them.
        Info::AgeRestriction::ResetForTests();
        Info::AgeRestriction::RegisterUserBirthday(DateTime(1990, 1, 1));
        Info::AgeRestriction::RegisterConsent(true);
        // This hook, like the ones for items and settings below, takes the address of a member;
        // the destructor removes all three while the members still live.
        IncentiveRestrictions::Install(&m_restrictions);

        AssetBundleItems::Install(&m_items);
        std::vector<AssetBundleMapping> mappings;
        for (Id id : kList) {
            engine::GameObject* item = engine::GameObject::CreateAsset(NameOf(id));
            auto* assets = item->AddComponent<CharacterAssetsBundle>();
            assets->MainMesh = std::make_shared<engine::Mesh>(NameOf(id) + " body");
            assets->HeadMesh = std::make_shared<engine::Mesh>(NameOf(id) + " head", 2);
            m_items.items[NameOf(id)] = item;
            mappings.emplace_back().SetCharacterId(id);
        }
        AssetBundleManager::Instance();
        Factories::Instance().SetMappings(mappings);
        factory = engine::GameObject::Create("Factory")->AddComponent<Menus::CharacterModelPreviewFactory>();
        factory->characterModelPreviewPrefab = engine::Ref<engine::GameObject>(CharacterPreviewTemplate());
        factory->defaultEnventScreenIdle = std::make_shared<engine::AnimationClip>("idle", 1.0f);

        OnlineSettingsLookup::Install(&m_settings);
        // The time comes from the events controller itself, so the window is laid out on the
        // controller's own clock. The event began a minute ago and ends in a day: with now at
        // 1000000 it runs from 999940 to 1086400, long enough for a benchmark run to stay inside
        // it.
        const int64_t now = static_cast<int64_t>(OvEventsManagerController::GetUnixCurrentTimestamp());
        m_settings.values = {{"event_id", "70"},
                             {"event_type", "CharacterName"},
                             {"event_start", std::to_string(now - 60)},
                             {"event_end", std::to_string(now + 86400)},
                             {"event_value", ""}};
        auto record = std::make_shared<CharacterNameEventData>();
        record->charactersList = kList;
        record->categoryWordsList = std::nullopt;
        record->currentCharacter = kList[1];
        // The same id as event_id in the settings above, so the saved record and the running event
        // agree.
        record->eventID = 70;
        record->eventCategory = OvEventCategory::None;
        EventsSave::SetCharacterNameEventData(record);
        // Reset and fetched again at this point so that the controller starts with the settings
        // and the saved record already in place.
        OvEventsManagerController::ResetForTests();
        OvEventsManagerController::instance();

        // The names that come back are needed to unregister the same templates. Both registrations
        // come before the screen controller, so the templates are there when the first screen is
        // pushed.
        m_placeholders = PlaceholderTemplates::Register();
        EventPopups::Register();
        controller = UIScreenControllerScene::Create(*UI::InterfaceRoot::Create());
        controller->PushScreen(UIScreens::FRONT_SCREEN);
        // Lets the menu settle, so that the work of starting it stays out of the first measured
        // frame.
        for (int i = 0; i < 30; ++i)
            m_scope.Frame();
    }
    // The events controller is reset before the settings and restrictions under it are removed,
    // and each hook is taken out by the address it was installed with. The managers are reset
    // again so that the next scene in this process doesn't inherit their state.
    ~PopupScene() {
        EventPopups::Unregister();
        PlaceholderTemplates::Unregister(m_placeholders);
        OvEventsManagerController::ResetForTests();
        OnlineSettingsLookup::Remove(&m_settings);
        IncentiveRestrictions::Remove(&m_restrictions);
        Info::AgeRestriction::ResetForTests();
        AssetBundleItems::Remove(&m_items);
        AssetBundleManager::ResetForTests();
        UI::Screens::CharacterScreenManager::ResetForTests();
        RewardManager::ResetForTests();
        MissionsManager::ResetForTests();
        LoadLevel::LoadLevelCtrl::ResetForTests();
    }
    PopupScene(const PopupScene&) = delete;
    PopupScene& operator=(const PopupScene&) = delete;

    // The longest of `frames` frames, in seconds; `input` (the tap that opens or
    // uncovers the popup) counts with the first.
    template <class Input>
    double WorstFrame(int frames, Input input) {
        // The highest single frame is kept, not the sum: frames of 4, 9 and 2 ms give 0.009, in
        // the seconds SetIterationTime takes. The input runs inside the first frame's time because
        // the work may happen in the call itself or in the frame after it.
        double worst = 0;
        for (int i = 0; i < frames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            if (i == 0) input();
            m_scope.Frame();
            worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        return worst;
    }
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i)
            m_scope.Frame();
    }
    // Gives null when the cached screen is missing or of another type, which Models turns into a
    // count of 0.
    CharacterNameEventPopup* Popup() const {
        return dynamic_cast<CharacterNameEventPopup*>(
            controller->GetScreenFromCache(UIScreens::CHARACTER_NAME_EVENT_POPUP));
    }
    size_t Models() const {
        size_t models = 0;
        // An entry can be present with an empty value, so the values that are set are counted and
        // not the entries.
        if (CharacterNameEventPopup* popup = Popup())
            for (const auto& entry : popup->entries())
                models += entry.second ? 1 : 0;
        return models;
    }

    UIScreenController* controller = nullptr;
    Menus::CharacterModelPreviewFactory* factory = nullptr;

private:
    EngineScope& m_scope;
    BenchSave m_save{"namepopupbench"};
    MemoryCharacterItems m_items;
    Settings m_settings;
    Unrestricted m_restrictions;
    std::vector<std::string> m_placeholders;
};

void BM_ShowBuildsTheStrip(benchmark::State& state) {
    EngineScope scope;
    PopupScene scene(scope);
    for (auto _ : state) {
        // With manual time just the value given here counts, so the check, the closing and the
        // frames after it need no pausing. The push goes in as the input, which makes its own cost
        // part of the first frame.
        state.SetIterationTime(
            scene.WorstFrame(3, [&] { scene.controller->PushPopup(UIScreens::CHARACTER_NAME_EVENT_POPUP); }));
        // Checked before closing, while the strip is still up; any other count would mean the
        // timed frames did different work from the baseline.
        if (scene.Models() != 3) {
            state.SkipWithError("the strip holds three models");
            return;
        }
        scene.controller->CloseAllPopups();
        scene.Frames(3);
    }
}
BENCHMARK(BM_ShowBuildsTheStrip)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_GainFocusBuildsTheStripAgain(benchmark::State& state) {
    EngineScope scope;
    PopupScene scene(scope);
    // Shown once and left up for the whole run, so its first build stays outside the measured
    // part.
    scene.controller->PushPopup(UIScreens::CHARACTER_NAME_EVENT_POPUP);
    scene.Frames(3);
    for (auto _ : state) {
        // A second popup covers it; closing that one gives the focus back.
        scene.controller->PushPopup(UIScreens::CONFIRMATION_POPUP);
        // The covering popup gets a few untimed frames to settle, so that opening it isn't
        // measured along with closing it.
        scene.Frames(3);
        state.SetIterationTime(
            scene.WorstFrame(3, [&] { scene.controller->CloseActivePopups(UIScreens::CONFIRMATION_POPUP); }));
        if (scene.Models() != 3) {
            state.SkipWithError("the strip holds three models again");
            return;
        }
    }
}
BENCHMARK(BM_GainFocusBuildsTheStripAgain)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same three previews built in one frame straight from the factory.
void BM_ThreePreviewsFromTheFactory(benchmark::State& state) {
    EngineScope scope;
    PopupScene scene(scope);
    std::vector<CharacterScreenController*> built;
    for (auto _ : state) {
        // The clock covers the three requests and one frame, the counterpart of a single frame in
        // WorstFrame.
        const auto start = std::chrono::steady_clock::now();
        for (size_t i = 0; i < 3; ++i)
            scene.factory->GetCharacterWordEventScreenModel(NameOf(kList[i]), 0, [&](CharacterScreenController* c) {
                // A null controller is left out, so a failed build shows up as a wrong count
                // below.
                if (c) built.push_back(c);
            });
        scope.Frame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (built.size() != 3) {
            state.SkipWithError("the factory builds three models");
            return;
        }
        // The callback hands over a component, but its whole object has to go. The list is then
        // emptied so that the next iteration counts from zero.
        for (CharacterScreenController* c : built)
            engine::Destroy(c->gameObject());
        built.clear();
        scene.Frames(3);
    }
}
BENCHMARK(BM_ThreePreviewsFromTheFactory)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Both popup benchmarks share the factory baseline, so a ratio near 1 means the popup adds
    // little to the cost of its three models.
    RatioReporter reporter({{"BM_ShowBuildsTheStrip", "BM_ThreePreviewsFromTheFactory"},
                            {"BM_GainFocusBuildsTheStripAgain", "BM_ThreePreviewsFromTheFactory"}},
                           "%.2f");
    return RunInterleaved(argc, argv, reporter);
}
