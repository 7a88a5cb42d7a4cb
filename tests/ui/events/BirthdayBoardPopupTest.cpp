// The anniversary board popup as a player meets it: the video button's look by
// whether a video is ready, taps through the hit test, and the payout of a
// watched video.
#include "ui/events/BirthdayBoardPopup.h"

#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "progression/collection/BoardManager.h"
#include "progression/hooks/RemoteSettings.h"
#include "progression/records/Boards.h"
#include "progression/rewards/RewardManager.h"
#include "storage/save/facades/PlayerSave.h"
#include "support/RemoteSettingsTestSupport.h"
#include "ui/events/EventPopupsTestSupport.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/hooks/EventVideos.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/menus/models/UIModelController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using BoardId = Info::Boards::BoardId;

// The ad system as the popup sees it: whether a video is ready, and each show
// asked for, with the payout held until the test plays the video to its end.
class Videos : public IEventVideos {
public:
    bool IsCached(std::string_view location) const override {
        asked.push_back(std::string(location));
        return cached;
    }
    void Show(std::string_view location, std::function<void()> payout) override {
        shown.push_back(std::string(location));
        pending = std::move(payout);
    }
    void LogAttemptToShowButton(std::string_view, bool) override {}
    void LogButtonClick(std::string_view) override {}

    bool cached = false;
    mutable std::vector<std::string> asked;
    std::vector<std::string> shown;
    std::function<void()> pending;
};

using BoardDates = settingstest::RemoteMap;

class BirthdayBoardPopupTest : public EventPopupsTest {
protected:
    void SetUp() override {
        EventPopupsTest::SetUp();
        RegisterPopup("CelebrationPopup");
        EventVideos::Install(&videos);
        engine::GameObject* models = engine::GameObject::Create("Models");
        models->AddComponent<Menus::UIModelController>();
    }
    void TearDown() override {
        EventVideos::Remove(&videos);
        EventPopupsTest::TearDown();
    }
    BirthdayBoardPopup& Open() {
        controller->PushPopup("BirthdayBoardPopup");
        Frames(2);
        auto* popup = dynamic_cast<BirthdayBoardPopup*>(controller->GetScreenFromCache("BirthdayBoardPopup"));
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    void Close(BirthdayBoardPopup& popup) {
        engine::Transform* root = popup.transform();
        for (int32_t i = 0; i < root->childCount(); ++i)
            if (root->GetChild(i)->gameObject()->name() == "CloseButton") TapObject(*root->GetChild(i)->gameObject());
        ASSERT_EQ(controller->GetCurrentPopupName(), "");
    }
    static std::string Text(const char* key) { return std::string(Strings::Get(key).value_or(key)); }
    static bool NoVideoLook(BirthdayBoardPopup& popup) {
        return !popup.buttonActive() && !popup._tvIcon->activeSelf() && popup._noConnectionIcon->activeSelf() &&
               popup._buttonLabel->text() == Text("FREE_STUFF_NO_CONNECTION");
    }
    static bool VideoLook(BirthdayBoardPopup& popup) {
        return popup.buttonActive() && popup._tvIcon->activeSelf() && !popup._noConnectionIcon->activeSelf() &&
               popup._buttonLabel->text() == Text("GET_NOW");
    }

    Videos videos;
};

TEST_F(BirthdayBoardPopupTest, WithoutAVideoTheButtonSaysSoAndATapAsksForNone) {
    BirthdayBoardPopup& popup = Open();
    EXPECT_TRUE(NoVideoLook(popup));
    // The not-available look takes no touch.
    const engine::GameObject& button = *popup._buttonOverlay->gameObject();
    const engine::Vector2 centre = engine::ui::Query::ScreenCenter(button);
    EXPECT_NE(engine::ui::Query::HitTest(centre.x, centre.y).object, &button);
    Tap(centre);
    Frames(2);
    EXPECT_TRUE(videos.shown.empty());
    EXPECT_TRUE(NoVideoLook(popup));
    Close(popup);

    // A video ready at the next showing turns the button on, in its normal look.
    videos.cached = true;
    BirthdayBoardPopup& again = Open();
    EXPECT_TRUE(VideoLook(again));
    TapObject(*again._buttonOverlay->gameObject());
    EXPECT_EQ(videos.shown, (std::vector<std::string>{"birthday_board_video"}));
}

TEST_F(BirthdayBoardPopupTest, AVideoGoneSinceTheButtonTurnedOnShowsTheNoVideoStateAndAsksTheAdSystemForNothing) {
    videos.cached = true;
    BirthdayBoardPopup& popup = Open();
    ASSERT_TRUE(VideoLook(popup));
    Close(popup);
    videos.cached = false;
    // The button stays on from the earlier showing...
    BirthdayBoardPopup& again = Open();
    EXPECT_TRUE(VideoLook(again));
    // ...but the tap finds no video: no show is asked for.
    TapObject(*again._buttonOverlay->gameObject());
    EXPECT_TRUE(videos.shown.empty());
    EXPECT_TRUE(NoVideoLook(again));
    EXPECT_FALSE(Data::Managers::BoardManager::IsBoardOwned(BoardId::birthdayBoard01));
}

TEST_F(BirthdayBoardPopupTest, AWatchedVideoUnlocksSelectsAndCelebratesTheBoard) {
    videos.cached = true;
    BirthdayBoardPopup& popup = Open();
    EXPECT_TRUE(popup.timer() && popup.timer()->timerIsRunning());
    TapObject(*popup._buttonOverlay->gameObject());
    ASSERT_EQ(videos.shown, (std::vector<std::string>{"birthday_board_video"}));
    EXPECT_FALSE(Data::Managers::BoardManager::IsBoardOwned(BoardId::birthdayBoard01)) << "paid before the end";

    videos.pending();
    Frames(2);
    EXPECT_TRUE(Data::Managers::BoardManager::IsBoardOwned(BoardId::birthdayBoard01));
    EXPECT_EQ(PlayerSave::currentBoardId(), BoardId::birthdayBoard01);
    EXPECT_EQ(controller->GetCurrentPopupName(), "CelebrationPopup");
    bool celebrated = false;
    for (const RewardManager::RewardPtr& reward : RewardManager::GetRewardsToUnlockForCelebration())
        celebrated |= reward->boardId == BoardId::birthdayBoard01 &&
                      reward->rewardType == UI::Screens::RewardManagement::CelebrationRewardType::specialBoard;
    EXPECT_TRUE(celebrated);
}

TEST_F(BirthdayBoardPopupTest, TheCountdownRunsToTheBoardsBuiltInEndWhateverTheOnlineDates) {
    BoardDates dates;
    dates.values["hoverboard_expiretime_birthdayBoard01"] = "1-1-2100";
    dates.values["hoverboard_starttime_birthdayBoard01"] = "1-1-2090";
    RemoteSettings::Install(&dates);
    const DateTime builtIn = Info::Boards::boardData().at(BoardId::birthdayBoard01).defaultExpirationTime;
    ASSERT_NE(Data::Managers::BoardManager::BoardExpirationDate(BoardId::birthdayBoard01), builtIn);
    BirthdayBoardPopup& popup = Open();
    ASSERT_NE(popup.timer(), nullptr);
    const int64_t off = popup.timer()->endTime().Ticks() - builtIn.Ticks();
    EXPECT_LE(std::abs(off), DateTime::TicksPerSecond) << popup.timer()->endTime().ToString();
    RemoteSettings::Remove(&dates);
}

} // namespace
