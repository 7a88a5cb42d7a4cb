// The promotion of a better cloud copy and the celebration of a first activation,
// as the player meets them: the promotion's cells, loading through the question,
// closing without loading; the celebration's steps on the frame clock and a tap
// that ends it at once.
#include "cloudsave/popups/CloudSavePromotionPopup.h"
#include "CloudSavePopupFixture.h"
#include "cloudsave/popups/CloudSaveCelebrationPopup.h"
#include "engine/ui/widgets/Sprite.h"

namespace {

using namespace cloudsavetest;
using Cloud::UI::CloudSaveCelebrationPopup;
using Cloud::UI::CloudSavePromotionPopup;

constexpr const char* kPromotion = "CloudSavePromotionPopup";
constexpr const char* kCelebration = "CloudSaveCelebrationPopup";

class PromotionPopupTest : public CloudSavePopupTest {
protected:
    // Dereferences the cached screen and its component without a null check, so call it only once
    // the popup has been opened.
    CloudSavePromotionPopup& Promotion() {
        return *controller->GetScreenFromCache(kPromotion)->GetComponent<CloudSavePromotionPopup>();
    }
};

TEST_F(PromotionPopupTest, TheCellsShowTheCloudSaveTimeThenItsStrongestValues) {
    // Two more characters online: that row first, then the resolver's order.
    MeetConflict("3");
    Open(kPromotion);
    const CloudSavePromotionPopup& popup = Promotion();
    // `rfind("3 ", 0) == 0` is a starts-with test. The space belongs to the number: "30 ..." would
    // fail, while whatever follows the count is left open and is printed on failure.
    EXPECT_EQ(popup._cells.cells[1]->text().rfind("3 ", 0), 0u) << popup._cells.cells[1]->text();
    EXPECT_TRUE(Shown(kPromotion, "Improvement1"));
    // The first cell holds the save time, which is no value to compare, so it carries no
    // improvement mark.
    EXPECT_FALSE(Shown(kPromotion, "Improvement0"));
    // No further cloud improvement: the next row still fills the third cell.
    EXPECT_FALSE(popup._cells.cells[2]->text().empty());
    EXPECT_FALSE(Shown(kPromotion, "Improvement2"));
    // Backgrounds alternate down the three cells.
    EXPECT_TRUE(Shown(kPromotion, "CellBackground0"));
    EXPECT_FALSE(Shown(kPromotion, "CellBackground1"));
    EXPECT_TRUE(Shown(kPromotion, "CellBackground2"));
}

TEST_F(PromotionPopupTest, TheCellIconsKeepTheShapeOfTheirArt) {
    // The art has to be in place before the popup opens, since the sizes checked below follow from
    // these sprites' proportions.
    RegisterOwnArt();
    MeetConflict("3");
    Open(kPromotion);
    const auto* saved = Find(kPromotion, "", "CellIcon0")->GetComponent<engine::ui::Sprite>();
    // The save-time art is 24 by 48. Brought to a height of 24 it is halved on both sides, giving
    // 12 by 24; an icon stretched to a square would report a width of 24.
    EXPECT_EQ(saved->width(), 12);
    EXPECT_EQ(saved->height(), 24);
    const auto* value = Find(kPromotion, "", "CellIcon1")->GetComponent<engine::ui::Sprite>();
    EXPECT_EQ(value->width(), 24);
    EXPECT_EQ(value->height(), 24);
}

// The whole `slideIns` vector is compared, so the conflict must be announced exactly once, and
// nothing in MeetConflict may have announced it earlier. The file must still hold the text this
// device wrote last.
TEST_F(PromotionPopupTest, ClosingWithoutLoadingStillAnnouncesTheConflict) {
    MeetConflict("3");
    Open(kPromotion);
    TapBackdrop(kPromotion);
    EXPECT_EQ(controller->GetCurrentPopupName(), "");
    EXPECT_EQ(env.slideIns, std::vector<CloudSaveState>{CloudSaveState::Conflict});
    EXPECT_EQ(ReadFile(env.cloudFilePath()), "mine, changed");
}

// In this question GoodButton loads and BadButton backs out. The question about disconnecting is
// the other way round, so check which one is up before reusing these taps.
TEST_F(PromotionPopupTest, LoadingAsksFirstThenTakesTheCloudCopy) {
    MeetConflict("3");
    Open(kPromotion);
    TapOn(kPromotion, "", "LoadButton");
    ASSERT_EQ(controller->GetCurrentPopupName(), "CloudSaveConfirmationPopup");
    // Cancelled: back to the promotion, the conflict open.
    TapOn("CloudSaveConfirmationPopup", "", "BadButton");
    EXPECT_EQ(controller->GetCurrentPopupName(), kPromotion);
    EXPECT_EQ(CloudSave::state(), CloudSaveState::Conflict);

    TapOn(kPromotion, "", "LoadButton");
    TapOn("CloudSaveConfirmationPopup", "", "GoodButton");
    Frames(6);
    EXPECT_EQ(CloudSave::state(), CloudSaveState::Active);
    EXPECT_EQ(ReadFile(env.cloudFilePath()), "theirs");
    // The question was opened twice but only the confirmed round counts. Events matches by prefix,
    // so parameters after the event's name do not matter.
    EXPECT_EQ(Events("CloudSave Conflict Resolved"), 1);
}

class CelebrationTest : public CloudSavePopupTest {
protected:
    // Find returns nullptr for a part that is not active, and this and Alpha dereference it
    // unchecked, so both need the celebration on screen. A part faded to alpha 0 is still active
    // and can be read.
    float CloudScale() { return Find(kCelebration, "", "Cloud")->transform()->localScale().x; }
    float Alpha(const char* name) { return Find(kCelebration, "", name)->GetComponent<engine::ui::Widget>()->alpha(); }
    void Step(double seconds) { Frame(seconds); }
};

TEST_F(CelebrationTest, TheCloudThenTheCheckmarkThenTheSublineComeInAndRest) {
    Open(kCelebration);
    EXPECT_FLOAT_EQ(Alpha("Subline"), 0.0f);
    // Each step longer than any of the animation's: one frame ends each.
    for (int i = 0; i < 20; ++i)
        Step(0.5);
    EXPECT_FLOAT_EQ(Alpha("Headline"), 1.0f);
    EXPECT_FLOAT_EQ(Alpha("Cloud"), 1.0f);
    EXPECT_FLOAT_EQ(CloudScale(), 1.0f);
    EXPECT_FLOAT_EQ(Alpha("Checkmark"), 1.0f);
    // The subline rests translucent, at 179 of 255 or about 0.702, and not at full alpha like the
    // other parts. The tolerance covers the rounding of that fraction.
    EXPECT_NEAR(Alpha("Subline"), 179.0f / 255.0f, 1e-5);
}

TEST_F(CelebrationTest, ItStartsAgainFromTheResetOnEveryShowing) {
    Open(kCelebration);
    // Plays to the end first, so that every part holds its resting value; a second showing that
    // skipped the reset would then start with the cloud at scale 1.
    for (int i = 0; i < 20; ++i)
        Step(0.5);
    controller->CloseAllPopups();
    Frame();
    Open(kCelebration);
    EXPECT_FLOAT_EQ(Alpha("Subline"), 0.0f);
    // Open already runs one frame, so the cloud may have begun to grow; a bound is checked here,
    // not an exact starting scale.
    EXPECT_LT(CloudScale(), 0.2f);
}

TEST_F(CelebrationTest, ATapClosesItMidAnimation) {
    Open(kCelebration);
    Step(0.1);
    // Proves that the animation is still under way, as otherwise the tap would only show that a
    // finished celebration can be closed.
    ASSERT_LT(Alpha("Subline"), 0.01f);
    TapOn(kCelebration, "", "Backdrop");
    EXPECT_EQ(controller->GetCurrentPopupName(), "");
}

} // namespace

namespace {

// Aborting the working copy removes the resolver while the question stays on screen. Confirming
// then has nothing left to resolve, and must neither log a resolution nor touch the file.
TEST_F(PromotionPopupTest, AConflictGoneWhileTheQuestionWasUpIsNotReportedAsLoaded) {
    MeetConflict("3");
    Open(kPromotion);
    TapOn(kPromotion, "", "LoadButton");
    CloudSave::workingCopy()->Abort();
    Frames(4);
    ASSERT_EQ(CloudSave::conflictResolver(), nullptr);
    TapOn("CloudSaveConfirmationPopup", "", "GoodButton");
    // A long run of frames, so that a report or popup arriving late would still be caught by the
    // checks below.
    Frames(60);
    EXPECT_NE(CloudSave::state(), CloudSaveState::Conflict);
    EXPECT_EQ(Events("CloudSave Conflict Resolved"), 0);
    EXPECT_EQ(ReadFile(env.cloudFilePath()), "mine, changed");
    // Neither the question nor the stale promotion stays.
    EXPECT_EQ(Popups(), std::vector<std::string>{});
    for (const SlideIn& slideIn : controller->slideInQueue())
        EXPECT_NE(slideIn.type, SlideInType::CloudSaveMessage);
}

// SetUp runs once for the whole test, so each round clears by hand what the previous one left:
// popups, cloud save state, the save folder and the recorded events.
TEST_F(PromotionPopupTest, KeepingASideOfAConflictGoneMeanwhileReportsNothing) {
    for (const char* side : {"LocalBlock", "CloudBlock"}) {
        SCOPED_TRACE(side);
        controller->CloseAllPopups();
        Frame();
        CloudSave::ResetForTests();
        std::filesystem::remove_all(env.folder);
        std::filesystem::create_directories(env.folder);
        analytics.events.clear();
        MeetConflict("3");
        Open("CloudSaveComparisonPopup");
        // Both blocks have a KeepButton, so the parent's name is what selects the side.
        TapOn("CloudSaveComparisonPopup", side, "KeepButton");
        CloudSave::workingCopy()->Abort();
        Frames(4);
        TapOn("CloudSaveConfirmationPopup", "", "GoodButton");
        Frames(60);
        EXPECT_EQ(Events("CloudSave Conflict Resolved"), 0);
        EXPECT_EQ(Popups(), std::vector<std::string>{});
    }
}

} // namespace
