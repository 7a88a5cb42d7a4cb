/*
 * Checks that the daily word's next letter is worked out from the saved word and its mask of found
 * places, held by a manager made on demand, and shown by pickups. Tests write the save first, then
 * have the manager read it through UpdateLetter or a new Instance, and judge by which letter child
 * is active. The keeper closes the circle: a collected letter sets a bit in that same saved mask,
 * so the following letter comes from the same calculation.
 */
#include "PickupTestSupport.h"

#include "foundation/scheduling/singletons/HierarchyUtility.h"
#include "storage/save/services/EventsSave.h"
#include "track/hooks/PickupLiveEvents.h"
#include "track/pickups/DailyLetterPickup.h"
#include "track/pickups/DailyLetterPickupManager.h"
#include "track/pickups/PickupManagerController.h"

#include <string>

using namespace pickuptest;

namespace {

// The daily word's keeper: a collected letter finds its first place not yet found.
class WordKeeper : public IPickupLiveEvents {
public:
    bool IsSpecialEventActive(SpecialEvent) const override { return false; }
    bool CharacterNameEventShouldSpawnLetters() const override { return false; }
    bool IsAnyWeeklyHuntPeriodActive() const override { return false; }
    void WeeklyHuntItemPickedUp() override {}
    bool IsActiveDailyLetterEvent() const override { return DailyLetterPickupManager::GetNewDailyLetter() != 0; }
    bool DailyWordHasTimeLeft() const override { return true; }
    void PickedUpDailyLetter(char letter) override {
        reported.push_back(letter);
        const std::string word = EventsSave::wordHuntDailyWord();
        IntMask mask = EventsSave::wordHuntUnlockedMask();
        // The break lets one letter fill one place. With "AAB" and an empty mask the first A sets
        // bit 0, a second A finds that bit taken and sets bit 1, and a third changes nothing.
        for (size_t i = 0; i < word.size(); ++i)
            if (word[i] == letter && !mask.Get(int32_t(i))) {
                mask.Set(int32_t(i), true);
                break;
            }
        EventsSave::SetWordHuntUnlockedMask(mask);
    }
    void RewardCharacterLetter(engine::GameObject&) override {}
    void MakeCharacterLetter(engine::GameObject&, engine::MeshFilter&,
                             std::vector<std::shared_ptr<engine::Mesh>>) override {}
    std::string reported;
};

// Letter visuals: one child per letter of the alphabet's start.
engine::GameObject* LetterVisuals(bool asset) {
    // An asset serves as the prefab of pickup data, a created object stands in the scene; the
    // children are made the same way as their parent.
    engine::GameObject* go =
        asset ? engine::GameObject::CreateAsset("DailyLetter") : engine::GameObject::Create("DailyLetter");
    go->AddComponent<TrackObject>();
    // Each child is named by its one letter, and Shown depends on those names.
    for (char c : std::string("ABCDENORSU")) {
        engine::GameObject* mesh =
            asset ? engine::GameObject::CreateAsset(std::string(1, c)) : engine::GameObject::Create(std::string(1, c));
        mesh->transform()->SetParent(go->transform(), false);
    }
    // Added last, when the track object and the letter children are in place: tests read the shown
    // letter right after this returns, with no frame between.
    go->AddComponent<DailyLetterPickup>();
    return go;
}

// The names of the shown children.
std::string Shown(const engine::GameObject& visuals) {
    // Joins the names, so two letters shown at once would give a two-character string and fail the
    // comparison, while none shown gives an empty one.
    std::string shown;
    for (int32_t i = 0; i < visuals.transform()->childCount(); ++i)
        if (engine::GameObject* child = visuals.transform()->GetChild(i)->gameObject(); child->activeSelf())
            shown += child->name();
    return shown;
}

} // namespace

class DailyLetterTest : public PickupFixture {
protected:
    void SetUp() override {
        PickupFixture::SetUp();
        PickupLiveEvents::Install(&keeper);
    }
    void TearDown() override {
        PickupLiveEvents::Remove(PickupLiveEvents::instance());
        // Looks the manager up instead of calling Instance, which would make a new one for a test
        // that had none.
        if (DailyLetterPickupManager* manager = engine::FindObjectOfType<DailyLetterPickupManager>())
            engine::Destroy(manager->gameObject());
        // Lets the destruction take effect before the next test, which must start without the old
        // manager and its letter.
        Frame();
        PickupFixture::TearDown();
    }
    // Bit i of found stands for place i of the word: "SUN" with 0b001 has its S found.
    static void SaveWord(const std::string& word, int32_t found) {
        EventsSave::SetWordHuntDailyWord(word);
        EventsSave::SetWordHuntUnlockedMask(IntMask(found));
    }
    WordKeeper keeper;
};

TEST_F(DailyLetterTest, TheNextLetterIsTheFirstPlaceOfTheWordNotYetFound) {
    struct Case {
        const char* word;
        int32_t found;
        char letter;
    };
    // Bits count from the word's left end: 0b101 leaves place 1 open, hence U. In "AAB" the found
    // first A leaves the second, so A comes again. 0b11000 sets bits 3 and 4, beyond a
    // three-letter word, and R is still due.
    const Case cases[] = {
        {"RUN", 0b000, 'R'}, {"RUN", 0b001, 'U'}, {"RUN", 0b101, 'U'}, {"RUN", 0b011, 'N'},
        {"RUN", 0b111, 0},   {"", 0, 0},          {"AAB", 0b001, 'A'}, {"RUN", 0b11000, 'R'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DailyLetterPickupManager::GetNewDailyLetter(c.word, IntMask(c.found)), c.letter)
            << c.word << " " << c.found;
}

TEST_F(DailyLetterTest, TheManagerIsMadeOnFirstUseFromTheSavedWordAndAgainAfterItIsDestroyed) {
    SaveWord("SUN", 0b001);
    DailyLetterPickupManager* manager = DailyLetterPickupManager::Instance();
    EXPECT_EQ(manager->Letter(), 'U');
    EXPECT_EQ(manager->gameObject()->name(), "DailyLetterPickupManager");
    using VARNOK::Common::Utilities::HierarchyPathType;
    using VARNOK::Common::Utilities::HierarchyUtility;
    engine::Transform* folder =
        HierarchyUtility::GetGameObjectByHierarchyPathType(HierarchyPathType::Dynamic)->transform();
    EXPECT_EQ(manager->transform()->parent(), folder);
    EXPECT_EQ(folder->GetChild(folder->childCount() - 1), manager->transform()) << "the last child there";
    EXPECT_EQ(DailyLetterPickupManager::Instance(), manager);

    engine::Destroy(manager->gameObject());
    Frame();
    SaveWord("SUN", 0b011);
    DailyLetterPickupManager* again = DailyLetterPickupManager::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Letter(), 'N') << "a new scene's manager reads the save anew";
}

TEST_F(DailyLetterTest, PickupsShowTheCurrentLetterAndTheNextOneWhenItChanges) {
    SaveWord("SUN", 0);
    engine::GameObject* first = LetterVisuals(false);
    engine::GameObject* second = LetterVisuals(false);
    EXPECT_EQ(Shown(*first), "S");
    DailyLetterPickupManager* manager = DailyLetterPickupManager::Instance();
    // The pickups enter themselves: the count is 2 without the test having registered them.
    EXPECT_EQ(manager->PickupCount(), 2u);

    struct Step {
        int32_t found;
        std::string shown;
    };
    const Step steps[] = {{0b001, "U"}, {0b011, "N"}, {0b111, ""}};
    for (const Step& s : steps) {
        EventsSave::SetWordHuntUnlockedMask(IntMask(s.found));
        manager->UpdateLetter();
        EXPECT_EQ(Shown(*first), s.shown) << s.found;
        EXPECT_EQ(Shown(*second), s.shown) << s.found;
    }
    EXPECT_EQ(manager->Letter(), DailyLetterPickupManager::NO_LETTER);

    engine::Destroy(second);
    Frame();
    // Reopens the word, so the letter goes from none to S and the update has a change to pass on.
    EventsSave::SetWordHuntUnlockedMask(IntMask(0));
    manager->UpdateLetter();
    EXPECT_EQ(Shown(*first), "S") << "a destroyed pickup is skipped";
    EXPECT_EQ(manager->PickupCount(), 1u);
}

TEST_F(DailyLetterTest, APickupTakesTheLetterAgainWhenItsTrackObjectIsActivated) {
    SaveWord("RUN", 0);
    engine::GameObject* visuals = LetterVisuals(false);
    EXPECT_EQ(Shown(*visuals), "R");
    // The word moved on while the pickup was away (no notice reached it).
    EventsSave::SetWordHuntUnlockedMask(IntMask(0b001));
    DailyLetterPickupManager::Instance()->UpdateLetter();
    // Puts the old letter back by hand, so the U below must come from the activation.
    visuals->GetComponent<DailyLetterPickup>()->SetLetter('R');
    visuals->GetComponent<TrackObject>()->Activate();
    EXPECT_EQ(Shown(*visuals), "U");
}

TEST_F(DailyLetterTest, ACollectedLetterIsReportedAndTheNextOneShowsTwoSecondsLater) {
    SaveWord("SUN", 0);
    PickupData daily = PickupRule(PickupType::LetterHuntDaily);
    daily._pickupVisualsPrefab = engine::Ref<engine::GameObject>(LetterVisuals(true));
    Manager({daily}, {PickerRule(PickerType::Default)});
    StartRunning();
    // Stays uncollected as the witness of the next letter, since the touched pickup leaves its
    // spot.
    engine::GameObject* waiting = LetterVisuals(false);
    PickupSpawnPoint* spot = Spot(Metres(300));
    spot->SetSpawnPointForced(PickupType::LetterHuntDaily, SpawnPointDifficulty::Easy, false, true, true);
    manager->UpdatePickerCollectionForced();
    ASSERT_EQ(spot->GetSpawnPointState(), SpawnPointState::Spawned);
    EXPECT_EQ(Shown(*spot->SpawnedPickupIcon()->gameObject()), "S");
    RunPickups::instance()->TouchPickupSpawnPoint(*spot->GetComponent<engine::Collider>());
    EXPECT_EQ(keeper.reported, "S");
    EXPECT_EQ(log.Count("stats.DailyLetterPickups"), 1);
    // 1.9 s and then 0.2 s of frames enclose the two-second mark; the casts round down to whole
    // frames.
    Frames(int(1.9 / kFrame));
    EXPECT_EQ(Shown(*waiting), "S") << "not yet";
    Frames(int(0.2 / kFrame));
    EXPECT_EQ(Shown(*waiting), "U");
}
