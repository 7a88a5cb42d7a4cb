// What each banner kind shows and sounds like, the tournament timer's texts, the
// event word's colouring, the award tiers, the cloud-save states and the stop below
// a screen's cut-out.
#include "SlideInTestSupport.h"
#include "engine/native/NativeBridge.h"
#include "foundation/extensions/MiscExtensions.h"
#include "progression/ScoreMultiplierInfo.h"
#include "progression/consumables/SellableConsumable.h"
#include "progression/missions/MissionsManager.h"
#include "storage/save/facades/PlayerSave.h"

#include "engine/animation/Animation.h"
#include "ui/framework/effects/menu/SpinningGlowStar.h"
#include "ui/framework/effects/menu/StarSparkleRandomizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Lines_ = std::vector<std::string>;
using State = CloudSaveStatus::State;

// Adds to the slide-in fixture a way to show banners one at a time. The controller reuses a banner
// object for later requests of its kind, so tests may hold a pointer to a cached banner across
// several showings, and what one showing leaves behind can be seen in the next.
class SlideInBannersTest : public SlideInTest {
protected:
    // Shows the request alone and leaves the banner up.
    void Show(const SlideIn& slideIn) {
        // A banner is gone a little after four seconds, so this wait clears the one before; on the
        // first call nothing is up and it merely passes time. A failed ASSERT leaves just this
        // helper, not the calling test, and needs it to return void. After the wait the queue is
        // empty, so the request shows at once, without a frame in between.
        Seconds(4.2);
        ASSERT_EQ(Showing(), nullptr) << "the banner before has gone";
        controller->QueueSlideIn(slideIn);
        ASSERT_NE(Showing(), nullptr);
    }
};

// Walks through the banner kinds with one row each. Requests that need more than a type and a text
// are built above the table, because their extra fields choose the icon or fill a line.
TEST_F(SlideInBannersTest, EachKindShowsItsTextsIconsAndSound) {
    SlideIn facebookUp = Request(SlideInType::Facebook);
    facebookUp.facebookState = FacebookSlideInState::ConnectSucceeded;
    SlideIn facebookOut = Request(SlideInType::Facebook);
    facebookOut.facebookState = FacebookSlideInState::LoggedOut;
    SlideIn payoutGift = Request(SlideInType::OfferWall, "40");
    SlideIn video = Request(SlideInType::VideoPayout);
    // The number becomes the second line, "3", and the consumable supplies the icon.
    video.value = 3;
    video.consumableReward = &SellableConsumable::hoverboard();
    SlideIn boxDay = Request(SlideInType::LettersCompleteMysteryBox);
    boxDay.mysteryBoxType = MysteryBox::Type::Super;
    // The box type is left as Request made it, which gives the normal box's icon; the request
    // above names the super box.
    SlideIn normalBoxDay = Request(SlideInType::LettersCompleteMysteryBox);
    SlideIn gold = Request(SlideInType::Awards, "Multitasker: tier complete!");
    gold.awardTierType = AwardTierType::Gold;
    // An empty sprite list means that no icon may be visible, so a leftover from another kind
    // would fail the row.
    struct Case {
        SlideIn request;
        Lines_ lines;
        Lines_ sprites;
        bool fanfare;
    };
    // Built from the current multiplier instead of a fixed text, so the row holds whatever the
    // progress in the save is.
    const std::string multiplier = "x" + std::to_string(ScoreMultiplierInfo::rawMultiplier());
    // Labels with a translation key are listed by that key, and texts sent with the request as
    // they are. The word reward row sends "TAG" but expects just its fixed line, so that kind does
    // not show the sent text.
    const std::vector<Case> cases = {
        {Request(SlideInType::Mission, "Jump 10 times"), {"Jump 10 times", "SLIDE_IN_MISSION_LINE_2"}, {}, true},
        {Request(SlideInType::MissionSet), {"MISSION_SET_COMPLETE", multiplier}, {}, true},
        {boxDay, {"DAILY_CHALLENGE_COMPLETE"}, {"icon_small_superMysteryBox"}, true},
        {normalBoxDay, {"DAILY_CHALLENGE_COMPLETE"}, {"icon_small_mysteryBox"}, true},
        {Request(SlideInType::Letters), {"DAILY_CHALLENGE_WORD_HUNT"}, {}, false},
        {Request(SlideInType::Unlock, "Frank"), {"SLIDE_IN_UNLOCKED", "Frank"}, {}, true},
        {Request(SlideInType::ErrorMessage, "No connection"), {"No connection"}, {}, false},
        {Request(SlideInType::WeeklyHunt), {"WEEKLY_HUNT_SLIDEIN"}, {}, true},
        {payoutGift, {"SLIDE_IN_PAYOUT_RECEIVED", "40"}, {"icon_coin_large"}, true},
        {video, {"SLIDE_IN_PAYOUT_RECEIVED", "3"}, {SellableConsumable::hoverboard().spriteName()}, true},
        {Request(SlideInType::Brag), {"SLIDE_IN_BRAG"}, {}, true},
        {gold, {"Multitasker: tier complete!"}, {"icon_gold_can"}, true},
        {Request(SlideInType::Facebook), {"FACEBOOK_OFFLINE_SLIDEIN"}, {"ic_x_red"}, false},
        {facebookUp, {"FACEBOOK_ONLINE_SLIDEIN"}, {"social_facebook_logo"}, true},
        {facebookOut, {"FACEBOOK_LOGOUT_SLIDEIN"}, {"social_facebook_logo"}, true},
        {Request(SlideInType::CharacterEventWordReward, "TAG"), {"SLIDE_IN_CHARACTER_EVENT_COMPLETE"}, {}, false},
        {Request(SlideInType::RemoveAds),
         {"SLIDE_IN_ADS_REMOVED_FIRST_LINE", "SLIDE_IN_ADS_REMOVED_SECOND_LINE"},
         {},
         true},
        {Request(SlideInType::Gift, "5 keys"), {"SLIDE_IN_GIFT_TITLE", "5 keys"}, {}, true},
        {Request(SlideInType::FirstPurchaseBonus),
         {"FIRST_PURCHASE_SLIDE_IN_TITLE", "FIRST_PURCHASE_SLIDE_IN_SUB_TITLE"},
         {},
         false},
        {Request(SlideInType::Text, "Saved"), {"Saved"}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.request.type));
        // Taken before Show, since the sound starts while the request is being queued.
        const int before = SoundsStarted();
        Show(c.request);
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(ShownSprites(), c.sprites);
        EXPECT_EQ(SoundsStarted(), before + 1) << "one sound a banner";
        EXPECT_EQ(LastSound(), c.fanfare ? "slidein_fanfare" : "slidein");
    }
}

// Zero and negative minutes share the closing text, one minute has its own singular key and larger
// values use the plural. The keys are compared here; the next test looks at the filled-in texts.
TEST_F(SlideInBannersTest, TheTournamentTimerCountsMinutesDownToEndingSoon) {
    struct Case {
        int32_t minutes;
        std::string key;
    };
    for (const Case& c : {Case{0, "SLIDE_IN_ZURERA_ENDING_SOON"}, Case{-3, "SLIDE_IN_ZURERA_ENDING_SOON"},
                          Case{1, "SLIDE_IN_ZURERA_MINUTE_LEFT"}, Case{7, "SLIDE_IN_ZURERA_MINUTES_LEFT"}}) {
        SCOPED_TRACE(c.minutes);
        SlideIn timer = Request(SlideInType::ZurEraTimer);
        timer.value = c.minutes;
        Show(timer);
        EXPECT_EQ(Lines(), (Lines_{"ZURERA_TITLE", c.key}));
    }
}

TEST_F(SlideInBannersTest, TheTournamentTimerFillsItsMinutesIntoTheText) {
    // Switched before the banners show, so that their labels resolve to English sentences with the
    // number put in. ShownTexts reads those, where Lines gives keys.
    UseEnglishTexts();
    for (const auto& [minutes, text] : std::vector<std::pair<int32_t, std::string>>{
             {7, "7 minutes left"}, {1, "1 minute left"}, {0, "Ending soon!"}}) {
        SlideIn timer = Request(SlideInType::ZurEraTimer);
        timer.value = minutes;
        Show(timer);
        EXPECT_EQ(ShownTexts(), (Lines_{"Tournament", text}));
    }
}

// The value is the index of the last collected letter, so that letter is highlighted too: with 0,
// "TAG" already has its T coloured, and with 2 all three letters are.
TEST_F(SlideInBannersTest, TheEventWordHighlightsTheCollectedLettersAndSkipsTheBlank) {
    const std::string hl = "[EECC32]", white = "[FFFFFF]", shadow = "[4B4B4B]";
    struct Case {
        std::string name;
        int32_t collected;
        std::string text;
    };
    // Each letter gets its own colour tag and is parted from the next by a space. A blank gets no
    // tag but keeps its place: in "AB C" the B is followed by its separator, the blank and the
    // blank's separator, three spaces in all. The last letter has no space after it. The "ë" takes
    // more than one byte in UTF-8 and must stay whole behind a single tag.
    const std::vector<Case> cases = {
        {"AB C", 1, hl + "A " + hl + "B   " + white + "C"},
        {"TAG", 0, hl + "T " + white + "A " + white + "G"},
        {"TAG", 2, hl + "T " + hl + "A " + hl + "G"},
        {"Zoë", 1, hl + "Z " + hl + "o " + white + "ë"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + std::to_string(c.collected));
        SlideIn word = Request(SlideInType::CharacterEventWord, c.name);
        word.value = c.collected;
        Show(word);
        const auto* banner = static_cast<const UISlideInCharacterEventHelper*>(Showing());
        EXPECT_EQ(banner->_firstLine->text(), c.text);
        std::string shadowText = c.text;
        // Turns the expected first line into the expected second one by swapping each highlight
        // and white tag for the shadow tag. The search ends because the shadow tag matches neither
        // of the two it replaces.
        for (const std::string& tag : {hl, white})
            for (size_t at; (at = shadowText.find(tag)) != std::string::npos;)
                shadowText.replace(at, tag.size(), shadow);
        EXPECT_EQ(banner->_secondLine->text(), shadowText) << "the same walk in the shadow colour";
    }
    // The expected text below is that of the table's last row, still on the reused banner. Whoever
    // adds a row at the end must change it here as well.
    Show(Request(SlideInType::CharacterEventWord, ""));
    const auto* banner = static_cast<const UISlideInCharacterEventHelper*>(Showing());
    EXPECT_EQ(banner->_firstLine->text(), hl + "Z " + hl + "o " + white + "ë") << "an empty name leaves the labels";
}

TEST_F(SlideInBannersTest, AwardTiersPickTheCanAndOnlyDiamondShowsTheStarWhileNoTierKeepsTheIcon) {
    struct Case {
        AwardTierType tier;
        std::string icon;
        bool star;
    };
    // Fetches the banner object that the shows below will reuse, so the pointer holds for the
    // whole loop.
    const auto* banner = static_cast<const UISlideInAwards*>(controller->GetCachedSlideIn(SlideInType::Awards));
    // The order of the rows matters. Diamond comes first so that Bronze proves the star is hidden
    // again, and None follows Silver because it must keep the silver can from the showing before.
    for (const Case& c :
         {Case{AwardTierType::Diamond, "icon_diamond_can", true}, Case{AwardTierType::Bronze, "icon_bronze_can", false},
          Case{AwardTierType::Silver, "icon_silver_can", false}, Case{AwardTierType::None, "icon_silver_can", false},
          Case{AwardTierType::Gold, "icon_gold_can", false}}) {
        SCOPED_TRACE(static_cast<int>(c.tier));
        SlideIn award = Request(SlideInType::Awards, "Award");
        award.awardTierType = c.tier;
        Show(award);
        EXPECT_EQ(banner->_icon->spriteName(), c.icon);
        EXPECT_EQ(banner->_star->activeSelf(), c.star);
    }
}

// The diamond's star turns its points a quarter a real second, also with the game
// paused; once the banner goes, its tinted sprites are plain again for the next one.
TEST_F(SlideInBannersTest, TheDiamondStarTurnsOnRealTimeAndIsPlainWhenNextSeen) {
    const auto* banner = static_cast<const UISlideInAwards*>(controller->GetCachedSlideIn(SlideInType::Awards));
    auto* star = banner->_star->GetComponent<UI::Effects::SpinningGlowStar>();
    ASSERT_NE(star, nullptr);
    // With the game's time stopped, any turning seen below must come from real time.
    engine::Time::SetTimeScale(0.0f);
    SlideIn award = Request(SlideInType::Awards, "Award");
    award.awardTierType = AwardTierType::Diamond;
    Show(award);
    ASSERT_TRUE(star->_sprite1->gameObject()->activeInHierarchy());
    const float before = star->_sprite1->transform()->localEulerAngles().z;
    Seconds(1.0);
    // Clockwise turning lowers z, and the angle wraps at 360. From 0 to 270 this gives 0 - 270 +
    // 360 = 90; without the added 360 and the remainder a wrapped angle would come out negative.
    // The tolerance of two degrees covers about one frame of turning.
    const float turned = std::fmod(before - star->_sprite1->transform()->localEulerAngles().z + 360.0f, 360.0f);
    EXPECT_NEAR(turned, 90.0f, 2.0f) << "clockwise, 90 degrees a second";
    EXPECT_EQ(star->_glow->transform()->localEulerAngles().z, 0.0f) << "the glow stays";
    // Tints two of the sprites by hand, the glow half transparent as well, so that the check after
    // the banner has gone can tell a real reset from colours that were never changed.
    star->_glow->SetColor(engine::Color{1.0f, 0.8f, 0.2f, 0.5f});
    star->_sprite2->SetColor(engine::Color{0.2f, 0.8f, 1.0f, 1.0f});
    Seconds(4.2);
    ASSERT_EQ(Showing(), nullptr);
    EXPECT_EQ(star->_glow->color(), engine::Color::white());
    EXPECT_EQ(star->_sprite2->color(), engine::Color::white());
    engine::Time::SetTimeScale(1.0f);
}

// Round the diamond's star the glow breathes and the small stars sparkle one after
// another, never the same one twice running; hidden with the banner, they stop.
TEST_F(SlideInBannersTest, TheDiamondStarBreathesAndSparkles) {
    const auto* banner = static_cast<const UISlideInAwards*>(controller->GetCachedSlideIn(SlideInType::Awards));
    auto* sparkles = banner->_star->GetComponent<UI::Effects::StarSparkleRandomizer>();
    auto* glow = banner->_star->GetComponent<UI::Effects::SpinningGlowStar>()->_glow.get();
    ASSERT_NE(sparkles, nullptr);
    ASSERT_GE(sparkles->_stars.size(), 2u);
    SlideIn award = Request(SlideInType::Awards, "Award");
    award.awardTierType = AwardTierType::Diamond;
    Show(award);
    // Checked before the first frame runs, as a star may begin to sparkle once time passes.
    for (const UI::Effects::StarSparkler& star : sparkles->_stars)
        EXPECT_EQ(star.sprite->alpha(), 0.0f) << "hidden until it sparkles";
    // Collects the order in which the stars play. An animation runs for several frames, so a star
    // is added only when it differs from the last one noted.
    std::vector<int32_t> played;
    // Start at the opposite ends, so the first frame's alpha replaces both.
    float lowest = 1.0f, highest = 0.0f;
    // Three seconds of frames. With gaps of at most two seconds, that leaves room for at least two
    // sparkles and for the glow to pass through both its dim and its bright part.
    for (int frame = 0; frame < 60 * 3; ++frame) {
        Frame();
        lowest = std::min(lowest, glow->alpha());
        highest = std::max(highest, glow->alpha());
        for (size_t i = 0; i < sparkles->_stars.size(); ++i)
            if (sparkles->_stars[i].animation->isPlaying() &&
                (played.empty() || played.back() != static_cast<int32_t>(i)))
                played.push_back(static_cast<int32_t>(i));
    }
    EXPECT_GE(played.size(), 2u) << "one to two seconds apart";
    EXPECT_LT(lowest, 0.6f);
    EXPECT_GT(highest, 0.9f);
    Seconds(4.2);
    ASSERT_EQ(Showing(), nullptr);
    const int32_t last = sparkles->lastStarSparkledIndex();
    // Longer than the widest gap between sparkles, so a randomizer still running would have picked
    // another star by now. As it does not repeat the last one, its index would have changed.
    Seconds(3.0);
    EXPECT_EQ(sparkles->lastStarSparkledIndex(), last) << "stopped with the banner";
}

// The diamond's glint crosses the star half a second to a second and a half after it
// shows; hidden, the turned points stand upright again for the next diamond.
TEST_F(SlideInBannersTest, TheDiamondGlintsAMomentAfterItShowsAndHidesUpright) {
    const auto* banner = static_cast<const UISlideInAwards*>(controller->GetCachedSlideIn(SlideInType::Awards));
    // Both parts are found by their names directly below the star, so renaming them in the
    // banner's template breaks this test.
    engine::Transform* glint = banner->_star->transform()->Find("Glint");
    engine::Transform* points = banner->_star->transform()->Find("Points");
    ASSERT_NE(glint, nullptr);
    ASSERT_NE(points, nullptr);
    const engine::Animation* shine = glint->gameObject()->GetComponent<engine::Animation>();
    SlideIn award = Request(SlideInType::Awards, "Award");
    award.awardTierType = AwardTierType::Diamond;
    // The second round is the one that proves the reset: it shows the same banner object after its
    // points were turned in the first.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        Show(award);
        EXPECT_EQ(points->localEulerAngles().z, 0.0f) << "upright when it shows";
        // Stays at -1 until the animation is first seen playing, which also ends the loop. If it
        // never plays within the 100 frames, the lower bound below fails.
        int firstShine = -1;
        for (int frame = 1; frame <= 100 && firstShine < 0; ++frame) {
            Frame();
            if (shine->isPlaying()) firstShine = frame;
        }
        // At sixty frames a second, half a second is 30 frames and a second and a half is 90; the
        // bounds leave a frame or two for rounding.
        EXPECT_GE(firstShine, 29) << "not before half a second";
        EXPECT_LE(firstShine, 92) << "by a second and a half";
        // At 90 degrees a second the points stand between about 45 and 135 degrees when the glint
        // starts, so they cannot have come round to zero by a full turn.
        EXPECT_NE(points->localEulerAngles().z, 0.0f) << "turned while it showed";
        Seconds(4.2);
        ASSERT_EQ(Showing(), nullptr);
    }
}

// The banner's template keeps the star in view for whoever looks at it; the game
// hides it as soon as the banner wakes, before a tier shows it.
TEST_F(SlideInBannersTest, TheDiamondStarIsInViewInTheTemplateAndHiddenInTheGame) {
    const engine::GameObject* prefab = SlideInData::instance().GetPrefab<UISlideInAwards>();
    ASSERT_NE(prefab, nullptr);
    const engine::Transform* inTemplate = prefab->transform()->Find("Star");
    ASSERT_NE(inTemplate, nullptr);
    EXPECT_TRUE(inTemplate->gameObject()->activeSelf());
    // This is the controller's own instance, already awake though not yet shown, in contrast to
    // the prefab above.
    const auto* banner = static_cast<const UISlideInAwards*>(controller->GetCachedSlideIn(SlideInType::Awards));
    EXPECT_FALSE(banner->_star->activeSelf());
}

// The box takes the multiplier's place from two sets past the storyline count. With a storyline of
// 30 sets, a count of 32 shows the box and 31 still shows the multiplier. The count is read when
// the banner is set up, so it has to be saved before the request is queued.
TEST_F(SlideInBannersTest, TheMissionSetBannerShowsTheSuperBoxOnceTheStorylineIsBehind) {
    const int32_t story = MissionsManager::Instance().missionSetStoryCount();
    PlayerSave::SetMissionSetCompletedCount(story + 2);
    Show(Request(SlideInType::MissionSet));
    EXPECT_EQ(Lines(), (Lines_{"MISSION_SET_COMPLETE"}));
    EXPECT_EQ(ShownSprites(), (Lines_{"icon_small_superMysteryBox"}));
    // Going back down on the same banner also checks that the box icon from the first showing is
    // hidden again.
    PlayerSave::SetMissionSetCompletedCount(story + 1);
    Show(Request(SlideInType::MissionSet));
    EXPECT_EQ(ShownSprites(), Lines_{}) << "at the storyline count + 1 the multiplier still shows";
}

TEST_F(SlideInBannersTest, TheDailyWordCoinBannerShowsTheAmountSetBeforeIt) {
    // The amount travels through the controller and not in the request, so it must be set before
    // the banner is queued.
    controller->SetCoinRewardAmount(350);
    Show(Request(SlideInType::LettersCompleteCoins));
    EXPECT_EQ(Lines(), (Lines_{"DAILY_CHALLENGE_COMPLETE", "350"}));
    EXPECT_EQ(ShownSprites(), (Lines_{"icon_coin_large"}));
}

// Compares with the palette entry itself, so a change to the palette does not break the test.
TEST_F(SlideInBannersTest, ThePayoutLinesAreOutlinedInThePalettesShadow) {
    Show(Request(SlideInType::OfferWall, "40"));
    const auto* banner = static_cast<const UISlideInOfferPayoutHelper*>(Showing());
    EXPECT_EQ(banner->_firstLine->effectColor(), UI::ColorData::instance().shadow);
    EXPECT_EQ(banner->_secondLine->effectColor(), UI::ColorData::instance().shadow);
}

// Goes through the states on one reused banner. The colours of the two lines are the same for each
// of them, while texts, icon and accent follow the state.
TEST_F(SlideInBannersTest, CloudSaveStatesPickTheirLinesIconsAccentsAndColours) {
    struct Case {
        State state;
        Lines_ lines;
        std::string icon;
        bool accent;
        // Compared even when the accent is hidden. Error follows Inactive and so still carries the
        // red cross; Conflict follows Active and still carries the check mark. Reordering the rows
        // changes what is expected here.
        std::string accentSprite;
    };
    // The accent keeps what the last state with one gave it.
    const std::vector<Case> cases = {
        {State::Inactive,
         {"CLOUDSAVE_SLIDEIN_DISCONNECT_TOP", "CLOUDSAVE_SLIDEIN_DISCONNECT_BOTTOM"},
         "ic_cloud",
         true,
         "ic_x_red"},
        {State::Error,
         {"CLOUDSAVE_SLIDEIN_CONNECTIONERROR_TOP", "CLOUDSAVE_SLIDEIN_CONNECTIONERROR_BOTTOM"},
         "ic_brdrcmb_error",
         false,
         "ic_x_red"},
        {State::Active, {"CLOUDSAVE_SLIDEIN_WELCOMEBACK_TOP", "CLOUDSAVE_USERNAME"}, "ic_cloud", true, "ic_check"},
        {State::Conflict,
         {"CLOUDSAVE_STATUS_CONFLICT_INFO", "CLOUDSAVE_SLIDEIN_CONNECTIONERROR_BOTTOM"},
         "ic_brdrcmb_conflict",
         false,
         "ic_check"},
        {State::OptedOut,
         {"CLOUDSAVE_SLIDEIN_DISCONNECT_TOP", "CLOUDSAVE_SLIDEIN_DISCONNECT_BOTTOM"},
         "ic_cloud",
         true,
         "ic_x_red"},
    };
    const auto* banner = static_cast<const UISlideInCloudSave*>(controller->GetCachedSlideIn(SlideInType::CloudSave));
    const UI::ColorData& palette = UI::ColorData::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        SlideIn request = Request(SlideInType::CloudSave);
        request.cloudSaveState = c.state;
        Show(request);
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(banner->_icon->spriteName(), c.icon);
        EXPECT_EQ(banner->_accentIcon->gameObject()->activeSelf(), c.accent);
        EXPECT_EQ(banner->_accentIcon->spriteName(), c.accentSprite);
        EXPECT_EQ(banner->_firstLine->color(), palette.white);
        EXPECT_EQ(banner->_secondLine->color(), palette.sun);
        EXPECT_EQ(banner->_secondLine->effectColor(), palette.midnight);
    }
}

// The table above checks the key of the name line; this one checks the text that the key resolves
// to.
TEST_F(SlideInBannersTest, TheWelcomeBackBannerNamesThePlayer) {
    UseEnglishTexts();
    SlideIn request = Request(SlideInType::CloudSave);
    request.cloudSaveState = State::Active;
    Show(request);
    EXPECT_EQ(ShownTexts(), (Lines_{"Welcome back", "Player!"})) << "the generic name without a signed-in one";
}

// The header is fixed, while the second line is the key sent with the request. Icon and accent are
// chosen by the save state, as in the plain cloud-save banner, but the second line has its own
// colour.
TEST_F(SlideInBannersTest, TheResolvedConflictBannerShowsTheSendersTextInGrape) {
    SlideIn request = Request(SlideInType::CloudSaveMessage, "CLOUDSAVE_SLIDEIN_CONFLICT_RESOLVED_LOCAL");
    request.cloudSaveState = State::Active;
    Show(request);
    const auto* banner = static_cast<const UISlideInCloudSave*>(Showing());
    EXPECT_EQ(Lines(),
              (Lines_{"CLOUDSAVE_SLIDEIN_CONFLICT_RESOLVED_HEADER", "CLOUDSAVE_SLIDEIN_CONFLICT_RESOLVED_LOCAL"}));
    EXPECT_EQ(banner->_icon->spriteName(), "ic_cloud");
    EXPECT_EQ(banner->_accentIcon->spriteName(), "ic_check");
    EXPECT_EQ(banner->_secondLine->color(), UI::ColorData::instance().grape);
    // The same message is sent again with another state, so a change in the accent can come from
    // the state alone.
    request.cloudSaveState = State::Error;
    Show(request);
    EXPECT_FALSE(banner->_accentIcon->gameObject()->activeSelf()) << "the accent follows the state";
}

// Both requests are queued at once, so the second has to wait for the first to leave. Everything
// here happens with the time scale at zero, which shows that sliding, staying and handing over run
// on real time.
TEST_F(SlideInBannersTest, ABannerStillSlidesInAndOutAndHandsOverWhileTheGameIsPaused) {
    engine::Time::SetTimeScale(0.0f);
    controller->QueueSlideIn(Request(SlideInType::Text, "one"));
    controller->QueueSlideIn(Request(SlideInType::Text, "two"));
    UISlideIn* banner = Showing();
    Seconds(1.0);
    // After a second the banner rests at -30, below its hidden place at 65.
    EXPECT_NEAR(banner->transform()->localPosition().y, -30.0f, 0.01f);
    Seconds(3.0);
    EXPECT_NEAR(banner->transform()->localPosition().y, 65.0f, 0.05f) << "slid back out";
    // A moment after the first banner is out, the queue brings up the next without another call.
    Seconds(0.1);
    EXPECT_EQ(FirstLine(), "two");
}

// Stands in for a real preview and counts how often the banner asks it to set itself up.
class CountingPreview : public engine::Behaviour, public IPreviewSetup {
public:
    // Declaring the copy constructor takes away the implicit default one, so it has to be asked
    // for explicitly.
    CountingPreview() = default;
    CountingPreview(const CountingPreview&) = default;
    void Setup() override { ++setups; }
    int setups = 0;
};

TEST_F(SlideInBannersTest, TheFirstPurchaseBannerSetsItsPreviewUpEachTimeItShows) {
    auto* banner =
        static_cast<UiSlideInFirstPurchaseBonus*>(controller->GetCachedSlideIn(SlideInType::FirstPurchaseBonus));
    // Added to the cached banner before its first showing, so that the first setup is counted as
    // well.
    auto* preview = banner->_preview->AddComponent<CountingPreview>();
    Show(Request(SlideInType::FirstPurchaseBonus));
    Show(Request(SlideInType::FirstPurchaseBonus));
    EXPECT_EQ(preview->setups, 2);
}

// This banner is not queued: the test creates it through the controller and fills it directly.
TEST_F(SlideInBannersTest, TheBundlePackBannerNamesTiersOneToFiveAndLeavesAnyOtherText) {
    UISlideInBundlesPack* banner = controller->InstantiateSlideIn<UISlideInBundlesPack>();
    ASSERT_NE(banner, nullptr);
    // The total includes the banner just created, so the number has to change when the controller
    // holds more or fewer of them.
    EXPECT_EQ(controller->slideInCount(), 21u) << "kept with the others";
    // The digit in the name selects both the tier's text key and the icon, and setting the banner
    // up also makes it active.
    banner->SetupSlideInOffer("pack3");
    EXPECT_EQ(banner->_firstLine->key(), "INAPP_DATA_BUNDLE_TIER_THREE");
    EXPECT_EQ(banner->_packIcon->spriteName(), "icon_pack3");
    EXPECT_EQ(banner->_secondLine->key(), "SLIDE_IN_BUNDLE_RECEIVED");
    EXPECT_TRUE(banner->gameObject()->activeSelf());
    // A tier outside one to five leaves the name and icon from "pack3" in place.
    banner->SetupSlideInOffer("pack9");
    EXPECT_EQ(banner->_firstLine->key(), "INAPP_DATA_BUNDLE_TIER_THREE");
    EXPECT_EQ(banner->_packIcon->spriteName(), "icon_pack3");
}

// Each tenth of a second moves the spinner on one step of 45 degrees, clockwise, and eight steps
// make a full turn.
TEST_F(SlideInBannersTest, TheSpinnerTurnsAnEighthEveryTenthOfASecondOfGameTime) {
    UISlideInSpinner* banner = controller->InstantiateSlideIn<UISlideInSpinner>();
    ASSERT_NE(banner, nullptr);
    banner->SetupSlidein("Loading");
    EXPECT_EQ(banner->_firstLine->text(), "Loading");
    Frames(6, 0.1);
    EXPECT_EQ(banner->step(), 6);
    // Six steps are 270 degrees clockwise, which the engine reports as a z of 360 - 270 = 90.
    EXPECT_NEAR(banner->_spinner->transform()->localEulerAngles().z, 360.0f - 6 * 45.0f, 0.01f);
    Frames(3, 0.1);
    // Nine steps in all, and 9 modulo 8 is 1.
    EXPECT_EQ(banner->step(), 1) << "modulo 8";
    engine::Time::SetTimeScale(0.0f);
    Frames(5, 0.1);
    EXPECT_EQ(banner->step(), 1) << "it stands while the game is paused";
}

// An Android phone whose display has a 200-pixel cut-out at the top.
class NotchedSlideInTest : public SlideInBannersTest {
protected:
    // The device class is replaced by a stub that answers the queries about the phone. The statics
    // are cleared before the base SetUp and once more after it, so that nothing worked out there
    // without the stub remains, and the class is registered last. The first question asked in a
    // test body is then answered by the stub.
    void SetUp() override {
        using namespace engine;
        Utilities::SafeArea::ResetForTests();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
        NativeClassHandler plugin;
        // Runs when native code constructs the object and returns one with the methods listed
        // here. The arguments are ignored, so the answers are the same for each call.
        plugin.SetConstructor([](const NativeArgs&) {
            NativeObjectHandler object;
            // A setter, so it answers with an empty value.
            object.Method("set_debugLogEnabled", [](const NativeArgs&) { return NativeValue(); });
            object.Method("isTablet", [](const NativeArgs&) { return NativeValue(false); });
            object.Method("getTopInset", [](const NativeArgs&) { return NativeValue(200); });
            object.Method("getBottomInset", [](const NativeArgs&) { return NativeValue(0); });
            return object;
        });
        SlideInBannersTest::SetUp();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
        Utilities::SafeArea::ResetForTests();
        // The handler is moved into the bridge, so the local one must not be used after this.
        NativeBridge::RegisterClass("com.tessal.engineplugin.deviceutility.DeviceUtilityBridgeAndroid",
                                    std::move(plugin));
    }
};

TEST_F(NotchedSlideInTest, TheBannerStopsBelowTheTopInsetInsteadOf30) {
    ASSERT_TRUE(Utilities::SafeArea::IsRestricted());
    // The inset is read back instead of written as 200, because the cut-out is given in display
    // pixels and the banner's position in interface units. It has to exceed 30, or the test could
    // not tell this stop from the usual one.
    const float inset = static_cast<float>(Utilities::SafeArea::OFFSET_TOP());
    ASSERT_GT(inset, 30.0f);
    controller->QueueSlideIn(Request(SlideInType::Text, "notch"));
    // Long enough for the slide in to finish and well before the banner starts to leave.
    Seconds(1.5);
    EXPECT_NEAR(Showing()->transform()->localPosition().y, -inset, 0.01f);
}

} // namespace
