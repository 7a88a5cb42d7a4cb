// The awards screen as a player meets it: the rows of the list, the collect button,
// the scroll position kept between visits, the preview marks and the social login of
// a locked award; and the row's rules as tables.
#include "ui/rewards/awards/AwardsScreen.h"

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "progression/awards/Award.h"
#include "progression/awards/AwardsManager.h"
#include "progression/awards/kinds/StatAward.h"
#include "progression/hooks/SocialNetwork.h"
#include "progression/missions/Achievements.h"
#include "progression/missions/MissionsManager.h"
#include "progression/rewards/RewardManager.h"
#include "progression/stats/StatTools.h"
#include "social/FacebookSession.h"
#include "social/SocialManager.h"
#include "startup/config/AgeRestriction.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/hooks/SaveUI.h"
#include "support/FileTestSupport.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/list/ScrollView.h"
#include "ui/framework/slideins/SlideInTemplates.h"
#include "ui/framework/sound/UISound.h"
#include "ui/rewards/awards/AwardCellHelper.h"
#include "ui/rewards/awards/AwardComponents.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using CellState = AwardCellHelper::AwardCellState;
using UI::AwardCellType;

// ---- the row's rules

struct StateCase {
    // Fields stand in the order in which CellStateFor takes its arguments, so a table row reads
    // like the call it checks.
    AwardState state;
    bool preview, needsLogin, loggedIn;
    CellState expected;
};

// CellStateFor takes plain values, so the table runs without a screen or an engine. The row with
// preview and needsLogin both true while logged out expects SocialNetworksLocked: for an award in
// progress the lock wins over the preview look.
TEST(AwardRowRules, DisplayStateFromStatePreviewAndLogin) {
    const StateCase cases[] = {
        {AwardState::NotSet, false, false, false, CellState::NotSet},
        {AwardState::InProgress, false, false, false, CellState::InProgress},
        {AwardState::InProgress, true, false, false, CellState::PreviewInProgress},
        // The lock only while in progress.
        {AwardState::InProgress, false, true, false, CellState::SocialNetworksLocked},
        {AwardState::InProgress, true, true, false, CellState::SocialNetworksLocked},
        {AwardState::InProgress, false, true, true, CellState::InProgress},
        // A collectible or finished award is never locked.
        {AwardState::Collectible, false, true, false, CellState::Collectible},
        {AwardState::Collectible, true, false, false, CellState::Collectible},
        {AwardState::Finished, false, true, false, CellState::Finished},
        {AwardState::Finished, true, true, false, CellState::PreviewFinished},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so the message prints the inputs to tell
    // which row failed.
    for (const StateCase& c : cases)
        EXPECT_EQ(AwardCellHelper::CellStateFor(c.state, c.preview, c.needsLogin, c.loggedIn), c.expected)
            << static_cast<int>(c.state) << " preview " << c.preview << " login " << c.needsLogin << c.loggedIn;
}

// The Diamond tier changes only the main background, and only while the award is collectible or in
// progress. Its goal background is the plain one, and a finished row looks the same for the
// Diamond and Bronze rows tried here.
TEST(AwardRowRules, BackgroundsByStateAndTier) {
    struct Case {
        CellState state;
        AwardTierType tier;
        // The name expected when the last argument of FindBackgroundToUse is true; goal is the one
        // for false.
        const char* main;
        const char* goal;
    } cases[] = {
        {CellState::Collectible, AwardTierType::Diamond, "icon_diamond_award_collect_bg", "icon_award_collect_bg"},
        {CellState::Collectible, AwardTierType::Gold, "icon_award_collect_bg", "icon_award_collect_bg"},
        {CellState::Finished, AwardTierType::Diamond, "icon_award_bg_completed", "icon_award_bg_completed"},
        {CellState::PreviewFinished, AwardTierType::Bronze, "icon_award_bg_completed", "icon_award_bg_completed"},
        {CellState::InProgress, AwardTierType::Diamond, "icon_diamond_award_bg", "icon_award_bg"},
        {CellState::SocialNetworksLocked, AwardTierType::Silver, "icon_award_bg", "icon_award_bg"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AwardCellHelper::FindBackgroundToUse(c.state, c.tier, true), c.main) << static_cast<int>(c.state);
        EXPECT_EQ(AwardCellHelper::FindBackgroundToUse(c.state, c.tier, false), c.goal) << static_cast<int>(c.state);
    }
}

// Counting Bronze as 0 up to Diamond as 3, NbToAnimate gives the position before the active tier
// and stays at 0 for None and Bronze: collectible Gold is 2 - 1 = 1, collectible Diamond 3 - 1 =
// 2. A finished award has no later tier to move to, so Diamond then gives its own position, 3.
TEST(AwardRowRules, TierPositions) {
    using T = AwardTierType;
    EXPECT_EQ(AwardCellHelper::NbToAnimate(T::None, AwardState::InProgress), 0);
    EXPECT_EQ(AwardCellHelper::NbToAnimate(T::Bronze, AwardState::InProgress), 0);
    EXPECT_EQ(AwardCellHelper::NbToAnimate(T::Silver, AwardState::InProgress), 0);
    EXPECT_EQ(AwardCellHelper::NbToAnimate(T::Gold, AwardState::Collectible), 1);
    EXPECT_EQ(AwardCellHelper::NbToAnimate(T::Diamond, AwardState::Collectible), 2);
    EXPECT_EQ(AwardCellHelper::NbToAnimate(T::Diamond, AwardState::Finished), 3);
    // Here the result is a number of icons, not a position. With Gold active, Bronze and Silver
    // are behind the player, so two are enabled.
    EXPECT_EQ(AwardCellHelper::TierNumberToEnable(T::Gold, AwardState::InProgress, false), 2);
    EXPECT_EQ(AwardCellHelper::TierNumberToEnable(T::Diamond, AwardState::Finished, true), 4)
        << "a finished award that completed Diamond shows all four reached";
    EXPECT_EQ(AwardCellHelper::TierNumberToEnable(T::Diamond, AwardState::Finished, false), 3);
}

// With no active tier there is no tier icon, rather than a read before the list.
TEST(AwardRowRules, NoActiveTierShowsNoTierIcon) {
    // The row is built without a game object, which is enough because the name lookup needs only
    // the tier.
    AwardCellHelper row;
    EXPECT_EQ(row.MainTierGoalSpriteName(AwardTierType::None), "");
    EXPECT_EQ(row.MainTierGoalSpriteName(AwardTierType::Bronze), "icon_bronze_can");
    EXPECT_EQ(row.MainTierGoalSpriteName(AwardTierType::Diamond), "icon_diamond_can");
}

// ---- the screen

class Social : public ISocialNetwork {
public:
    // Answers from the flag alone. Completing a pending login does not change it, so a test that
    // wants a logged-in player sets loggedIn itself.
    bool facebookIsLoggedIn() const override { return loggedIn; }
    // Keeps the callback instead of calling it, so that a test can look at the row while the login
    // is still running and then choose its outcome by calling pending.
    bool FacebookLogin(std::function<void(bool)> onComplete) override {
        // A refused login returns before anything is recorded: logins stays as it was and no
        // callback is kept.
        if (refuse) return false;
        ++logins;
        pending = std::move(onComplete);
        return true;
    }
    void FacebookLogout() override {}
    bool loggedIn = false;
    bool refuse = false; // as when a login is running already or the player is under age
    int logins = 0;
    // Empty until a login has been accepted. Calling an empty std::function throws, so tests check
    // it before they complete the login.
    std::function<void(bool)> pending;
};

// Fixture for the real awards screen, run by a controller beside simple screens and popups. No
// awards are built here, so the list is empty unless a derived fixture calls InitAwards.
class AwardsScreenTest : public ScreenControllerTest {
protected:
    // Templates, the age answers, the social network and the banner listener are all in place
    // before Controller() is called and the first screen is pushed, so nothing shown later can
    // miss them.
    void SetUp() override {
        ScreenControllerTest::SetUp();
        // The manager is a singleton that outlives a test. It is reset here and again in TearDown,
        // so that awards and their states do not pass from one test to the next.
        AwardsManager::ResetForTests();
        engine::Resources::RegisterTemplate<AwardsScreen>();
        // The awards screen registers its own template instead of going through RegisterScreen, so
        // its path is added to the list by hand.
        registered.push_back(std::string(UIScreenController::SCREEN_RESOURCE_PATH) + "AwardsScreen");
        RegisterScreen("FrontScreen");
        // At the depth of a popup template's root, below the list's clipping panel:
        // the controller lifts a shown popup over the screen.
        RegisterPopup("CelebrationPopup");
        RegisterPopup("SomePopup");
        // An adult who consented: the banners are not held back for the age question.
        Info::AgeRestriction::RegisterUserBirthday(::DateTime(1990, 6, 15));
        Info::AgeRestriction::RegisterConsent(true);
        // Installs the address of a fixture member, which is why TearDown has to remove it before
        // the fixture is destroyed.
        SocialNetwork::Install(&social);
        SlideInTemplates::Register();
        // Each shown slide-in is copied into banners, so a test can still count and inspect them
        // after they have left the screen.
        connections.push_back(
            UIScreenController::OnSlideInShown.Subscribe([this](const SlideIn& shown) { banners.push_back(shown); }));
        Controller();
        // A screen below the awards screen. Tests push it again to leave the awards screen and set
        // off what happens on hiding.
        controller->PushScreen("FrontScreen");
        Frames(2);
    }
    // The base teardown runs before the awards are reset, because the rows hold on to their awards
    // for as long as the engine lives.
    void TearDown() override {
        SocialNetwork::Remove(&social);
        ScreenControllerTest::TearDown();
        SlideInTemplates::Unregister();
        AwardsManager::ResetForTests();
    }
    // Shows the awards screen and returns the controller's cached instance. A later call shows the
    // same object again, so a reference from the first call stays usable across visits.
    AwardsScreen& Open() {
        controller->PushScreen("AwardsScreen");
        Frames(3);
        auto* screen = dynamic_cast<AwardsScreen*>(controller->GetScreenFromCache("AwardsScreen"));
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // be used in a function that returns a reference.
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    static std::vector<AwardCellType> Types(const AwardsScreen& screen) {
        std::vector<AwardCellType> types;
        for (const auto& cell : screen.contentList())
            types.push_back(cell.cellType);
        return types;
    }
    // The live row showing the award.
    static AwardCellHelper* RowOf(AwardsScreen& screen, AwardId id) {
        // Only live containers are searched, so an award scrolled out of view gives null and must
        // first be brought in with SetSelection. The pointer form of any_cast yields null for a
        // container that holds something else, where the reference form would throw.
        for (const auto& cell : screen._awardListView->recycler()->activeContainers)
            if (const auto* refs = std::any_cast<UI::AwardCellReferences>(&cell->controlComponent))
                if (AwardCellHelper* row = refs->awardCellHelper.get())
                    if (row->currentAward() && row->currentAward()->awardsData().id == id) return row;
        return nullptr;
    }
    // Taps the way a player would, at the object's centre on the screen. The assertions return
    // from this helper only, so a failed check skips the tap but the calling test continues.
    void TapObject(engine::GameObject* go) {
        ASSERT_NE(go, nullptr);
        ASSERT_TRUE(go->activeInHierarchy());
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*go);
        // Without this check a tap on a covered button would go to whatever lies on top, and the
        // test would fail later for a reason that is hard to see.
        ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, go) << "something covers " << go->name();
        Tap(centre);
    }
    // Returns the first object with exactly this name, or null if there is none. TapObject reports
    // that null as a failure, so the result can be passed straight on.
    static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
        for (engine::Transform* t : parent->GetComponentsInChildren<engine::Transform>(true))
            if (t->gameObject()->name() == name) return t->gameObject();
        return nullptr;
    }

    Social social;
    std::vector<SlideIn> banners;
};

// The fixture builds no awards, so what remains is the fixed part of the list. Both cells are also
// expected as live containers, not only as content.
TEST_F(AwardsScreenTest, AnEmptyListStillHasTheSpacerAndTheTitle) {
    AwardsScreen& screen = Open();
    EXPECT_EQ(Types(screen), (std::vector<AwardCellType>{AwardCellType::Spacer, AwardCellType::Title}));
    EXPECT_EQ(screen._awardListView->recycler()->activeContainers.size(), 2u);
}

// Ten keys picked up make the keys award's Bronze tier collectible.
class AwardsScreenWithAwardsTest : public AwardsScreenTest {
protected:
    // InitAwards has to follow the base SetUp, which resets the manager and would otherwise
    // discard the awards just built.
    void SetUp() override {
        AwardsScreenTest::SetUp();
        AwardsManager::instance().InitAwards();
    }
    // Valid only after InitAwards, since the pointer for the id is dereferenced without a check.
    static Award& Built(AwardId id) { return *AwardsManager::instance().GetAwardForId(id); }
    // Sets the total instead of adding to it, so calling it twice still leaves ten keys. The award
    // follows the statistic by itself: tests read it as Collectible straight afterwards.
    static void MakeKeysAwardCollectible() { StatTools::SetValue(Stat::KeysCollected, 10); }
};

TEST_F(AwardsScreenWithAwardsTest, CollectPaysOneKeyRewardWithTheTierBeforeItMovedOn) {
    MakeKeysAwardCollectible();
    Award& keys = Built(AwardId::PICK_X_KEYS_INGAME);
    ASSERT_EQ(keys.awardState(), AwardState::Collectible);
    // The reward and the tier are copied before the tap. Collecting moves the award to its next
    // tier, after which these getters would describe that tier and not the one paid.
    const int32_t reward = keys.reward();
    const AwardTierType tier = keys.activeTierType();
    AwardsScreen& screen = Open();
    EXPECT_TRUE(screen.containsCollectableAward());
    AwardCellHelper* row = RowOf(screen, AwardId::PICK_X_KEYS_INGAME);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->currentCellState(), CellState::Collectible);
    engine::GameObject* button = Child(row->gameObject(), "CollectButton");
    TapObject(button);
    // Reading the rewards does not take them out: the count at the end of the test still finds
    // this one.
    std::vector<RewardManager::RewardPtr> rewards = RewardManager::GetRewardsToUnlockForCelebration();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]->rewardType, UI::Screens::RewardManagement::CelebrationRewardType::keys);
    EXPECT_EQ(rewards[0]->amount, reward);
    EXPECT_EQ(rewards[0]->awardTierType, tier);
    // The source name is the paid tier followed by the award's id, both in lower case. A name
    // built after the award moved on would not start with bronze.
    EXPECT_EQ(rewards[0]->varnokAnalyticsSourceMetaOrNull, "bronze_pick_x_keys_ingame");
    EXPECT_TRUE(keys.isInPreview());
    EXPECT_NE(keys.awardState(), AwardState::Collectible) << "the award moved on";

    // The row is not refilled while the screen keeps its focus: a second tap on the
    // same button collects nothing.
    TapObject(button);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1);
}

// A collectible row wiggles on a loop; the same row filled again in progress stops.
TEST_F(AwardsScreenWithAwardsTest, OnlyACollectibleRowWiggles) {
    // The row has to be collectible before the screen opens, so that its first filling starts the
    // wiggle.
    MakeKeysAwardCollectible();
    AwardsScreen& screen = Open();
    AwardCellHelper* row = RowOf(screen, AwardId::PICK_X_KEYS_INGAME);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->currentCellState(), CellState::Collectible);
    // The component is kept across the second filling, so the final check looks at the very
    // animation that was playing.
    engine::Animation* wiggle = row->wiggleAnimation.get();
    ASSERT_NE(wiggle, nullptr) << "the row carries its wiggle clip";
    Frames(2);
    EXPECT_TRUE(wiggle->isPlaying());
    ASSERT_NE(wiggle->GetState("wiggle"), nullptr);
    EXPECT_EQ(wiggle->wrapMode(), engine::WrapMode::Loop);
    // A long enough clip would also still be playing here after a single pass, which is why the
    // wrap mode is checked as well.
    Frames(120);
    EXPECT_TRUE(wiggle->isPlaying()) << "it loops";
    TapObject(Child(row->gameObject(), "CollectButton"));
    ASSERT_EQ(Built(AwardId::PICK_X_KEYS_INGAME).awardState(), AwardState::InProgress);
    // The screen does not refill the row while it keeps its focus, so the row is filled by hand.
    // The award is now in progress, and this filling is what must stop the running clip.
    row->InitCell(row->currentAward(), &screen);
    EXPECT_FALSE(wiggle->isPlaying());
}

// An award is new until its row has been shown and gone: the next visit shows no mark.
TEST_F(AwardsScreenWithAwardsTest, ARowShownOnceNoLongerMarksItsAwardNew) {
    MakeKeysAwardCollectible();
    Award& keys = Built(AwardId::PICK_X_KEYS_INGAME);
    // A clean install starts with no award new; one a later version added is.
    keys.SetIsNew(true);
    AwardsScreen& screen = Open();
    AwardCellHelper* row = RowOf(screen, AwardId::PICK_X_KEYS_INGAME);
    ASSERT_NE(row, nullptr);
    // To collect: the collect mark, not the new one.
    EXPECT_TRUE(row->_stickerParent->activeInHierarchy());
    EXPECT_TRUE(row->_stickerIconSprite->activeSelf());
    EXPECT_FALSE(row->_stickerIconNew->activeSelf());
    // Showing the row is not enough to clear the flag. It goes only once the screen has been left,
    // so the mark lasts for the whole visit.
    EXPECT_TRUE(keys.isNew()) << "still new while shown";
    controller->PushScreen("FrontScreen");
    Frames(3);
    EXPECT_FALSE(keys.isNew());
}

// The screen remembers the index of its first visible row when it hides and scrolls back to it on
// the next visit. A collectible award overrides this and sends the list to the top, where such an
// award stands.
TEST_F(AwardsScreenWithAwardsTest, WithoutACollectibleAwardTheListReturnsToWhereItWasLeft) {
    AwardsScreen& screen = Open();
    ASSERT_FALSE(screen.containsCollectableAward());
    // The player scrolls down the list.
    screen._awardListView->SetSelection(10, UI::TScrollView::ContainerPivot::Top, 0.0f);
    Frames(2);
    const int32_t first = screen._awardListView->GetFirstVisibleContainerOnScreen()->positionIndex;
    // The list must be clearly away from its top, otherwise returning to the start would look the
    // same as restoring the position.
    ASSERT_GT(first, 2) << "the drags moved the list";
    controller->PushScreen("FrontScreen");
    Frames(3);
    // The index is recorded on hiding, so it can be read only after the other screen has taken
    // over.
    EXPECT_EQ(screen.indexOnHide(), first);
    Open();
    EXPECT_EQ(screen._awardListView->GetFirstVisibleContainerOnScreen()->positionIndex, first);

    // With an award to collect the list starts from its first row.
    controller->PushScreen("FrontScreen");
    Frames(3);
    // The award becomes collectible while the screen is hidden. The next showing has to notice it
    // and ignore the remembered index.
    MakeKeysAwardCollectible();
    Open();
    EXPECT_TRUE(screen.containsCollectableAward());
    EXPECT_EQ(screen._awardListView->GetFirstVisibleContainerOnScreen()->positionIndex, 0);
}

// Three ways of covering or leaving the screen are tried in turn: a popup over it, leaving it
// while a popup shows, and leaving it with none. Only the last clears the preview mark.
TEST_F(AwardsScreenWithAwardsTest, PreviewMarksStayUnderAPopupAndGoWhenTheScreenIsLeft) {
    MakeKeysAwardCollectible();
    AwardsScreen& screen = Open();
    TapObject(Child(RowOf(screen, AwardId::PICK_X_KEYS_INGAME)->gameObject(), "CollectButton"));
    // The frames give the celebration time to appear. It is the current popup by the next check.
    Frames(3);
    Award& keys = Built(AwardId::PICK_X_KEYS_INGAME);
    ASSERT_TRUE(keys.isInPreview());
    // The celebration shows over the screen and closes: the mark stays.
    ASSERT_EQ(controller->GetCurrentPopupName(), "CelebrationPopup");
    TapClose("CelebrationPopup");
    Frames(3);
    EXPECT_TRUE(keys.isInPreview());
    // Left while a popup shows: kept.
    controller->QueuePopup("SomePopup");
    Frames(2);
    controller->PushScreen("FrontScreen");
    Frames(3);
    EXPECT_TRUE(keys.isInPreview());
    TapClose("SomePopup");
    Frames(2);
    // The previous leave happened under a popup and kept the mark, so it takes another visit, left
    // with no popup showing, to clear it.
    Open();
    controller->PushScreen("FrontScreen");
    Frames(3);
    EXPECT_FALSE(keys.isInPreview());
}

// The popup's button lies over the rows of the list. If the rows took the tap, the popup would
// stay open and its queue would not become empty.
TEST_F(AwardsScreenWithAwardsTest, TheCelebrationOverTheListTakesTheTapOnItsButton) {
    MakeKeysAwardCollectible();
    AwardsScreen& screen = Open();
    TapObject(Child(RowOf(screen, AwardId::PICK_X_KEYS_INGAME)->gameObject(), "CollectButton"));
    Frames(3);
    ASSERT_EQ(controller->GetCurrentPopupName(), "CelebrationPopup");
    UIScreen* celebration = controller->GetScreenFromCache("CelebrationPopup");
    engine::GameObject* close = Child(celebration->gameObject(), "Close");
    // The point is taken while the popup is still there, because the hit test further down needs
    // the same place after it has closed.
    const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*close);
    TapClose("CelebrationPopup");
    Frames(2);
    EXPECT_TRUE(controller->IsPopupQueueEmpty());
    // What lay under the button: the list's rows, in the deeper clipping panel.
    engine::GameObject* under = engine::ui::Query::HitTest(centre.x, centre.y).object;
    ASSERT_NE(under, nullptr);
    // Confirms that the button really had a row behind it. Over an empty area the test would pass
    // without proving anything about which of the two takes the tap.
    EXPECT_TRUE(under->transform()->IsChildOf(screen._scrollPanel->transform())) << under->name();
}

// The tier-reached effect plays once per tier: the second showing of the same
// preview hides the effect.
TEST_F(AwardsScreenWithAwardsTest, TheTierEffectPlaysOncePerTier) {
    MakeKeysAwardCollectible();
    AwardsScreen& screen = Open();
    TapObject(Child(RowOf(screen, AwardId::PICK_X_KEYS_INGAME)->gameObject(), "CollectButton"));
    Frames(3);
    TapClose("CelebrationPopup");
    Frames(3);
    Award& keys = Built(AwardId::PICK_X_KEYS_INGAME);
    ASSERT_TRUE(keys.isInPreview());
    // The award has already moved on to its next tier, yet the tier recorded is Bronze, the one
    // just reached. This record is what keeps the effect from playing again.
    EXPECT_EQ(keys.tierAnimationPlayed, AwardTierType::Bronze) << "played for the first position";
    AwardCellHelper* row = RowOf(screen, AwardId::PICK_X_KEYS_INGAME);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->_tierEffectSprite->gameObject()->activeSelf());
    // The tier sound played with it, softly.
    ASSERT_NE(row->_awardTierUnlockSound, nullptr) << "the row carries its tier sound";
    // Counts the sources that hold this clip on the shared sound object. If that object does not
    // exist the count stays 0 and the check below fails.
    int sounds = 0;
    if (engine::GameObject* player = engine::GameObject::Find(UI::UISound::kObjectName))
        for (engine::AudioSource* source : player->GetComponents<engine::AudioSource>())
            if (source->clip() == row->_awardTierUnlockSound) {
                ++sounds;
                // The expected volume is a tenth of the player's sound setting: with the setting
                // at 1 the source plays at 0.1, and at 0.5 it plays at 0.05.
                EXPECT_FLOAT_EQ(source->volume(), 0.1f * SaveUI::soundVolume());
                EXPECT_FLOAT_EQ(source->pitch(), 1.0f);
            }
    EXPECT_EQ(sounds, 1);
    screen.RefreshAwards();
    // Refreshing may give the award another row, so the old pointer is not used again.
    row = RowOf(screen, AwardId::PICK_X_KEYS_INGAME);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->_tierEffectSprite->gameObject()->activeSelf()) << "not again for the same tier";
}

// Follows a failed login from the tap to the rebuilt list: the button is blocked while connecting,
// one banner reports the failure, and only after it do the rows return to normal.
TEST_F(AwardsScreenWithAwardsTest, ALockedAwardsFailedLoginQueuesOneSlideInAndRefreshesAfterIt) {
    AwardsScreen& screen = Open();
    AwardCellHelper* locked = nullptr;
    // Finds the first award that needs the social login. Its row may lie outside the view, and
    // RowOf sees only live rows, so the list is scrolled to it first.
    for (const auto& cell : screen.contentList())
        if (cell.award && cell.award->awardsData().useFacebook && !locked) {
            // Bring the locked row into view.
            for (size_t i = 0; i < screen.contentList().size(); ++i)
                if (screen.contentList()[i].award == cell.award)
                    screen._awardListView->SetSelection(static_cast<int32_t>(i), UI::TScrollView::ContainerPivot::Top,
                                                        0.0f);
            Frames(2);
            locked = RowOf(screen, cell.award->awardsData().id);
        }
    ASSERT_NE(locked, nullptr);
    // The id is copied because this row will be replaced by the rebuild, and the award has to be
    // found again afterwards.
    const AwardId id = locked->currentAward()->awardsData().id;
    EXPECT_EQ(locked->currentCellState(), CellState::SocialNetworksLocked);
    // The lock takes the place of the reward content: one is active and the other hidden.
    EXPECT_TRUE(locked->_socialLock->activeSelf());
    EXPECT_FALSE(locked->_rewardContentParent->activeSelf());
    TapObject(locked->_loginFBButton.get());
    EXPECT_EQ(social.logins, 1);
    EXPECT_FALSE(locked->_loginCollider->enabled()) << "no second click while connecting";
    // The tap must have handed over a callback before the test can use it to end the login.
    ASSERT_TRUE(social.pending);
    social.pending(false);
    Frames(2);
    // The banner shows, and once it has, the list is rebuilt: the row is back to its
    // normal login look. One banner only.
    Frames(90);
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].type, SlideInType::Facebook);
    EXPECT_EQ(banners[0].facebookState, FacebookSlideInState::ConnectFailed);
    // The rebuild made new rows.
    locked = RowOf(screen, id);
    ASSERT_NE(locked, nullptr);
    EXPECT_TRUE(locked->_loginCollider->enabled());
    // Waits on after the first banner, so that a second one queued behind it would have time to
    // show and be counted.
    Frames(120);
    EXPECT_EQ(banners.size(), 1u);
}

// A login started from a locked award counts the social-login mission task as it
// starts, as every other login button does; a login that cannot start counts nothing.
TEST_F(AwardsScreenWithAwardsTest, ALoginStartedFromALockedAwardCountsTheLoginMissionTask) {
    // The refused login comes first. Both rounds set the task's progress to 0, so the count read
    // in a round can come only from that round's tap.
    for (const bool starts : {false, true}) {
        SCOPED_TRACE(starts ? "started" : "refused");
        // Achievements follow the missions of the current set in the saved progress. With three
        // missions in a set, for example, the achievement at index 4 has its progress in slot 7.
        const int32_t task = Achievements::Instance().GetAchievementIndexInArray(MissionType::FacebookLoggedIn) +
                             MissionsManager::MISSION_COUNT_IN_SET;
        PlayerSave::SetCurrentMissionProgress(task, 0);
        social.refuse = !starts;
        AwardsScreen& screen = Open();
        AwardCellHelper* locked = nullptr;
        // Scrolls to the first award that needs a login and stops as soon as its row is found. The
        // title and spacer cells carry no award and are skipped.
        for (size_t i = 0; i < screen.contentList().size() && !locked; ++i) {
            const auto& award = screen.contentList()[i].award;
            if (!award || !award->awardsData().useFacebook) continue;
            screen._awardListView->SetSelection(static_cast<int32_t>(i), UI::TScrollView::ContainerPivot::Top, 0.0f);
            Frames(2);
            locked = RowOf(screen, award->awardsData().id);
        }
        ASSERT_NE(locked, nullptr);
        TapObject(locked->_loginFBButton.get());
        // Read straight after the tap, before the callback runs: the task counts the start of a
        // login, whatever its outcome.
        EXPECT_EQ(PlayerSave::GetCurrentMissionProgress(task), starts ? 1 : 0);
        // In the refused round no callback was kept and there is nothing to complete. In the other
        // round the login is ended as failed, so that it does not stay open.
        if (social.pending) social.pending(false);
        social.pending = nullptr;
        // Gives the failure banner and the rebuild after it time to finish before the screen is
        // left.
        Frames(120);
        controller->PushScreen("FrontScreen");
        Frames(3);
    }
}

TEST_F(AwardsScreenWithAwardsTest, ALoginFromElsewhereUnlocksTheShownRowsAtOnce) {
    // Starts from a fresh manager, so that its login state does not come from an earlier test.
    SocialManager::ResetForTests();
    SocialManager* manager = SocialManager::instance();
    ASSERT_NE(manager, nullptr);
    AwardsScreen& screen = Open();
    // Counts the locked rows among the live ones only. The test is about rows already on the
    // screen changing without being reopened.
    auto lockedRows = [&screen] {
        int n = 0;
        for (const auto& cell : screen._awardListView->recycler()->activeContainers)
            if (const auto* refs = std::any_cast<UI::AwardCellReferences>(&cell->controlComponent))
                if (AwardCellHelper* row = refs->awardCellHelper.get())
                    n += row->currentCellState() == CellState::SocialNetworksLocked ? 1 : 0;
        return n;
    };
    // Every social award in view.
    for (size_t i = 0; i < screen.contentList().size(); ++i)
        if (screen.contentList()[i].award && screen.contentList()[i].award->awardsData().useFacebook) {
            screen._awardListView->SetSelection(static_cast<int32_t>(i), UI::TScrollView::ContainerPivot::Top, 0.0f);
            break;
        }
    Frames(2);
    // Without at least one locked row beforehand, finding none afterwards would prove nothing.
    ASSERT_GT(lockedRows(), 0);
    // The flag is set before the state changes, because rows that react to the change ask the
    // social network whether the player is logged in.
    social.loggedIn = true;
    manager->SetFacebookState(SocialManager::FacebookState::LoggedIn);
    Frames(2);
    EXPECT_EQ(lockedRows(), 0);
    // Both singletons now hold traces of a logged-in player and the fixture does not reset them,
    // so the test does it here.
    SocialManager::ResetForTests();
    Tessal::Common::Plugins::Facebook::FacebookSession::ResetForTests();
}

} // namespace

namespace {

// A one-tier award (the catalogue has none): ten keys picked up against a goal of five,
// counted absolutely.
AwardStaticData OneTierKeysAward() {
    AwardStaticData data;
    // Uses the id of the catalogue's keys award, so RowOf finds a row filled with either of the
    // two.
    data.id = AwardId::PICK_X_KEYS_INGAME;
    data.title = "AWARD_PICK_X_KEYS_INGAME_TITLE";
    data.awardType = AwardStaticData::AwardType::Stat;
    // Progress is measured on the whole total, not from the moment the award starts. The ten keys
    // already picked up therefore meet the goal of five as soon as the award is activated.
    data.useStatOffset = false;
    AwardTier tier;
    tier.tierType = AwardTierType::Bronze;
    tier.reward = 5;
    auto goal = std::make_unique<AwardStatGoal>();
    goal->goal = 5;
    goal->stat = Stat::KeysCollected;
    // The goal is owned through a unique_ptr and has to be moved into the tier. The tier is then
    // moved into the map for the same reason.
    tier.listGoals.push_back(std::move(goal));
    data.missionTiers.emplace(AwardTierType::Bronze, std::move(tier));
    return data;
}

} // namespace

// Unlike a tiered award's, a one-tier award's effect is not kept to once: it plays at
// every filling of its row while the award is in preview.
TEST_F(AwardsScreenWithAwardsTest, AOneTierAwardsEffectPlaysEveryTimeItsRowIsFilledInPreview) {
    // Serves both awards: ten keys meet the goal of five below, and they make the catalogue's keys
    // award collectible, which brings its row into view.
    MakeKeysAwardCollectible();
    // Outlives the rows, which hold the award until the engine goes.
    static const AwardStaticData data = OneTierKeysAward();
    // The award is built outside the manager, with progress of its own and a callback that does
    // nothing, so the catalogue's awards are not touched.
    auto award = std::make_shared<StatAward>(data, std::make_shared<PersistentAwardProgress>(), [](Award&) {});
    award->Activate();
    ASSERT_EQ(award->awardState(), AwardState::Collectible);
    AwardsScreen& screen = Open();
    AwardCellHelper* row = RowOf(screen, AwardId::PICK_X_KEYS_INGAME);
    ASSERT_NE(row, nullptr);
    // Puts the one-tier award into the live row that showed the catalogue's keys award. The tap
    // that follows therefore collects this one.
    row->InitCell(award, &screen);
    Frames(2);
    TapObject(Child(row->gameObject(), "CollectButton"));
    ASSERT_TRUE(award->isInPreview());
    ASSERT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    // Closing the popup gives the screen its focus back, and the refill this causes puts the
    // catalogue's award into the row again.
    TapClose("CelebrationPopup");
    Frames(3);
    // The screen refilled its rows on regaining focus: the row of that id again.
    row = RowOf(screen, AwardId::PICK_X_KEYS_INGAME);
    ASSERT_NE(row, nullptr);
    engine::ui::Sprite* effect = row->_noTierEffectSprite.get();
    ASSERT_NE(effect, nullptr);
    // Three fillings in a row show that the effect is not limited to the first.
    for (int showing = 0; showing < 3; ++showing) {
        SCOPED_TRACE(showing);
        row->InitCell(award, &screen);
        EXPECT_TRUE(row->_notTieredParent->gameObject()->activeInHierarchy());
        Frames(10);
        EXPECT_GT(effect->color().a, 0.0f) << "the effect fades in";
        // Tiered awards use this field to remember a played effect. It stays at None here, so
        // nothing stops the next filling from playing it again.
        EXPECT_EQ(award->tierAnimationPlayed, AwardTierType::None) << "no tier is marked as played";
        // The effect runs its course (in, a pause, out) before the next filling.
        Frames(240);
        // The effect must have faded out completely, otherwise the alpha checked in the next round
        // could be left over from this one.
        EXPECT_EQ(effect->color().a, 0.0f);
    }
}

namespace {

// Four tiers of keys picked up (1, 2, 3 and 10), counted absolutely; with a description
// or with goal icons.
const AwardStaticData& FourTierKeysAward(bool described) {
    // Captures nothing and builds each variant from its flag alone. The two differ in whether a
    // description is present, which decides between text and goal icons in the row.
    static const auto make = [](bool withDescription) {
        AwardStaticData data;
        data.id = AwardId::PICK_X_KEYS_INGAME;
        data.title = "AWARD_PICK_X_KEYS_INGAME_TITLE";
        data.awardType = AwardStaticData::AwardType::Stat;
        data.useStatOffset = false;
        data.hasDescription = withDescription;
        // The description is optional and stays unset for the variant with goal icons.
        if (withDescription) {
            data.description = "KEYS_DESCRIPTION";
        }
        const std::pair<AwardTierType, int32_t> tiers[] = {{AwardTierType::Bronze, 1},
                                                           {AwardTierType::Silver, 2},
                                                           {AwardTierType::Gold, 3},
                                                           {AwardTierType::Diamond, 10}};
        for (const auto& [type, goalValue] : tiers) {
            AwardTier tier;
            tier.tierType = type;
            tier.reward = 5;
            auto goal = std::make_unique<AwardStatGoal>();
            goal->goal = goalValue;
            goal->stat = Stat::KeysCollected;
            // Each tier gets a goal object of its own, moved in because the list owns it.
            tier.listGoals.push_back(std::move(goal));
            data.missionTiers.emplace(type, std::move(tier));
        }
        return data;
    };
    // Outlive the rows, which hold the award until the engine goes.
    static const AwardStaticData withDescription = make(true);
    static const AwardStaticData withGoalIcons = make(false);
    return described ? withDescription : withGoalIcons;
}

} // namespace

// What a row shows of an award as it stands: the main icon's glitter and stars, the
// bar's fill, the tier track, and the description or the goal icons.
TEST_F(AwardsScreenWithAwardsTest, ARowShowsItsAwardAsItStands) {
    // Each case gives the keys picked up, the tiers already paid out and the expected look. In
    // "diamond under way", three keys have paid for Bronze, Silver and Gold, so three icons are
    // reached, the next is position 3, and the bar shows 3 of 10.
    struct Case {
        const char* name;
        int32_t keys;
        int payouts;
        bool preview;
        bool described;
        CellState state;
        bool glitter, stars, fill;
        int reached; // tier icons shown as reached
        int next;    // the tier icon being worked on, -1 for none
    } cases[] = {
        {"bronze, nothing yet", 0, 0, false, true, CellState::InProgress, false, false, false, 0, 0},
        {"bronze to collect", 1, 0, false, false, CellState::Collectible, true, false, false, 0, 0},
        {"silver under way", 1, 1, false, true, CellState::InProgress, false, false, true, 1, 1},
        {"diamond under way", 3, 3, false, false, CellState::InProgress, true, true, true, 3, 3},
        {"diamond just completed", 10, 4, true, true, CellState::PreviewFinished, true, false, false, 4, -1},
    };
    // The catalogue's keys award to collect stands first in the list: its row is in view.
    MakeKeysAwardCollectible();
    AwardsScreen& screen = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The statistic is set before the award is activated, so the award takes its state from
        // the value of this case.
        StatTools::SetValue(Stat::KeysCollected, c.keys);
        auto award = std::make_shared<StatAward>(FourTierKeysAward(c.described),
                                                 std::make_shared<PersistentAwardProgress>(), [](Award&) {});
        award->Activate();
        // Each payout moves the award on by one tier. Four of them with ten keys pass Diamond and
        // finish the award.
        for (int i = 0; i < c.payouts; ++i)
            award->RewardPayedOut();
        // Set after the payouts so that the case alone decides the mark, whatever the payouts did
        // to it.
        award->SetIsInPreview(c.preview);
        AwardCellHelper* row = RowOf(screen, AwardId::PICK_X_KEYS_INGAME);
        ASSERT_NE(row, nullptr);
        row->InitCell(award, &screen);
        ASSERT_EQ(row->currentCellState(), c.state);
        const AwardStarHandler* glitter = row->_mainGoalElementsHelper->_glitterOverlay.get();
        ASSERT_NE(glitter, nullptr);
        // Glitter and stars are separate: a Bronze award to collect has the glitter without moving
        // stars, and Diamond under way has both.
        EXPECT_EQ(glitter->gameObject()->activeSelf(), c.glitter);
        EXPECT_EQ(glitter->animeStars, c.stars);
        // The bar has a fill only while a tier is partly done. It is hidden at no progress, when
        // the award waits to be collected, and after the last tier.
        EXPECT_EQ(row->_progressBarFG->gameObject()->activeInHierarchy(), c.fill);
        int reached = 0;
        // Stays at -1 when no icon is highlighted, which is what a finished award should show.
        int next = -1;
        for (int i = 0; i < 4; ++i) {
            const AwardTierHelper& tier = *row->_tierIconHelpers[static_cast<size_t>(i)];
            reached += tier.activeElement->activeSelf() ? 1 : 0;
            if (tier.inactiveHighlightElement->activeSelf()) next = i;
        }
        EXPECT_EQ(reached, c.reached);
        EXPECT_EQ(next, c.next);
        EXPECT_EQ(row->_missionTextDescription->gameObject()->activeSelf(), c.described);
        EXPECT_EQ(row->_missionIconsDescriptionParent->activeSelf(), !c.described);
        // Let a preview's tier effect run out before the next filling.
        Frames(200);
    }
}

// The new-award badge: the exclamation mark for one, the number for more; it follows
// the count every frame on the awards screen until the count has once been zero.
TEST_F(AwardsScreenWithAwardsTest, TheBadgeShowsOneAsAMarkMoreAsANumberAndStopsFollowingAtZero) {
    // An output of the call below. This test needs only the list.
    bool collectible = false;
    const AwardsManager::AwardList awards = AwardsManager::instance().GetSortedListAwards(collectible);
    ASSERT_GE(awards.size(), 2u);
    // Marks the first count awards as new and clears all the others, so the number of new awards
    // is exactly count, whatever was set before.
    const auto markNew = [&](size_t count) {
        for (size_t i = 0; i < awards.size(); ++i)
            awards[i]->SetIsNew(i < count);
    };
    markNew(2);
    engine::GameObject* badge = engine::GameObject::Create("Badge");
    // Inactive until its parts are assigned, so that the refresh on enabling does not run with
    // empty fields.
    badge->SetActive(false);
    auto* helper = badge->AddComponent<AwardsNotificationHelper>();
    helper->notificationIcon = engine::GameObject::Create("Icon");
    helper->exclamationMark = engine::GameObject::Create("Mark");
    helper->notificationLabel = engine::GameObject::Create("Number")->AddComponent<engine::ui::Label>();
    const auto shown = [&] {
        return std::vector<bool>{helper->notificationIcon->activeSelf(), helper->exclamationMark->activeSelf(),
                                 helper->notificationLabel->gameObject()->activeSelf()};
    };
    using Shown = std::vector<bool>; // icon, mark, number
    badge->SetActive(true);
    EXPECT_EQ(shown(), (Shown{true, false, true}));
    EXPECT_EQ(helper->notificationLabel->text(), "2");

    markNew(1);
    // The front screen is showing, so the frame leaves the badge alone although the count has
    // dropped from 2 to 1.
    Frame();
    EXPECT_EQ(shown(), (Shown{true, false, true})) << "away from the awards screen it keeps what it showed";
    Open();
    EXPECT_EQ(shown(), (Shown{true, true, false}));
    // Reaching zero hides all three parts and also ends the following, which the step after this
    // one shows by raising the count again.
    markNew(0);
    Frame();
    EXPECT_EQ(shown(), (Shown{false, false, false}));
    markNew(3);
    Frames(2);
    EXPECT_EQ(shown(), (Shown{false, false, false})) << "once at zero it stops following";
    // Switching the badge off and on again is what brings it up to date once it has stopped
    // following.
    badge->SetActive(false);
    badge->SetActive(true);
    EXPECT_EQ(shown(), (Shown{true, false, true})) << "enabling refreshes it";
    EXPECT_EQ(helper->notificationLabel->text(), "3");
}

// Finished awards with texts whose seven arguments are visible: the description's
// words and its number each take their colour tag.
class AwardsFinishedRowTest : public AwardsScreenWithAwardsTest {
protected:
    // Writes a small set of texts for the awards' own keys, points the resources at it and reloads
    // the localization. Then every award is finished, so the list fills with finished rows.
    void SetUp() override {
        AwardsScreenWithAwardsTest::SetUp();
        bool collectible = false;
        awards = AwardsManager::instance().GetSortedListAwards(collectible);
        // Sets, because awards may share a text key and each key should appear once in the JSON
        // object.
        std::set<std::string> keys, titles;
        for (const auto& award : awards) {
            titles.insert(award->awardsData().title);
            const AwardStaticData& data = award->awardsData();
            if (data.description) keys.insert(*data.description);
            if (data.descriptionForOneItemGoal) keys.insert(*data.descriptionForOneItemGoal);
        }
        std::string texts = "{";
        // In each text, arguments 0, 2 and 5 open a colour tag, 1, 4 and 6 close it, and 3 is the
        // number. The text starts with its own key, so a test can tell which description was
        // chosen.
        for (const std::string& key : keys)
            texts += "\"" + key + "\": \"" + key + " {0}run{1} {2}{3}{4} {5}times{6}\", ";
        // A title translates to its own key, which lets the test find a row's award from the text
        // of its title label.
        for (const std::string& title : titles)
            texts += "\"" + title + "\": \"" + title + "\", ";
        // The loops leave a comma after each entry, so this last entry without one keeps the JSON
        // valid.
        texts += "\"AWARDS_TITLE\": \"Awards\"}";
        m_previousRoot = engine::Resources::Root();
        // The root moves before the locale data is reset and read again, so that the new files are
        // the ones loaded. The old root is kept for TearDown.
        engine::Resources::SetRoot(resources.path().string());
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        Strings::ResetForTests();
        resources.Write("Tessal/LocalizationManager/LocaleData.json",
                        R"({"_locales": [{"nativeName":"en","isEnabled":true,"language":"en","region":"",)"
                        R"("extraRegions":[]}]})");
        resources.Write("Tessal/LocalizationManager/text/en_locale.json", texts);
        Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
        for (const Strings::Language& language : Strings::languages)
            Strings::SetLanguage(language);
        for (const auto& award : awards)
            award->SetAwardState(AwardState::Finished);
    }
    // The localization is reset while the temporary folder still exists, and the root is restored
    // before the base fixture takes the rest down.
    void TearDown() override {
        Strings::ResetForTests();
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        engine::Resources::SetRoot(m_previousRoot);
        AwardsScreenWithAwardsTest::TearDown();
    }

    AwardsManager::AwardList awards;
    TempFolder resources;
    std::string m_previousRoot;
};

TEST_F(AwardsFinishedRowTest, AFinishedRowColoursItsDescriptionsWordsAndNumberAndTakesTheCompletedLook) {
    AwardsScreen& screen = Open();
    int described = 0;
    for (const auto& container : screen._awardListView->recycler()->activeContainers) {
        const auto* refs = std::any_cast<UI::AwardCellReferences>(&container->controlComponent);
        AwardFinishedCellHelper* row = refs ? refs->awardFinishedCellHelper.get() : nullptr;
        // Cells without a finished row, such as the title and the spacer, are passed over.
        if (!row) continue;
        const Award* award = nullptr;
        // The row is matched by its title label. This works because the texts written in SetUp
        // translate each title to its own key.
        for (const auto& a : awards)
            if (a->awardsData().title == row->_missionTitle->text()) award = a.get();
        ASSERT_NE(award, nullptr) << row->_missionTitle->text();
        const AwardStaticData& data = award->awardsData();
        SCOPED_TRACE(data.title);
        // Colours are compared as Color32, so that small differences between the floating-point
        // values do not matter.
        EXPECT_EQ(engine::Color32(row->_missionTitle->color()), AwardFinishedCellHelper::COMPLETED_TITLE_TEXT_COLOR);
        EXPECT_EQ(engine::Color32(row->_missionTitle->effectColor()),
                  AwardFinishedCellHelper::COMPLETED_TITLE_TEXT_SHADOW_COLOR);
        EXPECT_EQ(engine::Color32(row->_cellBackground->color()),
                  AwardFinishedCellHelper::COMPLETE_SEGMENT_BACKGROUND_COLOR);
        // Both the flag and the text itself are needed. An award with only one of them shows its
        // goal icons.
        const bool hasDescription = data.hasDescription && data.description.has_value();
        EXPECT_EQ(row->_missionTextDescription->gameObject()->activeSelf(), hasDescription);
        EXPECT_EQ(row->_missionIconsDescriptionParent->activeSelf(), !hasDescription);
        if (!hasDescription) continue;
        ++described;
        const int32_t first = award->goals() && !award->goals()->empty() ? (*award->goals())[0]->goal : 0;
        // An award may have a separate text for a goal of one item. It is used only when that text
        // exists, its flag is set and the first goal is exactly 1.
        const std::string key = data.hasAnotherDescriptionForOneItemGoal && data.descriptionForOneItemGoal && first == 1
                                    ? *data.descriptionForOneItemGoal
                                    : *data.description;
        // For a key K and a first goal of 10 the label reads K [549133]run[-] [015A01]10[-]
        // [549133]times[-]. The words share one colour and the number has its own.
        EXPECT_EQ(row->_missionTextDescription->text(),
                  key + " [549133]run[-] [015A01]" + std::to_string(first) + "[-] [549133]times[-]");
        EXPECT_EQ(engine::Color32(row->_missionTextDescription->color()), engine::Color32(engine::Color::white()));
    }
    // The loop skips rows without a description, so without this check it could pass having
    // compared no text at all.
    EXPECT_GT(described, 0) << "some shown row has a description";
}

// A diamond award under way: its can's stars, as the row template has them, twinkle
// each in turn, one after another wait of one to three seconds.
TEST_F(AwardsScreenWithAwardsTest, TheStarsOfADiamondAwardUnderWayTwinkleOnTheirOwn) {
    MakeKeysAwardCollectible();
    AwardsScreen& screen = Open();
    // Lowered only after the screen has opened with the keys award in view. Three keys and three
    // payouts leave the new award working on Diamond, the tier whose stars move.
    StatTools::SetValue(Stat::KeysCollected, 3);
    auto award = std::make_shared<StatAward>(FourTierKeysAward(false), std::make_shared<PersistentAwardProgress>(),
                                             [](Award&) {});
    award->Activate();
    for (int i = 0; i < 3; ++i)
        award->RewardPayedOut();
    AwardCellHelper* row = RowOf(screen, AwardId::PICK_X_KEYS_INGAME);
    ASSERT_NE(row, nullptr);
    row->InitCell(award, &screen);
    const AwardStarHandler* glitter = row->_mainGoalElementsHelper->_glitterOverlay.get();
    ASSERT_NE(glitter, nullptr);
    ASSERT_TRUE(glitter->animeStars);
    ASSERT_EQ(glitter->_stars.size(), 3u);
    // Counts the frames in which each star is playing, not the number of twinkles, so any value
    // above zero means that the star has moved.
    std::vector<int> twinkled(glitter->_stars.size(), 0);
    // At sixty frames a second this is four seconds. The longest wait is three, which leaves time
    // for even the slowest star to start.
    for (int frame = 0; frame < 60 * 4; ++frame) {
        Frame();
        for (size_t i = 0; i < glitter->_stars.size(); ++i) {
            const engine::Animation* star = glitter->_stars[i].get();
            ASSERT_NE(star, nullptr);
            if (star->isPlaying()) ++twinkled[i];
        }
    }
    for (size_t i = 0; i < twinkled.size(); ++i)
        EXPECT_GT(twinkled[i], 0) << "star " << i;
}
