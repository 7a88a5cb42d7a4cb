// The limited offers' availability and countdowns, the event timer label and the
// event button's badge.
#include "events/offers/LimitedBoardPopupManager.h"
#include "events/offers/LimitedCharacterPopupManager.h"
#include "events/ui/EventButtonBreadcrumb.h"
#include "events/ui/OvEventsLabelTimer.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "events/EventsFixture.h"
#include "foundation/utilities/time/CDateTime.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "storage/save/UserSave.h"
#include "support/TimeTestSupport.h"
#include "ui/framework/controller/UIScreenController.h"

#include <gtest/gtest.h>

namespace {

using Data::Managers::BoardManager;

class OffersTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        LimitedBoardPopupManager::ResetForTests();
        LimitedCharacterPopupManager::ResetForTests();
    }
    void TearDown() override {
        LimitedBoardPopupManager::ResetForTests();
        LimitedCharacterPopupManager::ResetForTests();
        EventsTest::TearDown();
    }
    void AtLocal(DateTime local) { clock.SetUtcTicks(local.Ticks()); } // the zone is UTC here
    ScopedTimeZone zone{"UTC0"};
};

TEST_F(OffersTest, AnOfferRunsStrictlyBetweenItsStartAndExpiry) {
    DateTime start = CharacterManager::CharacterStartAvailabilityDate(LimitedCharacterPopupManager::kDefaultCharacter);
    DateTime expiry = CharacterManager::CharacterExpirationDate(LimitedCharacterPopupManager::kDefaultCharacter);
    ASSERT_LT(start, expiry);
    struct Case {
        DateTime now;
        bool available;
    };
    for (const Case& c : {Case{start, false}, Case{start.AddSeconds(1), true}, Case{expiry.AddSeconds(-1), true},
                          Case{expiry, false}}) {
        AtLocal(c.now);
        EXPECT_EQ(LimitedCharacterPopupManager::Instance().IsCharacterAvailable(), c.available) << c.now.ToString();
        EXPECT_EQ(LimitedCharacterPopupManager::Instance().ShouldButtonBeVisible(), c.available);
        // The character offer's button comes first.
        if (c.available) {
            EXPECT_FALSE(LimitedBoardPopupManager::instance().ShouldButtonBeVisible());
        }
    }
}

TEST_F(OffersTest, OnlyCountdownsStillAheadRun) {
    DateTime start = CharacterManager::CharacterStartAvailabilityDate(LimitedCharacterPopupManager::kDefaultCharacter);
    DateTime expiry = CharacterManager::CharacterExpirationDate(LimitedCharacterPopupManager::kDefaultCharacter);
    struct Case {
        DateTime now;
        bool startTimer;
        bool endTimer;
    };
    for (const Case& c : {Case{start.AddSeconds(-10), true, true}, Case{start.AddSeconds(10), false, true},
                          Case{expiry.AddSeconds(10), false, false}}) {
        AtLocal(c.now);
        LimitedCharacterPopupManager::ResetForTests();
        const LimitedOfferTimer& timers = LimitedCharacterPopupManager::Instance().timers();
        EXPECT_EQ(timers.startRunning(), c.startTimer) << c.now.ToString();
        EXPECT_EQ(timers.endRunning(), c.endTimer) << c.now.ToString();
    }
}

TEST_F(OffersTest, TheStartedEventFiresWhenTheStartPasses) {
    DateTime start = CharacterManager::CharacterStartAvailabilityDate(LimitedCharacterPopupManager::kDefaultCharacter);
    AtLocal(start.AddSeconds(-3));
    int started = 0;
    engine::Connection listening =
        LimitedCharacterPopupManager::OnLimitedCharacterStartedHandler.Subscribe([&] { ++started; });
    LimitedCharacterPopupManager::Instance();
    int frames = 0;
    while (started == 0 && frames < 10) {
        Frame(1.0);
        ++frames;
    }
    // Two frames pass uncounted, then three seconds of frames.
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(LimitedCharacterPopupManager::Instance().IsCharacterAvailable());
}

TEST_F(OffersTest, AStartPassedWhileTheAppWasAwayRaisesNoStartedEvent) {
    DateTime start = CharacterManager::CharacterStartAvailabilityDate(LimitedCharacterPopupManager::kDefaultCharacter);
    AtLocal(start.AddSeconds(-30));
    int started = 0;
    engine::Connection listening =
        LimitedCharacterPopupManager::OnLimitedCharacterStartedHandler.Subscribe([&] { ++started; });
    LimitedCharacterPopupManager::Instance();
    Frames(3, 1.0);
    clock.Advance(3600); // away past the start, no frames meanwhile
    Frame(1.0);
    // The screen controller announces the resume at the end of the first frame back.
    UIScreenController::OnApplicationResumed.Invoke();
    Frames(60, 1.0);
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(LimitedCharacterPopupManager::Instance().timers().startRunning());
    EXPECT_TRUE(LimitedCharacterPopupManager::Instance().timers().endRunning());
    EXPECT_TRUE(LimitedCharacterPopupManager::Instance().IsCharacterAvailable());
}

using LabelAndBadgeTest = EventsTest;

TEST_F(LabelAndBadgeTest, TheLabelCountsDownEverySecondOfRealTime) {
    Schedule(5, "SuperMysteryBox", 0, 3600);
    engine::GameObject* object = engine::GameObject::Create("Timer");
    auto* label = object->AddComponent<engine::ui::Label>();
    object->AddComponent<Events::OvEventsLabelTimer>();
    std::string first = label->text();
    EXPECT_FALSE(first.empty());
    engine::Time::SetTimeScale(0); // paused: the label still counts
    Frames(61, 1.0 / 60);
    EXPECT_NE(label->text(), first);
}

TEST_F(LabelAndBadgeTest, TheBadgeWaitsFiveDaysForTheSameKindOfEvent) {
    struct Case {
        OvEventType lastShown;
        double hoursAgo;
        bool badge;
    };
    for (const Case& c : {Case{OvEventType::SuperMysteryBox, 4 * 24 + 23, false},
                          Case{OvEventType::SuperMysteryBox, 5 * 24, true}, Case{OvEventType::CharacterDay, 1, true}}) {
        Schedule(5, "SuperMysteryBox", 0, 3600);
        OvEventsManagerController::ResetForTests();
        UserSave::SetLastEventTypeShown(c.lastShown);
        UserSave::SetLastEventShownTimestamp(Tessal::CDateTime::UtcNow().AddSeconds(-c.hoursAgo * 3600));
        engine::GameObject* badge = engine::GameObject::Create("Badge");
        engine::GameObject* button = engine::GameObject::Create("Button");
        button->SetActive(false);
        auto* crumb = button->AddComponent<EventButtonBreadcrumb>();
        crumb->_breadcrumb = badge;
        button->SetActive(true);
        EXPECT_EQ(badge->activeSelf(), c.badge) << c.hoursAgo;
        UIScreenController::OnPopupShown.Invoke("EventsPopup");
        EXPECT_FALSE(badge->activeSelf());
        EXPECT_EQ(UserSave::lastEventTypeShown(), OvEventType::SuperMysteryBox);
        engine::DestroyImmediate(button);
        engine::DestroyImmediate(badge);
    }
}

} // namespace
