// The game scene's pickup table: the event pickups wait switched off until the live
// events say their event is on, their pickers join only then, and the letter model
// is handed to the live events to become a character letter.
#include "track/pickups/PickupScene.h"
#include "PickupTestSupport.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "storage/save/services/EventsSave.h"
#include "track/hooks/PickupLiveEvents.h"
#include "track/pickups/DailyLetterPickup.h"
#include "track/pickups/DailyLetterPickupManager.h"
#include "track/pickups/PickupManagerController.h"
#include "track/pickups/PickupModel.h"
#include "track/pickups/PickupRotate.h"
#include "track/pickups/PickupSpawnPoint.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Answers the live-event questions from three public flags that a test flips between updates, and
// records what the scene passes to MakeCharacterLetter. The flags start off, so a scene created
// before a test touches them sees no event running.
class SceneEvents : public IPickupLiveEvents {
public:
    bool IsSpecialEventActive(SpecialEvent type) const override {
        // Both the type and the flag must match, so a question about another special event gets
        // false even while letters is on.
        return type == SpecialEvent::CharacterName && letters;
    }
    bool CharacterNameEventShouldSpawnLetters() const override { return letters; }
    bool IsAnyWeeklyHuntPeriodActive() const override { return hunt; }
    void WeeklyHuntItemPickedUp() override {}
    // One flag answers both daily questions, so a daily word in these tests is either active with
    // time left or neither.
    bool IsActiveDailyLetterEvent() const override { return daily; }
    bool DailyWordHasTimeLeft() const override { return daily; }
    void PickedUpDailyLetter(char) override {}
    void RewardCharacterLetter(engine::GameObject&) override {}
    // Each call adds a name to models, so its size counts the calls, while filterUnderModel and
    // letterMeshes describe the latest call.
    void MakeCharacterLetter(engine::GameObject& model, engine::MeshFilter& letterMesh,
                             std::vector<std::shared_ptr<engine::Mesh>> meshes) override {
        models.push_back(model.name());
        // Compares the direct parent, so a filter on the model itself or two levels below it would
        // record false.
        filterUnderModel = letterMesh.transform()->parent() == model.transform();
        letterMeshes = std::move(meshes);
    }
    bool letters = false;
    bool hunt = false;
    bool daily = false;
    std::vector<std::string> models;
    bool filterUnderModel = false;
    std::vector<std::shared_ptr<engine::Mesh>> letterMeshes;
};

class PickupSceneTest : public pickuptest::PickupFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last. The events go in before a test body
        // calls PickupScene::Create, because the letter model is handed over during that call.
        PickupFixture::SetUp();
        PickupLiveEvents::Install(&events);
    }
    void TearDown() override {
        PickupLiveEvents::Remove(&events);
        PickupFixture::TearDown();
    }
    // Needs scene to be set and the table to hold an entry for the type, since the result is
    // dereferenced straight away.
    PickupEnabledState State(PickupType type) const {
        return scene->GetPickupDataForPickupType(type)->_pickupEnabledState;
    }

    SceneEvents events;
    PickupManager* scene = nullptr;
};

TEST_F(PickupSceneTest, EventPickupsAndTheirPickersWaitForTheirEvent) {
    scene = PickupScene::Create();
    ASSERT_NE(scene, nullptr);
    PickupManagerController* controller = scene->Controller();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(events.models.size(), 1u) << "one letter model, made a character letter once";
    EXPECT_TRUE(events.filterUnderModel);
    // One mesh per letter in alphabetical order; the two ends are checked by name.
    ASSERT_EQ(events.letterMeshes.size(), 26u);
    EXPECT_EQ(events.letterMeshes.front()->name(), "LetterA");
    EXPECT_EQ(events.letterMeshes.back()->name(), "LetterZ");

    struct Step {
        const char* what;
        bool letters;
        bool hunt;
        PickupEnabledState letterState;
        PickupEnabledState tokenState;
        size_t pickers; // after the frame: an event's picker joins the frame after its pickup is on
    };
    using S = PickupEnabledState;
    // The rows build on each other and their order matters, because one controller carries its
    // pickers from row to row. The hunt goes on in row three with the count still at 1, and the
    // next update makes it 2. The letters follow the same pattern, from 2 to 3. The last row turns
    // both states back off but leaves the count at 3.
    const Step steps[] = {
        {"nothing on", false, false, S::NotEnabled, S::NotEnabled, 1},
        {"still nothing", false, false, S::NotEnabled, S::NotEnabled, 1},
        {"a hunt week", false, true, S::NotEnabled, S::Enabled, 1},
        {"its picker joins", false, true, S::NotEnabled, S::Enabled, 2},
        {"and the weekend", true, true, S::Enabled, S::Enabled, 2},
        {"the letters' picker joins", true, true, S::Enabled, S::Enabled, 3},
        {"both over: the pickers stay", false, false, S::NotEnabled, S::NotEnabled, 3},
    };
    for (const Step& step : steps) {
        events.letters = step.letters;
        events.hunt = step.hunt;
        // Exactly one update per row, so the one-frame gap between a pickup going on and its
        // picker joining shows up as two separate rows.
        controller->Update();
        EXPECT_EQ(State(PickupType::LetterHuntCharacter), step.letterState) << step.what;
        EXPECT_EQ(State(PickupType::TokenHunt), step.tokenState) << step.what;
        EXPECT_EQ(scene->Pickers().Count(), step.pickers) << step.what;
    }
    // The count alone would not tell which pickers joined, so their types are checked too, with
    // both events already over.
    EXPECT_TRUE(scene->Pickers().HasPickerOfType<TokenHuntPicker>());
    EXPECT_TRUE(scene->Pickers().HasPickerOfType<LetterHuntCharacterPicker>());
}

} // namespace

namespace {

// A spot placed by code holds its pickup itself, its copy and not the template, and
// every pickup and coin turns the root its model is spawned under.
TEST_F(PickupSceneTest, SpotsHoldTheirPickupThemselvesAndPickupsTurnTheirRoot) {
    scene = PickupScene::Create();
    ASSERT_NE(scene, nullptr);
    engine::GameObject* placed = scene->SpawnPickupSpawnPoint();
    ASSERT_NE(placed, nullptr);
    auto* spot = placed->GetComponent<PickupSpawnPoint>();
    EXPECT_EQ(spot->_pickupParent.get(), spot->transform()) << "the copy itself";

    for (const PickupData& data : scene->_pickupData) {
        // A fresh copy per table entry, so the turn applied below starts from the prefab's own
        // rotation and leaves the prefab alone.
        engine::GameObject* visuals = engine::Instantiate(data._pickupVisualsPrefab.get());
        auto* rotate = visuals->GetComponentInChildren<PickupRotate>(true);
        ASSERT_NE(rotate, nullptr) << visuals->name();
        // The target must be the copy's own root. A reference still pointing at the prefab would
        // turn the prefab and leave the visible copy still.
        EXPECT_EQ(rotate->_target.get(), visuals->transform()) << visuals->name();
        rotate->PhasedRotate(0.5f);
        EXPECT_NEAR(visuals->transform()->localEulerAngles().y, 90.0f, 0.01f) << visuals->name();
        engine::DestroyImmediate(visuals);
    }
}

} // namespace

namespace {

// A daily word with time left switches the daily letters on and their picker joins;
// a daily-letter pickup shows the letter the manager holds and none once it holds none.
TEST_F(PickupSceneTest, ADailyWordSwitchesItsLettersOnAndTheirPickupShowsTheManagersLetter) {
    // The saved word is written as on the simulated phone.
    Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
    scene = PickupScene::Create();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->GetPickupDataForPickupType(PickupType::LetterHuntDaily), nullptr)
        << "the daily letters' table entry";
    PickupManagerController* controller = scene->Controller();
    controller->Update();
    EXPECT_EQ(State(PickupType::LetterHuntDaily), PickupEnabledState::NotEnabled) << "no daily word";
    events.daily = true;
    // The first update with the daily word on switches the pickup on; the second one lets its
    // picker join, as with the hunt and the letters.
    controller->Update();
    EXPECT_EQ(State(PickupType::LetterHuntDaily), PickupEnabledState::Enabled);
    controller->Update();
    EXPECT_TRUE(scene->Pickers().HasPickerOfType<LetterHuntDailyPicker>());

    engine::GameObject* visuals =
        engine::Instantiate(scene->GetPickupDataForPickupType(PickupType::LetterHuntDaily)->_pickupVisualsPrefab.get());
    FillPlaceholderModel(*visuals);
    auto* letter = visuals->GetComponentInChildren<DailyLetterPickup>(true);
    ASSERT_NE(letter, nullptr);
    DailyLetterPickupManager* manager = DailyLetterPickupManager::Instance();
    // With no bits set in the mask, no letter of KEY is found yet, so the first one, K, is the
    // letter to show.
    EventsSave::SetWordHuntDailyWord("KEY");
    EventsSave::SetWordHuntUnlockedMask(IntMask(0));
    // The save is changed first and UpdateLetter called after it. Nothing is called on the pickup
    // itself, so its letter has to follow the manager.
    manager->UpdateLetter();
    EXPECT_EQ(letter->Letter(), 'K');
    // Counts the active children, so a model that shows K but leaves another letter switched on
    // fails as well.
    int shown = 0;
    for (int32_t i = 0; i < letter->transform()->childCount(); ++i) {
        const engine::GameObject* child = letter->transform()->GetChild(i)->gameObject();
        if (!child->activeSelf()) continue;
        ++shown;
        EXPECT_EQ(child->name(), "K");
    }
    EXPECT_EQ(shown, 1);
    // 7 is binary 111, one bit for each of the three letters of KEY, which leaves the manager no
    // letter to hold.
    EventsSave::SetWordHuntUnlockedMask(IntMask(7));
    manager->UpdateLetter();
    EXPECT_EQ(letter->Letter(), DailyLetterPickupManager::NO_LETTER) << "every letter found";
    for (int32_t i = 0; i < letter->transform()->childCount(); ++i)
        EXPECT_FALSE(letter->transform()->GetChild(i)->gameObject()->activeSelf());
    engine::DestroyImmediate(visuals);
    // The simulated device is static state and would otherwise carry over into later tests.
    Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
}

} // namespace
