// The sale countdown's text choice and its end, the restore button and the footers.
#include "store/InAppFlowTestSupport.h"

#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "engine/ui/core/Messages.h"
#include "store/views/StoreViewHelpers.h"
#include "support/EnglishTexts.h"

namespace {

using namespace storeflow;

constexpr int64_t kNow = 1800000000;

// Sits on the timer's parent and counts the end messages that reach it. Returning false for other
// methods reports them as not handled.
class EndReceiver : public engine::Behaviour, public engine::ui::IMessageReceiver {
public:
    int ends = 0;
    bool OnMessage(std::string_view method, const engine::ui::MessageArgument&) override {
        if (method != "ForceEndDiscount") return false;
        ++ends;
        return true;
    }
};

class StoreViewHelpersTest : public InAppFlowTest {
protected:
    void SetUp() override {
        InAppFlowTest::SetUp();
        clock.SetUtcTicks(DateTime::UnixEpochTicks + kNow * TimeSpan::TicksPerSecond);
    }
    // Steps the engine by a sixtieth of a second and moves the clock along with it, so the time
    // left shrinks slightly before a text is read.
    void Frame() { engine::Engine::Step(clock, 1.0 / 60.0); }
};

TEST_F(StoreViewHelpersTest, TheCountdownPicksItsTextByTheDaysLeftAndEndsUpwardsWhenTimeIsUp) {
    struct Case {
        int64_t secondsLeft;
        std::string text;
    };
    // The first case is 1 day 02:03:05 ahead and shows 02:03:04. The last stays under 86400
    // seconds, so it uses the format without days.
    const Case cases[] = {
        // The frame that shows the text has already taken a sliver off the last
        // second, and parts of a second do not show.
        {86400 + 2 * 3600 + 3 * 60 + 5, "1 day 02:03:04"},
        {2 * 86400 + 6, "2 days 00:00:05"},
        {23 * 3600 + 59 * 60 + 8, "23:59:07"},
    };
    // The shipped English formats, so that each number shows in its place.
    TempFolder resources;
    const std::string previousRoot =
        UseEnglishTexts(resources, R"({"TIME_LEFT_DAYS_PLURAL": "{0} days {1:D2}:{2:D2}:{3:D2}",)"
                                   R"("TIME_LEFT_DAYS_SINGULAR": "{0} day {1:D2}:{2:D2}:{3:D2}",)"
                                   R"("TIME_LEFT_HOURS": "{0:D2}:{1:D2}:{2:D2}"})");
    Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
    for (const Strings::Language& language : Strings::languages)
        Strings::SetLanguage(language);
    for (const Case& c : cases) {
        // The end is counted from kNow, and is set before the timer exists so that its first frame
        // already finds it.
        settings.values["discount_end_time"] = std::to_string(kNow + c.secondsLeft);
        engine::GameObject* parent = engine::GameObject::Create("Sale");
        EndReceiver* receiver = parent->AddComponent<EndReceiver>();
        engine::GameObject* object = engine::GameObject::Create("Timer");
        // The timer has to be below the receiver, because the end message travels up the tree.
        object->transform()->SetParent(parent->transform(), false);
        engine::ui::Label* label = object->AddComponent<engine::ui::Label>();
        object->AddComponent<UIDiscountTimer>();
        Frame();
        EXPECT_EQ(label->text(), c.text) << c.secondsLeft;
        EXPECT_EQ(receiver->ends, 0);
        // Jumps to the exact end, so the next frame finds no time left.
        clock.SetUtcTicks(DateTime::UnixEpochTicks + (kNow + c.secondsLeft) * TimeSpan::TicksPerSecond);
        Frame();
        Frame();
        EXPECT_EQ(label->text(), c.text) << "the last text stays";
        // The timer does not stop itself after the first message: two frames bring two, so a
        // receiver must cope with repeats.
        EXPECT_EQ(receiver->ends, 2) << "every frame once the time is up";
        // Set back because the next case counts its end from kNow again.
        clock.SetUtcTicks(DateTime::UnixEpochTicks + kNow * TimeSpan::TicksPerSecond);
        // Removes the timer along with its parent, so it cannot run on into the next case's
        // frames.
        engine::DestroyImmediate(parent);
    }
    DropEnglishTexts(previousRoot);
}

TEST_F(StoreViewHelpersTest, TheRestoreButtonRestoresEveryProductAsThePlayersOwnRestore) {
    screens.exists = true;
    engine::GameObject* object = engine::GameObject::Create("Restore");
    RestorePurchaseHelper* helper = object->AddComponent<RestorePurchaseHelper>();
    helper->OnButtonClick();
    // The whole log is compared: the overlay comes up before the request goes out, and the request
    // covers as many ids as GetAllProductIds returns.
    EXPECT_EQ(Take(), (Log{"overlay show INAPP_MANAGER_OVERLAY_TEXT_GOOGLEPLAY",
                           "restore " + std::to_string(InAppData::GetAllProductIds().size())}));
    // Plays the store's answer by hand, since the request above was merely logged.
    store->receiver->RestoreRequestFinishedCallback(InApp::InAppManager::RestoreFinishedResult::NothingToRestore);
    // Finding nothing still ends the wait: the overlay goes first, then the player is told by a
    // slide-in.
    EXPECT_EQ(Take(), (Log{"overlay hide", "error slide-in SLIDEIN_RESTORE_NO_PREVIOUS_PURCHASES"}));
    engine::DestroyImmediate(object);
}

} // namespace
