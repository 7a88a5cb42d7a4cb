/*
 * Sets up what a mission cell needs before a test body runs: a temporary resource folder with one
 * locale and its texts, a switchable source of video ads, and a parent for the instances. Making a
 * cell ends with Init and one frame, so a test looks at a cell that has already been stepped.
 * Cells made by slot report into a shared list that tests compare with the expected calls. Setup
 * replaces global state, namely the resource root, the locale, the ads and the time scale, and
 * teardown puts it back.
 */
#pragma once
// The mission widgets on the UI test root with a fresh save and mission set 0: cells
// made from their template under a panel, real time stepped at time scale 0 (as on
// the pause screen), taps through the hit test.
#include "ads/setup/AdSystemManager.h"
#include "engine/loop/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/ProgressBar.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "progression/hooks/SkipVideoAds.h"
#include "progression/missions/MissionsManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "support/FileTestSupport.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/rewards/challenges/missions/MissionCell.h"
#include "ui/rewards/challenges/missions/MissionSetProgress.h"

#include <string>
#include <vector>

namespace challengestest {

// Both questions are answered from one flag and the location is ignored, so flipping it switches
// the offer for every placement at once. It starts false: a test that wants the video button sets
// it before making the cell.
class FakeVideoAds : public ISkipVideoAds {
public:
    bool GetAvailabilityForLocation(std::string_view) const override { return available; }
    bool IsCached(std::string_view) const override { return available; }
    bool available = false;
};

} // namespace challengestest

class ChallengesTest : public ScreenControllerTest {
protected:
    using MissionCell = UI::Pages::MissionsPageInternal::MissionCell;

    // Order matters: the old root is read before it is replaced, and both JSON files are written
    // before Strings::Init is handed the locale data.
    void SetUp() override {
        ScreenControllerTest::SetUp();
        m_previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(resources.path().string());
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        Strings::ResetForTests();
        resources.Write("Tessal/LocalizationManager/LocaleData.json",
                        R"({"_locales": [{"nativeName":"en","isEnabled":true,"language":"en","region":"",)"
                        R"("extraRegions":[]}]})");
        resources.Write("Tessal/LocalizationManager/text/en_locale.json", Texts());
        Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
        // Each language is set in turn, so the last one in the list stays in force.
        for (const Strings::Language& language : Strings::languages)
            Strings::SetLanguage(language);
        SkipVideoAds::Install(&ads);
        // The saved set goes to -1 first, so the number stored differs from the 0 requested next.
        PlayerSave::SetCurrentMissionSet(-1);
        MissionsManager::Instance().SetCurrentMissionSet(0);
        panel = engine::GameObject::Create("Panel");
        panel->transform()->SetParent(root->transform(), false);
        panel->AddComponent<engine::ui::Panel>();
        // With scaled time stopped, whatever still moves in a test must be running on real time.
        engine::Time::SetTimeScale(0.0f);
    }
    // The templates are destroyed by hand because the fixture never parents them to the panel; the
    // base fixture goes down last, when nothing here needs it any more.
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        for (engine::GameObject* t : templates)
            engine::DestroyImmediate(t);
        SkipVideoAds::Remove(&ads);
        Strings::ResetForTests();
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        engine::Resources::SetRoot(m_previousRoot);
        ScreenControllerTest::TearDown();
    }

    // A cell for the slot's current mission, initialised as its owner does.
    MissionCell* MakeCell(int32_t slot, int32_t cellHeight = 120, int32_t headerHeight = 0) {
        MissionCellPayload payload;
        payload.cellHeight = cellHeight;
        payload.headerHeight = headerHeight;
        payload.missionIndex = slot;
        payload.missionInfo = MissionsManager::Instance().GetMissionInfo(slot);
        // The callback captures the fixture, so the cell must not outlive it. A payload built by
        // hand reports nothing here unless the test sets a callback itself.
        payload.onMissionCellAnimationComplete = [this](int32_t n) { completed.push_back(n); };
        return MakeCell(std::move(payload));
    }
    MissionCell* MakeCell(MissionCellPayload payload) {
        // The template is made on the first call and shared by later ones, and it enters the
        // teardown list only once. A fixture that has already set cellTemplate gets its own used.
        if (!cellTemplate) templates.push_back(cellTemplate = MissionCell::CreateTemplate());
        engine::GameObject* o = engine::Instantiate(cellTemplate, panel->transform());
        auto* cell = o->GetComponent<MissionCell>();
        cell->Init(std::move(payload));
        Frame();
        return cell;
    }
    // A template built by `build`, instantiated under the panel.
    template <class Build>
    engine::GameObject* FromTemplate(Build build) {
        // The build step finishes on the asset before the copy is made, so the instance starts
        // with all that was added.
        engine::GameObject* t = engine::GameObject::CreateAsset("Template");
        build(*t);
        templates.push_back(t);
        engine::GameObject* made = engine::Instantiate(t, panel->transform());
        Frame();
        return made;
    }
    // Real seconds, in frames of 1/60 s.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // A tap on the object's centre that the hit test gives to it; false otherwise.
    bool TapButton(const engine::Ref<engine::GameObject>& button) {
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*button);
        if (engine::ui::Query::HitTest(centre.x, centre.y).object != button.get()) return false;
        Tap(centre);
        return true;
    }
    // Searching backwards from position 0 can match only at the start, so this counts events that
    // begin with the prefix since the list was last cleared.
    int Logged(const std::string& prefix) const {
        int n = 0;
        for (const std::string& e : analytics.events)
            n += e.rfind(prefix, 0) == 0;
        return n;
    }
    // Writes the goal as the slot's progress in the save. Call it before making cells that should
    // see it; the slot must be a valid index of the combined array.
    static void CompleteSlot(int32_t slot) {
        PlayerSave::SetCurrentMissionProgress(
            slot, MissionsManager::Instance().combinedArray()[static_cast<size_t>(slot)].goal);
    }

    // The adjacent literals join into one JSON object. In the first text {0} takes the goal and
    // {1} what is left, so goal 50 with progress 20 reads "Collect 50 coins, 30 to go".
    static std::string Texts() {
        return R"({"TEST_COLLECT_COINS": "Collect {0} coins, {1} to go", "TEST_COLLECT_COIN": "Collect a coin",)"
               R"("MISSION_SET": "Mission set {0}", "ZURERA_STATE_NEXT_SOON": "Soon",)"
               R"("ZURERA_STATE_DAYS_LEFT_SINGLE": "day left", "ZURERA_STATE_DAYS_LEFT": "days left",)"
               R"("DAILY_CHALLENGE_MYSTERY_BOX": "Mystery box", "DAILY_CHALLENGE_SUPER_MYSTERY_BOX": "Super box",)"
               R"("DAILY_CHALLENGE_DAY": "Day {0}", "DAILY_CHALLENGE_TODAY_2": "Today",)"
               R"("DAILY_CHALLENGE_DAY_5": "Day 5", "DAILY_CHALLENGE_TODAY_1": "Today!",)"
               R"("TIME_SHORTFORM_DAY": "d", "TIME_SHORTFORM_HOURS": "h", "TIME_SHORTFORM_MINUTES": "m",)"
               R"("TIME_SHORTFORM_SECONDS": "s",)"
               R"("WEEKLY_HUNT_CURRENT": "Now", "WEEKLY_HUNT_UPCOMING": "Soon", "WEEKLY_HUNT_EVENT_ENDED_SHORT": "Over",)"
               R"("WEEKLY_HUNT_ENDED_TIMER": "Hunt over"})";
    }

    TempFolder resources;
    std::string m_previousRoot;
    challengestest::FakeVideoAds ads;
    engine::GameObject* panel = nullptr;
    engine::GameObject* cellTemplate = nullptr;
    std::vector<engine::GameObject*> templates;
    // Numbers passed by the cells' completion callbacks, in the order of the calls.
    std::vector<int32_t> completed;
};
