/*
 * Checks how engine pause, focus and quit notifications become static events and readable flags.
 * The tests subscribe, drive engine::Application by hand and compare the names collected in raised
 * with the flags read back. Subscribing is also what brings the one state object into being, so
 * the tests subscribe before they raise anything. Events and flags are reached through static
 * members, so the fixture resets them on both sides of a test.
 */
#include "foundation/scheduling/timers/ApplicationState.h"

#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Tessal::Common::Utility::ApplicationState;

class ApplicationStateTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ApplicationState::ResetForTests();
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Comes after the engine teardown, so that whatever the teardown leaves in the static
        // state is wiped as well.
        ApplicationState::ResetForTests();
    }

    std::vector<std::string> raised;
    std::vector<Connection> connections;
    void Record(const ApplicationState::StateEvent& event, const char* name) {
        // The Connection has to be stored: a subscription ends when its Connection is destroyed,
        // so a dropped one would record nothing. name is held as a bare pointer, which suits the
        // string literals passed here.
        connections.push_back(event.Subscribe([this, name] { raised.push_back(name); }));
    }
    void RecordAll() {
        Record(ApplicationState::paused, "paused");
        Record(ApplicationState::resumed, "resumed");
        Record(ApplicationState::focused, "focused");
        Record(ApplicationState::unfocused, "unfocused");
        Record(ApplicationState::quit, "quit");
    }
};

TEST_F(ApplicationStateTest, TheFirstSubscriptionMakesTheOneStateObject) {
    EXPECT_EQ(engine::GameObject::Find("ApplicationState"), nullptr);
    Record(ApplicationState::paused, "first");
    Record(ApplicationState::paused, "second");
    EXPECT_EQ(engine::FindObjectsOfType<ApplicationState>().size(), 1u);
    engine::GameObject* go = engine::GameObject::Find("ApplicationState");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->hideFlags(), engine::HideFlags::DontSave);
    EXPECT_EQ(go->scene()->name(), "DontDestroyOnLoad");
    EXPECT_EQ(ApplicationState::paused.SubscriberCount(), 2u);
}

TEST_F(ApplicationStateTest, EachNotificationRaisesOneEventInTheOrderDelivered) {
    RecordAll();
    EXPECT_FALSE(ApplicationState::isPaused());
    EXPECT_TRUE(ApplicationState::hasFocus());
    struct Step {
        void (*notify)();
        const char* event;
        bool paused, focus;
    };
    // Pause and focus are separate flags: losing focus while paused leaves paused true, and
    // regaining it does not resume. The last two steps both send pause false, and the second still
    // raises resumed although the flag was already false.
    const Step steps[] = {
        {[] { engine::Application::RaisePause(true); }, "paused", true, true},
        {[] { engine::Application::RaiseFocus(false); }, "unfocused", true, false},
        {[] { engine::Application::RaiseFocus(true); }, "focused", true, true},
        {[] { engine::Application::RaisePause(false); }, "resumed", false, true},
        {[] { engine::Application::RaisePause(false); }, "resumed", false, true},
    };
    std::vector<std::string> expected;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.event);
        step.notify();
        expected.push_back(step.event);
        EXPECT_EQ(raised, expected);
        EXPECT_EQ(ApplicationState::isPaused(), step.paused);
        EXPECT_EQ(ApplicationState::hasFocus(), step.focus);
        EXPECT_FALSE(ApplicationState::isQuitting());
    }
}

TEST_F(ApplicationStateTest, AfterQuitTheStateReadsQuittingAndNoNewObjectIsMade) {
    RecordAll();
    engine::Application::Quit();
    EXPECT_EQ(raised, std::vector<std::string>{"quit"});
    EXPECT_TRUE(ApplicationState::isQuitting()) << "also while the state object still exists";

    // With the object gone, the next subscription would need a new one, which quitting forbids.
    // The caller gets a Connection that is not connected, and both isPaused and hasFocus fall back
    // to false.
    engine::DestroyImmediate(engine::GameObject::Find("ApplicationState"));
    engine::ScopedLogCapture log;
    Connection late = ApplicationState::paused.Subscribe([] {});
    EXPECT_FALSE(late.Connected());
    EXPECT_TRUE(log->Contains(engine::LogType::Warning, "[ApplicationState] Cannot create instance while quitting"));
    EXPECT_FALSE(ApplicationState::isPaused());
    EXPECT_FALSE(ApplicationState::hasFocus());
    EXPECT_TRUE(ApplicationState::isQuitting());
    EXPECT_EQ(engine::GameObject::Find("ApplicationState"), nullptr);
}

TEST_F(ApplicationStateTest, ASubscriberThatThrowsEndsThatEventForTheOnesAfterIt) {
    engine::ScopedLogCapture log;
    Connection bad = ApplicationState::paused.Subscribe([] { throw std::runtime_error("pause handler failed"); });
    // Subscribed after the throwing handler, so the pause event ends before reaching it and raised
    // holds just "resumed".
    Record(ApplicationState::paused, "paused");
    Record(ApplicationState::resumed, "resumed");
    engine::Application::RaisePause(true);
    engine::Application::RaisePause(false);
    EXPECT_EQ(raised, std::vector<std::string>{"resumed"});
    EXPECT_TRUE(log->Contains("pause handler failed")) << "the engine logs what reaches it";
    EXPECT_FALSE(ApplicationState::isPaused());
}

} // namespace
