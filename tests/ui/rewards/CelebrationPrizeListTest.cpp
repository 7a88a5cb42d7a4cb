// The prize-list button of the celebration: the one that fits the box at the front
// shows, and a tap on it opens the popup that lists what that box holds.
#include "CelebrationTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "ui/rewards/prizes/PrizePopups.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CelebrationPrizeListTest : public CelebrationTest {
protected:
    void SetUp() override {
        CelebrationTest::SetUp();
        PrizePopups::Register();
        for (const char* name :
             {"PrizeMBPopup", "PrizeSMBPopup", "PrizeMMBPopup", "TokenMysteryBoxPopup", "TokenMysteryBoxPrizesPopup"})
            registered.push_back(std::string(UIScreenController::POPUP_RESOURCE_PATH) + name);
    }
};

TEST_F(CelebrationPrizeListTest, TheFrontBoxsPrizeListOpensItsPopup) {
    struct Case {
        Origin origin;
        const char* button;
        const char* popup;
    } cases[] = {
        {Origin::MysteryBox, "PrizeButton0", "PrizeMBPopup"},
        {Origin::SuperMysteryBox, "PrizeButton1", "PrizeSMBPopup"},
        {Origin::MysteryBoxMini, "PrizeButton2", "PrizeMMBPopup"},
    };
    for (const Case& c : cases) {
        Queue(Make(c.origin, Type::coins, 100));
        Celebrate();
        ASSERT_TRUE(Shown());
        Frames(30);
        for (const char* other : {"PrizeButton0", "PrizeButton1", "PrizeButton2", "PrizeButton3"})
            EXPECT_EQ(Named(other) != nullptr, std::string(other) == c.button) << c.popup << " " << other;
        ASSERT_TRUE(TapControl(c.button)) << c.button;
        Frames(2);
        EXPECT_EQ(controller->GetCurrentPopupName(), c.popup);
        controller->ClosePopup(c.popup);
        Frames(2);
        ASSERT_TRUE(Shown()) << "the celebration waits under the list";
        CelebrateByTaps();
        Frames(5);
    }
}

} // namespace
