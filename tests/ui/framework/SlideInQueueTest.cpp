// The banner queue over a front screen: one banner at a time about 4 s apart on
// real time (the game's pause does not hold them), the unique social-login kind,
// the age gate, the controller's own producers, the safe-area stop, taps that go
// through a banner to what it hangs over, and the message queue.
#include "SlideInTestSupport.h"
#include "engine/CountedAllocations.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/query/Readiness.h"
#include "platform/CultureInfo.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "progression/ScoreMultiplierInfo.h"
#include "progression/hooks/CloudSaveStatus.h"
#include "progression/missions/MissionsData.h"
#include "progression/missions/MissionsManager.h"
#include "progression/records/MissionTarget.h"
#include "startup/config/AgeRestriction.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/services/AdsSave.h"
#include "support/DeviceTestSupport.h"
#include "ui/framework/controller/access/ScreenControllerSlots.h"
#include "ui/framework/hooks/StoreOffers.h"
#include "ui/framework/hooks/WordHuntLetters.h"

#include <gtest/gtest.h>

namespace {

using Queue = std::vector<std::string>;

// Adds nothing to SlideInTest: it names the suite and is the base of the two fixtures further
// down, which change the age gate or the banner asset after the common set-up has run.
class SlideInQueueTest : public SlideInTest {};

TEST_F(SlideInQueueTest, EveryKeptClassHasOneBannerUnderTheOverlayLayerSwitchedOffAfterItsPreload) {
    // Counted twice, in the controller's cache and in the scene, so a banner created twice or left
    // out of the cache shows up. There are fewer banners than kinds because a banner can serve
    // more than one kind.
    EXPECT_EQ(controller->slideInCount(), 20u);
    const std::vector<UISlideIn*> banners = engine::ui::Query::FindByComponent<UISlideIn>();
    EXPECT_EQ(banners.size(), 20u);
    for (const UISlideIn* banner : banners) {
        EXPECT_FALSE(banner->gameObject()->activeSelf()) << banner->gameObject()->name();
        EXPECT_EQ(banner->transform()->parent(), controller->_overlayLayer->transform());
    }
    EXPECT_EQ(controller->GetCachedSlideIn(SlideInType::LettersCompleteCoins),
              controller->GetCachedSlideIn(SlideInType::MissionSet))
        << "the daily word's completions show in the mission-set banner";
    // The kinds run from 0 to Text, which is 21, so 22 is the first number past the end. The
    // lookup has to answer null there.
    EXPECT_EQ(controller->GetCachedSlideIn(static_cast<SlideInType>(22)), nullptr);
}

TEST_F(SlideInQueueTest, TwoRequestsInOneFrameShowOneAfterTheOtherAbout4sApartOnRealTime) {
    // The second pass runs with game time stopped. The same figures must hold in both passes,
    // which they can only do if slide and wait count real time.
    for (const float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        engine::Time::SetTimeScale(timeScale);
        controller->QueueSlideIn(Request(SlideInType::Text, "first"));
        controller->QueueSlideIn(Request(SlideInType::ErrorMessage, "second"));
        // No frame has passed yet: a request that finds the slot free is shown inside QueueSlideIn
        // itself, and only the second one goes into the queue.
        EXPECT_EQ(FirstLine(), "first") << "the first at once";
        EXPECT_EQ(controller->slideInQueue().size(), 1u);
        Seconds(0.5);
        ASSERT_NE(Showing(), nullptr);
        const engine::ui::ElementState shown = engine::ui::Query::Describe(*Showing()->gameObject());
        EXPECT_TRUE(shown.onScreen && shown.active);
        // Screen y grows upwards and the screen is 1920 high, so the banner's upper edge has to
        // lie in the top 120 pixels without passing 1920.
        EXPECT_GT(shown.screenRect.y + shown.screenRect.height, 1800.0f) << "along the top edge";
        EXPECT_LE(shown.screenRect.y + shown.screenRect.height, 1920.0f) << "all of it on screen";
        Seconds(3.3);
        EXPECT_EQ(FirstLine(), "first") << "3.8 s: still the first, sliding out";
        Seconds(0.3);
        EXPECT_EQ(FirstLine(), "second") << "4.1 s: the second";
        // The second banner began between 3.8 and 4.1 s, so it is gone well before 8.3 s. The next
        // pass needs this too, since it expects its first request to show at once.
        Seconds(4.2);
        EXPECT_EQ(Showing(), nullptr);
        EXPECT_FALSE(controller->slideInActive());
    }
}

TEST_F(SlideInQueueTest, ASlidingBannerKeepsTheInterfaceBusyUntilItStands) {
    controller->QueueSlideIn(Request(SlideInType::Text, "moving"));
    // One frame is enough for the slide to be under way, and the interface must already count as
    // busy; otherwise a script waiting for readiness could act on a moving banner.
    Frame();
    EXPECT_FALSE(engine::ui::Readiness::IsReady()) << engine::ui::Readiness::Describe();
    Seconds(1.5);
    EXPECT_TRUE(engine::ui::Readiness::IsReady()) << engine::ui::Readiness::Describe();
    // The resting height of the slide. The narrow tolerance also fails a banner that is reported
    // ready while it is still a little short of its stop.
    EXPECT_NEAR(Showing()->transform()->localPosition().y, -30.0f, 0.01f);
}

TEST_F(SlideInQueueTest, ABannerLetsTapsThroughToTheTopBandItHangsOver) {
    // A button of the band along the top edge (a top bar's), under the banner's stop.
    engine::GameObject* button = Button(root, "TopBarButton", {0.0f, 210.0f, 0.0f}, 200, 40);
    button->AddComponent<engine::ui::Panel>()->SetDepth(10);
    for (const float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        engine::Time::SetTimeScale(timeScale);
        controller->QueueSlideIn(Request(SlideInType::Text, "over the bar"));
        Seconds(1.5);
        ASSERT_NE(Showing(), nullptr);
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*Showing()->gameObject());
        // Precondition of the tap below: if the banner's centre lay outside the button, a missing
        // click would say nothing about whether the banner lets taps through.
        ASSERT_TRUE(engine::ui::Query::ScreenRect(*button).Contains(centre)) << "the banner hangs over the button";
        // The click count runs on over both passes, so the second starts at 1. Each pass therefore
        // compares with the count taken just before its own tap.
        const int clicks = Events(button).Count("click");
        Tap(centre);
        EXPECT_EQ(Events(button).Count("click"), clicks + 1);
        EXPECT_EQ(FirstLine(), "over the bar") << "the tap leaves the banner up";
        // With the 1.5 s above this makes 4.1 s, enough for the banner to leave before the next
        // pass queues its own.
        Seconds(2.6);
    }
}

TEST_F(SlideInQueueTest, ASecondSocialLoginRequestIsDroppedWhileOneWaitsAndQueuedWhileOneShows) {
    // Takes the slot so that the social-login requests have to wait; with the slot free the first
    // would show at once and never be in the queue.
    controller->QueueSlideIn(Request(SlideInType::Text, "busy"));
    SlideIn facebook = Request(SlideInType::Facebook);
    controller->QueueSlideIn(facebook);
    controller->QueueSlideIn(facebook);
    EXPECT_EQ(controller->slideInQueue().size(), 1u) << "dropped while one waits";
    EXPECT_TRUE(controller->UniqueAlreadyInQueue(SlideInType::Facebook));
    controller->QueueSlideIn(Request(SlideInType::ErrorMessage, "a"));
    controller->QueueSlideIn(Request(SlideInType::ErrorMessage, "b"));
    EXPECT_FALSE(controller->UniqueAlreadyInQueue(SlideInType::ErrorMessage)) << "only the social login is unique";
    EXPECT_EQ(controller->slideInQueue().size(), 3u) << "error messages are all kept";
    // Just over one banner's turn: "busy" leaves and the social login moves from the queue to the
    // screen, which leaves "a" and "b" waiting.
    Seconds(4.1);
    ASSERT_NE(Showing(), nullptr);
    EXPECT_EQ(Showing(), controller->GetCachedSlideIn(SlideInType::Facebook)) << "the waiting one shows";
    controller->QueueSlideIn(facebook);
    // The uniqueness check looks at waiting requests and not at the banner on screen, so this one
    // joins "a" and "b" and makes three.
    EXPECT_EQ(controller->slideInQueue().size(), 3u) << "one on screen waits no more: queued";
    std::vector<std::string> shown;
    // Subscribed only after the social login is up, so the list holds just the banners that
    // follow. The social-login request carries no text and is recorded under a fixed word.
    const engine::Connection seen = UIScreenController::OnSlideInShown.Subscribe(
        [&](const SlideIn& s) { shown.push_back(s.stringValue.empty() ? "facebook" : s.stringValue); });
    // The social login started at about 4 s, so "a" follows at about 8, "b" at 12 and the second
    // social login at 16. This wait ends at 16.5 s, after the last of them has started.
    Seconds(12.4);
    EXPECT_EQ(shown, (Queue{"a", "b", "facebook"}));
}

TEST_F(SlideInQueueTest, TheSocialLoginBannersCallbackRunsHalfASecondAfterItStarts) {
    int called = 0;
    SlideIn facebook = Request(SlideInType::Facebook);
    facebook.facebookState = FacebookSlideInState::ConnectSucceeded;
    facebook.onDidShowCallback = [&called] { ++called; };
    // Stopped game time shows that the half second before the callback is counted on real time,
    // like the slide.
    engine::Time::SetTimeScale(0.0f);
    controller->QueueSlideIn(facebook);
    // Seconds rounds to whole frames of 1/60 s: 0.45 s is 27 frames and the 0.1 s below adds 6, so
    // the two checks stand at 0.45 and 0.55 s, on either side of the half second.
    Seconds(0.45);
    EXPECT_EQ(called, 0);
    Seconds(0.1);
    EXPECT_EQ(called, 1);
    // Runs past the end of the banner, to show that neither standing nor sliding out calls the
    // callback again.
    Seconds(4);
    EXPECT_EQ(called, 1);
}

TEST_F(SlideInQueueTest, OnlyTheSocialLoginKindIsUniqueHoweverManyOfAKindWait) {
    // Holds the slot for the whole test. No frame passes while the queue fills, so nothing leaves
    // it and the final count is exact.
    controller->QueueSlideIn(Request(SlideInType::Text, "on screen"));
    // Covers each kind by number and relies on Text being the last one; a kind added after it
    // would not be visited.
    for (int32_t kind = 0; kind <= static_cast<int32_t>(SlideInType::Text); ++kind) {
        const auto type = static_cast<SlideInType>(kind);
        controller->QueueSlideIn(Request(type, "a"));
        controller->QueueSlideIn(Request(type, "b"));
        EXPECT_EQ(controller->UniqueAlreadyInQueue(type), type == SlideInType::Facebook) << kind;
    }
    // 22 kinds asked twice make 44 requests, less the second social-login one, which is dropped:
    // 43.
    EXPECT_EQ(controller->slideInQueue().size(), 2u * 22u - 1u) << "one social-login request waits";
}

TEST_F(SlideInQueueTest, AnEmptyListOfNamesIsNeverInThePopupQueue) {
    controller->QueuePopup("A");
    EXPECT_FALSE(controller->IsPopupInQueue(std::span<const std::string>{}));
    const std::vector<std::string> names{"B", "A"};
    // One match is enough: "B" was never queued, but "A" was. With an empty list there is nothing
    // to match, so the answer above is false.
    EXPECT_TRUE(controller->IsPopupInQueue(names));
    EXPECT_FALSE(controller->IsPopupInQueue("a")) << "names compare exactly";
}

class AgeGateSlideInTest : public SlideInQueueTest {
protected:
    // The base set-up has to come first because it registers a birthday and a consent. The saved
    // month and year are then cleared under a German locale and the gate is reset, which puts it
    // back to waiting.
    void SetUp() override {
        SlideInQueueTest::SetUp();
        SetCulture("de-DE");
        UserSave::SetAgeRestrictionInputMonth(0);
        UserSave::SetAgeRestrictionInputYear(0);
        AdsSave::SetBehavioralAdsAllowed(false);
        Info::AgeRestriction::ResetForTests();
    }
    // Puts the locale back so that later tests do not run under the German one, and drops the
    // answers this test registered.
    void TearDown() override {
        SetCulture("en-US");
        Info::AgeRestriction::ResetForTests();
        SlideInQueueTest::TearDown();
    }
    static void SetCulture(const std::string& name) { devicetest::UseSimulatedLocale(name); }
};

TEST_F(AgeGateSlideInTest, ARequestWhileTheAgeGateWaitsIsNeverShownEvenAfterTheGateCloses) {
    ASSERT_TRUE(Info::AgeRestriction::waitForAgeRestriction());
    controller->QueueSlideIn(Request(SlideInType::Text, "too early"));
    EXPECT_EQ(Showing(), nullptr);
    // An empty queue as well as an empty screen: the request is dropped on arrival, not held until
    // the gate closes.
    EXPECT_TRUE(controller->slideInQueue().empty());
    Info::AgeRestriction::RegisterUserBirthday(::DateTime(1990, 5, 20));
    Info::AgeRestriction::RegisterConsent(true);
    ASSERT_FALSE(Info::AgeRestriction::waitForAgeRestriction());
    controller->QueueSlideIn(Request(SlideInType::Text, "after"));
    EXPECT_EQ(FirstLine(), "after") << "the next one is the one shown; the first is gone";
    // After the one banner's turn nothing follows it, so the early request was not kept anywhere
    // to come up later.
    Seconds(4.1);
    EXPECT_EQ(Showing(), nullptr);
}

TEST_F(SlideInQueueTest, MissionBannersWaitOutTheChallengesAndPauseScreensAndTheDebugPopup) {
    struct Case {
        const char* screen;
        const char* popup;
        bool banner;
    };
    const Case cases[] = {
        {"FrontScreen", nullptr, true},
        {"ChallengesScreen", nullptr, false},
        {"FrontScreen", "DebugSettingsPopup", false},
        {"FrontScreen", "A", true},
    };
    // The mission events below are announced as they would be during a run; the cases differ only
    // in the screen and the popup on top.
    MissionsManager::Instance().SetInRun(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + (c.popup ? std::string(" under ") + c.popup : ""));
        controller->PushScreen(c.screen);
        if (c.popup) controller->QueuePopup(c.popup);
        MissionsManager::onMissionComplete.Invoke("Jump 10 times", 0);
        // Checked straight after the event with no frame between. The slot is free at that point,
        // so a banner that is allowed is already up.
        EXPECT_EQ(Showing() != nullptr, c.banner);
        if (c.banner) {
            EXPECT_EQ(FirstLine(), "Jump 10 times");
        }
        // The popup must go before the next case, or the debug popup would still be open when the
        // case that expects a banner runs.
        if (c.popup) controller->ClosePopup();
        Seconds(4.1);
    }
}

// Once a banner has shown, a mission completed mid-run queues and shows its banner
// without taking from the heap: the text travels in the room of the banner before.
TEST_F(SlideInQueueTest, AMissionBannerInARunTakesNothingFromTheHeap) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a banner's slide starts a routine, whose frame comes from the heap under AddressSanitizer";
#endif
    controller->PushScreen("IngameUI");
    MissionsManager::Instance().SetInRun(true);
    // Shown first because it is the longest text of the test, 57 characters against 33 for the
    // next. Its banner leaves room enough for each text that follows.
    const std::string longest = "Collect 2500 coins in one run without touching the ground";
    MissionsManager::onMissionComplete.Invoke(longest, 0);
    ASSERT_EQ(FirstLine(), longest);
    Seconds(4.1);
    // Built before any counting starts, so that making these strings is not charged to the
    // banners.
    const std::string texts[] = {"Jump 10 times", "Roll under 25 barriers in one run", longest, "Pick up 3 power-ups"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        long long made = 0;
        {
            // The scope encloses only the event. The count is copied out before the checks, whose
            // own strings and messages may allocate.
            const enginetest::AllocationScope heap;
            MissionsManager::onMissionComplete.Invoke(text, 1);
            made = heap.Made();
        }
        EXPECT_EQ(made, 0);
        EXPECT_EQ(FirstLine(), text);
        // Frees the slot, so that the next event both queues and shows its banner inside the
        // counted scope instead of leaving it waiting.
        Seconds(4.1);
    }
}

// A mission set finished mid-run writes its multiplier line in room the banner kept
// from its set-up, the first time as every time. The banner has shown a daily word's
// coins before, which has no multiplier line.
TEST_F(SlideInQueueTest, AMissionSetBannerInARunTakesNothingFromTheHeap) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a banner's slide starts a routine, whose frame comes from the heap under AddressSanitizer";
#endif
    controller->PushScreen("IngameUI");
    MissionsManager::Instance().SetInRun(true);
    controller->SetCoinRewardAmount(350);
    controller->QueueSlideIn(Request(SlideInType::LettersCompleteCoins));
    Seconds(4.1);
    // Lines gives a label's key if it has one and its printed text otherwise, hence a key followed
    // by a plain number. The multiplier is read once: the event only announces a set, so both
    // passes must print the same value.
    const std::vector<std::string> expected{"MISSION_SET_COMPLETE",
                                            "x" + std::to_string(ScoreMultiplierInfo::rawMultiplier())};
    // The first pass writes the multiplier line on a banner that has not shown one yet, the second
    // writes over it. Neither may allocate.
    for (int set = 0; set < 2; ++set) {
        long long made = 0;
        {
            const enginetest::AllocationScope heap;
            MissionsManager::onMissionSetComplete.Invoke();
            made = heap.Made();
        }
        EXPECT_EQ(made, 0) << set;
        EXPECT_EQ(Lines(), expected) << set;
        Seconds(4.1);
    }
}

TEST_F(SlideInQueueTest, ACompletedMissionUnderThePauseScreenShowsNothingButTheMissionSetTargetIsReported) {
    controller->PushScreen("IngameUI");
    controller->SwitchScreen("PauseUI");
    ASSERT_EQ(controller->GetTopScreenName(), "PauseUI");
    // The slot of the "AllMissionsCompleted" achievement, which counts ReachMissionSet.
    constexpr int32_t kReachMissionSetSlot = MissionsData::MISSION_COUNT_IN_SET + 16;
    // Compared as a difference, so the test does not depend on the progress already saved in that
    // slot.
    const int32_t before = PlayerSave::GetCurrentMissionProgress(kReachMissionSetSlot);
    MissionsManager::onMissionComplete.Invoke("Roll 5 times", 1);
    MissionsManager::onMissionSetComplete.Invoke();
    EXPECT_EQ(Showing(), nullptr);
    EXPECT_TRUE(controller->slideInQueue().empty());
    // The pause screen holds back the banner only. The finished set must still add exactly one to
    // the target, so the report must not hang on whether a banner may show.
    EXPECT_EQ(PlayerSave::GetCurrentMissionProgress(kReachMissionSetSlot), before + 1);
}

TEST_F(SlideInQueueTest, ALetterPickedUpShowsTheLetterBanner) {
    WordHuntLetters::OnPickedUpLetter.Invoke();
    EXPECT_EQ(Showing(), controller->GetCachedSlideIn(SlideInType::Letters));
    // Also guards the comparison above, which two null pointers would satisfy: a key can only be
    // read from a banner that is on screen.
    EXPECT_EQ(ShownKeys(), (Queue{"DAILY_CHALLENGE_WORD_HUNT"}));
}

TEST_F(SlideInQueueTest, CloudSaveStatesBecomeBannersSaveOptedOutActiveAndConflict) {
    using State = CloudSaveStatus::State;
    struct Case {
        State state;
        bool banner;
    };
    for (const Case& c : {Case{State::Inactive, true}, Case{State::OptedOut, false}, Case{State::Active, false},
                          Case{State::Error, true}, Case{State::Conflict, false}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // Raised directly on the event, so each state is judged alone, whatever state came before
        // it.
        CloudSaveStatus::stateChanged.Invoke(c.state);
        EXPECT_EQ(Showing() != nullptr, c.banner);
        if (c.banner) {
            EXPECT_EQ(Showing(), controller->GetCachedSlideIn(SlideInType::CloudSave));
        }
        Seconds(4.1);
    }
}

// A store whose offers are whatever list the test fills in. It is installed by address, so it has
// to be taken out again before it goes out of scope.
class Offers : public IStoreOffers {
public:
    std::vector<InAppItemModel> GetActiveInAppOffers() const override { return offers; }
    std::vector<InAppItemModel> offers;
};

TEST_F(SlideInQueueTest, APurchasedCoinAndKeyProductQueuesTwoPayoutBannersAndAnUnknownOneNone) {
    Offers store;
    InAppItemModel both;
    both.itemId = "coins_and_keys_pack";
    both.payoutAmount = 250;
    InAppItemModel keys;
    keys.itemId = "keys_small";
    keys.payoutAmount = 5;
    store.offers = {both, keys};
    StoreOffers::Install(&store);
    // The controller keeps its own copy of the offers and looks a purchase up there by item id, so
    // the list has to be filled before the first purchase event.
    controller->coinAndKeyOffers = StoreOffers::GetActiveInAppOffers();
    std::vector<SlideIn> shown;
    const engine::Connection seen =
        UIScreenController::OnSlideInShown.Subscribe([&](const SlideIn& s) { shown.push_back(s); });

    StoreOffers::onPurchaseSuccess.Invoke("coins_pack_unknown", false);
    EXPECT_EQ(Showing(), nullptr) << "not among the offers";
    StoreOffers::onPurchaseSuccess.Invoke("coins_and_keys_pack", false);
    ASSERT_EQ(shown.size(), 1u);
    // One purchase makes two requests: the coins take the free slot at once and the keys wait
    // their turn of about 4 s.
    EXPECT_EQ(controller->slideInQueue().size(), 1u) << "the key banner waits";
    EXPECT_EQ(Lines(), (Queue{"SLIDE_IN_PAYOUT_PURCHASE", "250"}));
    EXPECT_EQ(ShownSprites(), (Queue{"icon_coin_large"}));
    Seconds(4.1);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].type, SlideInType::OfferWall);
    EXPECT_EQ(ShownSprites(), (Queue{"icon_key_cloud"}));
    EXPECT_TRUE(shown[1].purchase);
    StoreOffers::Remove(&store);
}

TEST_F(SlideInQueueTest, AMessageQueuedWhileAnotherShowsFollowsItsFadeAndQueueingStartsAWaitingBanner) {
    engine::GameObject* labelObject = engine::GameObject::Create("Messages");
    auto* label = labelObject->AddComponent<slideintest::TestMessageLabel>();
    // Set before the first message, because without a label messages stay in the queue.
    controller->messageHelper = labelObject;
    controller->QueueMessage("one");
    controller->QueueMessage("two");
    // The first message goes to the label at once. The second stays with the controller until the
    // label calls ReadyForNextMessage.
    EXPECT_EQ(label->shown, (Queue{"one"}));
    // The label starts with this flag true, so false here proves that the controller passed it.
    EXPECT_FALSE(label->large) << "messages show at the normal size";
    // The label calls back after 2.7 s of game time, so the second message must still be absent at
    // 2.6 s and present at 2.8 s.
    Seconds(2.6);
    EXPECT_EQ(label->shown.size(), 1u);
    Seconds(0.2);
    EXPECT_EQ(label->shown, (Queue{"one", "two"}));
}

// An asset that lacks the brag banner's template.
class IncompleteAssetSlideInTest : public SlideInQueueTest {
protected:
    // The base set-up preloads from the full asset first. This then writes an asset naming three
    // templates and one empty entry, makes its folder the resource root and resets SlideInData, so
    // that the next preload reads the new list.
    void SetUp() override {
        SlideInQueueTest::SetUp();
        m_previousRoot = engine::Resources::Root();
        std::string paths;
        for (const char* name : {"UISlideInMissionHelper", "UISlideInText", "UISlideInErrorMessage"})
            paths += std::string(paths.empty() ? "" : ",") + "\"" + SlideInTemplates::PathOf(name) + "\"";
        resources.Write("Info/SlideInData.json", "{\"_slideInPrefabs\": [" + paths + ", \"\"]}");
        engine::Resources::SetRoot(resources.path().string());
        SlideInData::ResetForTests();
    }
    // The root goes back first; the base tear-down then resets SlideInData, which drops the list
    // read from the temporary folder.
    void TearDown() override {
        engine::Resources::SetRoot(m_previousRoot);
        SlideInQueueTest::TearDown();
    }
    TempFolder resources;
    std::string m_previousRoot;
};

TEST_F(IncompleteAssetSlideInTest, AKindWithoutABannerIsLoggedAndDroppedAndTheNextRequestShows) {
    engine::ScopedLogCapture log;
    // The banners from the common set-up are still cached, so they are cleared first; otherwise
    // the preload would not show what the short asset yields.
    controller->ClearSlideIns();
    controller->PreloadAllSlideIn();
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "[SlideInData]: A Slidein prefab was null!"))
        << "the empty entry";
    EXPECT_TRUE(log->Contains(engine::LogType::Error,
                              "[SlideInData]: A Slidein (UISlideInBrag) wasn't found in the SlideInData"));
    // One banner for each of the three named templates; the empty entry is logged and adds none.
    EXPECT_EQ(controller->slideInCount(), 3u);
    Frames(3);
    // Asked for first, with the slot free. If a kind without a banner took the slot, the text
    // request behind it would wait instead of showing in the same frame.
    controller->QueueSlideIn(Request(SlideInType::Brag));
    controller->QueueSlideIn(Request(SlideInType::Text, "next"));
    EXPECT_EQ(FirstLine(), "next") << "the brag request does not hold the slot";
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "no banner shows the slide-in kind Brag"));
}

} // namespace

namespace {

// What the lower libraries ask through their slots reaches the banners, the
// message queue and the payout.
TEST_F(SlideInQueueTest, TheSlotsQueueRealBannersAndMessagesAndPayWithoutAController) {
    ScreenControllerScreenRequests requests;
    ScreenControllerAutomationGame automation;
    ScreenControllerRunInterface run;
    requests.QueueSlideIn({"Multitasker: tier complete!", AwardTierType::Silver});
    EXPECT_EQ(Showing(), controller->GetCachedSlideIn(SlideInType::Awards));
    EXPECT_EQ(Lines(), (Queue{"Multitasker: tier complete!"}));
    automation.QueueErrorMessageSlidein("BENCHMARK_UNKNOWN_KEY");
    // The award banner holds the slot, so the error message waits and can be read at the front of
    // the queue.
    ASSERT_EQ(controller->slideInQueue().size(), 1u);
    EXPECT_EQ(controller->slideInQueue().front().type, SlideInType::ErrorMessage);
    EXPECT_EQ(controller->slideInQueue().front().stringValue, "BENCHMARK_UNKNOWN_KEY") << "a key without a text";
    run.QueueMessage("Swipe up to jump");
    EXPECT_EQ(controller->messageQueue(), (std::deque<std::string>{"Swipe up to jump"})) << "no label yet: it waits";

    // From here on there is no controller, while the three slot objects live on. Their calls must
    // cope with that each time and not rely on a controller seen earlier.
    engine::Destroy(controller->gameObject());
    Frame();
    auto reward = std::make_shared<UIScreenController::CelebrationReward>();
    reward->CelebrationRewardOrigin = UI::Screens::RewardManagement::CelebrationRewardOrigin::MysteryBox;
    reward->rewardType = UI::Screens::RewardManagement::CelebrationRewardType::keys;
    reward->amount = 3;
    RewardManager::AddRewardToUnlock(reward);
    const int32_t keys = InventorySave::keys();
    // Adds the 3 keys to the saved inventory and takes the reward off the list still to be
    // unlocked, both without a controller.
    requests.PayoutCelebrationReward(reward);
    EXPECT_EQ(InventorySave::keys(), keys + 3);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
    // Nothing is left to check a result on: these two calls pass by returning normally with no
    // controller to receive them.
    requests.QueueSlideIn({"nobody", AwardTierType::Gold});
    run.QueueMessage("nobody");
}

} // namespace
