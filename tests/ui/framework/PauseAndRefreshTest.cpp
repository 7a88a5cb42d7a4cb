// The screen controller across the application's pause and an app-wide refresh:
// the pause event and its analytics, the tear-down before a refresh (everything but
// the kept popup, or only what is not shown after a memory warning), the rebuild
// after it, banners dropped and messages kept, and the last-popup-closed event that
// a refresh over an empty queue must not swallow.
#include "SlideInTestSupport.h"
#include "progression/hooks/CharacterScreens.h"
#include "startup/AppRefreshHandler.h"
#include "startup/MemoryWarningHandler.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/hooks/SaveUI.h"

#include <gtest/gtest.h>

namespace {

using Queue = std::vector<std::string>;

// The character screens as the controller reaches them: what it asks them to select.
class CharacterSelections : public ICharacterScreens {
public:
    void OnFacebookCharacterUnlocked() override {}
    // Notes every request in the order it came, so a test can check both that a selection happened
    // and how many times.
    void SelectCharacter(Characters::CharacterId character, int32_t outfit) override {
        selected.emplace_back(character, outfit);
    }
    std::vector<std::pair<Characters::CharacterId, int32_t>> selected;
};

// Installs the refresh handler around each test. The handler is static, so it is reset before it
// is installed and again after it is removed; otherwise a refresh begun in one test could reach
// into the next.
class PauseAndRefreshTest : public SlideInTest {
protected:
    void SetUp() override {
        SlideInTest::SetUp();
        AppRefreshHandler::ResetForTests();
        AppRefreshHandler::Install();
    }
    void TearDown() override {
        // One test ends with the flavour set to iOS, and the setting is not tied to the
        // controller's life.
        engine::Application::SetFlavour(engine::DeviceFlavour::Android);
        AppRefreshHandler::Uninstall();
        AppRefreshHandler::ResetForTests();
        SlideInTest::TearDown();
    }
    // A whole refresh: the tear-down now, the rebuild a frame later, the banners
    // allowed the frame after.
    void Refresh(RefreshType type) {
        AppRefreshHandler::StartRefresh(type);
        // The rebuild and the banners need two frames; the third is spare.
        Frames(3);
    }
    // Lists the loaded screens in the fixed order of the names below, not in the order they were
    // loaded, which lets tests compare against a written list. A screen whose name is not among
    // these goes unnoticed.
    std::vector<std::string> Cached() const {
        std::vector<std::string> names;
        for (const char* name : {"FrontScreen", "NotebookScreen", "ChallengesScreen", "IngameUI", "A",
                                 "CloudSaveCelebrationPopup", "ConsumablesPopup"})
            if (controller->GetScreenFromCache(name)) names.push_back(name);
        return names;
    }
};

TEST_F(PauseAndRefreshTest, APauseRaisesTheEventsAndLogsOnlyWithAPopupQueued) {
    int paused = 0, saved = 0;
    const engine::Connection a = UIScreenController::OnApplicationPaused.Subscribe([&] { ++paused; });
    const engine::Connection b = SaveUI::OnApplicationPaused.Subscribe([&] { ++saved; });
    // Set-up may have logged events of its own, and the check below wants none at all.
    analytics.events.clear();
    engine::Application::RaisePause(true);
    EXPECT_TRUE(controller->IsApplicationPaused());
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(saved, 1);
    EXPECT_TRUE(analytics.events.empty()) << "no popup queued: nothing logged";
    engine::Application::RaisePause(false);
    EXPECT_FALSE(controller->IsApplicationPaused());

    struct Case {
        engine::DeviceFlavour flavour;
        std::string event;
    };
    controller->QueuePopup("A");
    // The same pause is logged as a home button on Android and as a back button on iOS. The screen
    // name in the event is the screen and the popup joined by an underscore.
    for (const Case& c : {Case{engine::DeviceFlavour::Android, "Home button pressed Screen Name=FrontScreen_A"},
                          Case{engine::DeviceFlavour::IOS, "Back button pressed Screen Name=FrontScreen_A"}}) {
        engine::Application::SetFlavour(c.flavour);
        analytics.events.clear();
        controller->DebugSetApplicationPause(true);
        EXPECT_EQ(analytics.events, (Queue{c.event}));
        // Resumes before the next case, so that each one starts from a running application.
        controller->DebugSetApplicationPause(false);
    }
}

TEST_F(PauseAndRefreshTest, EachFocusLossRunsThePauseStepAsWell) {
    int paused = 0;
    const engine::Connection a = UIScreenController::OnApplicationPaused.Subscribe([&] { ++paused; });
    engine::Application::RaiseFocus(false);
    engine::Application::RaisePause(true);
    EXPECT_FALSE(controller->IsApplicationFocused());
    // Two losses give two pause events, but the two returns below are gathered into a single
    // resume at the end of the frame.
    EXPECT_EQ(paused, 2) << "once for the focus loss and once for the pause";
    int resumed = 0;
    const engine::Connection b = UIScreenController::OnApplicationResumed.Subscribe([&] { ++resumed; });
    engine::Application::RaisePause(false);
    engine::Application::RaiseFocus(true);
    EXPECT_EQ(resumed, 0) << "at the end of the frame";
    Frame();
    EXPECT_EQ(resumed, 1);
    EXPECT_TRUE(controller->IsApplicationFocused());
    Frame();
    EXPECT_EQ(resumed, 1) << "once";
}

TEST_F(PauseAndRefreshTest, AUiRefreshKeepsTheCloudSaveCelebrationAndShowsTheFrontScreenAgain) {
    controller->ShowMainMenu();
    Frames(3);
    controller->PushScreen("ChallengesScreen");
    controller->QueuePopup("A");
    controller->QueuePopup("CloudSaveCelebrationPopup");
    controller->QueuePopup("ConsumablesPopup");
    UIScreen* kept = controller->GetScreenFromCache("A");
    ASSERT_NE(kept, nullptr);
    RecordEvents();
    // Drops what was recorded so far, so the count below covers the refresh alone.
    Take();

    AppRefreshHandler::StartRefresh(RefreshType::UI);
    // Of the three queued popups only the celebration is kept. It stood second behind A, so it now
    // moves to the front and is shown at once.
    EXPECT_EQ(controller->popupQueue(), (Queue{"CloudSaveCelebrationPopup"}));
    EXPECT_TRUE(controller->screenStack().empty());
    EXPECT_EQ(Cached(), (Queue{"CloudSaveCelebrationPopup"}));
    EXPECT_TRUE(controller->GetScreenFromCache("CloudSaveCelebrationPopup")->isActive()) << "shown";
    EXPECT_FALSE(controller->allowShowingSlideIns());
    // The queue never ran empty, so closing the other popups must not count as closing the last.
    EXPECT_EQ(Count("LastPopupClosed"), 0);
    Frames(3);
    EXPECT_EQ(controller->GetTopScreenName(), "FrontScreen") << "shown before, so shown again";
    EXPECT_EQ(controller->popupQueue(), (Queue{"CloudSaveCelebrationPopup"}));
    EXPECT_TRUE(controller->allowShowingSlideIns());
}

TEST_F(PauseAndRefreshTest, WithoutAFrontScreenShownBeforeTheRefreshShowsNoScreen) {
    Refresh(RefreshType::UI);
    EXPECT_TRUE(controller->screenStack().empty());
}

TEST_F(PauseAndRefreshTest, ARefreshOverAnEmptyQueueDoesNotSwallowTheNextLastPopupClosed) {
    // A refresh closes popups without raising the event. With nothing queued there is nothing to
    // hold back, and that silence must not linger and catch the next real close. The test tries
    // this after both kinds of refresh.
    RecordEvents();
    Refresh(RefreshType::UI);
    controller->ShowMainMenu();
    Frames(3);
    controller->QueuePopup("A");
    Take();
    TapClose("A");
    EXPECT_EQ(Count("LastPopupClosed"), 1);
    Refresh(RefreshType::MemoryWarning);
    controller->QueuePopup("A");
    // The count starts again from zero here, so the 1 expected below is a new event and not the
    // one from the first round.
    Take();
    TapClose("A");
    EXPECT_EQ(Count("LastPopupClosed"), 1) << "nor after a memory clean-up";
}

TEST_F(PauseAndRefreshTest, ARefreshDropsEveryBannerButKeepsTheWaitingMessages) {
    engine::GameObject* labelObject = engine::GameObject::Create("Messages");
    auto* label = labelObject->AddComponent<slideintest::TestMessageLabel>();
    controller->messageHelper = labelObject;
    controller->QueueMessage("one");
    // The first message is already on show, so only this one is left in the queue when the refresh
    // comes; that is why the later check finds just "two".
    controller->QueueMessage("two");
    controller->QueueSlideIn(Request(SlideInType::Text, "shown"));
    controller->QueueSlideIn(Request(SlideInType::Text, "waiting"));
    ASSERT_NE(Showing(), nullptr);

    AppRefreshHandler::StartRefresh(RefreshType::UI);
    EXPECT_TRUE(controller->slideInQueue().empty()) << "waiting banners are lost";
    // The banner objects themselves are gone too, not just the requests.
    EXPECT_EQ(controller->slideInCount(), 0u);
    controller->QueueSlideIn(Request(SlideInType::Text, "during"));
    EXPECT_EQ(controller->slideInQueue().size(), 1u) << "banners wait while forbidden";
    Frame();
    EXPECT_EQ(controller->slideInCount(), 20u) << "made again after the refresh";
    EXPECT_EQ(Showing(), nullptr) << "allowed only a frame later";
    Frames(3);
    // Neither "shown" nor "waiting" comes back; the banner queued during the refresh is the first
    // to appear.
    EXPECT_EQ(FirstLine(), "during");
    EXPECT_EQ(controller->messageQueue(), (std::deque<std::string>{"two"})) << "the message queue survives";
    Seconds(2.8);
    EXPECT_EQ(label->shown, (Queue{"one", "two"}));
}

TEST_F(PauseAndRefreshTest, AMessageStartsAWaitingBannerEvenWhileBannersAreForbidden) {
    engine::GameObject* labelObject = engine::GameObject::Create("Messages");
    labelObject->AddComponent<slideintest::TestMessageLabel>();
    controller->messageHelper = labelObject;
    AppRefreshHandler::StartRefresh(RefreshType::UI);
    // After one frame the banner objects exist again but showing them is still forbidden, which is
    // the state this test needs.
    Frame();
    controller->QueueSlideIn(Request(SlideInType::Text, "held"));
    ASSERT_EQ(Showing(), nullptr);
    controller->QueueMessage("hello");
    EXPECT_EQ(FirstLine(), "held");
}

// Each kind of the refresh would allow the banners again on its own; one banner
// still shows at a time.
TEST_F(PauseAndRefreshTest, ARefreshOfTheInterfaceAfterAMemoryWarningStillShowsOneBannerAtATime) {
    struct Case {
        const char* name;
        std::vector<RefreshType> refreshes;
    };
    const Case cases[] = {
        {"one refresh of both kinds", {RefreshType::UI | RefreshType::MemoryWarning}},
        {"two refreshes a frame apart", {RefreshType::MemoryWarning, RefreshType::UI}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> shown;
        // Lives for one round of the loop, like the list it fills, so the second case starts with
        // an empty list and a single listener.
        const engine::Connection seen =
            UIScreenController::OnSlideInShown.Subscribe([&](const SlideIn& s) { shown.push_back(s.stringValue); });
        for (const RefreshType type : c.refreshes) {
            AppRefreshHandler::StartRefresh(type);
            // One frame apart, the second refresh begins before the first has allowed the banners
            // again, so both permissions are still to come.
            Frame();
        }
        controller->QueueSlideIn(Request(SlideInType::Text, "first"));
        controller->QueueSlideIn(Request(SlideInType::ErrorMessage, "second"));
        // Long enough for both permissions to arrive. If each of them started a banner, "second"
        // would already be in the list.
        Frames(3);
        EXPECT_EQ(shown, (Queue{"first"}));
        EXPECT_EQ(FirstLine(), "first");
        // Outlasts one banner, so the next takes its place; the same wait again leaves none.
        Seconds(4.1);
        EXPECT_EQ(shown, (Queue{"first", "second"}));
        Seconds(4.1);
        EXPECT_EQ(Showing(), nullptr);
    }
}

TEST_F(PauseAndRefreshTest, AMemoryCleanUpKeepsTheFrontAndBackgroundScreensAndWhatIsShown) {
    controller->ShowMainMenu();
    Frames(3);
    controller->PushScreen("ChallengesScreen");
    controller->PushScreen("IngameUI");
    controller->QueuePopup("A");
    controller->QueuePopup("ConsumablesPopup");
    // Fixes the state before the clean-up. The second popup is queued but not loaded, because a
    // waiting popup is loaded only when its turn comes.
    ASSERT_EQ(Cached(), (Queue{"FrontScreen", "NotebookScreen", "ChallengesScreen", "IngameUI", "A"}));
    AppRefreshHandler::StartRefresh(RefreshType::MemoryWarning);
    EXPECT_EQ(Cached(), (Queue{"FrontScreen", "NotebookScreen", "IngameUI", "A"}))
        << "the challenges screen was hidden under the run's";
    EXPECT_TRUE(controller->screenStack().empty());
    EXPECT_EQ(controller->popupQueue(), (Queue{"A", "ConsumablesPopup"})) << "the queue stays";
    Frames(3);
    EXPECT_TRUE(controller->screenStack().empty()) << "no handler chose a screen to show";
    TapClose("A");
    EXPECT_EQ(controller->GetCurrentPopupName(), "ConsumablesPopup");
    EXPECT_TRUE(controller->GetScreenFromCache("ConsumablesPopup")->isActive()) << "loaded when its turn came";
}

TEST_F(PauseAndRefreshTest, ADataRefreshReplacesTheTopBar) {
    Frame();
    // A controller of its own with a top bar.
    engine::Destroy(controller->gameObject());
    // Lets the destroyed controller go before the new one, with its top bar, is made.
    Frame();
    Controller(true);
    // Used only for its address: after the refresh the old bar is gone, so this pointer must not
    // be followed.
    const engine::GameObject* before =
        engine::ui::Query::FindByComponent<screentest::TestTopBar>().front()->gameObject();
    Refresh(RefreshType::Data);
    const std::vector<screentest::TestTopBar*> bars = engine::ui::Query::FindByComponent<screentest::TestTopBar>();
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_NE(bars.front()->gameObject(), before);
    // The cast to the interface makes both sides the same pointer type, as the controller knows
    // its bar only through that.
    EXPECT_EQ(controller->topBar(), static_cast<ITopBar*>(bars.front()));
}

TEST_F(PauseAndRefreshTest, OnlyADataRefreshSelectsTheSavedCharacterAgain) {
    CharacterSelections screens;
    CharacterScreens::Install(&screens);
    PlayerSave::SetCurrentCharacterId(Characters::CharacterId::king);
    SaveManager::Save(); // a data refresh loads the save again
    // The two other kinds run first, so the list must still be empty before the data refresh adds
    // its single entry: the saved character with outfit 0.
    for (RefreshType type : {RefreshType::UI, RefreshType::MemoryWarning})
        Refresh(type);
    EXPECT_TRUE(screens.selected.empty());
    Refresh(RefreshType::Data);
    using Selection = std::pair<Characters::CharacterId, int32_t>;
    EXPECT_EQ(screens.selected, (std::vector<Selection>{{Characters::CharacterId::king, 0}}));
    // The recorder is a local object, so the hook is cleared before it goes away.
    CharacterScreens::Remove(&screens);
}

} // namespace
