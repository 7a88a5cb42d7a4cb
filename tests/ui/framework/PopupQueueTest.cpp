// The popup queue over a front screen: queueing and pushing, depths, names twice,
// removal and its events, delayed popups, a popup without a template, closing up
// to a popup, the celebration rule, the game-over sequence and the payout hold.
// Popups are closed by taps on their close buttons and by the back key.
#include "ScreenControllerTestSupport.h"
#include "progression/hooks/SocialNetwork.h"
#include "progression/social/FacebookRewardsInfo.h"
#include "ui/framework/controller/IGameOverSequence.h"
#include "ui/framework/controller/IMessageLabel.h"

#include <gtest/gtest.h>

namespace {

using Queue = std::vector<std::string>;

// Logs the two halves of the game-over sequence by name, so a test can tell which half ran before
// the celebration popup and which only after it closed.
class GameOverSequence : public engine::Behaviour, public IGameOverSequence {
public:
    GameOverSequence() = default;
    GameOverSequence(const GameOverSequence&) = default;
    void SetupBeforeMysteryBox() override { screentest::Call("GameOver.Before"); }
    void SetupAfterMysteryBox() override { screentest::Call("GameOver.After"); }
};

// The run's floating message label.
class MessageLabel : public engine::Behaviour, public IMessageLabel {
public:
    MessageLabel() = default;
    MessageLabel(const MessageLabel&) = default;
    void ShowMessage(std::string_view, bool) override {}
    void DisableShowLabel() override { screentest::Call("Message.Hide"); }
};

// A network that is logged in from the start. The payout test needs that state and no login, so
// FacebookLogin returns false and drops its callback.
class LoggedIn : public ISocialNetwork {
public:
    bool facebookIsLoggedIn() const override { return true; }
    bool FacebookLogin(std::function<void(bool)>) override { return false; }
    void FacebookLogout() override {}
};

// Each test starts with FrontScreen on top, no popup queued and an empty call log. The name
// "Missing" is left unregistered on purpose: tests use it for a popup whose template cannot be
// loaded.
class PopupQueueTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        RegisterScreen("FrontScreen");
        RegisterScreen("IngameUI");
        RegisterScreen("NotebookScreen");
        for (const char* name : {"A", "B", "C", "CelebrationPopup", "StorePopup"})
            RegisterPopup(name);
        Controller().PushScreen("FrontScreen");
        RecordEvents();
        // Empties the log of whatever the set-up wrote. The tests compare whole lists of calls, so
        // leftovers would show up at the front of the first comparison.
        Take();
    }
    // Asks the cache, so the check itself loads nothing: a popup still waiting for its first turn
    // gives null and counts as not shown, as does a loaded one that is inactive.
    bool Shown(const std::string& name) const {
        const UIScreen* screen = controller->GetScreenFromCache(name);
        return screen && screen->isActive();
    }
    // A screen whose template has a panel deeper than its root's, as a list's clip
    // or a footer has: "List", over the middle of the screen with a touch area that
    // lies under every popup's close button.
    void RegisterDeepScreen(const std::string& name, int32_t listDepth) {
        Register(std::string(UIScreenController::SCREEN_RESOURCE_PATH) + name, [listDepth](engine::GameObject& t) {
            t.AddComponent<screentest::TestScreen>();
            t.AddComponent<engine::ui::Panel>();
            engine::GameObject* list = engine::GameObject::CreateAsset("List");
            list->transform()->SetParent(t.transform(), false);
            // Only this panel gets the given depth; the panel on the root keeps its default. A
            // popup lifted by looking at the root's panel alone would therefore end up under the
            // list.
            list->AddComponent<engine::ui::Panel>()->SetDepth(listDepth);
            list->AddComponent<engine::ui::Widget>()->SetDimensions(200, 300);
            list->AddComponent<engine::ui::BoxCollider>()->FitToWidget();
        });
    }
    // What a tap at the popup's close button would reach once the popup is gone.
    engine::GameObject* UnderClose(const std::string& popup) {
        engine::GameObject* close = nullptr;
        // The true includes inactive objects. The popup is already hidden when this is called, so
        // without it the search could miss the close button.
        for (engine::Transform* t :
             controller->GetScreenFromCache(popup)->gameObject()->GetComponentsInChildren<engine::Transform>(true))
            if (t->gameObject()->name() == "Close") close = t->gameObject();
        // The hidden button still gives the position of the tap, while the hit test finds what is
        // active there now. This needs the closed popup to be still in the cache.
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*close);
        return engine::ui::Query::HitTest(centre.x, centre.y).object;
    }
    // Leaves one reward waiting to be celebrated, which is the condition PushCelebrationPopup and
    // GameOverTriggered test. Its kind and amount do not matter to the tests here.
    static void RewardWaits() {
        auto reward = std::make_shared<RewardManager::CelebrationReward>();
        reward->CelebrationRewardOrigin = RewardManager::CelebrationRewardOrigin::MysteryBox;
        reward->rewardType = UI::Screens::RewardManagement::CelebrationRewardType::coins;
        reward->amount = 10;
        RewardManager::AddRewardToUnlock(reward);
    }
};

TEST_F(PopupQueueTest, AQueuedPopupShowsAtOnceOnlyWhenNoneIsUp) {
    controller->QueuePopup("A");
    // The screen below loses focus before the popup shows, and the two events follow the show. The
    // whole log is compared, so an extra call or another order fails.
    EXPECT_EQ(Take(), (Queue{"FrontScreen.LoseFocus", "A.Show", "Changed(A)", "PopupShown(A)"}));
    controller->QueuePopup("B");
    EXPECT_TRUE(Take().empty()) << "nothing visible changes";
    EXPECT_EQ(controller->popupQueue(), (Queue{"A", "B"}));
    EXPECT_EQ(controller->GetScreenFromCache("B"), nullptr) << "loaded when its turn comes";
    // The tap goes through the popup's own button, so the log starts with A.ClosePopup. A is
    // hidden and reported closed before B, next in the queue, is loaded and shown.
    TapClose("A");
    EXPECT_EQ(Only(Take(), {"A.", "B.", "PopupClosed", "PopupShown"}),
              (Queue{"A.ClosePopup", "A.Hide", "PopupClosed(A)", "B.Show", "PopupShown(B)"}));
    EXPECT_EQ(controller->GetCurrentPopupName(), "B");
}

TEST_F(PopupQueueTest, APushedPopupShowsOverTheShownOneOneDepthAboveItsHighestPanel) {
    // The highest panel is the middle one, so the popup above must clear the maximum and not the
    // last depth. Lifted by 1 the panels are 1, 5 and 3; going by the last one would put "Over" at
    // 4, under the 5.
    RegisterPopup("Deep", {{0, 4, 2}});
    RegisterPopup("Over", {{0, 2}});
    controller->QueuePopup("Deep");
    Take();
    controller->PushPopup("Over");
    // The popup below gets LoseFocus and no Hide, which is why it is still active when checked
    // further down.
    EXPECT_EQ(Take(), (Queue{"Deep.LoseFocus", "Over.Show", "Changed(Over)", "PopupShown(Over)"}));
    EXPECT_EQ(controller->GetScreenFromCache("Over")->parentScreen(), "Deep");
    EXPECT_EQ(Depth("Deep", 1), 5) << "queued over the front screen's 0, lifted one above it";
    EXPECT_EQ(Depth("Over", 0), 6) << "its first panel one above the 5 below";
    EXPECT_EQ(Depth("Over", 1), 8) << "its own panels keep their order";
    EXPECT_TRUE(Shown("Deep")) << "the popup below stays visible";
    TapClose("Over");
    EXPECT_EQ(Only(Take(), {"Deep.", "Over."}), (Queue{"Over.ClosePopup", "Over.Hide", "Deep.GainFocus"}))
        << "the popup below is focused again, not shown again";
    EXPECT_EQ(controller->GetScreenFromCache("Over")->parentScreen(), "");
}

// Panel depths rank taps across the interface: a popup of plain depths over a screen
// with a deeper panel must still take the tap on its button.
TEST_F(PopupQueueTest, AQueuedPopupTakesTheTapOverAScreenWithDeeperPanels) {
    // Rising, so that each case needs the popup lifted again.
    for (const int32_t depth : {1, 2, 7, 40, 899}) {
        const std::string name = "Deep" + std::to_string(depth);
        RegisterDeepScreen(name, depth);
        controller->PushScreen(name);
        // A was closed at the end of the previous round, so it is queued into an empty queue and
        // shows at once, now over a screen with a deeper list than before.
        controller->QueuePopup("A");
        Take();
        TapClose("A");
        EXPECT_EQ(Only(Take(), {"A.ClosePopup"}), (Queue{"A.ClosePopup"})) << name;
        // Read after the popup has closed: it stays in the cache with the depth it was lifted to.
        EXPECT_GT(Depth("A"), depth) << name;
        // Guards the test itself. If the list were not under the button, the tap would reach the
        // popup at any depth and the checks above would prove nothing.
        engine::GameObject* under = UnderClose("A");
        EXPECT_TRUE(under && under->name() == "List") << name << ": the list lies under the button";
    }
}

TEST_F(PopupQueueTest, APopupPushedOverAPopupOverADeepScreenTakesTheTapAndThenTheOneBelow) {
    RegisterDeepScreen("Deep", 7);
    RegisterPopup("Framed", {{0, 3}});
    controller->PushScreen("Deep");
    controller->QueuePopup("Framed");
    controller->PushPopup("A");
    EXPECT_GT(Depth("Framed", 0), 7);
    // Index 1 is the higher of the two panels in "Framed" (0 and 3 before the lift), so being
    // above it means being above the whole popup.
    EXPECT_GT(Depth("A"), Depth("Framed", 1)) << "the pushed popup over everything of the one below";
    Take();
    TapClose("A");
    // Lands on "Framed" only if the first tap closed A and nothing else; a tap that closed both or
    // went through to the list would change the log compared below.
    TapClose("Framed");
    EXPECT_EQ(Only(Take(), {"A.ClosePopup", "Framed.ClosePopup"}), (Queue{"A.ClosePopup", "Framed.ClosePopup"}));
    EXPECT_TRUE(controller->IsPopupQueueEmpty());
}

TEST_F(PopupQueueTest, AScreenThatComesUnderShownPopupsStaysBelowThemInTheirOrder) {
    RegisterDeepScreen("Deep", 40);
    controller->QueuePopup("A");
    controller->PushPopup("B");
    // Taken before the deep screen arrives. Both popups must then rise by the same amount: raising
    // each to just above 40 separately could change the gap or put them level.
    const int32_t gap = Depth("B") - Depth("A");
    // The screen is pushed while two popups are up, so the lifting has to happen on a screen push
    // as well as when a popup is queued or pushed.
    controller->PushScreen("Deep");
    ASSERT_TRUE(Shown("A") && Shown("B"));
    EXPECT_GT(Depth("A"), 40);
    EXPECT_EQ(Depth("B") - Depth("A"), gap) << "lifted together";
    Take();
    TapClose("B");
    TapClose("A");
    EXPECT_EQ(Only(Take(), {"A.ClosePopup", "B.ClosePopup"}), (Queue{"B.ClosePopup", "A.ClosePopup"}));
}

TEST_F(PopupQueueTest, APopupAlreadyAboveIsNeverLowered) {
    RegisterPopup("Low", {{1}});
    RegisterPopup("High", {{30}});
    controller->QueuePopup("Low");
    // The depth of 30 is already above the 1 of the popup below. A rule that set each popup to
    // exactly one above the one below would bring it down to 2.
    controller->PushPopup("High");
    EXPECT_EQ(Depth("High"), 30);
}

TEST_F(PopupQueueTest, PushingTheShownPopupAgainQueuesItTwiceFocusesEachAndLiftsItAboveItself) {
    RegisterPopup("Deep", {{0, 4}});
    controller->QueuePopup("Deep");
    Take();
    controller->PushPopup("Deep");
    EXPECT_EQ(controller->popupQueue(), (Queue{"Deep", "Deep"}));
    // Both entries in the queue stand for the same popup object, so it gets one GainFocus for each
    // entry, while Changed and PopupShown are raised once.
    EXPECT_EQ(Take(), (Queue{"Deep.GainFocus", "Deep.GainFocus", "Changed(Deep)", "PopupShown(Deep)"}))
        << "no second show";
    // Queued at 1 and 5, one above the front screen's panel; then above its own 5.
    EXPECT_EQ(Depth("Deep", 0), 6);
    // The panels move together and keep their distance of 4: the first goes to 5 + 1 = 6, so the
    // second goes to 10. The next push starts from that 10 and puts the first at 11.
    EXPECT_EQ(Depth("Deep", 1), 10);
    controller->PushPopup("Deep");
    EXPECT_EQ(Depth("Deep", 0), 11) << "each push over it raises it again";
}

TEST_F(PopupQueueTest, ANameQueuedTwiceShowsAgainWhenItsFirstOccurrenceCloses) {
    controller->QueuePopup("B");
    controller->QueuePopup("A");
    controller->QueuePopup("A");
    TapClose("B");
    EXPECT_TRUE(Shown("A"));
    Take();
    // The queue holds A twice here, and closing removes the first entry only. Closing by the back
    // key hides A without the A.ClosePopup call that a tap on its button logs.
    BackKey();
    EXPECT_EQ(Only(Take(), {"A.", "PopupClosed", "PopupShown"}),
              (Queue{"A.Hide", "PopupClosed(A)", "A.Show", "PopupShown(A)"}));
    // One A is left from before, so the queue holds two again when CloseAllPopups runs.
    controller->QueuePopup("A");
    controller->CloseAllPopups();
    EXPECT_TRUE(controller->IsPopupQueueEmpty()) << "every occurrence goes";
    EXPECT_FALSE(Shown("A"));
}

TEST_F(PopupQueueTest, APopupInsertedRightAfterTheShownOneComesNext) {
    controller->QueuePopupRightAfterCurrentActivePopup("C");
    EXPECT_EQ(controller->popupQueue(), (Queue{"C"})) << "with none queued it is queued and shown";
    EXPECT_TRUE(Shown("C"));
    // Empties the queue again, so that the second half starts with A as the shown popup and C can
    // go in between A and B.
    controller->ClosePopup();
    controller->QueuePopup("A");
    controller->QueuePopup("B");
    controller->QueuePopupRightAfterCurrentActivePopup("C");
    EXPECT_EQ(controller->popupQueue(), (Queue{"A", "C", "B"}));
    EXPECT_FALSE(Shown("C"));
    TapClose("A");
    EXPECT_TRUE(Shown("C"));
}

TEST_F(PopupQueueTest, RemovingAWaitingPopupRefocusesTheShownOne) {
    controller->QueuePopup("A");
    controller->QueuePopup("B");
    Take();
    controller->RemovePopup("B");
    // B is reported closed though it was never loaded or shown. The queue's head has not changed,
    // yet it is focused and announced again, so listeners must expect PopupShown for a popup that
    // was already up.
    EXPECT_EQ(Take(), (Queue{"PopupClosed(B)", "A.GainFocus", "Changed(A)", "PopupShown(A)"}));
    controller->RemovePopup("C");
    EXPECT_EQ(Take(), (Queue{"PopupClosed(C)", "A.GainFocus", "Changed(A)", "PopupShown(A)"}))
        << "a name not queued still closes and refocuses";
}

TEST_F(PopupQueueTest, ClosingTheLastPopupRaisesItsEventsInOrderUnlessTheClosedEventIsSwallowed) {
    // One way of closing the last popup: whether the closed event is to be swallowed, whether
    // anybody listens for it, the calls expected, and whether the switch is still set afterwards.
    struct Case {
        bool ignore;
        bool subscribed;
        Queue events;
        bool ignoreAfter;
    };
    const Case cases[] = {
        {false, true,
         Queue{"A.Hide", "PopupClosed(A)", "Changed(FrontScreen)", "FrontScreen.GainFocus", "PopupShown()",
               "LastPopupClosed"},
         false},
        {true, true, Queue{"A.Hide", "PopupClosed(A)", "Changed(FrontScreen)", "FrontScreen.GainFocus", "PopupShown()"},
         false},
        // Nobody listens: the switch waits for a listener.
        {true, false,
         Queue{"A.Hide", "PopupClosed(A)", "Changed(FrontScreen)", "FrontScreen.GainFocus", "PopupShown()"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ignore ? "ignored" : "raised") + (c.subscribed ? "" : ", no listener"));
        // Drops the earlier recorders first, since RecordEvents subscribes again and two sets of
        // listeners would log each event twice.
        connections.clear();
        RecordEvents();
        // Relies on RecordEvents subscribing to the last-popup-closed event last. If another
        // subscription is added after it there, this removes the wrong one.
        if (!c.subscribed) connections.pop_back();
        controller->QueuePopup("A");
        controller->ignoreLastPopupClosed = c.ignore;
        Take();
        TapClose("A");
        EXPECT_EQ(Only(Take(), {"A.Hide", "PopupClosed", "Changed", "FrontScreen", "PopupShown", "LastPopupClosed"}),
                  c.events);
        EXPECT_EQ(controller->ignoreLastPopupClosed, c.ignoreAfter);
        controller->ignoreLastPopupClosed = false;
    }
}

TEST_F(PopupQueueTest, PopupsSetAsideWaitAndComeBackInTheirOrder) {
    controller->QueuePopup("A");
    controller->QueuePopup("B");
    controller->QueuePopup("C");
    // Set while A is shown and acted on when A closes: B and C then move from the queue to the
    // delayed list instead of B being shown.
    controller->doSaveAndDelayRemainingPopups = true;
    Take();
    BackKey();
    EXPECT_TRUE(controller->IsPopupQueueEmpty());
    EXPECT_EQ(controller->delayedPopups(), (Queue{"B", "C"}));
    EXPECT_FALSE(controller->doSaveAndDelayRemainingPopups) << "used once";
    const Queue calls = Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "FrontScreen.GainFocus"), 0)
        << "the queue was not empty yet when the top screen would have been focused";
    EXPECT_EQ(calls.back(), "LastPopupClosed");
    controller->RequeueDelayedPopups();
    EXPECT_EQ(controller->popupQueue(), (Queue{"B", "C"}));
    EXPECT_TRUE(controller->delayedPopups().empty());
    EXPECT_TRUE(Shown("B"));
}

// A popup set aside by a handler while the set-aside ones are queued again waits for
// the next time instead of being forgotten with the list being queued.
TEST_F(PopupQueueTest, APopupSetAsideDuringTheRequeueWaitsForTheNextOne) {
    controller->QueuePopup("A");
    controller->QueuePopup("B");
    controller->QueuePopup("C");
    controller->doSaveAndDelayRemainingPopups = true;
    controller->ClosePopup();
    ASSERT_EQ(controller->delayedPopups(), (Queue{"B", "C"}));
    bool handled = false;
    // The handler runs inside the requeue, when B has just been shown. It queues A behind B and
    // closes B with the set-aside switch on, so A moves to the delayed list while the requeue
    // still has C to add.
    connections.push_back(UIScreenController::OnPopupShown.Subscribe([&](const std::string& name) {
        // The event also comes for other popups and for the empty queue, so the name is checked,
        // and the flag keeps the handler to a single run.
        if (name != "B" || handled) return;
        handled = true;
        controller->QueuePopup("A");
        controller->doSaveAndDelayRemainingPopups = true;
        controller->ClosePopup();
    }));
    controller->RequeueDelayedPopups();
    EXPECT_TRUE(handled);
    EXPECT_EQ(controller->delayedPopups(), (Queue{"A"}));
    // With B closed and A set aside, the queue was empty when the requeue reached C, so C became
    // the head and was shown.
    EXPECT_EQ(controller->popupQueue(), (Queue{"C"}));
    EXPECT_TRUE(Shown("C"));
}

TEST_F(PopupQueueTest, APopupWithoutATemplateBlocksTheQueueAndIsTriedAgainOnEachQueueing) {
    engine::ScopedLogCapture log;
    controller->QueuePopup("Missing");
    EXPECT_EQ(log->Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(log->Contains("Attempted to load invalid screenName: Missing"));
    EXPECT_EQ(Only(Take(), {"Changed", "PopupShown"}), Queue{}) << "no event for it";
    // A goes behind "Missing", which is still the head. Queueing makes the controller try the head
    // again, hence the second error, and A stays hidden.
    controller->QueuePopup("A");
    EXPECT_EQ(log->Count(engine::LogType::Error), 2u) << "tried again";
    EXPECT_FALSE(Shown("A"));
    EXPECT_EQ(controller->GetCurrentPopupName(), "Missing");
    BackKey();
    EXPECT_EQ(controller->GetCurrentPopupName(), "Missing") << "the player cannot close what never showed";
    EXPECT_EQ(analytics.events.back(), "Back button pressed Screen Name=Null");
    // Called directly, closing removes the head even though it never loaded, and the queue moves
    // on to A.
    controller->ClosePopup();
    EXPECT_TRUE(Shown("A"));
}

TEST_F(PopupQueueTest, UnsafePopupNamesAreRefusedAndQueueNothing) {
    for (const char* name : {"../Screens/FrontScreen", "Store Popup", "A/B", ""}) {
        // A new capture for each name, so the count of 2 is one refusal from QueuePopup and one
        // from PushPopup. The missing "Attempted to load" shows that the name is turned down
        // before any template is looked up.
        engine::ScopedLogCapture log;
        controller->QueuePopup(name);
        controller->PushPopup(name);
        EXPECT_EQ(log->Count(engine::LogType::Error), 2u) << name;
        EXPECT_FALSE(log->Contains("Attempted to load")) << name;
    }
    EXPECT_TRUE(controller->IsPopupQueueEmpty());
}

TEST_F(PopupQueueTest, ClosingUpToAPopupClosesTheShownOnesHeadFirst) {
    struct Case {
        const char* what;
        std::string stopAt;
        Queue closed;
        Queue left;
    };
    const Case cases[] = {
        {"a name not queued closes nothing", "StorePopup", {}, {"B", "A", "C"}},
        {"down to the one below", "A", {"B", "A"}, {"C"}},
        {"down to the shown one only", "B", {"B"}, {"A", "C"}},
        {"a queued name that is not shown closes every shown one", "C", {"B", "A"}, {"C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases leave different popups queued, so each one starts by emptying the queue.
        controller->CloseAllPopups();
        controller->QueuePopup("A");
        controller->QueuePopup("C");
        // Pushing puts B in front of A, giving B, A, C: B and A are shown and C waits.
        controller->PushPopup("B");
        Take();
        // Closes from the head down to and including the named popup. With "C", B and A go, but C
        // is not shown, so the closing ends there and C stays queued.
        controller->CloseActivePopups(c.stopAt);
        Queue closed;
        // Picks the name out of each close event: "PopupClosed(" has 12 characters, and the size
        // less 13 also leaves out the final bracket. "PopupClosed(B)" has 14, so one character
        // from position 12 gives "B".
        for (const std::string& call : Take())
            if (call.starts_with("PopupClosed(")) closed.push_back(call.substr(12, call.size() - 13));
        EXPECT_EQ(closed, c.closed);
        EXPECT_EQ(controller->popupQueue(), c.left);
    }
}

// The debug close walks the live queue from its last index down: a name is removed
// by its first occurrence, so a name queued twice closes the shown one first.
TEST_F(PopupQueueTest, TheDebugCloseRemovesFromTheLastIndexDownOnTheLiveQueue) {
    struct Case {
        const char* what;
        Queue queued;
        Queue closed;
    };
    const Case cases[] = {
        {"distinct names close last first", {"A", "B", "C"}, {"C", "B", "A"}},
        {"a name queued twice takes its first occurrence", {"A", "B", "A"}, {"A", "A", "B"}},
        {"one popup", {"A"}, {"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : c.queued)
            controller->QueuePopup(name);
        Take();
        // With A, B, A queued, index 2 names A and the first A goes, leaving B, A. Index 1 names A
        // again and leaves B, which index 0 removes. The closes are therefore A, A, B.
        controller->DebugCloseAllPopups();
        Queue closed;
        for (const std::string& call : Take())
            if (call.starts_with("PopupClosed(")) closed.push_back(call.substr(12, call.size() - 13));
        EXPECT_EQ(closed, c.closed);
        EXPECT_TRUE(controller->IsPopupQueueEmpty());
        // Closing the head can bring up the next popup during the walk, so each name is checked
        // for having been left visible.
        for (const std::string& name : c.queued) {
            EXPECT_FALSE(Shown(name)) << name;
        }
    }
}

TEST_F(PopupQueueTest, TheCelebrationIsQueuedOrPushedOnlyForWaitingRewardsAndNeverTwiceInFront) {
    controller->PushCelebrationPopup();
    EXPECT_TRUE(controller->IsPopupQueueEmpty()) << "no reward waits";
    RewardWaits();
    controller->PushCelebrationPopup();
    EXPECT_EQ(controller->popupQueue(), (Queue{"CelebrationPopup"}));
    controller->PushCelebrationPopup();
    EXPECT_EQ(controller->popupQueue(), (Queue{"CelebrationPopup"})) << "already the one shown";
    controller->QueuePopup("A");
    // Closes the celebration and leaves A shown, so that the one queued next is waiting and not in
    // front.
    controller->ClosePopup();
    controller->QueuePopup("CelebrationPopup");
    EXPECT_EQ(controller->popupQueue(), (Queue{"A", "CelebrationPopup"}));
    // Only the head of the queue is compared. The head is A, so the celebration is pushed in front
    // although its name is in the queue already.
    controller->PushCelebrationPopup();
    EXPECT_EQ(controller->popupQueue(), (Queue{"CelebrationPopup", "A", "CelebrationPopup"}))
        << "pushed over the shown popup, though it waits further back";
}

TEST_F(PopupQueueTest, ThePopupOrTheTopScreenDecidesWhetherTheCelebrationIsBlocked) {
    RegisterPopup("Blocking", {.blocksCelebration = true});
    EXPECT_FALSE(controller->IsCelebrationPopupBlocked());
    controller->QueuePopup("Blocking");
    EXPECT_TRUE(controller->IsCelebrationPopupBlocked());
    // Captures the error that the missing template logs when "Missing" becomes the head.
    engine::ScopedLogCapture log;
    controller->QueuePopup("Missing");
    // Takes "Blocking" away and makes "Missing" the current popup. With no loaded popup to ask,
    // the answer is that nothing is blocked.
    controller->ClosePopup();
    EXPECT_FALSE(controller->IsCelebrationPopupBlocked()) << "a popup that never loaded blocks nothing";
}

TEST_F(PopupQueueTest, TheTopBarFollowsThePopupOnTopAndTheScreenWhenTheLastCloses) {
    // The set-up has already built a controller without the true argument used below, so the
    // engine is shut down and a new root made for another. FrontScreen and A are not registered
    // again: the test counts on template registrations outlasting the shutdown.
    engine::Engine::Shutdown();
    root = MakeRoot();
    RegisterPopup("Bare", {.topBar = false});
    Controller(true).PushScreen("FrontScreen");
    Take();
    controller->QueuePopup("A");
    controller->PushPopup("Bare");
    TapClose("Bare");
    TapClose("A");
    EXPECT_EQ(Only(Take(), {"TopBar"}), (Queue{"TopBar.Show", "TopBar.Hide", "TopBar.Show", "TopBar.Show"}))
        << "A shown; Bare over it; A focused again; the front screen focused";
}

TEST_F(PopupQueueTest, TheMenuModelsAnchorsAreOffUnderAPopupAndOnAgainWithout) {
    std::vector<bool> anchors;
    connections.push_back(
        UIScreenController::OnModelAnchorsActivated.Subscribe([&](bool on) { anchors.push_back(on); }));
    controller->QueuePopup("A");
    controller->QueuePopup("B");
    TapClose("A");
    TapClose("B");
    // One entry for A showing, one for B taking over and one for the empty queue. Queueing B
    // behind A adds none.
    EXPECT_EQ(anchors, (std::vector<bool>{false, false, true}));
}

TEST_F(PopupQueueTest, TheGameOverScreenCountsUpAtOnceOrAfterTheCelebrationOfItsRewards) {
    Register("Prefabs/Screens/GameOverScreen", [](engine::GameObject& t) {
        t.AddComponent<screentest::TestScreen>();
        t.AddComponent<GameOverSequence>();
    });
    controller->GameOverTriggered();
    EXPECT_EQ(Only(Take(), {"GameOver."}), (Queue{"GameOver.Before", "GameOver.After"})) << "no reward waits";
    controller->GameOverTriggered();
    EXPECT_TRUE(Only(Take(), {"GameOver."}).empty()) << "already on top";

    // Takes the game-over screen off the top, since GameOverTriggered does nothing while it is
    // there.
    controller->PushScreen("IngameUI");
    RewardWaits();
    // Starts from false so that the later check proves that GameOverTriggered turned it on.
    RewardManager::canShowMultipleQueuedCelebrations = false;
    controller->GameOverTriggered();
    EXPECT_EQ(Only(Take(), {"GameOver.", "CelebrationPopup.Show"}),
              (Queue{"GameOver.Before", "CelebrationPopup.Show"}));
    EXPECT_TRUE(RewardManager::canShowMultipleQueuedCelebrations) << "several celebrations may follow a run";
    // Closing the celebration is what starts the second half of the sequence; until then only
    // GameOver.Before has run.
    TapClose("CelebrationPopup");
    EXPECT_EQ(Only(Take(), {"GameOver."}), (Queue{"GameOver.After"}));
}

TEST_F(PopupQueueTest, AClosedCelebrationShowsTheTopScreenAgainAndKeepsTheModelsOffUnderTheStore) {
    std::vector<bool> anchors;
    connections.push_back(
        UIScreenController::OnModelAnchorsActivated.Subscribe([&](bool on) { anchors.push_back(on); }));
    RewardWaits();
    controller->PushCelebrationPopup();
    controller->QueuePopup("StorePopup");
    // Hides the screen by hand, so that finding it shown afterwards can only come from the
    // celebration closing.
    controller->GetScreenFromCache("FrontScreen")->HideIfActive();
    // Drops the entries from showing the celebration; what follows is from its close alone.
    anchors.clear();
    TapClose("CelebrationPopup");
    EXPECT_TRUE(Shown("FrontScreen"));
    EXPECT_EQ(anchors, (std::vector<bool>{false, false})) << "the store shows and the models stay off";
}

TEST_F(PopupQueueTest, AQueuedPopupHidesTheRunsFloatingMessageBeforeItShows) {
    engine::GameObject* label = engine::GameObject::Create("Messages");
    label->AddComponent<MessageLabel>();
    controller->messageHelper = label;
    controller->PushScreen("IngameUI");
    Take();
    controller->QueuePopup("A");
    controller->QueuePopup("B");
    // B waits behind A and is not shown, but queueing it still hides the message, which gives the
    // second Message.Hide without a B.Show.
    EXPECT_EQ(Only(Take(), {"Message.", "A.Show", "B.Show"}), (Queue{"Message.Hide", "A.Show", "Message.Hide"}))
        << "each queueing hides it, the waiting one too";
    controller->PushPopup("C");
    EXPECT_EQ(Only(Take(), {"Message.", "C.Show"}), (Queue{"C.Show"})) << "a push leaves it";
}

TEST_F(PopupQueueTest, TheSocialLoginPayoutWaitsWhileARunIsOnTop) {
    LoggedIn social;
    SocialNetwork::Install(&social);
    int paid = 0;
    connections.push_back(FacebookRewardsInfo::OnFacebookRewardPaidOut.Subscribe([&](auto, int32_t) { ++paid; }));
    controller->PushScreen("IngameUI");
    // Called with a run on top, so the payout is held back and the counter stays at 0. Pushing
    // FrontScreen later is what lets it through.
    UIScreenController::QueueFacebookPayoutPopup();
    EXPECT_EQ(paid, 0);
    controller->PushScreen("FrontScreen");
    EXPECT_EQ(paid, 1);
    // A second run and return shows that the held payout was used up by the first return and is
    // not paid again.
    controller->PushScreen("IngameUI");
    controller->PushScreen("FrontScreen");
    EXPECT_EQ(paid, 1) << "tried once";
    // The network was installed by address and lives on this test's stack, so it has to be taken
    // out before the function returns.
    SocialNetwork::Remove(&social);
}

} // namespace
