// The celebration as the player meets it: boxes opened, skipped and continued by
// taps through the hit test, on the stepped clock at time scale 1 and 4.
#include "CelebrationTestSupport.h"

#include "ads/core/AdRuntimeTestSupport.h"
#include "ads/setup/AdSystemManager.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/tweens/Tweens.h"
#include "engine/ui/widgets/Atlas.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/extensions/Easings.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/ScreenRequests.h"
#include "progression/records/Characters.h"
#include "progression/records/PersistentAwardProgress.h"
#include "progression/records/Trophies.h"
#include "progression/stats/StatTools.h"
#include "startup/sound/AudioStateLoop.h"
#include "storage/save/services/EventsSave.h"
#include "support/OnlineSettingsCache.h"
#include "tournament/ZurEraIdleAnimation.h"
#include "ui/framework/controller/access/ScreenControllerSlots.h"
#include "ui/framework/effects/decorations/Rotate.h"
#include "ui/framework/sound/UISound.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/rewards/celebration/CelebrationPopupLabelTemplate.h"
#include "ui/rewards/celebration/MysteryBoxMultiplyButton.h"
#include "ui/rewards/celebration/SuperMysteryBoxEffect.h"
#include "ui/rewards/celebration/parts/CelebrationDressing.h"
#include "ui/rewards/celebration/parts/CelebrationMotion.h"
#include "ui/rewards/celebration/parts/CelebrationPayment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Compares component by component with a tolerance of 0.001, because positions and scales reached
// by stepping an animation carry float rounding. A test that needs the exact end value compares
// with EXPECT_EQ instead.
void ExpectNear(engine::Vector3 actual, engine::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// Adds nothing to CelebrationTest; it gives these tests a suite name of their own, while the ad
// and routine fixtures below extend the same base with their own set-up.
class CelebrationPopupTest : public CelebrationTest {};

// How often the interface's sound player has started `clip`.
int32_t InterfacePlays(const std::shared_ptr<engine::AudioClip>& clip) {
    // The player is looked up by name on each call, so a test may ask before there is one.
    engine::GameObject* player = engine::GameObject::Find(UI::UISound::kObjectName);
    // Without a player the answer is 0, not a failure. A source is counted while the clip it holds
    // is the one asked for, so a test that installs a clip of its own can tell its sound from the
    // others.
    int32_t plays = 0;
    if (player)
        for (engine::AudioSource* source : player->GetComponents<engine::AudioSource>())
            if (source->clip() == clip) plays += source->playCount();
    return plays;
}

// Follows a queue of three from the first tap to the close. The amounts differ and add up to 600,
// so the final balance shows a prize that was lost or credited twice.
TEST_F(CelebrationPopupTest, ThreeBoxesWaitInTheirSlotsAndComeToTheFrontInTurn) {
    for (int32_t amount : {100, 200, 300})
        Queue(Make(Origin::MysteryBox, Type::coins, amount));
    Celebrate();
    ASSERT_TRUE(Shown());
    CelebrationPopup& popup = Popup();
    // The showing pulls in the whole queue at once, one slot for each reward.
    ASSERT_EQ(popup.slots().size(), 3u);
    // The front box bobs about its slot while it waits.
    const engine::Vector3 front = popup.slots()[0]->transform()->localPosition();
    // x and z are exact because the bob moves the box along y alone: up to 10 either side of 15,
    // so y may be anything from 5 to 25 at this moment.
    EXPECT_FLOAT_EQ(front.x, 0.0f);
    EXPECT_FLOAT_EQ(front.z, -50.0f);
    EXPECT_NEAR(front.y, 15.0f, 10.0f);
    // The boxes behind do not bob, so their place can be checked on all three axes. Both wait at
    // the same far point, z 9320.
    ExpectNear(popup.slots()[1]->transform()->localPosition(), {0.0f, 15.0f, 9320.0f});
    ExpectNear(popup.slots()[2]->transform()->localPosition(), {0.0f, 15.0f, 9320.0f});
    EXPECT_FALSE(popup.celebrationHasStarted());
    EXPECT_EQ(popup.tapToStartLabel()->text(), "Tap to open");

    ASSERT_TRUE(TapOpen());
    EXPECT_TRUE(popup.celebrationHasStarted());
    // The reveal animates: not ready for a tap, and continue does nothing yet.
    EXPECT_FALSE(engine::ui::Readiness::IsReady());
    ASSERT_TRUE(UntilWaiting());
    EXPECT_TRUE(engine::ui::Readiness::IsReady());
    ASSERT_TRUE(TapContinue());
    Frame();
    // currentReward is a zero-based index, so 1 is the second box.
    ASSERT_EQ(popup.currentReward(), 1);
    engine::GameObject* next = popup.BoxObject(1);
    ASSERT_NE(next, nullptr);
    // The box that comes forward is made a child of the first slot. That is why its target below
    // is the local origin and not the slot's own position of y 15, z -50.
    EXPECT_EQ(next->transform()->parent(), popup.slots()[0]->transform());
    // The open button must stay out of reach during the move, or a quick second tap would open a
    // box that has not arrived.
    EXPECT_FALSE(Hittable("OpenButton"));
    Frames(20); // 0.35 s from the move's start
    // The single frame above and these twenty make 21 frames, and 21 / 60 = 0.35 s, just the
    // length of the move.
    ExpectNear(next->transform()->localPosition(), {0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Hittable("OpenButton"));

    ASSERT_TRUE(TapOpen());
    ASSERT_TRUE(UntilWaiting());
    ASSERT_TRUE(TapContinue());
    // Thirty frames are half a second, more than the 0.35 s move, so the open button can be hit
    // again before the tap.
    Frames(30);
    ASSERT_TRUE(TapOpen());
    ASSERT_TRUE(UntilWaiting());
    ASSERT_TRUE(TapContinue());
    Frames(3);
    EXPECT_FALSE(Shown());
    // 100 + 200 + 300, with one payment recorded for each reward.
    EXPECT_EQ(InventorySave::coins(), 600);
    EXPECT_EQ(paid.size(), 3u);
}

// The coin box is copied asleep as the controller starts; the first showing sets that
// copy up with the balance of its moment, and no other is made.
TEST_F(CelebrationPopupTest, TheCoinBoxMadeAheadIsTheOneShownWithTheBalanceOfTheShowing) {
    // Starting the controller is enough to make the copy; no reward has been queued and no popup
    // shown at this point.
    Controller();
    Frames(2);
    // The argument true takes in inactive objects; without it the sleeping copy would not be
    // found.
    const std::vector<CoinBoxSizer*> ahead = engine::FindObjectsOfType<CoinBoxSizer>(true);
    ASSERT_EQ(ahead.size(), 1u);
    const engine::Ref<CoinBoxSizer> coinbox(ahead[0]);
    EXPECT_FALSE(coinbox->gameObject()->activeInHierarchy());
    // The balance changes after the copy was made. A label filled in at that time would show an
    // older figure, so reading 4321 below proves the set-up happens at the showing.
    InventorySave::SetCoins(4321);
    Queue(Make(Origin::MysteryBox, Type::coins, 10));
    Celebrate();
    ASSERT_TRUE(Shown());
    // Still one in the whole scene, and the next check finds that very object under the popup, so
    // the sleeping copy was moved into use and not copied again.
    EXPECT_EQ(engine::FindObjectsOfType<CoinBoxSizer>(true).size(), 1u);
    EXPECT_EQ(Popup().gameObject()->GetComponentInChildren<CoinBoxSizer>(true), coinbox.get());
    EXPECT_TRUE(coinbox->gameObject()->activeInHierarchy());
    EXPECT_EQ(coinbox->coinAmountLabel->text(), "4321");
}

// One popup carries a prize button for each kind of box. Each origin is shown in turn, and the
// label under the matching button must have its text filled in.
TEST_F(CelebrationPopupTest, ThePrizeListButtonsAndTheDoubleUpStickerReadTheirTexts) {
    struct Case {
        Origin origin;
        const char* button;
    };
    const Case cases[] = {
        {Origin::MysteryBox, "PrizeButton0"},
        {Origin::SuperMysteryBox, "PrizeButton1"},
        {Origin::MysteryBoxMini, "PrizeButton2"},
        {Origin::TokenMysteryBox, "PrizeButton3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Queue(Make(c.origin, Type::coins, 10));
        Celebrate();
        ASSERT_TRUE(Shown());
        engine::GameObject* button = Named(c.button);
        ASSERT_NE(button, nullptr);
        const engine::ui::Label* text = button->GetComponentInChildren<engine::ui::Label>(true);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), "Prizes");
        // Plays the single reward through to the end, so the next case opens a showing of its own
        // with nothing left in the queue.
        ASSERT_EQ(CelebrateByTaps(), 1);
    }
    // The sticker's label is read from the popup after its last showing has closed, so its text
    // does not depend on a double-up being offered.
    const engine::ui::Label* bonus = Popup()._stickerBonusLabel.get();
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->text(), "Bonus");
}

// The token counter fades in from nothing each time a token reward shows it.
TEST_F(CelebrationPopupTest, TheTokenCounterFadesInAgainForEachTokenReward) {
    // Two rewards for the same character in one showing: the second has to hide the counter and
    // start its fade over, not find it already opaque.
    for (int i = 0; i < 2; ++i) {
        RewardPtr tokens = Make(Origin::TokenMysteryBox, Type::token, 3);
        tokens->characterId = Characters::CharacterId::rivet;
        Queue(tokens);
    }
    Celebrate();
    ASSERT_TRUE(Shown());
    const engine::ui::Widget* counter = Popup()._tokenCounter->GetComponent<engine::ui::Widget>();
    ASSERT_NE(counter, nullptr);
    for (int reward = 0; reward < 2; ++reward) {
        SCOPED_TRACE(reward);
        // Half a second lets the box reach the front and its button become hittable, for the first
        // reward as well as for the second.
        Frames(30);
        ASSERT_TRUE(TapOpen());
        int frames = 0;
        // Stops at the first frame on which the counter is active, so the alpha read next belongs
        // to the very start of the fade. The bound of 600 frames, ten seconds at normal speed,
        // turns a counter that never appears into a failure and not an endless loop.
        while (!counter->gameObject()->activeInHierarchy() && frames++ < 600)
            Frame();
        ASSERT_TRUE(counter->gameObject()->activeInHierarchy());
        EXPECT_LT(counter->finalAlpha(), 0.2f);
        // Forty frames are two thirds of a second, enough for the fade to reach full alpha.
        Frames(40);
        EXPECT_FLOAT_EQ(counter->finalAlpha(), 1.0f);
        ASSERT_TRUE(UntilWaiting());
        Frames(2);
        ASSERT_TRUE(TapContinue());
        Frames(2);
    }
}

// Each box is reported as the showing pulls it in; a super box owed to the daily
// challenge says so once and the save forgets it.
TEST_F(CelebrationPopupTest, EachBoxPulledInIsReportedAndTheDailyChallengeMarkIsSpentOnce) {
    Controller();
    // The mark is set before the boxes are queued and must be gone by the time the showing has
    // pulled them in.
    EventsSave::willShowSMBAfterDailyChallenge = true;
    // Two super boxes, so that one can carry the mark and the other show that it has been spent.
    // The character unlock is not a box and must add no "opened" line: five rewards, four reports.
    for (Origin origin : {Origin::MysteryBoxMini, Origin::SuperMysteryBox, Origin::SuperMysteryBox, Origin::MysteryBox,
                          Origin::CharacterUnlock})
        Queue(Make(origin, origin == Origin::CharacterUnlock ? Type::character : Type::coins, 10));
    // Drops what starting and queueing reported, so that what follows comes from the showing
    // itself.
    analytics.events.clear();
    Celebrate();
    ASSERT_TRUE(Shown());
    std::vector<std::string> opened;
    for (const std::string& e : analytics.events)
        if (e.find("opened") != std::string::npos) opened.push_back(e);
    // The daily challenge's mark goes with the first super box only.
    const auto first = std::find_if(opened.begin(), opened.end(),
                                    [](const std::string& e) { return e.starts_with("Super mystery box"); });
    // Checked before it is dereferenced: with no super box reported, first would be the end
    // iterator.
    ASSERT_NE(first, opened.end());
    EXPECT_EQ(*first, "Super mystery box opened SMB from daily challenge=True");
    // The reports are compared as a set in alphabetical order, so the test does not fix the order
    // in which the boxes are pulled in. The expected list has to be kept sorted too.
    std::sort(opened.begin(), opened.end());
    const std::vector<std::string> expected{"Mini Mystery Box opened", "Mystery Box opened",
                                            "Super mystery box opened SMB from daily challenge=False",
                                            "Super mystery box opened SMB from daily challenge=True"};
    EXPECT_EQ(opened, expected);
    EXPECT_FALSE(EventsSave::willShowSMBAfterDailyChallenge);
}

// The model that stands for each reward, by origin first and then by type; a trophy
// outside the table is logged and shown as coins.
TEST_F(CelebrationPopupTest, EachRewardIsShownByItsModel) {
    // This reward serves only to bring up a popup whose dressing can be asked. The rewards in the
    // table are built by hand and handed straight to ChooseRewardPrefab without being queued.
    Queue(Make(Origin::MysteryBox, Type::coins, 10));
    Celebrate();
    ASSERT_TRUE(Shown());
    CelebrationPopup& popup = Popup();
    struct Case {
        const char* name;
        std::function<void(Reward&)> arrange;
        const char* model;
        // How many error lines the choice must log: 0 for a reward that is known or falls back to
        // coins quietly, 1 for the trophy value outside the table.
        int errors;
    };
    using Trophy = Info::Trophies::Trophy;
    // Builds a setter for one award tier. The type is set to coins, so a can as the result shows
    // that the origin was looked at before the type. With the tier None there is no can to choose
    // and the coins come through.
    const auto award = [](AwardTierType tier) {
        return [tier](Reward& r) {
            r.CelebrationRewardOrigin = Origin::Award;
            r.rewardType = Type::coins;
            r.awardTierType = tier;
        };
    };
    // Origin and type both say tournament, and the rank alone decides: 1 and 4 give their medals,
    // 5 and 40 give the shared RankCheck.
    const auto rank = [](int32_t value) {
        return [value](Reward& r) {
            r.CelebrationRewardOrigin = Origin::ZurEra;
            r.rewardType = Type::zurEra;
            r.rank = value;
        };
    };
    // Sets the type and leaves the origin as the loop put it, unless the second step changes it.
    // That step is tested first because calling an empty std::function throws. The case of slick's
    // tokens has no second step, so it uses the character a fresh Reward starts with.
    const auto type = [](Type t, std::function<void(Reward&)> more = {}) {
        return [t, more](Reward& r) {
            r.rewardType = t;
            if (more) more(r);
        };
    };
    const Case cases[] = {
        {"bronze award", award(AwardTierType::Bronze), "BronzeCan", 0},
        {"diamond award", award(AwardTierType::Diamond), "DiamondCan", 0},
        {"award without a tier", award(AwardTierType::None), "RewardCoins", 0},
        {"tournament rank 1", rank(1), "Medal1", 0},
        {"tournament rank 4", rank(4), "Medal4", 0},
        {"tournament rank 5", rank(5), "RankCheck", 0},
        {"tournament rank beyond the list", rank(40), "RankCheck", 0},
        {"coins", type(Type::coins, [](Reward& r) { r.amount = 10; }), "RewardCoins", 0},
        {"a super box's jackpot",
         type(Type::coins,
              [](Reward& r) {
                  // The amount and the origin are set together: 300000 coins from a super box get
                  // the jackpot model, while the case above, 10 coins from a normal box, gets the
                  // plain one.
                  r.CelebrationRewardOrigin = Origin::SuperMysteryBox;
                  r.amount = 300000;
              }),
         "RewardCoinsJackpot", 0},
        {"hoverboard", type(Type::powerup, [](Reward& r) { r.upgradeType = UpgradeType::hoverboard; }),
         "RewardHoverboard", 0},
        {"headstart", type(Type::powerup, [](Reward& r) { r.upgradeType = UpgradeType::headstart2000; }),
         "RewardHeadstart", 0},
        {"score booster", type(Type::powerup, [](Reward& r) { r.upgradeType = UpgradeType::scorebooster; }),
         "RewardScoreBooster", 0},
        {"another power-up", type(Type::powerup, [](Reward& r) { r.upgradeType = UpgradeType::jetpack; }),
         "RewardCoins", 0},
        {"slick's tokens", type(Type::token), "TokenSlick", 0},
        {"vidoza's tokens", type(Type::token, [](Reward& r) { r.characterId = Characters::CharacterId::vidoza; }),
         "TokenVidoza", 0},
        {"another character's tokens",
         type(Type::token, [](Reward& r) { r.characterId = Characters::CharacterId::frank; }), "RewardCoins", 0},
        {"diamond trophy", type(Type::trophy, [](Reward& r) { r.trophyType = Trophy::diamond; }), "TrophyDiamond", 0},
        {"tape trophy", type(Type::trophy, [](Reward& r) { r.trophyType = Trophy::tapeBlack; }), "TrophyTapeBlack", 0},
        {"a trophy outside the table", type(Type::trophy, [](Reward& r) { r.trophyType = static_cast<Trophy>(8); }),
         "RewardCoins", 1},
        {"keys", type(Type::keys), "RewardKey", 0},
        {"special board", type(Type::specialBoard), "RewardSpecialBoard", 0},
        {"welcome pack board", type(Type::welcomePackBoard), "RewardWelcomePackBoard", 0},
        {"a medal", type(Type::medal), "RewardCoins", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh reward for each case, so no field is carried over from the one before. The
        // origin is given first because arrange may replace it, as the awards and ranks do.
        Reward reward;
        reward.CelebrationRewardOrigin = Origin::MysteryBox;
        c.arrange(reward);
        // The capture lives for one pass of the loop, so the error count belongs to this case
        // alone.
        engine::ScopedLogCapture log;
        const engine::GameObject* model = popup.dressing().ChooseRewardPrefab(reward);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->name(), c.model);
        EXPECT_EQ(log->Count(engine::LogType::Error), c.errors);
    }
}

// Held, the box stops bobbing and settles back on its slot unopened; letting go opens it.
TEST_F(CelebrationPopupTest, AHeldOpenButtonSettlesTheBoxUnopenedUntilItIsLetGo) {
    Queue(Make(Origin::MysteryBox, Type::coins, 100));
    Celebrate();
    ASSERT_TRUE(Shown());
    CelebrationPopup& popup = Popup();
    Frames(30);
    ASSERT_TRUE(Hittable("OpenButton"));
    // The point is taken once and used for the whole press, so the finger stays on the same spot
    // from the first touch to the release.
    const engine::Vector2 at = engine::ui::Query::ScreenCenter(*Named("OpenButton"));
    Touch(0, at, engine::TouchPhase::Began);
    for (int i = 0; i < 60; ++i)
        Touch(0, at, engine::TouchPhase::Stationary);
    // The tolerance is 0.001 where a bobbing box would need 10, so this holds only if the box has
    // come to rest at 15.
    EXPECT_NEAR(popup.slots()[0]->transform()->localPosition().y, 15.0f, 1e-3f);
    EXPECT_FALSE(popup.celebrationHasStarted());
    EXPECT_TRUE(paid.empty());
    Touch(0, at, engine::TouchPhase::Ended);
    // Checked straight after the release: the opening belongs to letting go, and holding for sixty
    // touches must not have counted as a tap.
    EXPECT_TRUE(popup.celebrationHasStarted());
    ASSERT_TRUE(UntilWaiting());
    EXPECT_EQ(paid.size(), 1u);
}

// A reward that arrives while the last one is shown is set up in the same showing
// when queued celebrations may follow each other; else the popup closes and leaves it.
TEST_F(CelebrationPopupTest, ARewardArrivingMeanwhileIsShownInTheSameShowingOnlyWhenQueuesMayFollow) {
    for (bool follow : {true, false}) {
        SCOPED_TRACE(follow);
        // A reward must be pending for the popup to open; the second one joins the queue later,
        // when the popup already has its list.
        RewardPtr first = Make(Origin::MysteryBox, Type::coins, 10);
        Queue(first);
        Celebrate(follow);
        ASSERT_TRUE(Shown());
        Frames(30);
        ASSERT_TRUE(TapOpen());
        ASSERT_TRUE(UntilWaiting());
        RewardPtr late = Make(Origin::MysteryBox, Type::coins, 20);
        // Queued while the first reward waits for continue, the moment at which the popup has not
        // yet decided whether to go on or close.
        Queue(late);
        // Set before the tap, because continue on the last reward is where the popup chooses
        // between another round and closing.
        RewardManager::canShowMultipleQueuedCelebrations = follow;
        ASSERT_TRUE(TapContinue());
        Frames(3);
        EXPECT_EQ(Paid(first), 1);
        EXPECT_EQ(Shown(), follow);
        if (follow) {
            // The list is replaced and not extended: it holds the late reward alone, so the first
            // one cannot be shown or paid a second time.
            EXPECT_EQ(Popup().rewardsToUnlock(), std::vector<RewardPtr>{late});
            EXPECT_EQ(CelebrateByTaps(), 1);
            EXPECT_FALSE(Shown());
            EXPECT_EQ(Paid(late), 1);
        } else {
            EXPECT_EQ(Paid(late), 0);
            // The reward is still pending and unpaid after the close, so a later showing can pick
            // it up.
            EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1);
            // Paid in its own showing, so the next case starts with nothing pending.
            Celebrate(true);
            EXPECT_EQ(CelebrateByTaps(), 1);
            EXPECT_EQ(Paid(late), 1);
        }
        // The permission is down again at the end of both cases, so it has to be given anew for a
        // later showing.
        EXPECT_FALSE(RewardManager::canShowMultipleQueuedCelebrations);
    }
}

// An unlock has no box to open. Its reveal is running as soon as the popup is shown, so nothing is
// ever tapped but continue.
TEST_F(CelebrationPopupTest, AnUnlockStartsItsRevealWithoutATap) {
    Queue(Make(Origin::CharacterUnlock, Type::character));
    Celebrate(false);
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(Popup().celebrationHasStarted());
    // The slot exists without a box, so BoxObject may return null and callers have to check for
    // it.
    EXPECT_EQ(Popup().BoxObject(0), nullptr);
    ASSERT_TRUE(UntilWaiting());
    ASSERT_TRUE(TapContinue());
    Frames(3);
    EXPECT_FALSE(Shown());
}

TEST_F(CelebrationPopupTest, ShownWithNothingPendingItClosesTheNextFrameQuietly) {
    Controller();
    RecordEvents();
    engine::ScopedLogCapture log;
    // Pushed by hand, since there is no reward to celebrate. The popup comes up, finds its list
    // empty, logs an error and takes itself down.
    controller->PushPopup(UIScreens::CELEBRATION_POPUP);
    EXPECT_TRUE(Shown());
    Frame();
    Frame();
    EXPECT_FALSE(Shown());
    // Quietly means that listeners are not told the last popup has closed: nothing was celebrated,
    // so nothing that follows a celebration should start.
    EXPECT_EQ(screentest::Count("LastPopupClosed"), 0);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "You should not be here when have no celebration items"));
}

// Runs the same prize at both speeds. The count lasts 2.75 s of game time either way; skipping
// makes game time pass faster, so fewer frames are needed.
TEST_F(CelebrationPopupTest, CoinsCountUpOverTheirTimeAtNormalAndSkipSpeed) {
    struct Case {
        bool skip;
        float countSeconds; // of game time
    };
    for (const Case& c : {Case{false, 2.75f}, Case{true, 2.75f}}) {
        SCOPED_TRACE(c.skip);
        // Reset in each pass, so that 1000 + 50000 = 51000 is the right balance for the second
        // case as well.
        InventorySave::SetCoins(1000);
        RewardPtr reward = Make(Origin::MysteryBox, Type::coins, 50000);
        Queue(reward);
        Celebrate(false);
        Frames(2);
        ASSERT_TRUE(TapOpen());
        if (c.skip) {
            // Ten frames in, the reveal is under way and there is something to skip.
            Frames(10);
            ASSERT_TRUE(TapSkip());
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), CelebrationPopup::SKIP_TIME_SCALE);
        }
        // The payout comes before the count-up: the balance holds the prize at once.
        for (int i = 0; i < 600 && Paid(reward) == 0; ++i)
            Frame();
        EXPECT_EQ(InventorySave::coins(), 51000);
        CelebrationPopupLabelTemplate* label = Popup().rewardLabel();
        ASSERT_NE(label, nullptr);
        // Game seconds become frames by × 60 / scale. At scale 1 the first wait is (0.5 + 2.75 -
        // 0.1) × 60, about 189 frames, and the next 12 go past the end at 3.25 s. At scale 4 it is
        // 48 frames, or 3.2 s, and then 3 more. One frame at that speed is 0.067 s, which is why
        // the margins are 0.1 s.
        const float scale = engine::Time::timeScale();
        // 0.5 s before it starts, then its count time.
        Frames(static_cast<int>(std::ceil((0.5f + c.countSeconds - 0.1f) * 60.0f / scale)));
        // The figure is still climbing, although the balance already holds the full prize.
        EXPECT_NE(label->bigLabel->text(), "50,000 coins");
        Frames(static_cast<int>(std::ceil(0.2f * 60.0f / scale)));
        EXPECT_EQ(label->bigLabel->text(), "50,000 coins");
        ASSERT_TRUE(UntilWaiting());
        // The faster clock lasts until the wait for continue and no longer; the next reveal starts
        // at normal speed.
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        ASSERT_TRUE(TapContinue());
        Frames(3);
        EXPECT_FALSE(Shown());
        EXPECT_EQ(Paid(reward), 1);
    }
}

// The prize is 100000 coins from a normal box. The tap does land on the skip control, as TapSkip
// reports, but the time scale must stay at 1 so that the jackpot plays at full length.
TEST_F(CelebrationPopupTest, SkipIsIgnoredWhileAJackpotIsRevealed) {
    Queue(Make(Origin::MysteryBox, Type::coins, 100000));
    Celebrate(false);
    Frames(2);
    ASSERT_TRUE(TapOpen());
    Frames(10);
    ASSERT_TRUE(TapSkip());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    ASSERT_TRUE(UntilWaiting());
    // Also pins the statistic: one jackpot is counted for the one reveal.
    EXPECT_EQ(StatTools::GetValue(Stat::JackpotsWon), 1);
}

TEST_F(CelebrationPopupTest, TheBackKeyOpensAndEndsTheWaitButNeverCloses) {
    // The starting number of keys is read and not assumed, and the end is compared with it: 3 + 4
    // = 7 more.
    const int32_t keys = InventorySave::keys();
    Queue(Make(Origin::MysteryBox, Type::keys, 3));
    Queue(Make(Origin::MysteryBox, Type::keys, 4));
    Celebrate(true);
    Frames(2);
    // With the box waiting, the back key does what a tap on the open button does.
    BackKey();
    EXPECT_TRUE(Popup().celebrationHasStarted());
    // During the reveal the key is pressed again and again. None of these presses may close the
    // popup, or the prize would be cut off halfway.
    for (int i = 0; i < 5; ++i) {
        BackKey();
        EXPECT_TRUE(Shown());
    }
    ASSERT_TRUE(UntilWaiting());
    // Once the reveal is over the same key stands for continue, so here it moves on to the second
    // box.
    BackKey();
    // The wait ended: the second box comes to the front, the popup stays.
    Frames(30);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Popup().currentReward(), 1);
    // The second box waits closed at the front: the press that ended the first wait must not open
    // it as well.
    EXPECT_FALSE(Popup().celebrationHasStarted());
    BackKey();
    ASSERT_TRUE(UntilWaiting());
    BackKey();
    Frames(3);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(InventorySave::keys(), keys + 7);
}

// The popup runs at scale 1 whatever it finds, and so has to remember the earlier value. 0.5 is
// neither its normal speed nor its skip speed, so the last check can succeed only if the value was
// kept.
TEST_F(CelebrationPopupTest, TheTimeScaleFoundIsRestoredOnClose) {
    engine::Time::SetTimeScale(0.5f);
    Queue(Make(Origin::MysteryBox, Type::coins, 10));
    Celebrate(false);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(CelebrateByTaps(), 1);
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
}

// A prize is taken off the pending list when it is paid and not when its box is opened, so a
// showing that is cut short loses nothing.
TEST_F(CelebrationPopupTest, AShowingClosedHalfwayThroughARevealLeavesThePrizeToTheNextOne) {
    InventorySave::SetCoins(0);
    RewardPtr reward = Make(Origin::MysteryBox, Type::coins, 300);
    Queue(reward);
    Celebrate(false);
    Frames(2);
    ASSERT_TRUE(TapOpen());
    // Half a second into the reveal, ahead of the payout, as the check of zero payments below
    // confirms.
    Frames(30);
    // Closed from outside through the controller, so the reveal never reaches its own end and the
    // popup has to clean up in the middle of it.
    controller->CloseActivePopups(UIScreens::CELEBRATION_POPUP);
    Frames(2);
    ASSERT_FALSE(Shown());
    EXPECT_EQ(Paid(reward), 0);
    // The prize label made for the reveal must go with it; a leftover would still be in the scene
    // when the next showing makes its own.
    EXPECT_EQ(engine::ui::Query::FindByName("CelebrationLabel(Clone)").size(), 0u);
    // Nothing is queued again: the same reward is still pending and fills the new showing.
    Celebrate(false);
    Frames(2);
    ASSERT_TRUE(TapOpen());
    ASSERT_TRUE(UntilWaiting());
    ASSERT_TRUE(TapContinue());
    Frames(3);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Paid(reward), 1);
    // 300 and not 600: two reveals were started for this reward but one payment was made.
    EXPECT_EQ(InventorySave::coins(), 300);
}

// The balance stays at 700, yet the reward counts as paid once and leaves the pending list.
// Crediting and settling are separate: without the second, the bundle's coins would come up in the
// next showing again.
TEST_F(CelebrationPopupTest, BundleContentsAreShownButNotCreditedAgain) {
    InventorySave::SetCoins(700);
    RewardPtr coins = Make(Origin::BundleUnlock, Type::coins, 5000);
    Queue(coins);
    Celebrate(true);
    EXPECT_EQ(CelebrateByTaps(), 1);
    EXPECT_EQ(InventorySave::coins(), 700);
    EXPECT_EQ(Paid(coins), 1);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
}

// The front screen pays pending rewards without a celebration; one that a
// celebration opened meanwhile already holds is paid by whichever comes first.
TEST_F(CelebrationPopupTest, ARewardTheSilentPayoutPaysWhileShownIsCreditedOnce) {
    ScreenControllerScreenRequests requests;
    ScreenRequests::Install(&requests);
    InventorySave::SetCoins(100);
    RewardPtr coins = Make(Origin::PromoCode, Type::coins, 500);
    Queue(coins);
    Celebrate(true);
    ASSERT_TRUE(Shown());
    // Pays the promo code reward at once, 100 + 500 = 600, while the popup holds the same reward
    // object in its own list.
    RewardManager::PayoutNonMysteryBoxRewards();
    EXPECT_EQ(InventorySave::coins(), 600);
    // The celebration still plays to its end. When its reveal comes to the payout it must find the
    // reward settled and leave the balance at 600.
    EXPECT_EQ(CelebrateByTaps(), 1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(InventorySave::coins(), 600);
    EXPECT_EQ(Paid(coins), 1);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
    ScreenRequests::Remove(&requests);
}

// The ranks lie below, within and beyond the span from 1 to 4 that the medals cover, so the reveal
// has to come to its end with and without a medal.
TEST_F(CelebrationPopupTest, ATournamentRankIsRevealedAndReportedOnce) {
    for (int32_t rank : {0, 3, 9}) {
        SCOPED_TRACE(rank);
        RewardPtr reward = Make(Origin::ZurEra, Type::zurEra);
        reward->rank = rank;
        Queue(reward);
        Celebrate(false);
        Frames(2);
        // Without the tournament's model on screen the reveal starts by itself.
        if (!Popup().celebrationHasStarted()) {
            ASSERT_TRUE(TapOpen());
        }
        ASSERT_TRUE(UntilWaiting());
        ASSERT_TRUE(TapContinue());
        Frames(3);
        EXPECT_FALSE(Shown());
        // Each pass queues a new reward object, so one payment is expected for each.
        EXPECT_EQ(Paid(reward), 1);
    }
}

// A tournament medal turns and bobs high; a rank beyond the medals only bobs, lower.
TEST_F(CelebrationPopupTest, ATournamentMedalTurnsAndBobsHighARankOnlyBobsLow) {
    // bobY is the height the model swings about, up to 10 either way: 5 to 25 for the medal of
    // rank 4, -35 to -15 for the rank 5 model. turns says whether it spins while it is revealed.
    struct Case {
        int32_t rank;
        const char* model;
        float bobY;
        bool turns;
    };
    for (const Case& c : {Case{4, "Medal4(Clone)", 15.0f, true}, Case{5, "RankCheck(Clone)", -25.0f, false}}) {
        SCOPED_TRACE(c.rank);
        RewardPtr reward = Make(Origin::ZurEra, Type::zurEra);
        reward->rank = c.rank;
        Queue(reward);
        Celebrate(false);
        Frames(2);
        if (!Popup().celebrationHasStarted()) {
            ASSERT_TRUE(TapOpen());
        }
        // The model is copied into the slot some way into the reveal, so it is looked for frame by
        // frame, inactive objects included. The name carries "(Clone)" because it is a copy of the
        // prefab.
        engine::Transform* model = nullptr;
        for (int i = 0; i < 600 && !model; ++i) {
            Frame();
            for (engine::Transform* t : Popup().slots()[0]->GetComponentsInChildren<engine::Transform>(true))
                if (t->gameObject()->name() == c.model) model = t;
        }
        ASSERT_NE(model, nullptr);
        // Taken on the frame the model is found. Half a second later the spin is still going on,
        // so a turning model is more than one degree away from this and a still one is not.
        const engine::Vector3 start = model->localEulerAngles();
        Frames(30);
        const engine::Vector3 midway = model->localEulerAngles();
        EXPECT_EQ(std::abs(midway.y - start.y) > 1.0f, c.turns);
        ASSERT_TRUE(UntilWaiting());
        const engine::Vector3 at = model->localPosition();
        EXPECT_NEAR(at.x, 0.0f, 1e-3f);
        EXPECT_NEAR(at.z, 0.0f, 1e-3f);
        // The bob never stops while the popup waits, so the height is checked as a range, with
        // 0.001 added for rounding at its edges.
        EXPECT_NEAR(at.y, c.bobY, 10.0f + 1e-3f);
        EXPECT_NEAR(model->localScale().x, 14.0f, 1e-3f);
        ASSERT_TRUE(TapContinue());
        Frames(3);
        EXPECT_FALSE(Shown());
    }
}

// The celebration over the ad system with one network "net" that has a video ready
// for every slot; a shown video ends when the test says so.
class CelebrationDoubleUpTest : public CelebrationTest {
protected:
    // Supplies the word that leads the row of the multiplied amount; the table test of the offers
    // reads it back from the button.
    std::string ExtraTexts() const override { return R"("CELEBRATION_POPUP_GET": "Get")"; }
    void SetUp() override {
        // The order matters. The base comes first, then what earlier tests left in the ad classes
        // is cleared, then the cache ids, the provider and the waterfalls are put in place, and
        // last the manager is created from them. By the end of this method a video is loaded.
        CelebrationTest::SetUp();
        settingscache::UseBuild();
        Tessal::Common::Ads::AbstractAdProvider::ResetForTests();
        RuntimeProvider::scripts.clear();
        settings->GiveCacheIds("net", AdType::Video);
        settings->GiveCacheIds("net", AdType::Interstitial);
        // The factory captures this fixture and uses its journal, so it must not outlive the
        // fixture; TearDown resets the provider classes before the base is taken down.
        Tessal::Common::Ads::AbstractAdProvider::RegisterProviderClass(
            [this] { return std::make_unique<RuntimeProvider>("net", RuntimeProvider::scripts["net"], journal); });
        // Each list has the one network as its only entry, so whichever slot asks for an ad gets
        // it from "net".
        for (const char* list : {"pool1_videos_list", "pool2_videos_list", "home_interstitials_list"})
            settings->waterfalls[list] = {Entry("net", 1)};
        AdSystemManager::UseSettingsForTests(settings);
        AdSystemManager::CreateAdSystemManager();
        // Answers requests in rounds, because a finished load or a passing frame can bring up new
        // ones. The inner loop reports success until none is open; four rounds let the loads
        // settle.
        for (int round = 0; round < 4; ++round) {
            Frames(2);
            while (!Net()->requests.empty())
                Net()->Finish(true);
        }
        Frames(2);
    }
    void TearDown() override {
        // Undone from the top down: the ad system that uses the settings and providers goes first,
        // then those two, and the base scene last.
        AdSystemManager::ResetForTests();
        AdSystemManager::UseSettingsForTests(nullptr);
        Tessal::Common::Ads::AbstractAdProvider::ResetForTests();
        CelebrationTest::TearDown();
    }
    static RuntimeProvider* Net() {
        // The cast gives null for a provider of another class. The callers use the result without
        // a check, so Net is for use once SetUp has registered the provider.
        return dynamic_cast<RuntimeProvider*>(Tessal::Common::Ads::AbstractAdProvider::GetAdProvider("net"));
    }
    // The front box opened and revealed, waiting for continue.
    bool OpenToTheOffer(const RewardPtr& reward) {
        // Stops in the state the double-up tests start from: the plain prize is already paid and
        // the popup waits for continue with the offer beside it. The result is false if the box
        // could not be tapped or the wait never came.
        Queue(reward);
        Celebrate(false);
        Frames(2);
        return TapOpen() && UntilWaiting();
    }
    // The video shown by a tap on the offer, then watched to its end.
    bool TapAndWatch() {
        // The count from before the tap is kept, so that exactly one new show is asked for,
        // however many videos earlier cases have watched. A tap that starts none returns false
        // before EndShow is reached.
        const size_t shows = Net()->shows.size();
        if (!TapControl("VideoButton") || Net()->shows.size() != shows + 1) return false;
        Net()->EndShow(true);
        return true;
    }
    // A label of the offered button by its path under the button.
    engine::ui::Label* ButtonLabel(std::string_view path) const {
        // Null comes back when the button is not there, when the path leads nowhere or when the
        // object has no label, so the callers check the result before reading text from it.
        engine::GameObject* button = Named("VideoButton");
        engine::Transform* found = button ? button->transform()->Find(path) : nullptr;
        return found ? found->gameObject()->GetComponent<engine::ui::Label>() : nullptr;
    }

    // One object is shared with the ad system manager. It exists before SetUp runs, which fills in
    // its cache ids and waterfalls before handing it over.
    std::shared_ptr<RuntimeSettings> settings = std::make_shared<RuntimeSettings>();
    Journal journal;
};

TEST_F(CelebrationDoubleUpTest, ADoubledPrizePaysTheExtraAndCountsItUp) {
    // Collects what the popup announces. The subscription is kept in a local of its own because
    // the callback writes to this vector by reference.
    std::vector<RewardPtr> multiplied;
    auto onMultiplied =
        CelebrationPopup::OnRewardMultiplied.Subscribe([&](const RewardPtr& r) { multiplied.push_back(r); });
    InventorySave::SetCoins(0);
    RewardPtr reward = Make(Origin::MysteryBox, Type::coins, 20000);
    ASSERT_TRUE(OpenToTheOffer(reward));
    ASSERT_TRUE(Hittable("VideoButton"));
    auto clip = std::make_shared<engine::AudioClip>("DoubleUp", 44100);
    // A clip made here and put on the popup before the tap, so InterfacePlays counts this sound
    // and no other.
    Popup()._multiplyRewardClip = clip;
    ASSERT_TRUE(TapAndWatch());
    EXPECT_EQ(InventorySave::coins(), 20000); // the extra comes after the flash
    Frames(16);                               // the flash: 0.25 s
    EXPECT_EQ(InventorySave::coins(), 40000);
    // The reward keeps its amount. The extra 20000 is credited beside it, which is also why the
    // reward still counts as paid once below.
    EXPECT_EQ(reward->amount, 20000);
    ASSERT_EQ(multiplied.size(), 1u);
    EXPECT_EQ(Paid(reward), 1);
    CelebrationPopupLabelTemplate* label = Popup().rewardLabel();
    ASSERT_NE(label, nullptr);
    // 0.5 s, then 0.5 × lerp(1.5, 4, 0.2) = 1.0 s of count-up; the sound comes 1.0 s in.
    Frames(54);
    EXPECT_EQ(InterfacePlays(clip), 0) << "not before the count's last half second";
    // Counted from the flash's end, 15 frames after the video: 16 + 54 frames put the check above
    // at 0.92 s, just before the sound at 1.0 s. These thirty lead to 1.42 s, after the sound but
    // before the count ends at 1.5 s, and the ten that follow lead to 1.58 s, past its end.
    Frames(30);
    EXPECT_EQ(InterfacePlays(clip), 1);
    EXPECT_NE(label->doubleUpItemLabel->text(), "40,000 coins");
    Frames(10);
    EXPECT_EQ(label->doubleUpItemLabel->text(), "40,000 coins");
    // An offer can be taken once: after the video the button is out of reach, though the popup
    // still waits.
    EXPECT_FALSE(Hittable("VideoButton"));
    Frames(60);
    EXPECT_EQ(InterfacePlays(clip), 1) << "once";
    ASSERT_TRUE(TapContinue());
    Frames(3);
    EXPECT_FALSE(Shown());
}

// The offer names what the video gives: "double up" for x2, the multiplied amount for
// x3 and x4, the multiplier on its sticker; watching pays the multiplied amount.
TEST_F(CelebrationDoubleUpTest, TheOfferShowsTheMultiplierAndPaysIt) {
    // Key prizes are offered for multiplying when this online setting allows it; the table has two
    // cases with keys.
    settingscache::Use({{MysteryBoxMultiplyButton::ONLINESETTINGS_MYSTERY_BOX_DOUBLE_REWARD_ALLOW_KEYS_KEY, "true"}});
    struct Case {
        const char* name;
        Origin origin;
        Type type;
        UpgradeType upgrade;
        int32_t amount;
        const char* sticker;
        const char* row; // the multiplied amount; empty: the title shows instead
    };
    // The multiplier depends on the box and the size of the prize. A mini box gives x3 on 500
    // coins and x4 on 100, x3 on two hoverboards and x4 on one; the normal box gives x2 in all its
    // cases here. A row of 1500 is 3 × 500.
    const Case cases[] = {
        {"coins x2", Origin::MysteryBox, Type::coins, UpgradeType::_notset, 1000, "x2", ""},
        {"coins x3", Origin::MysteryBoxMini, Type::coins, UpgradeType::_notset, 500, "x3", "1500"},
        {"coins x4", Origin::MysteryBoxMini, Type::coins, UpgradeType::_notset, 100, "x4", "400"},
        {"keys x2", Origin::MysteryBox, Type::keys, UpgradeType::_notset, 1, "x2", ""},
        {"keys x3", Origin::MysteryBoxMini, Type::keys, UpgradeType::_notset, 1, "x3", "3"},
        {"hoverboards x2", Origin::MysteryBox, Type::powerup, UpgradeType::hoverboard, 1, "x2", ""},
        {"hoverboards x3", Origin::MysteryBoxMini, Type::powerup, UpgradeType::hoverboard, 2, "x3", "6"},
        {"hoverboards x4", Origin::MysteryBoxMini, Type::powerup, UpgradeType::hoverboard, 1, "x4", "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RewardPtr reward = Make(c.origin, c.type, c.amount);
        reward->upgradeType = c.upgrade;
        // The sticker's second character is the digit: "x3" gives '3' - '0' = 3. This works for
        // multipliers of a single digit.
        const int32_t multiplier = std::string(c.sticker)[1] - '0';
        // Reads the player's stock of whatever the case gives. The cases run on one save, so only
        // the difference from before means anything.
        auto held = [&] {
            switch (c.type) {
            case Type::coins:
                return InventorySave::coins();
            case Type::keys:
                return InventorySave::keys();
            default:
                return InventorySave::GetAmount(c.upgrade);
            }
        };
        // Read before the box is opened, because the plain prize is paid ahead of the offer. The
        // gain then covers both payments: 500 coins at x3 are 500 at once and 1000 after the
        // video, 1500 together.
        const int32_t before = held();
        ASSERT_TRUE(OpenToTheOffer(reward));
        ASSERT_TRUE(Hittable("VideoButton"));
        // 1.5 s covers the 0.2 s fade and the one second of the sticker's pop, which follow each
        // other; before the fade ends the sticker is not active.
        Frames(90); // the sticker pops in
        engine::ui::Label* sticker = ButtonLabel("Sticker/Label");
        engine::ui::Label* title = ButtonLabel("Active/Title");
        engine::ui::Label* amount = ButtonLabel("Active/Multiplier/Amount");
        ASSERT_TRUE(sticker && title && amount);
        EXPECT_TRUE(sticker->gameObject()->activeInHierarchy());
        EXPECT_EQ(sticker->text(), c.sticker);
        const bool row = *c.row != '\0';
        // The title and the row take each other's place: exactly one of them may be visible.
        EXPECT_EQ(title->gameObject()->activeInHierarchy(), !row);
        if (!row) {
            EXPECT_EQ(title->text(), "Double up");
        }
        EXPECT_EQ(amount->gameObject()->activeInHierarchy(), row);
        if (row) {
            EXPECT_EQ(amount->text(), c.row);
            // "Get" leads the row, left of the amount.
            engine::ui::Label* get = ButtonLabel("Active/Multiplier/Get");
            ASSERT_NE(get, nullptr);
            EXPECT_TRUE(get->gameObject()->activeInHierarchy());
            EXPECT_EQ(get->text(), "Get");
            // World positions are compared, so the check holds whatever parents the two labels
            // have in the layout.
            EXPECT_LT(get->transform()->position().x, amount->transform()->position().x);
        }
        ASSERT_TRUE(TapAndWatch());
        // Five seconds, well past the 0.25 s flash, the 0.5 s pause and the longest coin count,
        // 0.5 × 4.0 = 2.0 s.
        Frames(300);
        EXPECT_EQ(held() - before, multiplier * c.amount);
        EXPECT_EQ(reward->amount, c.amount);
        ASSERT_TRUE(TapContinue());
        Frames(3);
        EXPECT_FALSE(Shown());
        // Another video for the next case.
        while (!Net()->requests.empty())
            Net()->Finish(true);
        Frames(2);
    }
}

// Doubled tokens: the extra goes to the character, the counter counts it, and the
// reward keeps its own amount.
TEST_F(CelebrationDoubleUpTest, DoubledTokensAreCollectedAndCounted) {
    const Characters::CharacterId rivet = Characters::CharacterId::rivet;
    const int32_t price = Characters::characterData().at(rivet).Price;
    // The character must cost more than the two tokens won here, so that it is still being
    // collected at the end and the counter reads "2 / price".
    ASSERT_GT(price, 2);
    const int32_t before = CharacterManager::GetCollectedTokens(rivet);
    ASSERT_EQ(before, 0);
    RewardPtr reward = Make(Origin::MysteryBox, Type::token, 1);
    reward->characterId = rivet;
    ASSERT_TRUE(OpenToTheOffer(reward));
    ASSERT_TRUE(Hittable("VideoButton"));
    // The first token is credited before the video is offered, so turning the offer down costs the
    // player nothing.
    EXPECT_EQ(CharacterManager::GetCollectedTokens(rivet), 1);
    ASSERT_TRUE(TapAndWatch());
    Frames(300);
    EXPECT_EQ(CharacterManager::GetCollectedTokens(rivet), 2);
    EXPECT_EQ(reward->amount, 1);
    // The extra token is not a second payment of the reward: 2 collected, amount 1, paid once.
    EXPECT_EQ(Paid(reward), 1);
    EXPECT_EQ(Popup()._tokenCounterLabel->text(), "2 / " + std::to_string(price));
    ASSERT_TRUE(TapContinue());
    Frames(3);
    EXPECT_FALSE(Shown());
}

// The counter shown with the tokens stays shown while the video's extra tokens are
// counted: its figures change, it does not fade in again.
TEST_F(CelebrationDoubleUpTest, TheTokenCounterStaysShownWhileDoubledTokensAreCounted) {
    const Characters::CharacterId rivet = Characters::CharacterId::rivet;
    const int32_t price = Characters::characterData().at(rivet).Price;
    RewardPtr reward = Make(Origin::MysteryBox, Type::token, 1);
    reward->characterId = rivet;
    ASSERT_TRUE(OpenToTheOffer(reward));
    const engine::ui::Widget* counter = Popup()._tokenCounter->GetComponent<engine::ui::Widget>();
    ASSERT_NE(counter, nullptr);
    // Waits out the counter's first fade, so that a dip below full alpha later on can only come
    // from the doubled tokens.
    Frames(40);
    ASSERT_FLOAT_EQ(counter->finalAlpha(), 1.0f);
    ASSERT_EQ(Popup()._tokenCounterLabel->text(), "1 / " + std::to_string(price));
    ASSERT_TRUE(TapAndWatch());
    // The lowest alpha over all the frames is kept. Looking at the end alone would miss a counter
    // that vanished and faded back in between.
    float lowest = 1.0f;
    for (int frame = 0; frame < 300; ++frame) {
        Frame();
        lowest = std::min(lowest, counter->finalAlpha());
    }
    EXPECT_FLOAT_EQ(lowest, 1.0f);
    EXPECT_EQ(Popup()._tokenCounterLabel->text(), "2 / " + std::to_string(price));
    ASSERT_TRUE(TapContinue());
    Frames(3);
    EXPECT_FALSE(Shown());
}

// The offer fades in over 0.2 s of game time; then its multiplier sticker pops in
// along the elastic curve and its own animation plays.
TEST_F(CelebrationDoubleUpTest, TheOfferFadesInThenItsStickerPopsAlongTheElasticCurve) {
    Queue(Make(Origin::MysteryBox, Type::coins, 1000));
    Celebrate(false);
    Frames(2);
    ASSERT_TRUE(TapOpen());
    engine::GameObject* button = nullptr;
    // Steps frame by frame and stops as soon as the button appears. Waiting for continue instead
    // could run past the start of the fade, which the next check needs.
    for (int i = 0; i < 1200 && !button; ++i) {
        Frame();
        button = Named("VideoButton");
    }
    ASSERT_NE(button, nullptr);
    const auto* widget = button->GetComponent<engine::ui::Widget>();
    // Found through the button's transform because the sticker is still inactive at this point.
    engine::GameObject* sticker = button->transform()->Find("Sticker")->gameObject();
    ASSERT_NE(widget, nullptr);
    EXPECT_LT(widget->alpha(), 0.5f) << "the fade starts with the offer";
    // Adds up game time until the sticker is switched on. The bound of one second ends the loop if
    // that never happens, and the check against 0.2 s then fails.
    float fading = 0.0f;
    while (!sticker->activeSelf() && fading < 1.0f) {
        const float before = widget->alpha();
        Frame();
        fading += engine::Time::deltaTime();
        // The fade must not step back on any frame; together with the low start and the full end
        // this describes the whole of it.
        EXPECT_GE(widget->alpha(), before);
    }
    EXPECT_FLOAT_EQ(widget->alpha(), 1.0f);
    EXPECT_NEAR(fading, 0.2f, 0.05f) << "the sticker follows the fade";
    // The sticker has made its first step in the frame that switched it on, so the curve is read
    // from one frame's time and not from zero. It runs over one second, hence the limit of 1, and
    // twenty frames cover its first third, where it moves the most.
    float t = engine::Time::deltaTime();
    for (int frame = 0; frame < 20; ++frame) {
        EXPECT_NEAR(sticker->transform()->localScale().x,
                    Tessal::Common::Utility::Easings::ElasticEaseOut(std::min(t, 1.0f)), 1e-4f)
            << t;
        Frame();
        t += engine::Time::deltaTime();
    }
    auto* animation = sticker->GetComponent<engine::Animation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_FALSE(animation->isPlaying()) << "not while the sticker pops in";
    // Together with the twenty frames above this goes past the one second of the pop, so the
    // sticker's own animation has taken over.
    Frames(60);
    EXPECT_TRUE(animation->isPlaying());
}

TEST_F(CelebrationPopupTest, AWeeklyHuntBoxPlaysTheUnlockSoundOnceAsItWaits) {
    engine::GameObject* music = engine::GameObject::Create("Music");
    auto* sounds = music->AddComponent<AudioStateLoop>();
    // The source gets a clip of its own; what the test reads is how often the source was started.
    sounds->unlockSource->SetClip(std::make_shared<engine::AudioClip>("Unlock", 44100));
    struct Case {
        Origin origin;
        int32_t plays;
    } cases[] = {
        {Origin::WeeklyChallengeMysteryBox, 1},
        {Origin::WeeklyChallengeSuperMysteryBox, 1},
        {Origin::WeeklyChallengeTokenMysteryBox, 1},
        {Origin::WeeklyChallengeHiddenPrize, 0},
        {Origin::MysteryBox, 0},
    };
    for (const Case& c : cases) {
        // The scene and its sources are shared by all cases, so each one measures from the count
        // it finds.
        const int32_t before = sounds->unlockSource->playCount();
        Queue(Make(c.origin, Type::coins, 100));
        Celebrate();
        ASSERT_TRUE(Shown());
        Frames(30);
        // Checked while the box still waits, and again after the celebration has ended: the sound
        // belongs to the waiting, and neither the opening nor the prize may add another.
        EXPECT_EQ(sounds->unlockSource->playCount() - before, c.plays) << static_cast<int>(c.origin);
        EXPECT_EQ(CelebrateByTaps(), 1) << static_cast<int>(c.origin);
        EXPECT_EQ(sounds->unlockSource->playCount() - before, c.plays) << static_cast<int>(c.origin);
        Frames(5);
    }
    engine::Destroy(music);
}

// Each reveal, from the box to continue, plays its stings once; the tournament's
// character carries its high five, so the hit is heard.
TEST_F(CelebrationPopupTest, EachRevealPlaysItsSoundsOnce) {
    engine::GameObject* scene = engine::GameObject::Create("MenuModels");
    auto* models = scene->AddComponent<Menus::UIModelController>();
    engine::GameObject* character = engine::GameObject::CreateAsset("MenuCharacter");
    character->AddComponent<engine::Animation>();
    // Short clips, so that the character's start, idle and high five all fit into the reveal.
    // Without the hand hit the tournament case would have no hit to sound for.
    ZurEra::ZurEraIdleAnimation::ZurEraAnimationSettings moves;
    moves.zurEraStart = std::make_shared<engine::AnimationClip>("start", 0.5f);
    moves.zurEraIdles = {std::make_shared<engine::AnimationClip>("idle", 0.5f)};
    moves.zurEraHandHit = {{std::make_shared<engine::AnimationClip>("hit", 1.0f), 1}};
    character->AddComponent<ZurEra::ZurEraIdleAnimation>()->animationSettings = {moves};
    // The character is made as an asset and given as a prefab, and it must be in place before the
    // tournament case asks the menu models for it.
    models->ModelPrefab = character;

    engine::GameObject* music = engine::GameObject::Create("Music");
    auto* sounds = music->AddComponent<AudioStateLoop>();
    // The order of this array is that of the four figures in each case: open, mystery, tap,
    // unlock. The checks below go by index, so a change here needs the same change there.
    engine::AudioSource* sources[] = {sounds->mysterySource.get(), sounds->mysteryRewardSource.get(),
                                      sounds->celebrationTapSource.get(), sounds->unlockSource.get()};
    for (engine::AudioSource* source : sources)
        source->SetClip(std::make_shared<engine::AudioClip>("Sting", 44100));
    struct Case {
        Origin origin;
        Type type;
        // A reveal opened by a tap plays the open sound; one that starts by itself plays the
        // unlock sound. The weekly hunt's box has both, unlock while it waits and open when it is
        // tapped. The tournament plays the hit and the unlock. The tap sound is expected in none.
        int32_t open, mystery, tap, unlock;
    } cases[] = {
        {Origin::MysteryBox, Type::coins, 1, 0, 0, 0},
        {Origin::SuperMysteryBox, Type::keys, 1, 0, 0, 0},
        {Origin::MysteryBoxMini, Type::coins, 1, 0, 0, 0},
        {Origin::TokenMysteryBox, Type::token, 1, 0, 0, 0},
        {Origin::Award, Type::coins, 1, 0, 0, 0},
        {Origin::PromoCode, Type::keys, 1, 0, 0, 0},
        {Origin::WeeklyChallengeMysteryBox, Type::coins, 1, 0, 0, 1},
        {Origin::WeeklyChallengeHiddenPrize, Type::coins, 1, 0, 0, 0},
        {Origin::WeeklyChallengeNormal, Type::coins, 0, 0, 0, 1},
        {Origin::CharacterUnlock, Type::character, 0, 0, 0, 1},
        {Origin::WeeklyChallengeCharacterUnlock, Type::character, 0, 0, 0, 1},
        {Origin::BoardUnlock, Type::specialBoard, 0, 0, 0, 1},
        {Origin::BoardBundleUnlock, Type::boardBundle, 0, 0, 0, 1},
        {Origin::NewHighScore, Type::highscore, 0, 0, 0, 1},
        {Origin::ZurEra, Type::zurEra, 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.origin));
        int32_t before[4];
        for (size_t i = 0; i < 4; ++i)
            before[i] = sources[i]->playCount();
        RewardPtr reward = Make(c.origin, c.type, 100);
        // Given to every reward for simplicity; the tournament case is the one that needs a rank,
        // and 1 has a medal.
        reward->rank = 1;
        Queue(reward);
        Celebrate();
        ASSERT_TRUE(Shown());
        ASSERT_EQ(CelebrateByTaps(), 1);
        Frames(5);
        EXPECT_EQ(sources[0]->playCount() - before[0], c.open) << "open";
        EXPECT_EQ(sources[1]->playCount() - before[1], c.mystery) << "mystery";
        EXPECT_EQ(sources[2]->playCount() - before[2], c.tap) << "tap";
        EXPECT_EQ(sources[3]->playCount() - before[3], c.unlock) << "unlock";
    }
    engine::Destroy(music);
    engine::Destroy(scene);
}

TEST_F(CelebrationPopupTest, WithoutADoubleUpVideoNoDoubleUpIsOffered) {
    // The same prize as in ADoubledPrizePaysTheExtraAndCountsItUp, where the offer appears. This
    // fixture sets up no ad system, so the missing video is what keeps the button away and not the
    // amount.
    Queue(Make(Origin::MysteryBox, Type::coins, 20000));
    Celebrate(false);
    Frames(2);
    ASSERT_TRUE(TapOpen());
    ASSERT_TRUE(UntilWaiting());
    EXPECT_FALSE(Hittable("VideoButton"));
}

// ---- the animation routines, on an object of the popup's scene

class CelebrationRoutinesTest : public CelebrationTest {
protected:
    void SetUp() override {
        // The popup has to be on screen, because the tests start the routines on it and take its
        // motion and dressing parts.
        CelebrationTest::SetUp();
        // A box waiting to be opened: nothing changes the time scale meanwhile.
        Queue(Make(Origin::MysteryBox, Type::coins, 10));
        Celebrate(false);
        target = engine::GameObject::Create("Target");
    }
    engine::GameObject* target = nullptr;
};

// The end is compared with EXPECT_EQ: the last step has to put the object on the target itself,
// since a position worked out from the elapsed time would stop short or overshoot by a fraction.
TEST_F(CelebrationRoutinesTest, AMoveEndsExactlyOnItsTargetAtEitherSpeed) {
    for (float scale : {1.0f, 4.0f}) {
        engine::Time::SetTimeScale(scale);
        // Back to the start in each pass, or the second move would begin on its own target and
        // prove nothing. The wait is 21 + 1 frames at scale 1 and 6 + 1 at scale 4.
        target->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        Popup().StartCoroutine(Popup().motion().MoveSceneObject(engine::Ref<engine::Transform>(target->transform()),
                                                                0.35f, {3.3f, -7.1f, 9.9f}));
        Frames(static_cast<int>(std::ceil(0.35f * 60.0f / scale)) + 1);
        const engine::Vector3 end = target->transform()->localPosition();
        EXPECT_EQ(end.x, 3.3f);
        EXPECT_EQ(end.y, -7.1f);
        EXPECT_EQ(end.z, 9.9f);
    }
}

// The share of the turn runs from one half to the whole and not from zero, so the object jumps
// halfway on its first frame and then turns through the rest.
TEST_F(CelebrationRoutinesTest, ATurnShowsHalfItsAngleOnItsFirstFrameAndEndsOnTheWhole) {
    EXPECT_NEAR(CelebrationMotion::RotationProgress(0.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(CelebrationMotion::RotationProgress(1.0f), 1.0f, 1e-6f);
    Popup().StartCoroutine(Popup().motion().RotateSceneObject(engine::Ref<engine::Transform>(target->transform()), 4.0f,
                                                              {0.0f, 1500.0f, 0.0f}));
    // The first step: f = 1/240, a share just over one half.
    const float first = 1500.0f * CelebrationMotion::RotationProgress(1.0f / 240.0f);
    // One frame of a four-second turn is (1/60) / 4 = 1/240. StartCoroutine makes this first step
    // at once, which is why the rotation is read below without running a frame.
    EXPECT_NEAR(first, 750.0f, 10.0f);
    const engine::Quaternion expected = engine::Quaternion::Euler(0.0f, first, 0.0f);
    const engine::Quaternion shown = target->transform()->rotation();
    // The dot product of two rotations is 1 or -1 when they are the same, because a quaternion and
    // its negative stand for one rotation; hence the absolute value.
    EXPECT_NEAR(std::abs(expected.x * shown.x + expected.y * shown.y + expected.z * shown.z + expected.w * shown.w),
                1.0f, 1e-4f);
    // Four seconds are 240 frames, with ten to spare. The 1500 degrees are four full turns and 60
    // degrees more, so the final rotation is compared as 60 degrees about y.
    Frames(250);
    const engine::Quaternion end = target->transform()->rotation();
    const engine::Quaternion whole = engine::Quaternion::Euler(0.0f, 1500.0f, 0.0f);
    EXPECT_NEAR(std::abs(whole.x * end.x + whole.y * end.y + whole.z * end.z + whole.w * end.w), 1.0f, 1e-4f);
}

TEST_F(CelebrationRoutinesTest, ARoutineOnADestroyedObjectEndsQuietly) {
    Popup().StartCoroutine(Popup().motion().ScaleSceneObject(engine::Ref<engine::Transform>(target->transform()), 1.0f,
                                                             {2.0f, 2.0f, 2.0f}));
    Frames(5);
    // Destroyed 5 frames into a scale of 60, so the routine has most of its way left and finds its
    // object gone when it resumes.
    engine::Destroy(target);
    Frames(5);
    // There is no value to compare: the test passes if the frames after the destruction run
    // through.
    SUCCEED();
}

// The pulse plays on the object's own scale tween with the template's factor,
// durations and easing: up to the popup's scale times the factor, then back in
// reverse, and again on the same tween for the next pulse.
TEST_F(CelebrationRoutinesTest, AScalePulseGoesUpToTheTemplatesFactorAndBack) {
    CelebrationPopup& popup = Popup();
    popup._scaleTargetFactor = {2.0f, 3.0f, 4.0f};
    popup._scaleUpDuration = 0.5f;
    popup._scaleDownDurationFactor = 2.0f;
    popup._scaleUpMethod = engine::ui::TweenMethod::Linear;
    popup._scaleDownMethod = engine::ui::TweenMethod::Linear;
    // The peak is worked out from the popup's own scale and not from the target's. The factors
    // differ on each axis, so a mix-up between axes would show.
    const engine::Vector3 own = popup.transform()->localScale();
    const engine::Vector3 start{0.5f, 0.5f, 0.5f};
    const engine::Vector3 peak{own.x * 2.0f, own.y * 3.0f, own.z * 4.0f};
    target->transform()->SetLocalScale(start);
    for (int pulse = 0; pulse < 2; ++pulse) {
        SCOPED_TRACE(pulse);
        bool ended = false;
        // The routine and the flag are passed as parameters because the lambda is a temporary: a
        // coroutine keeps its parameters in its own frame, while captures would be gone with the
        // lambda after this statement. The flag outlives the routine, which ends within this pass
        // of the loop.
        popup.StartCoroutine([](engine::Routine pulsing, bool& done) -> engine::Routine {
            co_await std::move(pulsing);
            done = true;
        }(popup.motion().TweenScaleUpDown(engine::Ref<engine::GameObject>(target)), ended));
        Frames(15); // half way up, linear
        ExpectNear(target->transform()->localScale(),
                   {(start.x + peak.x) / 2.0f, (start.y + peak.y) / 2.0f, (start.z + peak.z) / 2.0f});
        // Up takes 0.5 s, or 30 frames. Down takes 0.5 × 2.0 = 1.0 s, or 60 frames, so the 30
        // frames after the peak lead to the middle again.
        Frames(15);
        ExpectNear(target->transform()->localScale(), peak);
        Frames(30); // a half of the second's second way down
        ExpectNear(target->transform()->localScale(),
                   {(start.x + peak.x) / 2.0f, (start.y + peak.y) / 2.0f, (start.z + peak.z) / 2.0f});
        EXPECT_FALSE(ended) << "the routine lasts both halves: 1.5 s";
        // Thirty frames finish the way down and two more let the waiting routine resume and set
        // its flag.
        Frames(32);
        ExpectNear(target->transform()->localScale(), start);
        EXPECT_TRUE(ended);
        auto* tween = target->GetComponent<engine::ui::TweenScale>();
        ASSERT_NE(tween, nullptr);
        // The tween has to be at rest here, because the second pass starts a new pulse on the same
        // component.
        EXPECT_FALSE(tween->isRunning()) << "back at the start the tween rests";
    }
}

// The weekly-hunt stripes: twelve at their art's own size, those of a run before put
// away at once, and a stripe past the top starting again from the bottom.
TEST_F(CelebrationRoutinesTest, TheStripesTakeTheirArtsSizeAndReplaceThoseOfTheRunBefore) {
    // The art is 30 by 200, so width and height cannot be confused, and its name is one this test
    // registers itself.
    auto atlas = std::make_shared<engine::ui::Atlas>("StripeArt", 1.0f);
    atlas->AddSprite({.name = "test_stripe", .width = 30, .height = 200});
    engine::ui::Atlas::Register(atlas);
    // Its destructor empties the atlas registry when the test leaves, also when a failed ASSERT
    // returns early, so the art does not stay behind for other tests.
    struct Forget {
        ~Forget() { engine::ui::Atlas::ResetForTests(); }
    } forget;
    CelebrationPopup& popup = Popup();
    popup.weeklyHuntStripe = "test_stripe";
    engine::Transform* panel = popup.stripePanel->transform();
    // Counts the children that are switched on and carry a sprite. Stripes that were put away but
    // still hang under the panel are passed over.
    const auto shown = [&] {
        std::vector<engine::ui::Sprite*> stripes;
        for (int32_t i = 0; i < panel->childCount(); ++i) {
            engine::GameObject* child = panel->GetChild(i)->gameObject();
            if (child->activeSelf())
                if (auto* sprite = child->GetComponent<engine::ui::Sprite>()) stripes.push_back(sprite);
        }
        return stripes;
    };
    engine::RoutineHandle first = popup.StartCoroutine(popup.dressing().AnimateStripes());
    Frames(3);
    // The first run is cut off and the second starts with no frame in between, so the old stripes
    // must be gone by the new run's first step. Otherwise 24 would be counted.
    popup.StopCoroutine(first);
    popup.StartCoroutine(popup.dressing().AnimateStripes());
    const std::vector<engine::ui::Sprite*> stripes = shown();
    ASSERT_EQ(stripes.size(), 12u) << "the first run's stripes are put away in the same frame";
    for (engine::ui::Sprite* stripe : stripes) {
        EXPECT_EQ(stripe->width(), 30);
        EXPECT_EQ(stripe->height(), 200);
    }
    engine::ui::Sprite* stripe = stripes[0];
    // A wrong size and a height past the top force a restart on the next frame. The restart must
    // put both right: the bottom at -225, and the art's width of 30.
    stripe->SetDimensions(5, 5);
    stripe->transform()->SetLocalPosition({0.0f, 701.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(stripe->transform()->localPosition().y, -225.0f);
    EXPECT_EQ(stripe->width(), 30) << "made to its art's size again";
    // The scale drawn at the restart decides the alpha: 0.5 gives 0.3, 0.75 gives 0.6 and 1.0
    // gives 0.9. Small stripes are therefore also the faint ones.
    const float scale = stripe->transform()->localScale().x;
    EXPECT_GE(scale, 0.5f);
    EXPECT_LE(scale, 1.0f);
    EXPECT_NEAR(stripe->alpha(), 0.3f + 0.6f * (scale - 0.5f) / 0.5f, 1e-4f) << "alpha and scale follow one speed";
}

// The results fit 1.5 s + 2.5 s × difference / 100000, with the share held at 1 and the whole
// times the multiplier. 50000 gives 2.75; 40000 from 20000 gives 2.0 × 0.5 = 1.0; no difference
// still takes 1.5; and 500000 stays at 4.0.
TEST_F(CelebrationRoutinesTest, CoinCountTimesFollowTheAmount) {
    struct Case {
        int32_t to, from;
        float multiplier, seconds;
    };
    for (const Case& c : {Case{50000, 0, 1.0f, 2.75f}, Case{40000, 20000, 0.5f, 1.0f}, Case{0, 0, 1.0f, 1.5f},
                          Case{500000, 0, 1.0f, 4.0f}})
        EXPECT_FLOAT_EQ(CelebrationPayment::CalcCoinCountTime(c.to, c.from, c.multiplier), c.seconds);
}

} // namespace

// A board bundle's label names its two themes, each beside its framed icon.
class CelebrationBoardBundleTest : public CelebrationTest {
protected:
    std::string ExtraTexts() const override {
        // Two neighbouring literals that the language joins into one; the comma at the end of the
        // first separates the two entries.
        return R"("HOVERBOARD_ABILITY_SPEED_UP_DESCRIPTION": "Speed up",)"
               R"("HOVERBOARD_ABILITY_SUPER_JUMP_DESCRIPTION": "Super jump")";
    }
};

TEST_F(CelebrationBoardBundleTest, TheBundlesThemesAreNamedBesideTheirFramedIcons) {
    RewardPtr bundle = Make(Origin::BundleUnlock, Type::boardBundle);
    // The two themes belong to this board, and the names expected below are the descriptions of
    // their abilities, the texts given above.
    bundle->boardId = Info::Boards::BoardId::chicagoBoard02;
    bundle->bundledThemes = {HoverboardThemes::ThemeIdentifier::chicagoBoard02Theme01,
                             HoverboardThemes::ThemeIdentifier::chicagoBoard02Theme02};
    Queue(bundle);
    Celebrate();
    ASSERT_TRUE(Shown());
    Frames(30);
    // Taps only if the reveal has not begun by itself, so the test does not depend on which of the
    // two this origin does.
    if (!Popup().celebrationHasStarted()) TapOpen();
    ASSERT_TRUE(UntilWaiting());
    Frames(2);
    CelebrationPopupLabelTemplate* label = Popup().rewardLabel();
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->boardThemesObjct->activeInHierarchy());
    // The icons are held by reference, so the checks look at the label's own parts.
    const struct {
        const CelebrationPopupLabelTemplate::BundleIcon& icon;
        const char* name;
    } themes[] = {{label->bundleIcon1, "Speed up"}, {label->bundleIcon2, "Super jump"}};
    for (const auto& theme : themes) {
        SCOPED_TRACE(theme.name);
        ASSERT_TRUE(theme.icon._bundleIconLabel && theme.icon._bundleIconFrame && theme.icon._layout);
        EXPECT_TRUE(theme.icon._bundleIconLabel->gameObject()->activeInHierarchy());
        EXPECT_EQ(theme.icon._bundleIconLabel->text(), theme.name);
        EXPECT_TRUE(theme.icon._bundleIconFrame->gameObject()->activeInHierarchy());
        // The row puts the name to the right of the icon, clear of its frame.
        const float frameRight = theme.icon._bundleIconFrame->transform()->position().x +
                                 static_cast<float>(theme.icon._bundleIconFrame->width()) / 2.0f;
        // Both edges are worked out from the centre, by half the frame's width and half the
        // printed text's. A frame centred at 10 and 20 wide ends at 20, so a name 60 wide has to
        // be centred at 49.5 or more, given the half unit of slack.
        const float nameLeft = theme.icon._bundleIconLabel->transform()->position().x -
                               theme.icon._bundleIconLabel->printedSize().x / 2.0f;
        EXPECT_LE(frameRight, nameLeft + 0.5f);
    }
}

// The effect behind a super box, as the popup's template has it: its particle systems
// play while the box waits and its glow eases in to its full tint over two seconds;
// behind a normal box it stays still.
TEST_F(CelebrationPopupTest, ASuperBoxsEffectPlaysItsParticlesAndEasesItsGlowIn) {
    struct Case {
        Origin origin;
        // Whether the effect should run. It is found behind both kinds of box, so the normal box
        // checks that it is present but still.
        bool plays;
    } cases[] = {{Origin::SuperMysteryBox, true}, {Origin::MysteryBox, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.origin));
        Queue(Make(c.origin, Type::coins, 10));
        Celebrate();
        ASSERT_TRUE(Shown());
        Frame();
        ASSERT_FALSE(Popup().slots().empty());
        auto* effect = Popup().slots()[0]->GetComponentInChildren<SuperMysteryBoxEffect>(true);
        ASSERT_NE(effect, nullptr);
        // The template must have filled both lists. With an empty one the loop over the particles
        // would check nothing and the glow's first entry would not exist.
        ASSERT_FALSE(effect->particleSystems.empty());
        ASSERT_FALSE(effect->glowRenderers.empty());
        for (const auto& particles : effect->particleSystems)
            EXPECT_EQ(particles->isPlaying(), c.plays);
        engine::Material* glow = effect->glowRenderers[0]->material();
        ASSERT_NE(glow, nullptr);
        // Reads the alpha of the glow's colour from the material each time it is called, so the
        // same helper serves halfway and at the end.
        const auto tint = [glow] { return glow->GetColor(SuperMysteryBoxEffect::GLOW_MATERIAL_COLOR_NAME).a; };
        Frames(60);
        const float halfway = tint();
        Frames(90);
        if (c.plays) {
            // One second into two, the value is somewhere in the middle. The band is wide because
            // the glow is eased and need not be at one half.
            EXPECT_GT(halfway, 0.2f);
            EXPECT_LT(halfway, 0.8f);
            EXPECT_FLOAT_EQ(tint(), 1.0f) << "the full tint after two seconds";
        } else {
            EXPECT_FLOAT_EQ(tint(), 0.0f);
        }
        EXPECT_EQ(CelebrateByTaps(), 1);
        ASSERT_FALSE(Shown());
    }
}

// Behind a super box the rays turn half a degree a frame about their x axis, which
// faces the camera, and the glow turns at its own pace in game time the other way.
TEST_F(CelebrationPopupTest, ASuperBoxsRaysAndGlowTurnInTheScreensPlane) {
    Queue(Make(Origin::SuperMysteryBox, Type::coins, 10));
    Celebrate();
    ASSERT_TRUE(Shown());
    Frame();
    ASSERT_FALSE(Popup().slots().empty());
    auto* effect = Popup().slots()[0]->GetComponentInChildren<SuperMysteryBoxEffect>(true);
    ASSERT_NE(effect, nullptr);
    auto* rays = effect->gameObject()->GetComponentInChildren<UI::Effects::Rotator>(true);
    auto* glow = effect->gameObject()->GetComponentInChildren<UI::Effects::Rotate>(true);
    ASSERT_NE(rays, nullptr);
    ASSERT_NE(glow, nullptr);
    const engine::Quaternion raysBefore = rays->transform()->rotation();
    // Both rotations and the clock are read at the same moment; the expected turns are measured
    // from here, so the angle at which the parts happen to start does not matter.
    const engine::Quaternion glowBefore = glow->transform()->rotation();
    const float start = engine::Time::time();
    constexpr int kFrames = 40;
    Frames(kFrames);
    const float elapsed = engine::Time::time() - start;
    ASSERT_GT(elapsed, 0.0f);
    // The rays' own x axis must lie along the view direction. The absolute value accepts it
    // pointing towards or away from the camera.
    const engine::Vector3 toCamera = rays->transform()->right();
    EXPECT_NEAR(std::abs(engine::Vector3::Dot(toCamera, engine::Vector3::forward())), 1.0f, 1e-4f)
        << "the rays turn in the screen's plane";
    // Forty frames at half a degree make 20 degrees, counted in frames and not in time.
    // Multiplying on the right turns about the object's own axis.
    const engine::Quaternion raysExpected = raysBefore * engine::Quaternion::AngleAxis(0.5f * kFrames, {1, 0, 0});
    EXPECT_LT(engine::Quaternion::Angle(rays->transform()->rotation(), raysExpected), 0.05f);
    // Measures the size of the turn by itself, so the match above cannot come from rays that stood
    // still.
    EXPECT_NEAR(engine::Quaternion::Angle(raysBefore, rays->transform()->rotation()), 0.5f * kFrames, 0.05f);
    const engine::Quaternion glowExpected =
        glowBefore * engine::Quaternion::AngleAxis(glow->Rotate_Z * elapsed, {0, 0, 1});
    EXPECT_LT(engine::Quaternion::Angle(glow->transform()->rotation(), glowExpected), 0.05f);
    // With a speed of zero the comparison above would hold for a glow that never moves.
    EXPECT_GT(std::abs(glow->Rotate_Z), 0.0f);
    EXPECT_EQ(CelebrateByTaps(), 1);
}
