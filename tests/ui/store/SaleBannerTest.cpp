// The store's sale banner and the sale notification label: the dress by the sale
// that runs, coin or key art, the stars' routine across disabling and enabling, and
// the rebuild the store is asked for once the sale is over.
#include "engine/animation/Animation.h"
#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/utilities/time/CDateTime.h"
#include "foundation/utilities/time/TimeUtility.h"
#include "startup/records/Globals.h"
#include "ui/store/StoreTestSupport.h"
#include "ui/store/screen/StoreScreen.h"
#include "ui/store/screen/cells/WeekendSaleBanner.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using Type = ISaleBanner::WeekendSaleType;
using Variant = WeekendSaleBanner::Variant;

// Wires one banner by hand for each test, with its labels, art objects and ray as children. It
// sets a star prefab but no anchors, so a test that wants stars has to add anchors before it calls
// Init.
class SaleBannerTest : public UiTest {
protected:
    // The base comes first, then the store world, then the root that Child hangs objects on.
    // TearDown takes them down in the reverse order.
    void SetUp() override {
        UiTest::SetUp();
        world.Up();
        MakeRoot();
        // A sale that runs for another day.
        world.settings.values["discount_end_time"] =
            std::to_string(Tessal::Common::Utility::TimeUtility::ToUnixTime(Tessal::CDateTime::UtcNow()) + 86400);
        GameObject* object = Child(m_root, "Banner");
        banner = object->AddComponent<WeekendSaleBanner>();
        banner->_fill = object->AddComponent<engine::ui::Sprite>();
        banner->_titleText = Child(object, "Title")->AddComponent<engine::ui::Label>();
        banner->_subtitleText = Child(object, "Subtitle")->AddComponent<engine::ui::Label>();
        banner->_coinSprites = Child(object, "CoinArt");
        banner->_keySprites = Child(object, "KeyArt");
        banner->_rays.push_back(Child(object, "Ray")->AddComponent<engine::ui::Sprite>());
        // The timing tests are computed from these two numbers: 0.5 s from star to star and 2 s of
        // pause after a round. Changing them means changing the seconds passed to Advance too.
        banner->_starCountDown = 0.5f;
        banner->_starAnimationPause = 2.0f;
        star = GameObject::CreateAsset("Star");
        GameObject* sparkle = GameObject::CreateAsset("Sparkle");
        // The animation sits on a child of the star, not on the star itself, so the prefab has to
        // be built with both objects.
        sparkle->transform()->SetParent(star->transform(), false);
        sparkle->AddComponent<engine::Animation>();
        banner->_starPrefab = star;
        // The refresh request is read through a static call and so belongs to no fixture. It is
        // reset here and again in TearDown, so that one test's request is not seen by the next.
        StoreScreen::ResetForTests();
        Frame();
    }
    void TearDown() override {
        // The debug switches are globals that outlive the fixture. A summer switch left on would
        // dress the banner in a later test.
        Globals::DEBUG_ENABLE_SUMMER_SALES = false;
        Globals::DEBUG_ENABLE_BLACK_FRIDAY_SALES = false;
        Globals::DEBUG_ENABLE_HOLIDAY_SALES = false;
        StoreScreen::ResetForTests();
        world.Down();
        UiTest::TearDown();
    }
    // Appends n anchors to the banner's list; a second call would add more rather than replace
    // them. Their order matters, since star i is made for anchor i.
    void Anchors(int n) {
        for (int i = 0; i < n; ++i)
            banner->_starPosition.push_back(Child(banner->gameObject(), "Anchor" + std::to_string(i))->transform());
    }
    // Time passes in whole frames of 1/30 s, so the call covers at least the seconds asked for and
    // may run up to a frame over. The waits in the tests leave room for that.
    void Advance(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 30)
            Frame(1.0 / 30);
    }
    // Computed afresh at each call, so the end given to Init lies in the future however long the
    // test has run.
    DateTime InAnHour() const { return Tessal::CDateTime::UtcNow() + TimeSpan::FromHours(1); }

    storetest::StoreWorld world;
    WeekendSaleBanner* banner = nullptr;
    GameObject* star = nullptr;
};

// The cases fix the order of choice: summer before black friday, black friday before winter, and
// the weekend dress when no sale is on. The last one shows that the switch alone turns summer on,
// though its online flag is false, and that it wins over winter.
TEST_F(SaleBannerTest, TheFirstSaleThatRunsDressesTheBanner) {
    const struct {
        const char* name;
        bool summer, blackFriday, winter; // online flags
        bool summerSwitch;                // the tester's switch
        Variant variant;
        const char* title;
    } cases[] = {
        {"summer and black friday", true, true, false, false, Variant::Summer, "SUMMER_SALE_TITLE"},
        {"black friday and winter", false, true, true, false, Variant::BlackFriday, "SALE_BLACK_FRIDAY_HEADER"},
        {"winter", false, false, true, false, Variant::WinterHoliday, "SALE_WINTER_HEADER"},
        {"none", false, false, false, false, Variant::Weekend, "WEEKEND_SALE_BANNER_TITLE"},
        {"the summer switch over winter", false, false, true, true, Variant::Summer, "SUMMER_SALE_TITLE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three flags are written for each case, the false ones too, because the settings and
        // the banner are shared by the whole loop and a flag from the case before would still
        // count.
        world.settings.values["summer_sale_active"] = c.summer ? "true" : "false";
        world.settings.values["black_friday_sale_active"] = c.blackFriday ? "true" : "false";
        world.settings.values["winter_holiday_sale_active"] = c.winter ? "true" : "false";
        Globals::DEBUG_ENABLE_SUMMER_SALES = c.summerSwitch;
        banner->Init(InAnHour(), Type::COINS);
        EXPECT_EQ(banner->variant(), c.variant);
        // The expected title goes through the string table as well, with the key standing in when
        // it has no entry, so the test does not hang on the wording of a language.
        EXPECT_EQ(banner->_titleText->text(), std::string(Strings::Get(c.title).value_or(c.title)));
    }
}

TEST_F(SaleBannerTest, TheSaleTypeChoosesCoinOrKeyArt) {
    for (const Type type : {Type::COINS, Type::KEYS}) {
        // The same banner is initialised twice, so the second pass also proves that the coin art
        // is switched off again when the key art comes on.
        banner->Init(InAnHour(), type);
        EXPECT_EQ(banner->_coinSprites->activeSelf(), type == Type::COINS);
        EXPECT_EQ(banner->_keySprites->activeSelf(), type == Type::KEYS);
    }
}

// SetUp has given the banner a star prefab, so it is the empty anchor list alone that keeps stars
// and routine away.
TEST_F(SaleBannerTest, ABannerWithoutAnchorsStartsNoStars) {
    banner->Init(InAnHour(), Type::COINS);
    EXPECT_TRUE(banner->stars().empty());
    EXPECT_FALSE(banner->starRoutineRunning());
}

// Follows one round of three stars by the number of plays and the index of the star that is next,
// with a break in the middle. The index has to survive the break, or the round would start again
// at the first star.
TEST_F(SaleBannerTest, TheStarsGoOnWhereTheyStoppedAfterDisablingAndEnabling) {
    Anchors(3);
    banner->Init(InAnHour(), Type::COINS);
    ASSERT_EQ(banner->stars().size(), 3u);
    // The routine runs at once up to its first wait: the first star plays in Init.
    EXPECT_EQ(banner->starsPlayed(), 1);
    // The next after the count-down.
    Frame();
    // This relies on a single default frame being shorter than the 0.5 s count-down, so the second
    // star is not due yet.
    EXPECT_EQ(banner->starsPlayed(), 1);
    // 0.6 s is past one count-down of 0.5 s but short of two, so exactly one more star may play.
    Advance(0.6);
    EXPECT_EQ(banner->starsPlayed(), 2);
    EXPECT_EQ(banner->nextStar(), 2u);
    banner->gameObject()->SetActive(false);
    // Five seconds would be enough for the third star, the pause and a new round, so a routine
    // that ran on while disabled would show in the count.
    Advance(5.0);
    EXPECT_EQ(banner->starsPlayed(), 2) << "no stars while disabled";
    banner->gameObject()->SetActive(true);
    Advance(0.6);
    EXPECT_EQ(banner->starsPlayed(), 3) << "the third star, not the first again";
    // After index 2, the last of three stars, the index wraps to 0.
    EXPECT_EQ(banner->nextStar(), 0u);
    // Then the pause before the round starts again.
    Advance(1.5);
    // About 2.1 s have passed since the banner was enabled and the pause still holds. After the
    // next 1.2 s it is about 3.3 s, so the fourth play has to fall between the two.
    EXPECT_EQ(banner->starsPlayed(), 3);
    Advance(1.2);
    EXPECT_EQ(banner->starsPlayed(), 4);
    // Initialising again makes no second set of stars.
    banner->Init(InAnHour(), Type::COINS);
    EXPECT_EQ(banner->stars().size(), 3u);
}

// A star is a child of its anchor and would take over its turn. On the anchor turned by 40 degrees
// it needs a local turn of -40 to stand at 0 in the world, which the plain anchors alone would not
// show.
TEST_F(SaleBannerTest, EachStarSitsOnItsAnchorUnturnedInTheWorld) {
    const struct {
        const char* name;
        engine::Vector3 position;
        float turn; // degrees about the view axis
    } cases[] = {
        {"plain", {0, 0, 0}, 0.0f},
        {"moved", {30, -12, 0}, 0.0f},
        {"turned", {-20, 8, 0}, 40.0f},
    };
    for (const auto& c : cases) {
        GameObject* anchor = Child(banner->gameObject(), std::string("Anchor ") + c.name);
        anchor->transform()->SetLocalPosition(c.position);
        anchor->transform()->SetLocalRotation(engine::Quaternion::AngleAxis(c.turn, {0, 0, 1}));
        banner->_starPosition.push_back(anchor->transform());
    }
    banner->Init(InAnHour(), Type::COINS);
    ASSERT_EQ(banner->stars().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        engine::Transform* made = banner->stars()[i]->transform();
        EXPECT_EQ(made->parent(), banner->_starPosition[i].get());
        // World positions are compared because the local ones have different parents: the moved
        // anchor is at (30, -12) under the banner, while its star is at (0, 0) under the anchor.
        const engine::Vector3 at = made->position(), anchorAt = banner->_starPosition[i]->position();
        EXPECT_NEAR(at.x, anchorAt.x, 1e-4f);
        EXPECT_NEAR(at.y, anchorAt.y, 1e-4f);
        EXPECT_NEAR(engine::Quaternion::Angle(made->rotation(), engine::Quaternion::identity()), 0.0f, 0.01f);
    }
}

// The first half is the control: a sale with an hour left asks for nothing after a frame, so the
// later request comes from the end time and not from the frame itself.
TEST_F(SaleBannerTest, ASaleThatEndedAsksTheStoreForARebuild) {
    banner->Init(InAnHour(), Type::COINS);
    Frame();
    EXPECT_FALSE(StoreScreen::refreshRequested());
    // The end time in the settings is still a day ahead, so it is the time handed to Init that
    // decides.
    banner->Init(Tessal::CDateTime::UtcNow() - TimeSpan::FromSeconds(1), Type::COINS);
    Frame();
    EXPECT_TRUE(StoreScreen::refreshRequested());
}

} // namespace

namespace {

class SaleNotificationTest : public UiTest {};

// The offer text is filled first: {0}{1}{2} together become [c]FFCC00[-] and {3} becomes [/c]. The
// finished offer then takes the place of {0} in the sub-header. The two steps fail separately:
// with the broken sub-header the offer still comes out whole, while the second line stays as
// written.
TEST_F(SaleNotificationTest, TheOfferWordsGetTheColourMarkupInTheSecondLine) {
    // The texts are translations: a faulty one is shown as written, logged, never thrown.
    const struct {
        const char* name;
        const char* subHeader;
        const char* saleText;
        const char* offer;
        const char* line2;
        // Whether a warning is expected. A placeholder without a value, such as {4}, stays in the
        // text while the others around it are filled, and that counts as faulty too.
        bool logged;
    } cases[] = {
        {"plain", "Now {0} today", "{0}{1}{2}50% off{3}", "[c]FFCC00[-]50% off[/c]",
         "Now [c]FFCC00[-]50% off[/c] today", false},
        {"a placeholder past the values", "Now {0} today", "{0}{1}{2}50% off{3} {4}", "[c]FFCC00[-]50% off[/c] {4}",
         "Now [c]FFCC00[-]50% off[/c] {4} today", true},
        {"a broken brace in the sub-header", "Now {0 today", "{0}{1}{2}50% off{3}", "[c]FFCC00[-]50% off[/c]",
         "Now {0 today", true},
    };
    MakeRoot();
    GameObject* object = Child(m_root, "Notification");
    auto* helper = object->AddComponent<SaleNotificationHelper>();
    helper->_line1 = Child(object, "Line1")->AddComponent<engine::ui::Label>();
    helper->_line2 = Child(object, "Line2")->AddComponent<engine::ui::Label>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so a warning from one is not counted for the next.
        engine::ScopedLogCapture log;
        helper->Init("Big sale", c.subHeader, c.saleText, "FFCC00");
        EXPECT_EQ(helper->offerText(), c.offer);
        EXPECT_EQ(helper->_line1->text(), "Big sale");
        EXPECT_EQ(helper->_line2->text(), c.line2);
        // Compared in both directions: the faulty texts must warn and the plain one must not.
        EXPECT_EQ(log->Count(engine::LogType::Warning) > 0, c.logged);
    }
}

} // namespace
