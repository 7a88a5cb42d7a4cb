// The developer's mystery-box button, tapped through the hit test.
#include "devtools/capture/MystBoxButtonTest.h"

#include "devtools/DevToolsPopupTestSupport.h"
#include "progression/records/CelebrationReward.h"
#include "progression/rewards/RewardManager.h"

namespace {

using DevTools::MystBoxButtonTest;
using UI::Screens::RewardManagement::CelebrationRewardOrigin;

// Each tap goes through the hit test at the button's place on screen, so the button needs a sized
// widget and a collider as well as its component.
class MystBoxButtonTestTest : public DevToolsPopupTest {
protected:
    // The two kinds of button stand 100 units apart and are 40 high, so neither covers the other.
    // The flag is set before the frame runs, so the button's first frame already sees it.
    MystBoxButtonTest* MakeButton(bool doubleBox) {
        engine::GameObject* object = Child(root, doubleBox ? "DoubleBox" : "OneBox", {0, doubleBox ? 100.0f : 0, 0});
        auto* area = object->AddComponent<engine::ui::Widget>();
        area->SetDimensions(100, 40);
        area->SetDepth(3);
        object->AddComponent<engine::ui::BoxCollider>()->FitToWidget(area);
        auto* button = object->AddComponent<MystBoxButtonTest>();
        button->doubleBox = doubleBox;
        Frame();
        return button;
    }
};

TEST_F(MystBoxButtonTestTest, ATapQueuesOneFreeBoxOrTwoRolledApart) {
    struct Case {
        bool doubleBox;
        size_t queued;
    };
    for (const Case& c : {Case{false, 1}, Case{true, 2}}) {
        std::vector<RewardManager::RewardPtr> queued;
        engine::Connection heard = RewardManager::OnMysteryBoxAddedForUnlock.Subscribe(
            [&](const RewardManager::RewardPtr& reward) { queued.push_back(reward); });
        // The queue is not emptied between the two cases, so the check uses the growth. If the
        // first tap brings the count from 0 to 1, the second brings it from 1 to 3, and 3 - 1
        // gives the expected 2.
        const int32_t before = RewardManager::rewardsToUnlockCount();
        MystBoxButtonTest* button = MakeButton(c.doubleBox);
        TapReachable(*button->gameObject(), button->gameObject()->name());
        // The handler writes into a vector local to this pass, so it is disconnected as soon as
        // the tap is done.
        heard.Disconnect();
        EXPECT_EQ(RewardManager::rewardsToUnlockCount() - before, static_cast<int32_t>(c.queued)) << c.doubleBox;
        ASSERT_EQ(queued.size(), c.queued) << c.doubleBox;
        for (const RewardManager::RewardPtr& reward : queued)
            EXPECT_EQ(reward->CelebrationRewardOrigin, CelebrationRewardOrigin::MysteryBox);
        // Two rewards at the same address would mean one box was queued twice.
        if (queued.size() == 2) {
            EXPECT_NE(queued[0].get(), queued[1].get());
        }
        button->gameObject()->SetActive(false);
    }
}

} // namespace
