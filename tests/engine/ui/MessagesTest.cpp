/*
 * Checks calls made by method name: sent at once, timed, or attached to coroutines that stop by
 * name. A receiver component records the calls it accepts, so tests read both who was reached and
 * in what order. Timed calls and routines advance only as the test runs frames, which lets a test
 * look at the pending state before anything is delivered. The last two tests use long names, one
 * to count allocations and one to see that similar names are not confused.
 */
#include "engine/ui/core/Messages.h"
#include "../CountedAllocations.h"
#include "UiTestSupport.h"
#include "engine/loop/Time.h"

#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

// Answers the methods it was made with and writes down what it received.
class Receiver : public Behaviour, public IMessageReceiver {
public:
    explicit Receiver(std::vector<std::string> methods = {"Refresh"}) : m_methods(std::move(methods)) {}
    std::vector<std::string> received;
    // The return value tells the sender whether the method was found here. A Vector2 argument adds
    // its x, cut to an integer, so "ScrollClicked" with {12, 0} is recorded as
    // "ScrollClicked(12)". Other arguments leave the bare name.
    bool OnMessage(std::string_view method, const MessageArgument& argument) override {
        for (const auto& m : m_methods) {
            if (m != method) continue;
            std::string entry(method);
            if (const auto* p = std::get_if<Vector2>(&argument)) entry += "(" + std::to_string(int(p->x)) + ")";
            received.push_back(entry);
            return true;
        }
        return false;
    }

private:
    std::vector<std::string> m_methods;
};

} // namespace

class MessagesTest : public UiTest {};

TEST_F(MessagesTest, MessagesReachTheComponentsThatHaveTheMethod) {
    GameObject* top = GameObject::Create("Top");
    GameObject* cell = Child(top, "Cell");
    GameObject* hidden = Child(cell, "Hidden");
    hidden->SetActive(false);
    auto* onTop = top->AddComponent<Receiver>();
    auto* onCell = cell->AddComponent<Receiver>(std::vector<std::string>{"Refresh", "ScrollClicked"});
    auto* other = cell->AddComponent<Receiver>(std::vector<std::string>{"Other"});
    auto* onHidden = hidden->AddComponent<Receiver>();
    onCell->SetEnabled(false); // a call by name reaches it all the same

    // Both receivers on the cell are asked, and one taker is enough for the result to be true.
    EXPECT_TRUE(Messages::Send(*cell, "ScrollClicked", Vector2{12, 0}));
    EXPECT_EQ(onCell->received, (std::vector<std::string>{"ScrollClicked(12)"}));
    EXPECT_TRUE(other->received.empty());
    // The upward call starts at the cell itself, so it reaches the cell's receiver as well as the
    // one on the parent.
    EXPECT_TRUE(Messages::SendUpwards(*cell, "Refresh"));
    EXPECT_EQ(onTop->received.size(), 1u);
    // The totals add up over the three calls: the cell has had ScrollClicked, the upward Refresh
    // and this one, the top just the last two.
    EXPECT_TRUE(Messages::Broadcast(*top, "Refresh"));
    EXPECT_EQ(onTop->received.size(), 2u);
    EXPECT_EQ(onCell->received.size(), 3u);
    EXPECT_TRUE(onHidden->received.empty()) << "inactive descendants hear no broadcast";
    {
        ScopedLogCapture log;
        // Without RequireReceiver an unanswered message is reported by the return value alone. The
        // error count is checked before the second call, which does log.
        EXPECT_FALSE(Messages::Send(*top, "Missing"));
        EXPECT_EQ(log->Count(LogType::Error), 0u);
        EXPECT_FALSE(Messages::Send(*top, "Missing", {}, SendMessageOptions::RequireReceiver));
        EXPECT_TRUE(log->Contains(LogType::Error, "'Missing'"));
    }
}

TEST_F(MessagesTest, TimedCallsRunOnGameTimeAndCanBeCancelled) {
    GameObject* go = GameObject::Create("Hud");
    auto* hud = go->AddComponent<Receiver>(std::vector<std::string>{"HideBooster", "Blink"});
    Messages::Invoke(*hud, "HideBooster", 0.5f);
    Messages::InvokeRepeating(*hud, "Blink", 0.25f, 0.25f);
    EXPECT_TRUE(Messages::IsInvoking(*hud, "HideBooster"));
    // A step of 0.125 is exact in binary, so two frames add up to exactly 0.25 and the call falls
    // due without rounding trouble.
    Frames(2, 0.125); // 0.25 s
    EXPECT_EQ(hud->received, (std::vector<std::string>{"Blink"}));
    Time::SetTimeScale(0);
    Frames(8, 0.125);
    EXPECT_EQ(hud->received.size(), 1u) << "no game time passes at time scale 0";
    Time::SetTimeScale(1);
    // Game time reaches 0.5 s, where both calls are due. HideBooster was scheduled first and
    // arrives first; being a single call, it is then no longer pending.
    Frames(2, 0.125);
    EXPECT_EQ(hud->received, (std::vector<std::string>{"Blink", "HideBooster", "Blink"}));
    EXPECT_FALSE(Messages::IsInvoking(*hud, "HideBooster"));
    Messages::CancelInvoke(*hud, "Blink");
    // One second of game time would have brought four more Blinks had the repeat not been
    // cancelled.
    Frames(8, 0.125);
    EXPECT_EQ(hud->received.size(), 3u);
    // A component that takes no calls by name gets none.
    ScopedLogCapture log;
    auto* plain = go->AddComponent<uitest::Recorder>();
    // The refusal is logged when the call is scheduled, before any frame runs.
    Messages::Invoke(*plain, "Anything", 0.1f);
    EXPECT_TRUE(log->Contains(LogType::Error, "takes no calls by name"));
}

namespace {
// Counts how often it is resumed and never ends by itself. It holds a reference, so the counter
// has to outlive every frame in which the routine still runs.
Routine Count(int& counter) {
    while (true) {
        ++counter;
        co_yield {};
    }
}
} // namespace

TEST_F(MessagesTest, RoutinesStartedUnderANameStopByThatName) {
    GameObject* go = GameObject::Create("Hud");
    auto* hud = go->AddComponent<Receiver>();
    int needleA = 0, needleB = 0, glow = 0;
    Messages::StartCoroutine(*hud, "AnimateNeedle", Count(needleA));
    // A second routine under a name already in use runs beside the first and does not replace it.
    Messages::StartCoroutine(*hud, "AnimateNeedle", Count(needleB));
    Messages::StartCoroutine(*hud, "Glow", Count(glow));
    Frames(2);
    EXPECT_TRUE(Messages::IsRunning(*hud, "AnimateNeedle"));
    Messages::StopCoroutine(*hud, "AnimateNeedle");
    EXPECT_FALSE(Messages::IsRunning(*hud, "AnimateNeedle"));
    Frames(2);
    // A routine runs to its first yield when started, then once a frame: 1 + 2 = 3 for the stopped
    // pair and 1 + 2 + 2 = 5 for the one left running.
    EXPECT_EQ(needleA, 3);
    EXPECT_EQ(needleB, 3);
    EXPECT_EQ(glow, 5);
    EXPECT_TRUE(Messages::IsRunning(*hud, "Glow"));
}

// A boost used mid-run starts the HUD's timed calls and routines by names longer than
// a string keeps in place, some for the first time: their first use copies no text to the heap.
TEST_F(MessagesTest, CallsAndRoutinesByNewLongNamesTakeNothingFromTheHeap) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "routine frames come from the heap under AddressSanitizer";
#endif
    constexpr std::string_view kCall = "SetScoreboosterTimePeriodIsActive";
    constexpr std::string_view kRoutine = "AnimateScoreboosterIndicator";
    GameObject* go = GameObject::Create("Hud");
    auto* hud = go->AddComponent<Receiver>(std::vector<std::string>{"a", std::string(kCall)});
    hud->received.reserve(8);
    int warm = 0, counted = 0;
    // Routine frames of both kinds made and ended once, as a run's earlier ones are.
    Messages::Invoke(*hud, "a", 0.0f);
    Messages::StartCoroutine(*hud, "b", Count(warm));
    Frames(1);
    Messages::StopCoroutine(*hud, "b");
    Frames(1);
    // The count is carried out of the block so that the checks, which may allocate, run after the
    // scope has closed.
    long long made = 0;
    {
        const enginetest::AllocationScope heap;
        Messages::Invoke(*hud, kCall, 0.0f);
        Messages::StartCoroutine(*hud, kRoutine, Count(counted));
        made = heap.Made();
    }
    EXPECT_EQ(made, 0);
    // Even with a delay of zero the call waits for the next frame, so it is still pending here.
    EXPECT_TRUE(Messages::IsInvoking(*hud, kCall));
    EXPECT_TRUE(Messages::IsRunning(*hud, kRoutine));
    Frames(1);
    EXPECT_EQ(hud->received, (std::vector<std::string>{"a", std::string(kCall)}));
    Messages::StopCoroutine(*hud, kRoutine);
    EXPECT_FALSE(Messages::IsRunning(*hud, kRoutine));
}

// More names than the room made with the program: each still finds its own calls.
TEST_F(MessagesTest, ManyLongNamesEachKeepTheirOwnCalls) {
    GameObject* go = GameObject::Create("Hud");
    std::vector<std::string> names;
    for (int i = 0; i < 400; ++i)
        names.push_back("AVeryLongMethodNameForTheTimedCallNumber" + std::to_string(i));
    auto* hud = go->AddComponent<Receiver>(names);
    // Only the even names get a call. No frame runs in this test, so the 10 second calls all stay
    // pending while they are checked.
    for (int i = 0; i < 400; i += 2)
        Messages::Invoke(*hud, names[static_cast<size_t>(i)], 10.0f);
    // The names share their first 40 characters and differ in the number at the end, so a lookup
    // that compared less than the whole name would report the odd ones too.
    for (int i = 0; i < 400; ++i)
        EXPECT_EQ(Messages::IsInvoking(*hud, names[static_cast<size_t>(i)]), i % 2 == 0)
            << names[static_cast<size_t>(i)];
    Messages::CancelInvoke(*hud, names[10]);
    EXPECT_FALSE(Messages::IsInvoking(*hud, names[10]));
    EXPECT_TRUE(Messages::IsInvoking(*hud, names[12]));
}
