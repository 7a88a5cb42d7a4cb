// The offer popups' panels as shown: the board bundle popup's prices, theme rows,
// best-offer splat and the teleport loop of its best offer; the multi-board
// popup's boards by their unlock type; where each go-to-store button leads; the
// currency pack popup's stars under a popup pushed over it.
#include "ui/store/OfferPopupTestSupport.h"

#include "engine/animation/Animation.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/random/TRandom.h"
#include "presentation/boards/HoverboardBundle.h"
#include "progression/collection/BoardManager.h"
#include "progression/records/HoverboardThemes.h"
#include "support/FileTestSupport.h"
#include "ui/framework/colors/GlobalColorsGenerated.h"
#include "ui/framework/effects/teleboard/ATeleboardMenuEffect.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/store/offers/buying/BoardBundlePopup.h"
#include "ui/store/offers/buying/CharacterBoardPromotionPopup.h"
#include "ui/store/offers/teasers/BoardBundlePromoPopup.h"
#include "ui/store/offers/teasers/CurrencyPackPromotionPopup.h"
#include "ui/store/offers/teasers/MultiBoardPromotionPopup.h"
#include "ui/store/screen/StoreScreen.h"

#include <filesystem>
#include <optional>

namespace {

using namespace VARNOK::Orvane::Promotion;
using Tessal::Common::Utility::PseudoRandom;
using Tessal::Common::Utility::TRandom;
using UI::Popups::BoardBundlePopup;
using UI::Popups::OfferPopup;

// Converts a promotion's colour to the engine's type, channel by channel and without scaling, so
// that EXPECT_EQ compares two values of one type.
engine::Color Of(const PromotionColor& c) {
    return {c.r, c.g, c.b, c.a};
}

// Adds nothing to the shared popup fixture but a suite name of its own; the teleport loop's
// fixture below builds on it.
class OfferPanelsTest : public offertest::OfferPopupTest {};

// Expected texts, icons and colours come from the catalogue and the promotion rather than from
// literals, so a change of the data alone does not break the test. The promotion is made current
// before the popup opens, because the popup looks it up while it is being filled.
TEST_F(OfferPanelsTest, TheBoardBundlePanelsShowTheirPricesThemesAndTheBestOffer) {
    auto promotion = Current<BoardBundlePromotion>("BoardBundlePromotion_Barcelona");
    auto& popup = Open<BoardBundlePopup>("BoardBundlePopup");
    ASSERT_TRUE(popup.isFilled());
    const std::string chick = Text(Info::Boards::boardData().at(Info::Boards::BoardId::chick).name);
    // Held by reference and in catalogue order: theme icon i of a panel is compared with
    // themes[i], so the order matters as well as the content.
    const auto& themes = HoverboardThemes::hoverboardCustomThemes().at(Info::Boards::BoardId::chick);
    // One row per panel: the item under test, the store product whose price it must show, and how
    // many of its theme slots must be filled.
    struct Panel {
        const char* name;
        UI::Popups::BoardBundlePopupInternal::BoardBundleItem* item;
        std::string product;
        size_t themes; // theme icons set up from the catalogue
        bool best;
    };
    const Panel panels[] = {
        {"board", &popup._board, popup._boardBundleId, 0, false},
        {"tier 1", &popup._bundle1, BoardBundlePopup::BUNDLE_TIER_1, 1, false},
        {"tier 2", &popup._bundle2, BoardBundlePopup::BUNDLE_TIER_2, 2, true},
    };
    for (const Panel& p : panels) {
        SCOPED_TRACE(p.name);
        const InAppData::Product product = InAppData::Find(p.product);
        // Stops the test here if the catalogue lacks the product, since the next lines dereference
        // the result.
        ASSERT_TRUE(product);
        // Without this check the next comparison would also pass if both the label and the
        // product's price were empty.
        EXPECT_FALSE(product->localizedPrice().empty());
        EXPECT_EQ(p.item->_boardPriceLabel->text(), product->localizedPrice());
        // The plain board first, then one icon per theme of the offer.
        EXPECT_EQ(p.item->_boardIcon._bundleIconLabel->text().find(chick) != std::string::npos, true);
        // Runs over every slot the panel has, not just the filled ones, so an icon set up by
        // mistake in a spare slot is found too.
        for (size_t i = 0; i < p.item->_bundleIcons.size(); ++i) {
            const auto& icon = p.item->_bundleIcons[i];
            // For the plain board (0 themes) each slot must be untouched. Tier 1 (1 theme) fills
            // slot 0 with themes[0] and leaves the rest; tier 2 (2 themes) fills slots 0 and 1
            // with themes[0] and themes[1].
            if (i < p.themes) {
                EXPECT_EQ(icon._bundleIcon->spriteName(), themes[i].iconName);
                EXPECT_EQ(icon._bundleIconLabel->text(), Text(themes[i].title));
            } else {
                EXPECT_EQ(icon._bundleIcon->spriteName(), "") << "left as in the template";
            }
        }
    }
    // Only the best offer has the splat, in the promotion's colours, and its stars hidden.
    EXPECT_EQ(popup._bundle2._bestSplat->color(), Of(promotion->BestSplatBgColor()));
    // The sticker label is a field of the popup itself, while the splat behind it belongs to the
    // tier 2 item; both take their colour from the promotion.
    EXPECT_EQ(popup._bestStickerLabel->color(), Of(promotion->BestSplatLabelColor()));
    EXPECT_EQ(popup._bestStickerLabel->text(), Text("BOARD_BUNDLE_BEST_STICKER"));
    EXPECT_FALSE(popup._bundle2._starsDecoration->activeSelf());
    EXPECT_EQ(popup._bundle2._background->gradientTop(),
              Of(promotion->BoardBundleTier02Presentation().BackgroundColorTop()));
}

// A missing price must not keep the popup from being filled: isFilled() is still expected to hold,
// and only the price labels fall back to the default text. The reset has to come before Open,
// because the labels are written when the popup is filled.
TEST_F(OfferPanelsTest, BeforeTheStoreValidatesTheBundlePanelsShowTheNoPriceText) {
    Current<BoardBundlePromotion>("BoardBundlePromotion_Barcelona");
    // The store has not answered the product request yet.
    InAppData::ResetForTests();
    auto& popup = Open<BoardBundlePopup>("BoardBundlePopup");
    ASSERT_TRUE(popup.isFilled());
    for (const auto* item : {&popup._board, &popup._bundle1, &popup._bundle2})
        EXPECT_EQ(item->_boardPriceLabel->text(), Text("BUY_INAPP_NOPRICE_DEFAULT"));
}

// A teleport effect that counts its starts.
class CountingTeleport : public UI::Effects::ATeleboardMenuEffect {
public:
    // Declaring the copy constructor suppresses the implicit default one, so both are spelled out.
    CountingTeleport() = default;
    CountingTeleport(const CountingTeleport&) = default;
    // Keeps the duration of each call. The number of entries tells how often the effect began, and
    // the values tell for how long it was asked to run; the model is ignored.
    void StartTeleboardEffect(float duration, CharacterModel*) override { starts.push_back(duration); }
    void EndTeleboardEffect(float, CharacterModel*) override {}
    // Grows for as long as the component lives, so the test empties it before each new showing.
    std::vector<float> starts;
};

// Adds two helpers to the panel fixture: one hangs a board with a countable effect in the tier 2
// panel, the other steps time and notes when that board vanishes and returns.
class TeleportLoopTest : public OfferPanelsTest {
protected:
    // A teleport board as the preview factory makes it, dressed for both themes in
    // the best-offer panel.
    engine::GameObject* DressTeleportBoard(BoardBundlePopup& popup) {
        // Builds the chain Board, Body, Base by hand, so the test does not depend on a shipped
        // board model.
        engine::GameObject* board = engine::GameObject::Create("Board");
        engine::GameObject* body = engine::GameObject::Create("Body");
        body->transform()->SetParent(board->transform(), false);
        engine::GameObject::Create("Base")->transform()->SetParent(body->transform(), false);
        engine::GameObject* effect = engine::GameObject::CreateAsset("Teleport");
        effect->AddComponent<CountingTeleport>();
        // Only set 2 carries an effect and the teleport ability; sets 0 and 1 stay at their
        // defaults. DressBoard is given {1, 2} below, so the effect must be found on the second of
        // the two sets worn.
        std::vector<HoverboardBundle::CustomSet> sets(3);
        sets[2].ExtraMenuFXPrefab = effect;
        sets[2].ability = BoardAbility::Teleport;
        board->AddComponent<HoverboardBundle>()->_customSets = sets;
        // The board is hung on the anchor of the tier 2 panel before DressBoard is called with
        // both. The caller checks afterwards that the panel has taken an effect from it.
        engine::Transform* anchor = popup._bundle2._boardAnchor.get();
        board->transform()->SetParent(anchor, false);
        popup._bundle2.DressBoard(board, anchor, {1, 2});
        return board;
    }
    // The times (since the start) at which the model was hidden and shown again.
    std::vector<std::pair<double, double>> Watch(engine::GameObject* board, double seconds) {
        // Each pair is the hide time and the show time. A show time of -1 marks a model that was
        // still hidden when the watch ended, which only the last pair can have.
        std::vector<std::pair<double, double>> hidden;
        // Sets the resolution of the watch: a change is noticed at the end of the frame in which
        // it happens, so a noted time can be up to 0.02 late.
        const double step = 0.02;
        // Assumes a visible model at the start, so a model already hidden after the first frame is
        // noted as hidden at 0.02.
        bool shown = true;
        // Adding 0.02 again and again gathers rounding error. The small margin keeps the last step
        // from being dropped when t ends up a hair above the limit; ten seconds make 500 frames.
        for (double t = step; t <= seconds + 1e-9; t += step) {
            Frame(step);
            // Hiding is seen through the scale: a local x scale of zero counts as hidden, anything
            // above it as shown.
            const bool now = board->transform()->localScale().x > 0.0f;
            if (shown && !now) hidden.push_back({t, -1.0});
            // back() is valid here, since shown can only have turned false in an earlier frame
            // that also pushed a pair. A model that vanishes at 2.00 and returns at 2.40 leaves
            // {2.00, 2.40}.
            if (!shown && now) hidden.back().second = t;
            shown = now;
        }
        return hidden;
    }
};

// Replays the loop's random draws with a second generator of the same seed and compares the
// predicted gaps with the hide times Watch saw. Each showing is a round of its own: close, seed,
// clear, push, watch.
TEST_F(TeleportLoopTest, TheModelHidesForFourTenthsAtRandomGapsAndTheLoopRestartsAtEachShow) {
    Current<BoardBundlePromotion>("BoardBundlePromotion_Barcelona");
    auto& popup = Open<BoardBundlePopup>("BoardBundlePopup");
    ASSERT_TRUE(popup.isFilled());
    engine::GameObject* board = DressTeleportBoard(popup);
    // The cast below is unchecked and relies on the panel having taken the CountingTeleport that
    // DressTeleportBoard supplied; an empty reference ends the test here.
    ASSERT_TRUE(popup._bundle2._teleboardMenuEffect);
    auto* teleport = static_cast<CountingTeleport*>(popup._bundle2._teleboardMenuEffect.get());
    // Shown again with a known source: the loop starts over.
    for (uint32_t seed : {7u, 7u, 99u}) {
        SCOPED_TRACE(seed);
        // The popup was left open by the setup or by the previous round. It is closed and given
        // two frames before seeding, so that the old loop cannot use up a draw of the new
        // sequence.
        controller->ClosePopup();
        Frames(2);
        // Shared and expected generators start from the same seed, and the seeding comes before
        // the push so that the loop's first draw is the first of the sequence. Seed 7 comes twice:
        // the second round matches only if the loop starts afresh rather than going on from the
        // first.
        TRandom::random() = PseudoRandom(seed);
        PseudoRandom expected(seed);
        // Starts counted during earlier showings would otherwise spoil the comparison with this
        // round's number of hides.
        teleport->starts.clear();
        controller->PushPopup("BoardBundlePopup");
        // Lets the push take effect without any time passing, so that Watch's zero is the moment
        // of showing.
        Frame(0.0);
        const auto hidden = Watch(board, 10.0);
        // With draws between 0 and 1 a gap is at most 3.0 seconds and a hide lasts 0.4, so even
        // the slowest run hides at about 3.0, 6.4 and 9.8, which are three hides within ten
        // seconds.
        ASSERT_GE(hidden.size(), 3u);
        double shownAt = 0.0;
        for (const auto& [hide, show] : hidden) {
            // Takes one draw per hide, in order, narrowed to float before the arithmetic. A draw
            // of 0.5 gives 1.5 * 0.5 + 1.5 = 2.25 seconds.
            const double gap = 1.5 * static_cast<float>(expected.NextDouble()) + 1.5;
            // Both ends of the interval are noted up to one frame late, so the tolerance is a
            // little over two steps of 0.02.
            EXPECT_NEAR(hide - shownAt, gap, 0.045);
            // The watch ended during this hide, so its length is unknown; the gap before it has
            // already been checked.
            if (show < 0) break;
            EXPECT_NEAR(show - hide, 0.4, 0.045);
            // The next gap counts from the moment the model came back, not from when it vanished.
            shownAt = show;
        }
        // The effect starts exactly once per hide, including a last one the watch cut short.
        EXPECT_EQ(teleport->starts.size(), hidden.size());
        // The watch may end in either phase, so both scales are allowed, but nothing in between:
        // the model is switched between zero and its full size, not shrunk.
        const float scale = board->transform()->localScale().x;
        EXPECT_TRUE(scale == 0.0f ||
                    scale == UI::Popups::BoardBundlePopupInternal::BoardBundleItem::DEFAULT_SCALE_FACTOR);
        for (float duration : teleport->starts)
            EXPECT_FLOAT_EQ(duration, 0.4f);
    }
}

// ---- the multi-board popup, over promotion assets of the test's own

class MultiBoardTest : public offertest::OfferPopupTest {
protected:
    // Builds a resource root that mirrors the shipped one through symlinks, except for Promotions,
    // which holds only the file written here. The test's promotion therefore competes with no
    // shipped one, while popups, texts and boards still load.
    void SetUp() override {
        OfferPopupTest::SetUp();
        shipped = engine::Resources::Root();
        for (const auto& entry : std::filesystem::directory_iterator(shipped))
            if (entry.path().filename() != "Promotions")
                std::filesystem::create_symlink(entry.path(), resources.path() / entry.path().filename());
        // A span from 2000 to 2100, so that the promotion is running whenever the test is.
        const std::string window = R"("_isEnabled": true, "_serializedStartDate": {"Day": 1, "Month": 1, "Year": 2000},
            "_serializedExpireDate": {"Day": 1, "Month": 1, "Year": 2100})";
        resources.Write("Promotions/boards.json", R"({"type": "MultiBoardPromotion", "_promotionId": "boards", )" +
                                                      window +
                                                      R"(, "_titleId": "PROMOTION_CITY_BOARDS_TITLE",
            "_entry1": {"_boardId": "rotoBoard", "_titleColor": {"r": 1, "g": 0, "b": 0, "a": 1}},
            "_entry2": {"_boardId": "bouncer"}, "_entry3": {"_boardId": "chicagoBoard02"}})");
        // The root is switched before the promotion manager is reset, so that what the manager
        // loads next comes from the test's folder.
        engine::Resources::SetRoot(resources.path().string());
        UI::Screens::PromotionManager::ResetForTests();
    }
    void TearDown() override {
        // Restored in TearDown, while the temporary folder still exists; the fixture's members are
        // destroyed only afterwards, so the root does not outlive the folder it names.
        engine::Resources::SetRoot(shipped);
        OfferPopupTest::TearDown();
    }
    std::string shipped;
    TempFolder resources;
};

// The middle board is unlocked before the popup opens, to show that owning a board does not
// replace its price. No promotion is picked by name here: the one written by SetUp is the only one
// in the folder.
TEST_F(MultiBoardTest, EachBoardShowsItsNameAndItsCoinOrKeyPriceWhetherOwnedOrNot) {
    Data::Managers::BoardManager::UnlockBoard(Info::Boards::BoardId::bouncer);
    auto& popup = Open<UI::Popups::MultiBoardPromotionPopup>("MultiBoardPromotionPopup");
    ASSERT_TRUE(popup.isFilled());
    struct Case {
        UI::Popups::MultiboardPromotionEntryView* view;
        Info::Boards::BoardId board;
        int32_t iconWidth;
        const char* icon;
        const char* cost;
    };
    using Id = Info::Boards::BoardId;
    // The three rows differ in width, icon or both, so each is checked by itself: the left and
    // right boards share the key icon but not its width, the centre and right ones share the width
    // but not the icon. Large prices are shortened, as in 280k, while 20 stays as it is.
    const Case cases[] = {
        {popup._leftEntryView.get(), Id::rotoBoard, 15, "icon_key", "20"},          // keys
        {popup._centerEntryView.get(), Id::bouncer, 20, "icon_coin_large", "280k"}, // coins, owned
        {popup._rightEntryView.get(), Id::chicagoBoard02, 20, "icon_key", "50k"},   // real money
    };
    for (const Case& c : cases) {
        // The enum is traced as its number, so a failure names the board by its id.
        SCOPED_TRACE(static_cast<int>(c.board));
        EXPECT_EQ(c.view->_spriteCurrency->width(), c.iconWidth);
        EXPECT_EQ(c.view->_spriteCurrency->spriteName(), c.icon);
        EXPECT_EQ(c.view->_labelCost->text(), c.cost);
        EXPECT_EQ(c.view->_labelTitle->text(), Text(Info::Boards::boardData().at(c.board).name));
    }
    // Red is set for the first entry alone in the JSON above, so this shows that the title colour
    // is read per entry.
    EXPECT_EQ(popup._leftEntryView->_labelTitle->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(popup._popupTitle->text(), Text("PROMOTION_CITY_BOARDS_TITLE"));
}

// ---- the board bundle teaser, over promotion assets of the test's own

struct TeaserCase {
    // Becomes the suffix of the test's name, so it must be unique and consist of letters, digits
    // and underscores only.
    const char* name;
    // Written into the promotion's JSON as it stands, which lets a case use an ability the board
    // has no theme for.
    const char* ability;
    int32_t displayedSet; // -1: none
};

// A popup is loaded once per process life, so each case gets its own test.
class TeaserTest : public offertest::OfferPopupTest, public ::testing::WithParamInterface<TeaserCase> {
protected:
    void SetUp() override {
        OfferPopupTest::SetUp();
        shipped = engine::Resources::Root();
        for (const auto& entry : std::filesystem::directory_iterator(shipped))
            if (entry.path().filename() != "Promotions")
                std::filesystem::create_symlink(entry.path(), resources.path() / entry.path().filename());
        // The first literal is wrapped in std::string because two character pointers cannot be
        // added. The timer colours, green on blue, are chosen to differ from what the test expects
        // to see.
        resources.Write("Promotions/teaser.json", std::string(R"({"type": "BoardBundlePromotion", "_isEnabled": true,
            "_promotionId": "teaser", "_boardId": "barcelonaBoard02", "_boardAbility": ")") +
                                                      GetParam().ability + R"(",
            "_timerTextColor": {"r": 0, "g": 1, "b": 0, "a": 1}, "_timerBgColor": {"r": 0, "g": 0, "b": 1, "a": 1}})");
        engine::Resources::SetRoot(resources.path().string());
        UI::Screens::PromotionManager::ResetForTests();
        engine::GameObject::Create("Models")->AddComponent<Menus::UIModelController>();
    }
    void TearDown() override {
        // The displayed sets are kept behind static calls and outlast the fixture, so both are
        // switched off lest a theme shown by one case appear in the next.
        Data::Managers::BoardManager::DisplayCustomSet(0, false);
        Data::Managers::BoardManager::DisplayCustomSet(1, false);
        engine::Resources::SetRoot(shipped);
        OfferPopupTest::TearDown();
    }
    std::string shipped;
    TempFolder resources;
};

TEST_P(TeaserTest, TheTeaserDisplaysItsAbilitysThemeAndCountsDownInTheWeeklyHuntColours) {
    const TeaserCase c = GetParam();
    Current<BoardBundlePromotion>("teaser");
    auto& popup = Open<UI::Popups::BoardBundlePromoPopup>("BoardBundlePromoPopup");
    ASSERT_TRUE(popup.isFilled());
    // Both sets are checked in each case, so the wrong theme is caught as well as a missing one.
    // For jumper, set 1 must be displayed and set 0 not; with -1 neither index matches and both
    // must stay off.
    for (int32_t set : {0, 1})
        EXPECT_EQ(Data::Managers::BoardManager::ShouldCustomSetBeDisplayed(set), set == c.displayedSet) << set;
    const UI::Generic::TimerHelper* timer = popup._timer.get();
    ASSERT_NE(timer, nullptr);
    // The promotion asks for green text on blue, so these checks pass only if the countdown
    // ignores the promotion's own timer colours.
    EXPECT_EQ(timer->_timerTime->color(), engine::Color(GlobalColorsGenerated::WEEKLYHUNT_TIMER_TEXT));
    EXPECT_EQ(timer->_background->color(), engine::Color(GlobalColorsGenerated::WEEKLYHUNT_TIMER_BG));
}

// The board's first theme is its vanity set, the second its jumper.
INSTANTIATE_TEST_SUITE_P(Abilities, TeaserTest,
                         ::testing::Values(TeaserCase{"jumper", "Jumper", 1}, TeaserCase{"vanity", "Vanity", 0},
                                           TeaserCase{"none", "None", -1}, TeaserCase{"no_such_theme", "Glider", -1}),
                         [](const ::testing::TestParamInfo<TeaserCase>& info) { return std::string(info.param.name); });

// ---- the clips the panels' models play, from promotion assets of the test's own

class PanelClipTest : public offertest::OfferPopupTest {
protected:
    // Prepares two promotions and models with known clips: the runner knows only "Wave", the two
    // board templates only "Hover". Whether a named clip is found is thus decided here and not by
    // shipped assets.
    void SetUp() override {
        OfferPopupTest::SetUp();
        shipped = engine::Resources::Root();
        for (const auto& entry : std::filesystem::directory_iterator(shipped))
            if (entry.path().filename() != "Promotions")
                std::filesystem::create_symlink(entry.path(), resources.path() / entry.path().filename());
        const std::string window = R"("_isEnabled": true, "_serializedStartDate": {"Day": 1, "Month": 1, "Year": 2000},
            "_serializedExpireDate": {"Day": 1, "Month": 1, "Year": 2100})";
        // The entries cover a clip the board's template has (Hover) and one it lacks (Spin); the
        // third names none.
        resources.Write("Promotions/boards.json",
                        R"({"type": "MultiBoardPromotion", "_promotionId": "boards", )" + window + R"(,
            "_entry1": {"_boardId": "rotoBoard", "_animationClip": "Hover"},
            "_entry2": {"_boardId": "bouncer", "_animationClip": "Spin"}, "_entry3": {"_boardId": "chicagoBoard02"}})");
        resources.Write("Promotions/pair.json",
                        R"({"type": "CharacterBoardPromotion", "_promotionId": "pair", )" + window + R"(,
            "_characterId": "amsterdamCharacter01", "_boardId": "amsterdamBoard01", "_characterAnimation": "Wave"})");
        engine::Resources::SetRoot(resources.path().string());
        UI::Screens::PromotionManager::ResetForTests();
        runner = engine::GameObject::CreateAsset("Runner");
        runner->AddComponent<engine::Animation>()->AddClip(std::make_shared<engine::AnimationClip>("Wave", 1.0f),
                                                           "Wave");
        models = engine::GameObject::Create("Models")->AddComponent<Menus::UIModelController>();
        // The character panel's expected "Wave" clip exists on this runner, so it has to be in
        // place before the popup opens.
        models->ModelPrefab = engine::Ref<engine::GameObject>(runner);
        for (Info::Boards::BoardId board : {Info::Boards::BoardId::rotoBoard, Info::Boards::BoardId::bouncer}) {
            // The path is built from the catalogue's model name and remembered, because TearDown
            // must unregister exactly these paths.
            boardPaths.push_back("Prefabs/HoverboardAssets/" + Info::Boards::boardData().at(board).boardModelName);
            // Each template knows "Hover" only: a name it lacks leaves the model still.
            engine::Resources::RegisterTemplate(boardPaths.back(), [](engine::GameObject& t) {
                t.AddComponent<engine::Animation>()->AddClip(std::make_shared<engine::AnimationClip>("Hover", 1.0f),
                                                             "Hover");
            });
        }
    }
    void TearDown() override {
        // Templates are registered through static calls and would otherwise stay in force for
        // later tests that load the same boards.
        for (const std::string& path : boardPaths)
            engine::Resources::UnregisterTemplate(path);
        engine::Resources::SetRoot(shipped);
        OfferPopupTest::TearDown();
    }
    // Gives three distinct answers, so a missing clip is not mistaken for a missing model: "no
    // model" for a null or empty setup, "none" for a model without a clip, otherwise the clip's
    // name. Only the first object is looked at.
    static std::string ClipOf(const Menus::RenderTextureSetupBase* setup) {
        if (!setup || setup->renderTextureObjects.empty()) return "no model";
        const auto& clip = setup->renderTextureObjects.front().animationClip;
        return clip ? clip->name() : "none";
    }
    std::string shipped;
    TempFolder resources;
    engine::GameObject* runner = nullptr;
    Menus::UIModelController* models = nullptr;
    std::vector<std::string> boardPaths;
};

TEST_F(PanelClipTest, EachBoardOfTheMultiBoardPopupPlaysTheClipItsEntryNames) {
    Current<MultiBoardPromotion>("boards");
    auto& popup = Open<UI::Popups::MultiBoardPromotionPopup>("MultiBoardPromotionPopup");
    ASSERT_TRUE(popup.isFilled());
    EXPECT_EQ(ClipOf(popup._leftEntryView->renderSetup()), "Hover");
    // The entry names "Spin", which the template lacks. The answer "none" shows that the model is
    // there and that it does not fall back to "Hover".
    EXPECT_EQ(ClipOf(popup._centerEntryView->renderSetup()), "none");
}

TEST_F(PanelClipTest, TheCharacterPanelPlaysTheClipThePromotionNames) {
    Current<CharacterBoardPromotion>("pair");
    auto& popup = Open<UI::Popups::CharacterBoardPromotionPopup>("CharacterBoardPromotionPopup");
    ASSERT_TRUE(popup.isFilled());
    // First the name as the promotion gives it, then the clip actually found under that name on
    // the model.
    EXPECT_EQ(popup._characterItem->CharacterAnimation, "Wave");
    EXPECT_EQ(ClipOf(popup._characterItem->renderSetup()), "Wave");
}

// ---- where the buttons lead

TEST_F(OfferPanelsTest, GoingToTheStoreOpensItAtEachPopupsOwnSection) {
    world.settings.values = {
        {"discount_end_time", "4000000000"}, {"in_app_tier_1", "7500"}, {"summer_sale_active", "true"}};
    struct Case {
        const char* asset;
        const char* popup;
        // The section the store is asked to open at; nullopt means that the store opens without
        // one.
        std::optional<StoreInterestPoint> point;
    };
    const Case cases[] = {
        {"MultiBoardPromotion_Cities", "MultiBoardPromotionPopup", std::nullopt},
        {"CurrencyPackPromotion_SummerSale", "CurrencyPackPromotionPopup", StoreInterestPoint::Sale},
        {"CharacterPromotion_Amsterdam", "CharacterPromotionPopup", StoreInterestPoint::LimitedDeals},
        {"BoardBundlePromotion_Barcelona", "BoardBundlePromoPopup", StoreInterestPoint::LimitedDeals},
        {"DuoPromotion_Monaco", "DuoPromotionPopup", StoreInterestPoint::LimitedDeals},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        // Clears the section requested by the previous row. Three rows in succession expect
        // LimitedDeals, and a leftover value would let a button that requests nothing pass.
        StoreScreen::ResetForTests();
        // The previous row ended on the store screen. Going back to the front screen first makes
        // the check of the top screen depend on this row's tap.
        controller->PushScreen("FrontScreen");
        Frames(2);
        Current<PromotionDefinition>(c.asset);
        auto& popup = Open<OfferPopup>(c.popup);
        ASSERT_TRUE(popup.isFilled());
        EXPECT_EQ(popup._labelGotoShop->text(), Text("POPUP_PROMOTION_GOTO_SHOP"));
        ASSERT_TRUE(TapNamed(popup, "GoToShopButton"));
        Frames(3);
        EXPECT_EQ(controller->GetTopScreenName(), "StoreScreen");
        EXPECT_FALSE(popup.isActive());
        // Compares optionals, so the first row passes only if no section was requested at all.
        EXPECT_EQ(StoreScreen::pendingInterestPoint(), c.point);
    }
}

TEST_F(OfferPanelsTest, TheCurrencyPackStarsHideUnderAPushedPopupAndComeBackAfter) {
    world.settings.values = {
        {"discount_end_time", "4000000000"}, {"in_app_tier_1", "7500"}, {"summer_sale_active", "true"}};
    Current<CurrencyPackPromotion>("CurrencyPackPromotion_SummerSale");
    auto& popup = Open<UI::Popups::CurrencyPackPromotionPopup>("CurrencyPackPromotionPopup");
    ASSERT_TRUE(popup.isFilled());
    EXPECT_FLOAT_EQ(popup.screenOffset(), 0.0f);
    // Taken once and used throughout: the same object must be switched off and on again, not
    // replaced.
    engine::GameObject* stars = popup._particleStars.get();
    EXPECT_TRUE(stars->activeSelf());
    // The popup stays open beneath the cover, so what is tested is being covered, not being
    // closed.
    controller->PushPopup("Cover");
    Frames(2);
    EXPECT_FALSE(stars->activeSelf());
    TapClose("Cover");
    Frames(2);
    EXPECT_TRUE(stars->activeSelf());
    EXPECT_EQ(popup._ribbonText->text(), Text("SALE_SUMMER_BANNER"));
}

} // namespace
