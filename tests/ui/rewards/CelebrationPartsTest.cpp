// The celebration's label texts, the reward icons, the double-up rules and the
// board-bundle panels.
#include "CelebrationTestSupport.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Debug.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "presentation/boards/HoverboardBundle.h"
#include "progression/records/Characters.h"
#include "support/EngineTest.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/rewards/boards/BoardBundleItem.h"
#include "ui/rewards/celebration/CelebrationPopupLabelTemplate.h"
#include "ui/rewards/celebration/MysteryBoxMultiplyButton.h"
#include "ui/rewards/celebration/RewardToIcon.h"
#include "ui/rewards/celebration/SuperMysteryBoxEffect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using UI::Helpers::RewardToIcon;
using UI::Popups::BoardBundlePopupInternal::BoardBundleItem;
using UI::Popups::BoardBundlePopupInternal::BundleIcon;

// One label block made from the popup's own template.
class CelebrationLabelTest : public CelebrationTest {
protected:
    // The popup is put up only to reach its label template, and the reward used for that does not
    // matter to the tests. The block is a separate copy, and one frame runs before a test touches
    // it.
    void SetUp() override {
        CelebrationTest::SetUp();
        Queue(Make(Origin::CharacterUnlock, Type::character));
        Celebrate(false);
        engine::GameObject* go = engine::Instantiate(Popup()._rewardLabelTemplate.get());
        label = go->GetComponent<CelebrationPopupLabelTemplate>();
        Frame();
    }
    // The award text has a capital "Keys", unlike the "2 keys" expected from SetupKeys, so the two
    // lines cannot be mistaken for each other in the checks.
    std::string ExtraTexts() const override {
        return R"("DOUBLE_UP_CELEBRATION_SCREEN_TITLE": "Doubled!",)"
               R"("DOUBLE_UP_CELEBRATION_SCREEN_SUBTITLE": "Your reward is doubled",)"
               R"("CELEBRATION_POPUP_AWARD_KEYS": "{0} Keys")";
    }
    // Reads the group's own switch, so the answer does not depend on whether its parents are
    // active.
    static bool Active(const engine::Ref<engine::GameObject>& group) { return group->activeSelf(); }
    CelebrationPopupLabelTemplate* label = nullptr;
};

TEST_F(CelebrationLabelTest, KeysAreSingularBelowTwo) {
    // Zero takes the singular too, and the plural starts at 2, so the three amounts stand on both
    // sides of that limit.
    const std::vector<std::pair<int32_t, std::string>> cases = {{0, "0 key"}, {1, "1 key"}, {2, "2 keys"}};
    for (const auto& [amount, text] : cases) {
        label->SetupKeys(amount, false);
        EXPECT_EQ(label->bigLabel->text(), text);
        EXPECT_TRUE(Active(label->normalStateGO));
    }
}

TEST_F(CelebrationLabelTest, CoinAmountsAreGroupedByThousands) {
    // 999 and 1000 lie on both sides of the first separator, and 1234567 needs two of them.
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {0, "0 coins"}, {999, "999 coins"}, {1000, "1,000 coins"}, {1234567, "1,234,567 coins"}};
    label->SetupCoins();
    // Setting up for coins leaves the text empty. An amount appears only with the first
    // UpdateCoins, which can then be called again and again on the same block.
    EXPECT_EQ(label->bigLabel->text(), "");
    for (const auto& [amount, text] : cases) {
        label->UpdateCoins(amount, false, false);
        EXPECT_EQ(label->bigLabel->text(), text);
    }
    // With the second argument true the amount goes to the jackpot's own label, and the jackpot
    // group takes the place of the normal one.
    label->UpdateCoins(400000, true, false);
    EXPECT_FALSE(Active(label->normalStateGO));
    EXPECT_TRUE(Active(label->megaJackpotStateGO));
    EXPECT_EQ(label->jackpotSubLabel->text(), "400,000 coins");
}

TEST_F(CelebrationLabelTest, TokensThatReachThePriceShowTheCharacterUnlocked) {
    const Characters::CharacterId rivet = Characters::CharacterId::rivet;
    // The price is read from the character table, so the test keeps working when the price
    // changes.
    const int32_t price = Characters::characterData().at(rivet).Price;
    // The second call passes price - 1, which has to stay above zero for a real amount that is one
    // token short.
    ASSERT_GT(price, 1);
    label->SetupToken(rivet, price, false);
    // rfind with position 0 can only match at the very start, so this checks the beginning of the
    // text and leaves the character's name open.
    EXPECT_EQ(label->subLabel->text().rfind("You unlocked", 0), 0u) << label->subLabel->text();
    label->SetupToken(rivet, price - 1, false);
    EXPECT_EQ(label->subLabel->text().rfind("1 more for", 0), 0u) << label->subLabel->text();
    EXPECT_EQ(label->subLabel->maxLineCount(), 1);
}

TEST_F(CelebrationLabelTest, RanksOneToFourHaveTitlesTheOthersTheCheckMark) {
    struct Case {
        int32_t rank;
        std::string title;
        int32_t fontSize;
        bool checkMark;
    };
    // Ranks 0 and 5 lie just outside the range of 1 to 4 on either side. They come after the
    // titled ranks, so on the reused block the flag has to be switched off again and the font size
    // has to drop from 40 to 30.
    const std::vector<Case> cases = {{1, "First", 40, false},  {2, "Second", 40, false}, {3, "Third", 40, false},
                                     {4, "Fourth", 40, false}, {0, "Done", 30, true},    {5, "Done", 30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        label->SetupZurEra(12345, c.rank, 7);
        EXPECT_EQ(label->zurEraBigLabel->text(), c.title);
        EXPECT_EQ(label->zurEraBigLabel->fontSize(), c.fontSize);
        EXPECT_EQ(label->zurEraCheckMarkText->gameObject()->activeSelf(), c.checkMark);
        EXPECT_EQ(label->zurEraCountryFlag->gameObject()->activeSelf(), !c.checkMark);
        // The score is written without separators: 12345 stays "12345", while a coin amount of
        // that size would read "12,345 coins".
        EXPECT_EQ(label->zurEraScore->text(), "12345");
        EXPECT_TRUE(Active(label->zurEraStateGO));
    }
}

// The double-up layout: the title only for a doubling, the amount line by type, a
// trophy with its title and subtitle alone.
TEST_F(CelebrationLabelTest, TheDoubleUpTitleIsForADoublingAndTheAmountFollowsTheType) {
    struct Case {
        const char* name;
        Origin origin;
        Type type;
        int32_t amount;
        const char* title;
        const char* item; // nullptr: left as it was
    };
    // Coins show the reward's amount as it stands, 500 staying "500 coins" for x3, while one key
    // at x3 shows the product, 1 * 3 = "3 keys". Only the two doublings have a title.
    const Case cases[] = {
        {"coins x2", Origin::MysteryBox, Type::coins, 1000, "Doubled!", "1,000 coins"},
        {"coins x3", Origin::MysteryBoxMini, Type::coins, 500, "", "500 coins"},
        {"coins x4", Origin::MysteryBoxMini, Type::coins, 100, "", "100 coins"},
        {"keys x3", Origin::MysteryBoxMini, Type::keys, 1, "", "3 keys"},
        {"a trophy", Origin::MysteryBox, Type::trophy, 1, "Doubled!", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both labels are put into a known state on each pass. "before" shows whether the amount
        // line was touched, and the description is switched on so that its hiding has to come from
        // SetupMultiply.
        label->doubleUpItemLabel->SetText("before");
        label->doubleUpDescribtionLabel->gameObject()->SetActive(true);
        label->SetupMultiply(*Make(c.origin, c.type, c.amount));
        EXPECT_TRUE(Active(label->doubleUpEventStateGO));
        EXPECT_FALSE(Active(label->normalStateGO));
        EXPECT_FALSE(label->doubleUpDescribtionLabel->gameObject()->activeSelf());
        EXPECT_EQ(label->doubleUpTitleLabel->text(), c.title);
        // The subtitle is the same for each row, also for x3 and x4, where the title is empty.
        EXPECT_EQ(label->doubleUpSubLabel->text(), "Your reward is doubled");
        EXPECT_EQ(label->doubleUpItemLabel->text(), c.item ? c.item : "before");
    }
}

TEST_F(CelebrationLabelTest, AnAwardWithoutATierStillShowsItsTitleAndKeys) {
    // Without a tier only the big label stays empty. The title and the key line are filled in all
    // the same.
    label->SetupAward("Runner", 5, AwardTierType::None);
    EXPECT_TRUE(Active(label->awardStateGO));
    EXPECT_FALSE(Active(label->normalStateGO));
    EXPECT_EQ(label->awardTopDescriptionLabel->text(), "Runner");
    EXPECT_EQ(label->awardBigLabel->text(), "");
    EXPECT_EQ(label->awardBottomDescriptionLabel->text(), "5 Keys");
}

// Values outside the range are cut to the nearest end: 1.5 is read back as 1 and -1 as 0.
TEST_F(CelebrationLabelTest, AlphaIsKeptWithinZeroAndOne) {
    label->SetAlpha(1.5f);
    EXPECT_FLOAT_EQ(label->Alpha(), 1.0f);
    label->SetAlpha(-1.0f);
    EXPECT_FLOAT_EQ(label->Alpha(), 0.0f);
}

TEST_F(CelebrationLabelTest, AWordIsSpacedOutLetterByLetter) {
    // É takes more than one byte in UTF-8, so the word has to be split by character; a split by
    // byte would put a space inside the letter. Three letters get two spaces and none at the ends.
    label->SetupCharacterWordEvent(2, "ZOÉ");
    EXPECT_EQ(label->characterEventWord->text(), "Z O É");
    // An empty word must give an empty text, with no stray space.
    label->SetupCharacterWordEvent(3, "");
    EXPECT_EQ(label->characterEventWord->text(), "");
}

TEST(RewardToIconTest, EachRewardKindHasItsIconAndUnsetPowerUpsAreLogged) {
    using Type = UI::Screens::RewardManagement::CelebrationRewardType;
    struct Case {
        Type type;
        UpgradeType upgrade;
        std::string sprite;
        size_t errors;
    };
    // Coins ignore the upgrade type. A power-up without an icon of its own, such as jetpack, falls
    // back to "btn_close" silently, and only an unset power-up also logs an error.
    const std::vector<Case> cases = {
        {Type::coins, UpgradeType::_notset, "icon_coin_large", 0},
        {Type::coins, UpgradeType::hoverboard, "icon_coin_large", 0},
        {Type::keys, UpgradeType::_notset, "icon_key", 0},
        {Type::powerup, UpgradeType::headstart2000, "icon_upgrades_headstart2000", 0},
        {Type::powerup, UpgradeType::hoverboard, "icon_hoverboard_single_tiny", 0},
        {Type::powerup, UpgradeType::scorebooster, "icon_score_multiplier", 0},
        {Type::powerup, UpgradeType::jetpack, "btn_close", 0},
        {Type::powerup, UpgradeType::_notset, "btn_close", 1},
        {Type::token, UpgradeType::_notset, "btn_close", 0},
        {Type::_notset, UpgradeType::_notset, "btn_close", 0},
    };
    for (const Case& c : cases) {
        // A new capture for each row, so an error logged for one row is not counted in the next.
        engine::ScopedLogCapture log;
        EXPECT_EQ(RewardToIcon::GetSpriteNameFromType(c.type, c.upgrade), c.sprite);
        EXPECT_EQ(log->Count(engine::LogType::Error), c.errors);
        if (c.errors) {
            EXPECT_TRUE(log->Contains("Upgrade type not set for reward type: powerup"));
        }
    }
}

TEST(DoubleUpOfferTest, TheOfferFollowsOriginTypeChanceFillAndTheDailyLimit) {
    using Origin = UI::Screens::RewardManagement::CelebrationRewardOrigin;
    using Type = UI::Screens::RewardManagement::CelebrationRewardType;
    using C = MysteryBoxMultiplyButton::Conditions;
    struct Case {
        Origin origin;
        Type type;
        C conditions;
        bool shown;
        // Empty when the origin or the type rules the offer out from the start. A reward that
        // qualifies is logged even if its offer is then not shown.
        std::string logged;
    };
    // As the rows show, the first flag gives "Chance" and the second "Fill" in the log, the third
    // lets the offer appear without a fill, the fourth admits keys, and the fifth blocks an offer
    // that would otherwise show.
    const C plain{true, false, true, false, false};
    const std::vector<Case> cases = {
        {Origin::MysteryBox, Type::coins, plain, true, "Chance - No Fill"},
        {Origin::SuperMysteryBox, Type::coins, {true, true, false, false, false}, true, "Chance - Fill"},
        {Origin::MysteryBoxMini, Type::coins, {false, true, true, false, false}, false, "No Chance - Fill"},
        {Origin::MysteryBox, Type::coins, {true, false, false, false, false}, false, "Chance - No Fill"},
        {Origin::MysteryBox, Type::coins, {true, true, true, false, true}, false, "Chance - Fill"},
        {Origin::WeeklyChallengeNormal, Type::coins, plain, false, ""},
        {Origin::TokenMysteryBox, Type::coins, plain, false, ""},
        {Origin::MysteryBox, Type::keys, plain, false, ""},
        {Origin::MysteryBox, Type::keys, {true, false, true, true, false}, true, "Chance - No Fill"},
        {Origin::MysteryBox, Type::trophy, plain, false, ""},
        {Origin::WeeklyChallengeMysteryBox, Type::coins, plain, true, "Chance - No Fill"},
    };
    for (const Case& c : cases) {
        auto reward = std::make_shared<MysteryBoxMultiplyButton::Reward>();
        reward->CelebrationRewardOrigin = c.origin;
        reward->rewardType = c.type;
        reward->amount = 120;
        // The decision needs only the reward and the conditions, so no button has to exist in a
        // scene.
        const MysteryBoxMultiplyButton::Decision decision = MysteryBoxMultiplyButton::Decide(*reward, c.conditions);
        // The enums are printed as numbers, because the rows have no names and a failure has to
        // tell which one it was.
        EXPECT_EQ(decision.shown, c.shown) << static_cast<int>(c.origin) << " " << static_cast<int>(c.type);
        EXPECT_EQ(decision.attemptResult, c.logged);
    }
}

TEST(DoubleUpOfferTest, TheChoiceIsLoggedWithTheAmountBandAndTheMultiplier) {
    using Origin = UI::Screens::RewardManagement::CelebrationRewardOrigin;
    using Type = UI::Screens::RewardManagement::CelebrationRewardType;
    auto reward = std::make_shared<MysteryBoxMultiplyButton::Reward>();
    reward->CelebrationRewardOrigin = Origin::MysteryBox;
    reward->rewardType = Type::coins;
    reward->amount = 123;
    // The amount is reported as a band of ten: 123 falls into 120 to 129.
    EXPECT_EQ(MysteryBoxMultiplyButton::MultiplyResult(*reward, true), "120-129 coins Doubled");
    EXPECT_EQ(MysteryBoxMultiplyButton::MultiplyResult(*reward, false), "120-129 coins Not Doubled");
    reward->amount = 500;
    // 500 is written as the plain amount, without a band.
    EXPECT_EQ(MysteryBoxMultiplyButton::MultiplyResult(*reward, true), "500 coins Doubled");
    reward->rewardType = Type::powerup;
    reward->upgradeType = UpgradeType::hoverboard;
    reward->amount = 3;
    // A power-up is reported by its count and its upgrade type. Only the start of the text is
    // compared, which leaves the ending open.
    EXPECT_EQ(MysteryBoxMultiplyButton::MultiplyResult(*reward, false).rfind("3 hoverboard ", 0), 0u);
}

// ---- the board-bundle panel

// The box's glow eases its tint from black to the material's own colour over two
// seconds on, and back over two seconds off; a second start changes nothing.
class SuperBoxEffectTest : public EngineTest {};

TEST_F(SuperBoxEffectTest, TheGlowRampsOverTwoSecondsEachWayAndASecondStartChangesNothing) {
    engine::GameObject* box = engine::GameObject::Create("Box");
    auto* particles = box->AddComponent<engine::ParticleSystem>();
    // A looping system does not run out by itself, so when it is idle after StopEffect, the stop
    // is what ended it.
    particles->main.loop = true;
    particles->Stop(); // idle, as the box's template has it
    auto* glow = box->AddComponent<engine::MeshRenderer>();
    // Red, green and blue all differ, so a channel that is mixed up shows in the checks.
    const engine::Color base(0.8f, 0.6f, 0.4f, 1.0f);
    auto material = std::make_shared<engine::Material>("glow");
    material->SetColor(SuperMysteryBoxEffect::GLOW_MATERIAL_COLOR_NAME, base);
    // The material and both lists have to be in place before the first frame. By the end of that
    // frame the tint is black, and the effect can only return to a colour it read before.
    glow->SetMaterial(material);
    auto* effect = box->AddComponent<SuperMysteryBoxEffect>();
    effect->particleSystems = {particles};
    effect->glowRenderers = {glow};
    Frame();
    const auto tint = [&] { return material->GetColor(SuperMysteryBoxEffect::GLOW_MATERIAL_COLOR_NAME); };
    EXPECT_FLOAT_EQ(tint().r, 0.0f) << "off until started";

    EXPECT_FALSE(particles->isPlaying());
    effect->StartEffect();
    EXPECT_TRUE(particles->isPlaying());
    Frames(60);
    // 60 frames are one of the two seconds, so red stands at 0.8 * 0.5 = 0.4, give or take 0.02.
    EXPECT_NEAR(tint().r, base.r * 0.5f, 0.02f) << "half way after one second";
    // Called in the middle of the ramp. If it started over, red would be at about 0.4 again after
    // the next second instead of the full 0.8.
    effect->StartEffect();
    Frames(60);
    EXPECT_FLOAT_EQ(tint().r, base.r);
    EXPECT_FLOAT_EQ(tint().a, base.a);

    effect->StopEffect();
    // The particles stop at once, while the glow needs its two seconds to fade: green passes 0.3
    // after the first and reaches 0 after the second.
    EXPECT_FALSE(particles->isPlaying());
    Frames(60);
    EXPECT_NEAR(tint().g, base.g * 0.5f, 0.02f) << "fading out";
    Frames(60);
    EXPECT_FLOAT_EQ(tint().g, 0.0f);
}

class BoardBundleItemTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeRoot();
    }
    // A board model as the preview factory makes it: root, body, base model.
    engine::GameObject* Board(std::vector<HoverboardBundle::CustomSet> sets) {
        // The order matters: the body has to be the root's first child, since BodyParts finds it
        // by index, and the base model has to be the body's first child.
        engine::GameObject* root = engine::GameObject::Create("Board");
        engine::GameObject* body = Child(root, "Body");
        Child(body, "Base");
        // A set's index is its theme number, and set 0 belongs to the plain board.
        root->AddComponent<HoverboardBundle>()->_customSets = std::move(sets);
        return root;
    }
    static engine::GameObject* Asset(const std::string& name) { return engine::GameObject::CreateAsset(name); }
    // Skips parts already marked for destruction. They stay among the children for a while, so a
    // base model that has just been replaced would still be listed otherwise.
    static std::vector<std::string> BodyParts(engine::GameObject* board) {
        std::vector<std::string> names;
        engine::Transform* body = board->transform()->GetChild(0);
        for (int32_t i = 0; i < body->childCount(); ++i)
            if (!body->GetChild(i)->gameObject()->IsDestroyRequested())
                names.push_back(body->GetChild(i)->gameObject()->name());
        return names;
    }
};

TEST_F(BoardBundleItemTest, ThePlacementFollowsTheNumberOfThemes) {
    struct Case {
        std::vector<int32_t> themes;
        engine::Vector3 position;
    };
    // No theme and one theme share a position, and the second theme is what moves the board.
    const std::vector<Case> cases = {{{}, BoardBundleItem::MODEL_POSITION},
                                     {{1}, BoardBundleItem::MODEL_POSITION},
                                     {{1, 2}, BoardBundleItem::MODEL_3_POSITION}};
    for (const Case& c : cases) {
        engine::GameObject* anchor = engine::GameObject::Create("Anchor");
        // Three empty sets, so that the theme numbers 1 and 2 of the last row both have an entry.
        engine::GameObject* board = Board({{}, {}, {}});
        board->transform()->SetParent(anchor->transform(), false);
        BoardBundleItem item;
        item.DressBoard(board, anchor->transform(), c.themes);
        const engine::Vector3 p = board->transform()->localPosition();
        EXPECT_FLOAT_EQ(p.x, c.position.x);
        EXPECT_FLOAT_EQ(p.y, c.position.y);
        EXPECT_FLOAT_EQ(p.z, c.position.z);
        EXPECT_FLOAT_EQ(board->transform()->localScale().x, BoardBundleItem::DEFAULT_SCALE_FACTOR);
        EXPECT_EQ(board->layer(), BoardBundleItem::MODEL_LAYER);
        // The anchor has to change its layer as well, although only the board was handed in as the
        // model.
        EXPECT_EQ(anchor->layer(), BoardBundleItem::MODEL_LAYER);
    }
}

TEST_F(BoardBundleItemTest, AFirstThemeAddsItsPartsOnlyWithAMenuEffect) {
    HoverboardBundle::CustomSet bare;
    bare.baseModelPrefab = Asset("ThemeBase");
    bare.modelPrefab = Asset("ThemeModel");
    // Copied after the two prefabs are set, so the menu effect is the only difference between the
    // two sets.
    HoverboardBundle::CustomSet dressed = bare;
    dressed.VanityMenuFxPrefab = Asset("MenuFx");
    for (bool effect : {false, true}) {
        engine::GameObject* board = Board({{}, effect ? dressed : bare});
        BoardBundleItem item;
        item.DressBoard(board, board->transform(), {1});
        // With the effect the theme's base and model take the place of "Base", in that order, and
        // the effect itself is not among the body's parts. Without it the theme's prefabs are
        // ignored and the plain base stays.
        const std::vector<std::string> expected =
            effect ? std::vector<std::string>{"ThemeBase(Clone)", "ThemeModel(Clone)"}
                   : std::vector<std::string>{"Base"};
        EXPECT_EQ(BodyParts(board), expected) << effect;
    }
}

TEST_F(BoardBundleItemTest, ThePlainBoardsTrailEmitsSmallShortLivedParticlesTurnedBackward) {
    engine::GameObject* effect = Asset("MenuFx");
    // The particle system sits on a child of the effect, so the settings checked below have to
    // reach below the effect's root.
    Child(effect, "Sparks")->AddComponent<engine::ParticleSystem>();
    HoverboardBundle::CustomSet plain;
    plain.VanityMenuFxPrefab = effect;
    engine::GameObject* board = Board({plain});
    BoardBundleItem item;
    // An empty theme list selects set 0, the only one this board has.
    item.DressBoard(board, board->transform(), {});
    engine::Transform* body = board->transform()->GetChild(0);
    ASSERT_EQ(BodyParts(board), (std::vector<std::string>{"Base", "MenuFx(Clone)"}));
    // Index 1, because the plain board keeps its base model as the first child and the trail is
    // added after it.
    engine::Transform* trail = body->GetChild(1);
    EXPECT_EQ(trail->localPosition(), BoardBundleItem::FX_POSITION);
    EXPECT_EQ(trail->localScale(), BoardBundleItem::TRAIL_SCALE);
    const auto* particles = trail->gameObject()->GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    const struct {
        const char* name;
        engine::MinMaxCurve curve;
        float min, max;
    } cases[] = {
        {"start rotation, radians", particles->main.startRotation, 2.618f, 3.665f},
        {"start size", particles->main.startSize, 0.05f, 0.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The two limits describe a range only in this mode, so it is checked before the values.
        EXPECT_EQ(c.curve.mode, engine::MinMaxCurve::Mode::TwoConstants);
        EXPECT_NEAR(c.curve.constantMin, c.min, 0.001f);
        EXPECT_NEAR(c.curve.constantMax, c.max, 0.001f);
    }
    EXPECT_FLOAT_EQ(particles->main.startLifetime.Evaluate(0.5f), 0.2f);
    // Ten particles a second that live 0.2 seconds each leave about 10 * 0.2 = 2 alive at a time.
    EXPECT_FLOAT_EQ(particles->emission.rateOverTime.Evaluate(0.5f), 10.0f);
}

TEST_F(BoardBundleItemTest, ThemeZeroShowsThePlainBoard) {
    BoardBundleItem item;
    engine::GameObject* icon = engine::GameObject::Create("Icon");
    BundleIcon plain;
    plain._bundleIconBackground = Child(icon, "Background")->AddComponent<engine::ui::Sprite>();
    plain._bundleIcon = Child(icon, "Glyph")->AddComponent<engine::ui::Sprite>();
    // The item gets a copy of the struct, but the copy refers to the same two sprites, so the
    // checks below can go on using the local one.
    item._bundleIcons.push_back(plain);
    item.SetupThemeInfo(Info::Boards::BoardId::normal, 0, 0);
    EXPECT_EQ(plain._bundleIconBackground->color(),
              engine::Color(GlobalColors::HOVERBOARD_CUSTOMIZATION_BASE_SKIN_FILL));
    EXPECT_EQ(plain._bundleIcon->color(), engine::Color(GlobalColors::HOVERBOARD_CUSTOMIZATION_BASE_SKIN_ICON));
    // Theme 0 has a glyph of its own, so the icon has to stay switched on as well as take the base
    // skin's colour.
    EXPECT_TRUE(plain._bundleIcon->gameObject()->activeSelf());
}

} // namespace
