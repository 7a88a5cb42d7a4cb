// The weekly hunt's prize icons: which template a prize gets from the built-in
// asset and from a per-object table, and where a hunt icon sits and how high it is
// by the place it shows in.
#include "events/hunt/PrizeIconPrefabData.h"

#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Sprite.h"
#include "progression/records/CelebrationReward.h"
#include "progression/records/Upgrades.h"
#include "support/EngineTest.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Prize = WeeklyHuntData::WeeklyHuntPrize;
using PrizeData = WeeklyHuntData::PrizeData;
using Origin = UI::Screens::RewardManagement::CelebrationRewardOrigin;
using Type = UI::Screens::RewardManagement::CelebrationRewardType;
using Board = Info::Boards::BoardId;
using Placement = WeeklyHuntIconPositioning::IconPlacement;

// Sets the reward type and the board; the origin and the upgrade keep PrizeData's defaults.
// FromOrigin and Upgrade likewise fill one field each, so a case shows which field alone is enough
// to find the icon.
PrizeData Reward(Type type, Board board = Board::normal) {
    PrizeData prize;
    prize.rewardType = type;
    prize.boardId = board;
    return prize;
}
PrizeData FromOrigin(Origin origin) {
    PrizeData prize;
    prize.celebrationRewardOrigin = origin;
    return prize;
}
PrizeData Upgrade(UpgradeType upgrade) {
    PrizeData prize;
    prize.upgradeType = upgrade;
    return prize;
}

class PrizeIconsTest : public EngineTest {
protected:
    // The template has to be registered before a test asks for PrizeIconPrefabData::instance(),
    // and it goes again in TearDown while the engine the base class set up is still there.
    void SetUp() override {
        EngineTest::SetUp();
        PrizeIconPrefabData::RegisterTemplate();
    }
    void TearDown() override {
        PrizeIconPrefabData::UnregisterTemplate();
        EngineTest::TearDown();
    }
};

TEST_F(PrizeIconsTest, EachPrizeKindGetsTheAssetsIconOfItsName) {
    struct Case {
        PrizeData prize;
        const char* icon;
    };
    // The icon's name follows the asset and can't be worked out from the board's id: londonBoard01
    // gives ChristmasBoardIcon, while londonBoard03 gives NorthpoleBoard2016Icon. A new board
    // therefore needs its own pair here.
    const std::vector<Case> cases = {
        {Reward(Type::keys), "KeyIcon"},
        {Reward(Type::coins), "CoinIcon"},
        {FromOrigin(Origin::WeeklyChallengeSuperMysteryBox), "SuperMysteryBoxIcon"},
        {FromOrigin(Origin::WeeklyChallengeTokenMysteryBox), "TokenMysteryBoxIcon"},
        {Upgrade(UpgradeType::hoverboard), "HoverboardIcon"},
        {Upgrade(UpgradeType::scorebooster), "ScoreBoosterIcon"},
        {Upgrade(UpgradeType::headstart2000), "HeadstartIcon"},
        {Reward(Type::specialBoard, Board::londonBoard01), "ChristmasBoardIcon"},
        {Reward(Type::specialBoard, Board::rioBoard02), "RioBoard2Icon"},
        {Reward(Type::specialBoard, Board::londonBoard03), "NorthpoleBoard2016Icon"},
        {Reward(Type::specialBoard, Board::cherry), "CherryBoardIcon"},
        {Reward(Type::specialBoard, Board::chick), "ChickyBoardIcon"},
        {Reward(Type::specialBoard, Board::washingtonBoard01), "EagleBoardIcon"},
        {Reward(Type::specialBoard, Board::halloweenBoard01), "PumpkinBoardIcon"},
    };
    PrizeIconPrefabData* data = PrizeIconPrefabData::instance();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(PrizeIconPrefabData::instance(), data) << "loaded once";
    for (const Case& c : cases) {
        engine::GameObject* icon = data->GetPrefab(c.prize);
        // Stops the test on a missing icon, since the next line reads its name through the
        // pointer.
        ASSERT_NE(icon, nullptr) << c.icon;
        EXPECT_EQ(icon->name(), c.icon);
    }
}

TEST_F(PrizeIconsTest, ACharacterPrizeOrAnUnknownOneHasNoIconAndSaysWhy) {
    PrizeIconPrefabData* data = PrizeIconPrefabData::instance();
    ASSERT_NE(data, nullptr);
    struct Case {
        PrizeData prize;
        const char* error;
    };
    // Two different failures. The character is recognised as a kind of prize but has no model, so
    // the message names FestiveDuskCharacter although the case sets no more than the type. The
    // trophy matches no kind, so the message falls back to the reward type's own name.
    const Case cases[] = {
        {Reward(Type::character), "Prize 'FestiveDuskCharacter' doesn't have a model set"},
        {Reward(Type::trophy), "Unable to find icon prefab for prize 'trophy'"},
    };
    for (const Case& c : cases) {
        // A capture for each case, so the error logged for the character can't satisfy the check
        // for the trophy.
        engine::ScopedLogCapture log;
        EXPECT_EQ(data->GetPrefab(c.prize), nullptr) << c.error;
        EXPECT_TRUE(log->Contains(engine::LogType::Error, c.error)) << c.error;
    }
}

TEST_F(PrizeIconsTest, TheObjectsOwnTableGivesTheFirstEntryOfTheKind) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    auto* references = holder->AddComponent<PrizeIconPrefabReferences>();
    engine::GameObject* keys = engine::GameObject::CreateAsset("keys");
    engine::GameObject* otherKeys = engine::GameObject::CreateAsset("other keys");
    // Coin is listed with an empty reference and Key is listed twice. The three lookups below
    // cover a first match among duplicates, an entry found without a model, and a kind that has no
    // entry.
    references->modelReferences = {{Prize::Coin, {}},
                                   {Prize::Key, engine::Ref<engine::GameObject>(keys)},
                                   {Prize::Key, engine::Ref<engine::GameObject>(otherKeys)}};
    EXPECT_EQ(references->GetPrefab(Reward(Type::keys)), keys);
    {
        engine::ScopedLogCapture log;
        EXPECT_EQ(references->GetPrefab(Reward(Type::coins)), nullptr);
        EXPECT_TRUE(log->Contains(engine::LogType::Error, "Prize 'Coin' doesn't have a model set"));
    }
    {
        engine::ScopedLogCapture log;
        // The table has no hoverboard entry. The error names the reward type, which Upgrade()
        // leaves unset, so it reads '_notset' and not the name of the upgrade.
        EXPECT_EQ(references->GetPrefab(Upgrade(UpgradeType::hoverboard)), nullptr);
        EXPECT_TRUE(log->Contains(engine::LogType::Error, "Unable to find icon prefab for prize '_notset'"));
    }
}

// Covers the placements that move or resize the icon and two that leave it alone. The expected
// positions hold for an icon that starts at (5, 7, 0); CelebrationPopup, for one, keeps x at 5 and
// brings y to 3.
TEST_F(PrizeIconsTest, AnIconIsSizedAndPlacedOnceByWhereItShows) {
    struct Case {
        Placement placement;
        engine::Vector3 position;
        int32_t height;
    };
    const engine::Vector3 start{5, 7, 0};
    const Case cases[] = {
        {Placement::SlideIn, {37, 1, 0}, 36},
        {Placement::IngameCounter, {-18, -15.5f, 0}, 31},
        {Placement::IngameCounterBackground, {-40, 0, 0}, 20},
        {Placement::WeeklyHuntPageProgress, {16, 0, 0}, 29},
        {Placement::CelebrationPopup, {5, 3, 0}, 33},
        {Placement::FrontUIButton, start, 20},
        {Placement::NotSet, start, 20},
    };
    for (const Case& c : cases) {
        const std::string name = "placement " + std::to_string(static_cast<int>(c.placement));
        engine::GameObject* row = engine::GameObject::Create("Row");
        auto* layout = row->AddComponent<UI::Generic::Layout::HorizontalLayout>();
        engine::GameObject* icon = engine::GameObject::Create("Icon");
        icon->transform()->SetParent(row->transform(), false);
        icon->transform()->SetLocalPosition(start);
        auto* sprite = icon->AddComponent<engine::ui::Sprite>();
        // The starting height of 20 is also the expected height for FrontUIButton, NotSet and
        // IngameCounterBackground. For the last of these the new position is what shows that the
        // placement was applied.
        sprite->SetDimensions(40, 20);
        // The icon is inactive while the component is added and given its placement. Its first
        // enabling then already sees the case's value; on an active icon it could place itself by
        // the default one, and it does so once per enabling.
        icon->SetActive(false);
        auto* positioning = icon->AddComponent<WeeklyHuntIconPositioning>();
        positioning->_placement = c.placement;
        icon->SetActive(true);
        Frames(2);
        const engine::Vector3 at = icon->transform()->localPosition();
        EXPECT_FLOAT_EQ(at.x, c.position.x) << name;
        EXPECT_FLOAT_EQ(at.y, c.position.y) << name;
        EXPECT_FLOAT_EQ(at.z, c.position.z) << name;
        EXPECT_EQ(sprite->height(), c.height) << name;
        EXPECT_FALSE(positioning->enabled()) << name << ": placed once per enabling";
        // CelebrationPopup reaches beyond the icon and sets the padding of the parent's layout to
        // 5. That is why the row carries a HorizontalLayout; under the other placements its
        // padding stays 0.
        EXPECT_EQ(layout->padding, c.placement == Placement::CelebrationPopup ? 5 : 0) << name;
        // Moved by someone else later, it stays there.
        icon->transform()->SetLocalPosition({1, 1, 0});
        // The component has switched itself off by now, so another frame must not pull the icon
        // back to the position of its placement.
        Frames(1);
        EXPECT_FLOAT_EQ(icon->transform()->localPosition().x, 1.0f) << name;
        engine::Destroy(row);
        Frames(1);
    }
}

} // namespace
