// The character-name event: its lists, the letters in order, the payout, the skips
// and the saved progress across managers.
#include "events/charactername/CharacterNameEventManager.h"

#include "engine/loop/Debug.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "events/EventsFixture.h"
#include "events/charactername/CharacterLetterPickup.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "progression/collection/CharacterManager.h"
#include "progression/rewards/RewardManager.h"
#include "progression/stats/GameStats.h"
#include "progression/stats/StatTools.h"
#include "storage/save/AppRefresh.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/services/EventsSave.h"
#include "track/TrackObject.h"
#include "ui/framework/controller/UIScreenController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using CharacterId = Characters::CharacterId;

// Puts real localized texts under the event fixture, because the tests compare words and display
// names that are resolved through Strings. Running() builds an event in the middle of its progress
// from a hand-written record, and Collect() then feeds it letters. Tests about how a record is
// first created call Schedule() and Scheduler() themselves instead.
class CharacterNameEventTest : public EventsTest {
protected:
    // The base fixture goes first, then the texts. LocaleData and Strings are both reset before
    // Init, so texts or a language left by an earlier test can't reach this one.
    void SetUp() override {
        EventsTest::SetUp();
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        Strings::ResetForTests();
        Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
        Strings::SetLanguage(Strings::defaultLanguage());
    }
    // Undoes SetUp in reverse: the texts go before the base fixture's state.
    void TearDown() override {
        Strings::ResetForTests();
        EventsTest::TearDown();
    }
    // A running event whose saved record the test wrote.
    CharacterNameEventManager& Running(int64_t id, std::vector<CharacterId> list,
                                       std::optional<std::vector<std::string>> words = std::nullopt,
                                       int32_t collected = -1) {
        // The list must not be empty, since its front becomes the current character. The default
        // of -1 for collected means no letter yet; a value n means letters 0 to n are collected,
        // so 1 stands for two letters.
        auto record = std::make_shared<CharacterNameEventData>();
        record->charactersList = std::move(list);
        record->categoryWordsList = std::move(words);
        record->currentCharacter = record->charactersList.front();
        record->collectedLetterIndex = collected;
        // Must equal the scheduled id. A record saved under another id is replaced by a new one,
        // which would lose the list and progress written here.
        record->eventID = id;
        EventsSave::SetCharacterNameEventData(record);
        // Selects the event's character for the player, because a letter pickup gets a letter only
        // while that character is the one running.
        PlayerSave::SetCurrentCharacterId(record->currentCharacter);
        Schedule(id, "CharacterName", -10, 3600);
        // Drops the current controller so that the Scheduler() call below builds a new manager,
        // which loads the record saved above. Saving and scheduling therefore have to come before
        // this line.
        OvEventsManagerController::ResetForTests();
        auto* manager = dynamic_cast<CharacterNameEventManager*>(Scheduler().currentEventManager());
        EXPECT_NE(manager, nullptr);
        return *manager;
    }
    // Reports straight to the manager, without a pickup. Letters that are not next in the word are
    // sent as well, so tests can use it for surplus letters too.
    void Collect(CharacterNameEventManager& manager, const std::u32string& letters) {
        for (char32_t c : letters)
            manager.NotifyLetterCollected(c);
    }
};

// The value reads as "list;first filler". The list's open slots take consecutive fillers: "2;44"
// puts filler 44, atlantaCharacter01, in the first slot, then wraps to filler 0,
// arabiaCharacter01, and filler 1, losangelesCharacter01. An index out of range is logged and
// replaced by 0, so "12" gives list 0 and "0;45" starts at filler 0. With an empty value the
// category picks the list.
TEST_F(CharacterNameEventTest, ANewRecordTakesItsListFromTheEventValue) {
    struct Case {
        const char* value;
        const char* category;
        std::vector<CharacterId> first;
        const char* error;
    };
    using C = CharacterId;
    // Raised before each use, so the cases run as events 71 to 75 and none can be taken for the
    // event of the case before.
    int64_t id = 70;
    for (const Case& c : {
             // list 2 from filler 44, wrapping to the first fillers
             Case{"2;44",
                  nullptr,
                  {C::ninja, C::atlantaCharacter01, C::facebookRewardCharacter01, C::nadia, C::arabiaCharacter01,
                   C::vidoza, C::milo, C::losangelesCharacter01},
                  nullptr},
             Case{"12", nullptr, {C::slick, C::arabiaCharacter01, C::facebookRewardCharacter01}, "Specified list"},
             Case{"0;45",
                  nullptr,
                  {C::slick, C::arabiaCharacter01, C::facebookRewardCharacter01, C::nadia, C::losangelesCharacter01},
                  "LimitedCharacters list index"},
             Case{"", "Cat1", {C::lucy, C::lasVegasCharacter01, C::nadia}, nullptr},
             Case{"", "Cat3", {C::lasVegasCharacter01, C::mexicoCharacter01}, nullptr},
         }) {
        ResetEventsTestSave();
        AnswerAgeGate(true);
        // For a null category the next line removes the key again, so the setting ends up missing
        // rather than empty.
        settings.values["event_category"] = c.category ? c.category : "";
        if (!c.category) settings.values.erase("event_category");
        Schedule(++id, "CharacterName", -10, 3600, c.value);
        OvEventsManagerController::ResetForTests();
        // Has to start before Scheduler(), because the list is built, and its errors logged,
        // during that call.
        engine::ScopedLogCapture log;
        Scheduler();
        const std::shared_ptr<CharacterNameEventData>& record = EventsSave::characterNameEventData();
        ASSERT_TRUE(record) << c.value;
        // Guards the indexing below. Just the start of the list is compared, so a longer list
        // still passes.
        ASSERT_GE(record->charactersList.size(), c.first.size()) << c.value;
        for (size_t i = 0; i < c.first.size(); ++i)
            EXPECT_EQ(record->charactersList[i], c.first[i]) << c.value << " at " << i;
        EXPECT_EQ(record->eventID, id);
        EXPECT_EQ(record->currentCharacter, c.first.front());
        // Messages are checked only where one is expected; the other cases don't assert a silent
        // log.
        if (c.error) {
            EXPECT_TRUE(log->Contains(c.error)) << c.value;
        }
    }
    // Category None without a value: no list, no event.
    ResetEventsTestSave();
    settings.values.erase("event_category");
    Schedule(78, "CharacterName", -10, 3600, "");
    OvEventsManagerController::ResetForTests();
    EXPECT_EQ(Scheduler().GetActiveEventManager(OvEventType::CharacterName), nullptr);
}

// One bad part spoils the whole value: "2;x" does not fall back to list 2, although its first
// number is valid. The record is still created, but with an empty list, and an event without
// characters does not become active.
TEST_F(CharacterNameEventTest, AValueThatIsNotAListOfNumbersIsLoggedWithItsTypeAndReadsAsNone) {
    int64_t id = 80;
    for (const char* value : {"2;x", "x", "2;"}) {
        ResetEventsTestSave();
        AnswerAgeGate(true);
        settings.values.erase("event_category");
        Schedule(++id, "CharacterName", -10, 3600, value);
        OvEventsManagerController::ResetForTests();
        engine::ScopedLogCapture log;
        Scheduler();
        EXPECT_TRUE(log->Contains("does not contain a value of the specified type: Int32[], stack trace: ")) << value;
        const std::shared_ptr<CharacterNameEventData>& record = EventsSave::characterNameEventData();
        ASSERT_TRUE(record) << value;
        EXPECT_TRUE(record->charactersList.empty()) << value;
        EXPECT_EQ(Scheduler().GetActiveEventManager(OvEventType::CharacterName), nullptr) << value;
    }
}

TEST_F(CharacterNameEventTest, TheMusicCategoryCollectsItsWordAndTheNormalListsWrapTheFillersAt45) {
    settings.values["event_category"] = "Cat1";
    Schedule(80, "CharacterName", -10, 3600, "");
    auto* manager = Scheduler().GetTypeOfActiveEventManager<CharacterNameEventManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetEventCategory(), OvEventCategory::Cat1);
    // With a music category the letters come from a category word, not from the character's own
    // name.
    EXPECT_EQ(manager->GetCharacterNameArray(CharacterId::lucy), U"PUNK");
    // Every normal list with its open slots filled stays within the fillers, wrapping.
    const auto& fillers = CharacterNameEventManager::LimitedCharacters();
    // 45 fillers make 0 to 44 the valid start indexes. The first and last entries are pinned
    // because the wrap from 44 to 0 in the list test depends on them.
    EXPECT_EQ(fillers.size(), 45u);
    EXPECT_EQ(fillers.front(), CharacterId::arabiaCharacter01);
    EXPECT_EQ(fillers.back(), CharacterId::atlantaCharacter01);
}

TEST_F(CharacterNameEventTest, ARestrictedPlayerGetsNoRewardCharacterUnlessOwned) {
    AnswerAgeGate(true);
    // The birthday must be registered before Scheduler(), since the list is put together when the
    // record is created there.
    Info::AgeRestriction::RegisterUserBirthday(DateTime(2020, 1, 1)); // a child: restricted
    ASSERT_TRUE(Info::AgeRestriction::isRestricted());
    Schedule(81, "CharacterName", -10, 3600, "0;0");
    Scheduler();
    const auto& list = EventsSave::characterNameEventData()->charactersList;
    EXPECT_EQ(std::count(list.begin(), list.end(), CharacterId::facebookRewardCharacter01), 0);
    // The reward character is left out without a substitute, so list 0 becomes exactly one entry
    // shorter.
    EXPECT_EQ(list.size(), CharacterNameEventManager::NormalCharacters()[0].size() - 1);
}

// The word to collect has the space removed, while the display name keeps it. That is why a
// reported space never matches and V follows directly after the E of ZOMBIE.
TEST_F(CharacterNameEventTest, LettersCountOnlyInOrderAndSpacesAreNotCollected) {
    CharacterNameEventManager& manager = Running(90, {CharacterId::zombieslick, CharacterId::tony});
    EXPECT_EQ(manager.GetCharacterNameArray(CharacterId::zombieslick), U"ZOMBIEVEZE");
    EXPECT_EQ(manager.GetCharacterDisplayName(CharacterId::zombieslick), "ZOMBIE VEZE");
    int heard = 0;
    engine::Connection listening = CharacterNameEventManager::OnLetterCollected.Subscribe(
        [&](const CharacterNameEventManager&, const CharacterNameEventManager::LetterCollectedEventArgs&) { ++heard; });
    ASSERT_TRUE(manager.ShouldSpawnLetters());
    EXPECT_EQ(manager.NextLetterToSpawn(), U'Z');
    manager.NotifyLetterCollected(U'O'); // the second letter first: nothing
    EXPECT_EQ(manager.GetAmountOfCollectedLetters(), 0);
    manager.NotifyLetterCollected(U' ');
    EXPECT_EQ(manager.GetAmountOfCollectedLetters(), 0);
    Collect(manager, U"ZOMBIE");
    EXPECT_EQ(manager.GetAmountOfCollectedLetters(), 6);
    EXPECT_EQ(manager.NextLetterToSpawn(), U'V');
    // The event fires for each reported letter, whether or not it advances the word: the early O,
    // the space and the six letters of ZOMBIE make 8 calls for 6 collected letters.
    EXPECT_EQ(heard, 8);
}

// The words list runs parallel to the character list: the first entry is the text key for
// pragueCharacter01, and the empty one leaves tony without a category word.
TEST_F(CharacterNameEventTest, TwoPickupsOfADoubledLetterBothCount) {
    CharacterNameEventManager& manager = Running(91, {CharacterId::pragueCharacter01, CharacterId::tony},
                                                 std::vector<std::string>{"WEEKEND_EVENT_WORD_MUSIC_CLASSIC", ""});
    Collect(manager, U"CLA");
    std::vector<CharacterLetterPickup*> pickups;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* object = engine::GameObject::Create("Letter");
        pickups.push_back(object->AddComponent<CharacterLetterPickup>());
    }
    // Both pickups are activated before either is reported, so both see the word at its fourth
    // letter, S. The third one waits, as it would get an S too if activated now.
    for (int i = 0; i < 2; ++i)
        pickups[static_cast<size_t>(i)]->GetComponent<TrackObject>()->Activate();
    EXPECT_EQ(pickups[0]->letter(), U'S');
    EXPECT_EQ(pickups[1]->letter(), U'S');
    // The two reports are told apart by position, not by pickup: the first S moves the count from
    // 3 to 4, the second finds another S next and moves it to 5.
    pickups[0]->ReportLetterWasPickedup();
    pickups[1]->ReportLetterWasPickedup();
    EXPECT_EQ(manager.GetAmountOfCollectedLetters(), 5);
    pickups[2]->GetComponent<TrackObject>()->Activate();
    EXPECT_EQ(pickups[2]->letter(), U'I');
    pickups[1]->ReportLetterWasPickedup(); // a third S is not the next letter
    EXPECT_EQ(manager.GetAmountOfCollectedLetters(), 5);
}

// Tony is the event's current character. Kim is in the list too, but that is not enough: a pickup
// gets a letter only for the current one.
TEST_F(CharacterNameEventTest, ALetterPickupTakesTheNextLetterOnlyWhileThePlayerRunsWithTheEventsCharacter) {
    struct Case {
        const char* name;
        const char* otherEvent; // another event scheduled over the letters' one
        CharacterId running;
        char32_t letter;
    };
    for (const Case& c : {Case{"the event's character", nullptr, CharacterId::tony, U'T'},
                          Case{"another character", nullptr, CharacterId::kim, LetterPickup::NO_LETTER},
                          Case{"another event", "SuperMysteryBox", CharacterId::tony, LetterPickup::NO_LETTER}}) {
        ResetEventsTestSave();
        AnswerAgeGate(true);
        Running(101, {CharacterId::tony, CharacterId::kim});
        // Overrides the selection made by Running(), which had picked the event's own character.
        PlayerSave::SetCurrentCharacterId(c.running);
        if (c.otherEvent) {
            Schedule(102, c.otherEvent, -10, 3600);
            // A second reset is needed here, because Running() has already built a controller
            // around event 101.
            OvEventsManagerController::ResetForTests();
            ASSERT_NE(Scheduler().GetActiveEventManager(OvEventType::None), nullptr) << c.name;
        }
        engine::ScopedLogCapture log;
        auto* pickup = engine::GameObject::Create("Letter")->AddComponent<CharacterLetterPickup>();
        pickup->GetComponent<TrackObject>()->Activate();
        EXPECT_EQ(pickup->letter(), c.letter) << c.name;
        // Having no letter is a normal outcome, so the pickup must reach it without a failed
        // lookup in the log.
        EXPECT_FALSE(log->Contains("could not be found")) << c.name;
    }
}

TEST_F(CharacterNameEventTest, ALetterBeyondTheMeshesKeepsTheMeshAndIsStillReported) {
    CharacterNameEventManager& manager = Running(103, {CharacterId::tony, CharacterId::kim});
    engine::GameObject* object = engine::GameObject::Create("Letter");
    auto* filter = object->AddComponent<engine::MeshFilter>();
    auto* pickup = object->AddComponent<CharacterLetterPickup>();
    pickup->LetterMesh = engine::Ref<engine::MeshFilter>(filter);
    // The meshes are filled in alphabet order, so a letter's distance from 'A' is its place in the
    // list: T is entry 19 and Z is 25, the last.
    for (char c = 'A'; c <= 'Z'; ++c)
        pickup->Letters.push_back(std::make_shared<engine::Mesh>(std::string(1, c)));
    std::vector<char32_t> reported;
    engine::Connection listening = CharacterNameEventManager::OnLetterCollected.Subscribe(
        [&](const CharacterNameEventManager&, const CharacterNameEventManager::LetterCollectedEventArgs& args) {
            reported.push_back(args.CharacterCollected);
        });
    struct Case {
        char32_t letter;
        const char* mesh;
    };
    // The cases share one pickup and their order matters, since a letter without a mesh leaves the
    // previous one showing. 'Ä' and 'a' lie 131 and 32 places after 'A', beyond the 26 meshes, so
    // T stays; NO_LETTER then leaves Z.
    for (const Case& c : {Case{U'T', "T"}, Case{U'\u00C4', "T"}, Case{U'a', "T"}, Case{U'Z', "Z"},
                          Case{LetterPickup::NO_LETTER, "Z"}}) {
        pickup->SetLetter(c.letter);
        ASSERT_TRUE(filter->sharedMesh());
        EXPECT_EQ(filter->sharedMesh()->name(), c.mesh) << static_cast<uint32_t>(c.letter);
    }
    pickup->SetLetter(U'\u00C4');
    // Listeners receive the letter exactly as it was set, even without a mesh. The count stays at
    // 0 because the word TONY expects a T.
    pickup->Reward();
    EXPECT_EQ(reported, (std::vector<char32_t>{U'\u00C4'}));
    EXPECT_EQ(manager.GetAmountOfCollectedLetters(), 0);
}

// The pickup gets its T while the letter event runs and is rewarded after another event has taken
// over. The run statistic belongs to the pickup and still rises; the event's listeners and saved
// index are left alone.
TEST_F(CharacterNameEventTest, ACollectedLetterCountsInTheRunEvenAfterTheEventEndedButIsNotReported) {
    Running(104, {CharacterId::tony, CharacterId::kim});
    auto* pickup = engine::GameObject::Create("Letter")->AddComponent<CharacterLetterPickup>();
    pickup->GetComponent<TrackObject>()->Activate();
    ASSERT_EQ(pickup->letter(), U'T');
    int heard = 0;
    engine::Connection listening = CharacterNameEventManager::OnLetterCollected.Subscribe(
        [&](const CharacterNameEventManager&, const CharacterNameEventManager::LetterCollectedEventArgs&) { ++heard; });
    engine::ScopedLogCapture log;
    Schedule(105, "SuperMysteryBox", -10, 3600);
    // Resuming makes the existing controller look at the schedule again, so the event changes
    // under a live pickup without a reset.
    UIScreenController::OnApplicationResumed.Invoke();
    ASSERT_NE(Scheduler().GetActiveEventManager(OvEventType::SuperMysteryBox), nullptr);
    EXPECT_FALSE(log->Contains("could not be found")) << "the pickup asks for the letters' event only while it runs";
    // Compared as a difference, because GameStats is a shared instance and its count need not
    // start at 0.
    const int32_t before = GameStats::Instance().CharacterLetterPickupsCollectedRun();
    pickup->Reward();
    EXPECT_EQ(GameStats::Instance().CharacterLetterPickupsCollectedRun(), before + 1);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(EventsSave::characterNameEventData()->collectedLetterIndex, -1);
}

// Completion pays at once, but the manager stays on the finished word until a new manager loads
// the record. Only then does the current character become kim.
TEST_F(CharacterNameEventTest, ACompletedWordPaysOnceAndTheNextManagerMovesOn) {
    CharacterNameEventManager& manager = Running(92, {CharacterId::tony, CharacterId::kim});
    int32_t rewardsBefore = RewardManager::rewardsToUnlockCount();
    Collect(manager, U"TONY");
    EXPECT_TRUE(manager.HasCompletedCollectionForSelectedCharacter());
    EXPECT_FALSE(manager.ShouldSpawnLetters());
    // A surplus last letter, as from a second pickup still on the track, must not pay the reward
    // or raise the statistics again.
    Collect(manager, U"Y");
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), rewardsBefore + 1);
    EXPECT_EQ(StatTools::GetValue(Stat::WordyWeekendChallengesCompleted), 1);
    EXPECT_EQ(StatTools::GetValue(Stat::WordyWeekendChallengesCompletedOneWeekend), 1);
    // The next launch moves to the next character.
    OvEventsManagerController::ResetForTests();
    auto* next = Scheduler().GetTypeOfActiveEventManager<CharacterNameEventManager>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->progress()->currentCharacter, CharacterId::kim);
    EXPECT_EQ(next->progress()->completedCharacters, 1);
    EXPECT_TRUE(next->ShouldShowTheCompletedSign());
    // The last word completed ends the event.
    PlayerSave::SetCurrentCharacterId(CharacterId::kim);
    Collect(*next, U"KIM");
    // With no character left to move to, the event ends within the same manager, without waiting
    // for the next launch.
    EXPECT_FALSE(next->IsEventActive());
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), rewardsBefore + 2);
}

// The price is 3 keys plus one for each skip already made, however that skip was paid. Paying and
// skipping are separate calls: UseKeysToSkip() or LogWatchedAdToSkip() settles the price, and
// SkipCurrentCharacter() moves on.
TEST_F(CharacterNameEventTest, SkipsCostThreeFourFiveKeysAndNeedTheBalance) {
    CharacterNameEventManager& manager =
        Running(93, {CharacterId::tony, CharacterId::kim, CharacterId::nick, CharacterId::coco, CharacterId::zoe});
    InventorySave::IncreaseKeys(10, "Test");
    int32_t keys = InventorySave::keys();
    std::vector<int32_t> prices;
    for (int i = 0; i < 3; ++i) {
        prices.push_back(manager.GetNumberOfKeysToSkip());
        if (i == 1) {
            manager.LogWatchedAdToSkip(); // a video skip counts as a skip too
        } else {
            ASSERT_TRUE(manager.UseKeysToSkip());
        }
        manager.SkipCurrentCharacter();
    }
    EXPECT_EQ(prices, (std::vector<int32_t>{3, 4, 5}));
    // The first skip costs 3 and the third 5; the second was a video and took no keys, so 8 are
    // gone, not 12.
    EXPECT_EQ(InventorySave::keys(), keys - 8);
    EXPECT_EQ(manager.progress()->currentCharacter, CharacterId::coco);
    // Leaves exactly 2 keys. After three skips the price is 6, so the payment must fail and leave
    // the balance untouched.
    InventorySave::DecreaseKeys(InventorySave::keys() - 2, "Test", "N/A");
    engine::ScopedLogCapture log;
    EXPECT_FALSE(manager.UseKeysToSkip()); // 6 keys asked, 2 held
    EXPECT_EQ(InventorySave::keys(), 2);
    EXPECT_TRUE(log->Contains("Not enough keys"));
    // The fourth skip reaches zoe, the end of the list of five, where there is nothing left to
    // skip to.
    manager.SkipCurrentCharacter();
    EXPECT_FALSE(manager.IsAbleToSkip()); // the last one
    EXPECT_EQ(manager.progress()->skippedCharacters, 4);
}

// Kim stays available as the next character, so the refusal after the unlock can only come from
// owning tony. The same manager answers differently at once, without a reload.
TEST_F(CharacterNameEventTest, AnOwnedCharacterCannotBeSkipped) {
    CharacterNameEventManager& manager = Running(94, {CharacterId::tony, CharacterId::kim});
    EXPECT_TRUE(manager.IsAbleToSkip());
    CharacterManager::UnlockCharacter(CharacterId::tony, false);
    EXPECT_FALSE(manager.IsAbleToSkip());
}

TEST_F(CharacterNameEventTest, ProgressSurvivesANewManager) {
    CharacterNameEventManager& manager = Running(95, {CharacterId::tony, CharacterId::kim});
    Collect(manager, U"TO");
    // Written before the reset, so the new manager finds index 1 in the record: two letters
    // collected, and N next.
    manager.SaveProgress();
    OvEventsManagerController::ResetForTests();
    auto* again = Scheduler().GetTypeOfActiveEventManager<CharacterNameEventManager>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetAmountOfCollectedLetters(), 2);
    EXPECT_EQ(again->NextLetterToSpawn(), U'N');
}

// The running manager holds index 1 while the replaced record says 2. If the manager saved its own
// state during the refresh, the newer progress would be overwritten and N would be asked for again
// instead of Y.
TEST_F(CharacterNameEventTest, ADataRefreshTakesTheReplacedRecordWithoutWritingTheOldOneBack) {
    CharacterNameEventManager& manager = Running(100, {CharacterId::tony, CharacterId::kim});
    Collect(manager, U"TO");
    // The cloud brings another device's progress of the same event.
    auto restored = std::make_shared<CharacterNameEventData>(*EventsSave::characterNameEventData());
    restored->collectedLetterIndex = 2;
    EventsSave::SetCharacterNameEventData(restored);
    AppRefresh::hasRefreshed.Invoke(RefreshType::Data);
    EXPECT_EQ(EventsSave::characterNameEventData()->collectedLetterIndex, 2);
    auto* now = Scheduler().GetTypeOfActiveEventManager<CharacterNameEventManager>();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->NextLetterToSpawn(), U'Y');
}

// Each case starts with two letters collected. A text key that can't be resolved is removed from
// the record, and progress falls back to -1 only if the entry belonged to the current character,
// as its word is then a different one. An entry that is already empty counts as unchanged.
TEST_F(CharacterNameEventTest, TheWordCheckKeepsAnEmptiedEntryAndResetsOnlyAChangedCurrentOne) {
    struct Case {
        const char* name;
        std::vector<std::string> words;
        int32_t collectedAfter;
    };
    for (const Case& c : {Case{"emptied before", {"", "WEEKEND_EVENT_WORD_MUSIC_ROCK"}, 1},
                          Case{"a word the texts lack", {"NO_SUCH_WORD", ""}, -1},
                          Case{"another entry changed", {"", "NO_SUCH_WORD"}, 1}}) {
        ResetEventsTestSave();
        AnswerAgeGate(true);
        Running(96, {CharacterId::tony, CharacterId::kim}, c.words, 1);
        // Repeated launches show that the check settles: once an entry has been emptied, later
        // loads must not treat it as a new change and reset the progress again.
        for (int launch = 0; launch < 3; ++launch) {
            OvEventsManagerController::ResetForTests();
            Scheduler();
        }
        EXPECT_EQ(EventsSave::characterNameEventData()->collectedLetterIndex, c.collectedAfter) << c.name;
        for (const std::string& word : *EventsSave::characterNameEventData()->categoryWordsList)
            EXPECT_NE(word, "NO_SUCH_WORD") << c.name;
    }
}

// For TONY the index runs from -1 to 3. A saved 10 counts as finished, so the event goes on to kim
// with -1; -7 is raised to -1 and tony stays; 2 is in range and kept.
TEST_F(CharacterNameEventTest, AnIndexBeyondTheWordIsClampedOnLoad) {
    struct Case {
        int32_t saved;
        CharacterId current;
        int32_t collected;
    };
    // Past the end counts as the whole word, which moves the event on.
    for (const Case& c :
         {Case{10, CharacterId::kim, -1}, Case{-7, CharacterId::tony, -1}, Case{2, CharacterId::tony, 2}}) {
        ResetEventsTestSave();
        AnswerAgeGate(true);
        Running(97, {CharacterId::tony, CharacterId::kim}, std::nullopt, c.saved);
        // Running() has already built the manager, so the record read here is the corrected one.
        const auto& record = EventsSave::characterNameEventData();
        EXPECT_EQ(record->currentCharacter, c.current) << c.saved;
        EXPECT_EQ(record->collectedLetterIndex, c.collected) << c.saved;
    }
}

TEST_F(CharacterNameEventTest, ANewEventIdStartsANewRecord) {
    CharacterNameEventManager& manager = Running(98, {CharacterId::tony, CharacterId::kim});
    Collect(manager, U"TO");
    // A different id makes the saved progress of event 98 void, even though the type is the same.
    // List 3 starts with tag, which shows that the list was built anew from the value.
    Schedule(99, "CharacterName", -10, 3600, "3;0");
    // The change is picked up on resume by the controller already running, so a new event does not
    // need a new launch.
    UIScreenController::OnApplicationResumed.Invoke();
    const auto& record = EventsSave::characterNameEventData();
    EXPECT_EQ(record->eventID, 99);
    EXPECT_EQ(record->collectedLetterIndex, -1);
    EXPECT_EQ(record->currentCharacter, CharacterId::tag);
}

} // namespace
