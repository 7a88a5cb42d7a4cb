// The daily filler deal over a stepped clock: drawn on a fresh save and saved at
// once, never yesterday's character while two qualify, super mystery boxes when no
// token pack is useful, kept when the clock goes back, and content checked first.
#include "engine/animation/Animation.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/utilities/time/CDateTime.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/LiveEvents.h"
#include "progression/records/MysteryBox.h"
#include "progression/records/Outfits.h"
#include "progression/rewards/RewardManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/UserSave.h"
#include "support/TimeTestSupport.h"
#include "ui/framework/animations/UnscaledAnimation.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/store/StoreTestSupport.h"
#include "ui/store/screen/deals/StoreEventFillerContainerSmall.h"

#include <gtest/gtest.h>

namespace {

using ItemType = IngameShopItems::IngameShopItemType;
using engine::GameObject;

// Sets up a store at a fixed midday with an empty reward queue and freshly loaded shop items. The
// link between test and cell is the deal record in the user save: the cell draws into it, and the
// tests read or overwrite it through Deal().
class FillerDealTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Midday, so that a few hours either way stay on the same day.
        clock.SetUtcTicks(engine::ManualClock::kDefaultStartTicks + 12 * 3600 * TimeSpan::TicksPerSecond);
        // The clock is moved before the store world comes up, so whatever reads the time from here
        // on sees midday.
        world.Up();
        // The reward queue and the shop items are static and would otherwise carry over from an
        // earlier test.
        RewardManager::ResetForTests();
        IngameShopItems::ResetForTests();
        MakeRoot();
    }
    void TearDown() override {
        RewardManager::ResetForTests();
        world.Down();
        UiTest::TearDown();
    }
    // The cell with a buy button that the hit test reaches; it starts on the next frame.
    StoreEventFillerContainerSmall* MakeCell() {
        GameObject* object = Child(m_root, "FillerDeal");
        auto* cell = object->AddComponent<StoreEventFillerContainerSmall>();
        GameObject* buttonObject = Child(object, "BuyButton", {0, -30, 0});
        // Sized before the collider is fitted to it, so the tap has an area to land on.
        auto* sprite = buttonObject->AddComponent<engine::ui::Sprite>();
        sprite->SetDimensions(60, 20);
        buttonObject->AddComponent<engine::ui::BoxCollider>()->FitToWidget(sprite);
        buttonObject->AddComponent<engine::ui::ClickEvent>()->Add(
            *cell, [](engine::Component& c) { static_cast<StoreEventFillerContainerSmall&>(c).OnClick(); }, "OnClick");
        auto* look = buttonObject->AddComponent<UIButtonOverlayOff>();
        look->_fillSprite = sprite;
        cell->_buyButton = look;
        button = buttonObject;
        cell->_buyButtonLabel = Child(buttonObject, "Label")->AddComponent<engine::ui::Label>();
        cell->_subtitleText = Child(object, "Subtitle")->AddComponent<engine::ui::Label>();
        // The cell starts in this frame and draws a deal if the saved one is out of date. What the
        // draw depends on, such as owned tokens, therefore has to be arranged before MakeCell().
        Frame();
        return cell;
    }
    // Looks the record up anew on each call. A reference kept across a SaveManager reset would
    // point into the old save, so tests that reload call this again.
    static StoreEventFillerDealSaveData& Deal() { return *UserSave::currentStoreFillerDeal(); }
    // Every token character owned with every token outfit: no pack is useful.
    static void UseUpEveryToken() {
        for (Characters::CharacterId id : MysteryBox::TOKEN_REWARD_IDS) {
            CharacterManager::UnlockCharacter(id, false);
            // A character without an outfit list needs no more than the unlock above.
            if (auto outfits = Outfits::TryGetOutfitsForCharacter(id))
                for (size_t i = 0; i < outfits->size(); ++i)
                    CharacterManager::UnlockOutfit(id, static_cast<int32_t>(i) + 1);
        }
    }

    // With local time equal to UTC, the midnight that Today() gives agrees with the UTC ticks the
    // tests put on the clock.
    ScopedTimeZone utc{"UTC0"};
    storetest::StoreWorld world;
    GameObject* button = nullptr;
};

TEST_F(FillerDealTest, AFreshSaveDrawsADealAndSavesItAtOnce) {
    // A new save carries a start date before today, which is what makes the cell draw when it
    // starts.
    ASSERT_LT(Deal().currentStoreFillerDealStartTime, Tessal::CDateTime::Today());
    StoreEventFillerContainerSmall* cell = MakeCell();
    EXPECT_EQ(Deal().currentStoreFillerDealStartTime, Tessal::CDateTime::Today());
    EXPECT_EQ(Deal().fillerDealType, ItemType::fillercharactertokens);
    const Characters::CharacterId drawn = Deal().fillerDealTokenType;
    // From midday to midnight is 12 hours; asking for more than 11 leaves room for the frames that
    // have run.
    EXPECT_GT(cell->timeLeft(), TimeSpan::FromHours(11));
    // What a restart reads back.
    SaveManager::ResetForTests();
    // The test itself does not save, so the values read after this have to be what the cell wrote
    // when it drew.
    SaveManager::Init();
    EXPECT_EQ(Deal().currentStoreFillerDealStartTime, Tessal::CDateTime::Today());
    EXPECT_EQ(Deal().fillerDealTokenType, drawn);
}

TEST_F(FillerDealTest, YesterdaysCharacterIsNotDrawnWhileAnotherQualifies) {
    // The draw is random, so it is repeated. Were the pick even between just two characters, a
    // draw that ignored yesterday's would pass 40 rounds about once in 2 to the power of 40.
    for (int draw = 0; draw < 40; ++draw) {
        // Put back in each round, because the draw before has overwritten it.
        Deal().fillerDealTokenType = Characters::CharacterId::rivet;
        StoreEventFillerContainerSmall::ResetCurrentFillerDeal();
        // In a box deal the token character means nothing, and the check below would pass without
        // proving anything.
        ASSERT_EQ(Deal().fillerDealType, ItemType::fillercharactertokens);
        EXPECT_NE(Deal().fillerDealTokenType, Characters::CharacterId::rivet);
    }
}

TEST_F(FillerDealTest, WithNoUsefulTokenPackABoxDealQueuesItsPayoutOfBoxes) {
    // Comes before MakeCell(), which already draws the deal.
    UseUpEveryToken();
    // Fills the purse, so the tap is not turned down for lack of keys.
    InventorySave::IncreaseKeys(1000, "test");
    StoreEventFillerContainerSmall* cell = MakeCell();
    ASSERT_EQ(Deal().fillerDealType, ItemType::fillersupermysterybox);
    const int32_t index = Deal().fillerDealIndex;
    // Either of the two box offers may be drawn. The expected price and payout are read at the
    // drawn index, so the test holds for both.
    ASSERT_TRUE(index == 0 || index == 1);
    const auto* boxes = IngameShopItems::instance()->GetItem(ItemType::fillersupermysterybox);
    const int32_t expected = boxes->payoutAmounts()[static_cast<size_t>(index)];
    EXPECT_EQ(cell->_buyButtonLabel->text(), std::to_string(boxes->prices()[static_cast<size_t>(index)]));
    TapOn(*button);
    Frame();
    EXPECT_TRUE(Deal().currentStoreFillerDealPurchased);
    // Boxes are queued one by one, so the count equals the payout. A token pack, by contrast, is a
    // single reward with an amount.
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), expected);
    EXPECT_EQ(cell->_buyButtonLabel->text(), "Purchased");
    EXPECT_FALSE(engine::ui::Query::IsEnabled(*button));
}

TEST_F(FillerDealTest, ATokenDealBoughtQueuesItsPackAndOneThatTurnsUselessIsReplacedUntilMidnight) {
    using UI::Screens::RewardManagement::CelebrationRewardType;
    using UI::Screens::RewardManagement::UnlockItemSource;
    InventorySave::IncreaseKeys(1000, "test");
    InventorySave::IncreaseCoins(1000000, "test");
    StoreEventFillerContainerSmall* cell = MakeCell();
    ASSERT_EQ(Deal().fillerDealType, ItemType::fillercharactertokens);
    const DateTime start = Deal().currentStoreFillerDealStartTime;
    // The token deal pays out the first entry of its list.
    const int32_t pack = IngameShopItems::instance()->GetItem(ItemType::fillercharactertokens)->payoutAmounts().front();

    // The drawn character's tokens become useless before the deal is bought: another
    // deal at once, with the same end at the coming midnight.
    const Characters::CharacterId first = Deal().fillerDealTokenType;
    CharacterManager::UnlockCharacter(first, false);
    if (auto outfits = Outfits::TryGetOutfitsForCharacter(first))
        for (size_t i = 0; i < outfits->size(); ++i)
            CharacterManager::UnlockOutfit(first, static_cast<int32_t>(i) + 1);
    // One frame is enough for the cell to notice that its deal has become useless; the test does
    // not ask it to refresh.
    Frame();
    ASSERT_EQ(Deal().fillerDealType, ItemType::fillercharactertokens);
    EXPECT_NE(Deal().fillerDealTokenType, first);
    // The end is counted from the start date, so an unchanged start keeps the same midnight.
    EXPECT_EQ(Deal().currentStoreFillerDealStartTime, start);
    EXPECT_FALSE(Deal().currentStoreFillerDealPurchased);
    EXPECT_TRUE(engine::ui::Query::IsEnabled(*button));

    // Read after the replacement, as this is the character the purchase has to deliver, and not
    // the first one.
    const Characters::CharacterId offered = Deal().fillerDealTokenType;
    TapOn(*button);
    Frame();
    EXPECT_TRUE(Deal().currentStoreFillerDealPurchased);
    const std::vector<RewardManager::RewardPtr> queued = RewardManager::GetRewardsToUnlockForCelebration();
    // Guards the reads of queued[0] and shows that the pack is one reward carrying the whole
    // amount.
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0]->characterId, offered);
    EXPECT_EQ(queued[0]->amount, pack);
    EXPECT_EQ(queued[0]->rewardType, CelebrationRewardType::token);
    EXPECT_EQ(queued[0]->unlockItemSource, UnlockItemSource::FillerSale);
    EXPECT_EQ(cell->_buyButtonLabel->text(), "Purchased");
    EXPECT_FALSE(engine::ui::Query::IsEnabled(*button));
}

// A special event running, or none.
class RunningEvent : public ILiveEvents, public ILiveEvents::IActiveEvent {
public:
    // One object plays both the event source and the active event. It ignores which type is asked
    // for and returns null while the type is None.
    const ILiveEvents::IActiveEvent* GetActiveEventManager(OvEventType) const override {
        return type == OvEventType::None ? nullptr : this;
    }
    bool IsBoardAwardedInCurrentPeriod(Info::Boards::BoardId) const override { return false; }
    OvEventType GetEventType() const override { return type; }
    std::optional<Characters::CharacterId> GetCharacterValue() const override { return std::nullopt; }
    std::optional<Info::Boards::BoardId> GetBoardValue() const override { return std::nullopt; }
    std::vector<Characters::CharacterId> GetCharacterList() const override { return {}; }

    // Changed by the test between rows; the installed object picks it up without being installed
    // again.
    OvEventType type = OvEventType::None;
};

TEST_F(FillerDealTest, TheEventIconShowsOnTheBoxDealOnlyWhileTheBiggerJackpotRuns) {
    RunningEvent events;
    // The event source is a global pointer, here aimed at a local object. The old one is kept and
    // put back at the end, before the local goes out of scope.
    ILiveEvents* before = LiveEvents::instance();
    LiveEvents::Install(&events);
    StoreEventFillerContainerSmall* cell = MakeCell();
    cell->_subIconEventIcon = Child(cell->gameObject(), "EventIcon")->AddComponent<engine::ui::Sprite>();
    // The icon needs both the box deal and the BiggerJackpot event; the other rows break one of
    // the two conditions.
    const struct {
        ItemType deal;
        OvEventType event;
        bool shown;
    } cases[] = {
        {ItemType::fillersupermysterybox, OvEventType::BiggerJackpot, true},
        {ItemType::fillersupermysterybox, OvEventType::SuperMysteryBox, false},
        {ItemType::fillersupermysterybox, OvEventType::None, false},
        {ItemType::fillercharactertokens, OvEventType::BiggerJackpot, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.event));
        events.type = c.event;
        // Writes the deal straight into the save in place of a random draw. UpdateContent() then
        // shows it without a frame passing.
        Deal().fillerDealType = c.deal;
        Deal().fillerDealIndex = 0;
        Deal().fillerDealTokenType = Characters::CharacterId::rivet;
        cell->UpdateContent();
        EXPECT_EQ(cell->_subIconEventIcon->gameObject()->activeSelf(), c.shown);
    }
    LiveEvents::Install(before);
}

TEST_F(FillerDealTest, AClockSetBackKeepsTheDealAndMidnightDrawsANewOne) {
    MakeCell();
    const DateTime start = Deal().currentStoreFillerDealStartTime;
    // Marks the deal, so a redraw would show up as a cleared flag even if it picked the same item.
    Deal().currentStoreFillerDealPurchased = true;
    // Three days back puts today before the deal's start date, which must not count as a new day.
    clock.SetUtcTicks(clock.UtcTicks() - 3 * 24 * 3600 * TimeSpan::TicksPerSecond);
    Frames(3);
    EXPECT_EQ(Deal().currentStoreFillerDealStartTime, start);
    EXPECT_TRUE(Deal().currentStoreFillerDealPurchased);
    // Counted from the deal's start and not from the current clock: 24 hours and one second later
    // is just past the next midnight.
    clock.SetUtcTicks(start.Ticks() + 24 * 3600 * TimeSpan::TicksPerSecond + TimeSpan::TicksPerSecond);
    Frames(3);
    EXPECT_EQ(Deal().currentStoreFillerDealStartTime, start.AddDays(1));
    EXPECT_FALSE(Deal().currentStoreFillerDealPurchased);
}

TEST_F(FillerDealTest, ShopItemsWithTooFewPricesOrPayoutsAreRefusedAtLoad) {
    // A copy, so the spoiled versions below leave the loaded items as they are.
    const IngameShopItems shipped = *IngameShopItems::instance();
    EXPECT_TRUE(StoreEventFillerContainerSmall::IsContentValid(shipped));
    const struct {
        const char* name;
        // A plain function pointer is enough, since the lambdas capture nothing. The box rows cut
        // a list to one entry, because a box deal may be drawn with index 0 or 1 and needs both; a
        // token deal needs one.
        void (*spoil)(IngameShopItems&);
    } cases[] = {
        {"no token payout", [](IngameShopItems& i) { i._fillerCharacterTokens._payoutAmounts.clear(); }},
        {"no token price", [](IngameShopItems& i) { i._fillerCharacterTokens._prices.clear(); }},
        {"one box price", [](IngameShopItems& i) { i._fillerSuperMysteryBox._prices.resize(1); }},
        {"one box payout", [](IngameShopItems& i) { i._fillerSuperMysteryBox._payoutAmounts.resize(1); }},
    };
    for (const auto& c : cases) {
        // Starts from the shipped items in each row, so a refusal is due to that row's change
        // alone.
        IngameShopItems items = shipped;
        c.spoil(items);
        EXPECT_FALSE(StoreEventFillerContainerSmall::IsContentValid(items)) << c.name;
    }
}

} // namespace

namespace {

TEST_F(FillerDealTest, TheTokenModelAndTheBoxIconPlayTheirClips) {
    StoreEventFillerContainerSmall* cell = MakeCell();
    auto tokenClip = std::make_shared<engine::AnimationClip>("token_spin", 1.0f);
    auto boxClip = std::make_shared<engine::AnimationClip>("box_wobble", 1.0f);
    cell->_tokenAnimation = tokenClip;
    cell->_mysteryBoxAnimation = boxClip;
    cell->_icon = Child(cell->gameObject(), "BoxIcon")->AddComponent<engine::ui::Sprite>();
    // Numbered names let the check below tell which prefab was picked: for rivet it has to be the
    // one at index 1, "Token1".
    for (int i = 0; i < 5; ++i) {
        Menus::RenderTextureObject token;
        token.name = "Token" + std::to_string(i);
        cell->_tokenPrefabs.push_back(token);
    }

    Deal().fillerDealType = ItemType::fillercharactertokens;
    Deal().fillerDealTokenType = Characters::CharacterId::rivet;
    cell->UpdateContent();
    const Menus::DefaultRenderTextureSetup* setup = cell->tokenModelRenderTexture();
    ASSERT_NE(setup, nullptr);
    // The token comes first in the list, so index 0 below is the token.
    ASSERT_EQ(setup->renderTextureObjects.size(), 2u) << "the token and the stars";
    EXPECT_EQ(setup->renderTextureObjects[0].name, "Token1");
    EXPECT_EQ(setup->renderTextureObjects[0].animationClip, tokenClip);

    Deal().fillerDealType = ItemType::fillersupermysterybox;
    Deal().fillerDealIndex = 0;
    cell->UpdateContent();
    // The repeated call is deliberate: a second animation component on the icon would make the
    // count below 2.
    cell->UpdateContent();
    const auto animators = cell->_icon->gameObject()->GetComponents<UI::Generic::UnscaledAnimation>();
    ASSERT_EQ(animators.size(), 1u) << "added once, however often the box deal is shown";
    EXPECT_EQ(animators[0]->clip(), boxClip);
    EXPECT_TRUE(animators[0]->loop());
    EXPECT_TRUE(animators[0]->playAutomatically());
    EXPECT_TRUE(animators[0]->isPlaying());
}

} // namespace
