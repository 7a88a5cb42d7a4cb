// The free-stuff screen as a content table: which entries a player is shown under the
// age and country gates, the social login or gift, the video rows and their spacer,
// the link overrides and custom links of the online settings, the pruned cooldowns;
// and what the video cells say without a video or a network.
#include "ui/rewards/freestuff/FreeStuffScreen.h"

#include "engine/animation/Animation.h"
#include "engine/loop/Application.h"
#include "engine/rendering/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/widgets/Atlas.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/utilities/time/CDateTime.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "localization/hooks/OnlineSettingsLookup.h"
#include "progression/hooks/SocialLinkOverrides.h"
#include "progression/hooks/SocialNetwork.h"
#include "progression/social/FacebookRewardsInfo.h"
#include "social/FacebookSession.h"
#include "social/SocialManager.h"
#include "startup/HouseKeeper.h"
#include "startup/config/AgeRestriction.h"
#include "storage/save/facades/UserSave.h"
#include "support/DeviceTestSupport.h"
#include "support/EnglishTexts.h"
#include "support/OnlineSettingsTestSupport.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/hooks/StoreVideos.h"
#include "ui/framework/slideins/SlideInTemplates.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/menus/footer/FooterTemplates.h"
#include "ui/menus/footer/UIFooterHandler.h"
#include "ui/rewards/freestuff/CoinEarnerVideoAds.h"
#include "ui/rewards/freestuff/FreeStuffCells.h"
#include "ui/rewards/freestuff/FreeStuffContent.h"
#include "ui/social/login/FreeStuffFBManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace UI::Screens::FreeStuffScreenInternal;
using Info::SocialLinkOverrideInfo;

// Stands in for the online link overrides. Without `present` it returns null, which means no
// overrides at all and leaves the built-in links alone; a test that fills `map` has to set
// `present` too.
class Overrides : public ISocialLinkOverrides {
public:
    const Map* socialLinkOverrides() const override { return present ? &map : nullptr; }
    Map map;
    bool present = false;
};

// Stands in for the store's videos with two separate sets. `available` decides whether a video
// cell is in the column, `cached` whether its button is ready; a location in the first set alone
// gives a cell that is loading.
class Videos : public IStoreVideos {
public:
    bool IsLocationAvailable(const std::string& location) const override { return available.count(location) > 0; }
    bool IsCached(const std::string& location) const override { return cached.count(location) > 0; }
    // Counts as watched at once, with no video time in between.
    void Show(const std::string&, std::function<void()> onWatched) override { onWatched(); }
    int32_t CoinsForVideoAmount() override { return 0; }
    void LogAttemptToShowButton(const std::string&) override {}
    void LogButtonClick(const std::string&) override {}
    std::set<std::string> available, cached;
};

// Builds one override with English texts only. An omitted title or button text stays unset, while
// an empty string is stored as a set but empty text; the custom links rely on that difference.
SocialLinkOverrideInfo Link(std::optional<std::string> link, int32_t reward, std::optional<std::string> title = {},
                            std::optional<std::string> button = {}, int32_t cooldown = 0) {
    SocialLinkOverrideInfo info;
    info.link = std::move(link);
    info.reward = reward;
    if (title) info.title = std::map<std::string, std::string>{{"en", *title}};
    if (button) info.buttonString = std::map<std::string, std::string>{{"en", *button}};
    info.cooldown = cooldown;
    return info;
}

// Opens the screen through a real controller, with the online settings, link overrides and videos
// replaced by members. The defaults are an adult in the US who has no overrides and no store
// videos, and each test changes what it needs before Open().
class FreeStuffScreenTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        m_previousRoot = UseEnglishTexts(
            resources, R"({"FREE_STUFF_NO_CONNECTION": "No connection", "EARN_COINS_LOADING": "Loading",)"
                       R"("FREE_STUFF_NO_VIDEO_SMALL_CELL": "No video", "FREE": "Free",)"
                       R"("COIN_BUTTON_EARNER_GET": "Get"})");
        Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
        // The shipped banners' list, for the slide-ins of the login card.
        {
            // UseEnglishTexts() has moved the resources to the temporary folder, so the shipped
            // list is copied there for the slide-in code to find.
            std::ifstream in(std::string(RUNNER_RESOURCES_DIR) + "/Info/SlideInData.json");
            std::stringstream text;
            text << in.rdbuf();
            resources.Write("Info/SlideInData.json", text.str());
        }
        for (const Strings::Language& language : Strings::languages)
            Strings::SetLanguage(language);
        Adult();
        OnlineSettingsLookup::Install(&settings);
        // The locale comes first and the reset after it, so the country restriction is worked out
        // again for this locale. The cases that change the country keep the same order.
        devicetest::UseSimulatedLocale("en-US");
        Info::CountryRestriction::ResetForTests();
        SocialLinkOverrides::Install(&overrides);
        StoreVideos::Install(&videos);
        engine::Resources::RegisterTemplate<FreeStuffScreen>();
        registered.push_back(std::string(UIScreenController::SCREEN_RESOURCE_PATH) + "FreeStuffScreen");
        RegisterScreen("FrontScreen");
        RegisterPopup("CelebrationPopup");
        // The banners exist before the controller preloads them.
        SlideInTemplates::Register();
        Controller();
        // A screen to go back to: tests push it again to hide the list before they reopen it.
        controller->PushScreen("FrontScreen");
        Frames(2);
    }
    // The hooks hold addresses of members and are removed here, before those members go. The
    // online settings stay installed until the controller has been torn down.
    void TearDown() override {
        StoreVideos::Remove(&videos);
        SocialLinkOverrides::Remove(&overrides);
        ScreenControllerTest::TearDown();
        OnlineSettingsLookup::Remove(&settings);
        Info::AgeRestriction::ResetForTests();
        Info::CountryRestriction::ResetForTests();
        DropEnglishTexts(m_previousRoot);
        SlideInTemplates::Unregister();
        // The test without a network leaves the process-wide reachability at NotReachable.
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    // Clears the stored answers before registering new ones, so it can be called again in the
    // middle of a test to undo Child().
    static void Adult() {
        Info::AgeRestriction::ResetForTests();
        Info::AgeRestriction::RegisterUserBirthday(::DateTime(1990, 1, 1));
        Info::AgeRestriction::RegisterConsent(true);
    }
    // Consent is given here as well, so the restriction seen in the test comes from the birthday
    // alone.
    static void Child() {
        Info::AgeRestriction::ResetForTests();
        Info::AgeRestriction::RegisterUserBirthday(::DateTime(2020, 1, 1));
        Info::AgeRestriction::RegisterConsent(true);
    }
    // Brings the screen to the front and runs three frames for its content. The screen is taken
    // from the controller's cache, so reopening it gives the same object, and references to it
    // stay good while those to its cells may not.
    FreeStuffScreen& Open() {
        controller->PushScreen("FreeStuffScreen");
        Frames(3);
        auto* screen = dynamic_cast<FreeStuffScreen*>(controller->GetScreenFromCache("FreeStuffScreen"));
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    // The column as names: top-level objects, a row as "Row[its cells]".
    static std::vector<std::string> Column(const FreeStuffScreen& screen) {
        std::vector<std::string> names;
        for (const auto& go : screen.screenContent()) {
            // Entries whose object has been destroyed compare as null and are left out of the
            // names.
            if (!go) continue;
            std::string name = go->name();
            if (name == "Row") {
                name += "[";
                for (int32_t i = 0; i < go->transform()->childCount(); ++i) {
                    const std::string child = go->transform()->GetChild(i)->gameObject()->name();
                    // The backdrop is decoration of the row and not one of its cells.
                    if (child == "Backdrop") continue;
                    // The comma depends on the last character: after "Row[" the name follows
                    // directly, after "Row[ScoreBooster" it is preceded by a comma, which gives
                    // "Row[ScoreBooster,Headstart]".
                    name += (name.back() == '[' ? "" : ",") + child;
                }
                name += "]";
            }
            names.push_back(name);
        }
        return names;
    }
    // Returns the first object of that name, hidden ones included, or null if there is none or it
    // lacks a T. A rebuild replaces the cells, so callers look them up again afterwards.
    template <class T>
    static T* Cell(const FreeStuffScreen& screen, const std::string& name) {
        for (engine::Transform* t : screen.gameObject()->GetComponentsInChildren<engine::Transform>(true))
            if (t->gameObject()->name() == name) return t->gameObject()->GetComponent<T>();
        return nullptr;
    }

    settingstest::MapSettings settings;
    Overrides overrides;
    Videos videos;
    TempFolder resources;
    std::string m_previousRoot;
};

// The end of the column when no override changes the links. Most expectations are a head of their
// own joined to this tail.
const std::vector<std::string> kLinks = {"SocialMediaDivider", "Spacer 16",
                                         "Row[Link TwitterVarnok,Link YoutubeVarnok,Link FacebookVarnok]", "Spacer 10"};

// The daily video comes first on a platform with video ads (the tests run as one).
std::vector<std::string> Join(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST_F(FreeStuffScreenTest, TheGatesDecideTheSocialCell) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::vector<std::string> column;
    };
    const Case cases[] = {
        {"login not paid", [] {}, Join({"Header", "DailyVideo", "Spacer 10", "FacebookLogin", "Spacer 10"}, kLinks)},
        {"age-restricted: no social cell, the built-in links stay", [] { Child(); },
         Join({"Header", "DailyVideo", "Spacer 10"}, kLinks)},
        {"incentives hidden in the country",
         [] {
             devicetest::UseSimulatedLocale("de-DE");
             Info::CountryRestriction::ResetForTests();
         },
         Join({"Header", "DailyVideo", "Spacer 10"}, kLinks)},
        {"login paid and no weekly gift", [] { UserSave::SetHasPaidOutFacebookReward(true); },
         Join({"Header", "DailyVideo", "Spacer 10"}, kLinks)},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so every gate is put back to its open position first;
        // otherwise the child or the German locale of one case would reach into the next.
        Adult();
        devicetest::UseSimulatedLocale("en-US");
        Info::CountryRestriction::ResetForTests();
        UserSave::SetHasPaidOutFacebookReward(false);
        c.arrange();
        // The screen is cached after the first case and would keep its column. The flag asks for a
        // rebuild under the new gates.
        FreeStuffScreen::updateScreen = true;
        FreeStuffScreen& screen = Open();
        EXPECT_EQ(Column(screen), c.column) << c.name;
        // Leaves the list, so that the next Open() is a new showing and not a push of the screen
        // already in front.
        controller->PushScreen("FrontScreen");
        Frames(2);
    }
}

TEST_F(FreeStuffScreenTest, APopupOverTheListTakesTheTapOnItsButton) {
    FreeStuffScreen& screen = Open();
    // A control of the list, in its deeper clipping panel, that a tap reaches.
    engine::GameObject* cell = nullptr;
    // Runs over the active colliders and keeps the last one whose centre hits itself. Those
    // scrolled out of the view or lying under something else do not qualify.
    for (engine::ui::BoxCollider* area :
         screen._scrollView->gameObject()->GetComponentsInChildren<engine::ui::BoxCollider>()) {
        const engine::Vector2 at = engine::ui::Query::ScreenCenter(*area->gameObject());
        if (engine::ui::Query::HitTest(at.x, at.y).object == area->gameObject()) cell = area->gameObject();
    }
    ASSERT_NE(cell, nullptr);
    controller->QueuePopup("CelebrationPopup");
    Frames(2);
    UIScreen* popup = controller->GetScreenFromCache("CelebrationPopup");
    ASSERT_NE(popup, nullptr);
    // The popup's button right over it.
    for (engine::Transform* t : popup->gameObject()->GetComponentsInChildren<engine::Transform>(true))
        if (t->gameObject()->name() == "Close") t->SetPosition(cell->transform()->position());
    TapClose("CelebrationPopup");
    Frames(2);
    EXPECT_TRUE(controller->IsPopupQueueEmpty());
    // Exactly one close: the tap reached the popup, and reached it once.
    EXPECT_EQ(Count("CelebrationPopup.ClosePopup"), 1);
}

// The column is taller than its view: a drag on a cell scrolls the links at its foot
// into reach, and a rebuild brings the column back to its top.
TEST_F(FreeStuffScreenTest, ADragScrollsTheColumnAndARebuildBringsItBackToTheTop) {
    // The three video cells add a row, which pushes the links at the foot below the visible part.
    videos.available = {"scorebooster_free_videos", "headstart_free_videos", "hoverboard_free_videos"};
    FreeStuffScreen& screen = Open();
    auto* clip = screen._scrollView->GetComponent<engine::ui::Panel>();
    ASSERT_NE(clip, nullptr);
    // An object is reachable if the hit test at its centre returns that very object, so being
    // clipped by the panel and being covered both count as out of reach.
    auto reachable = [](engine::GameObject* go) {
        const engine::Vector2 at = engine::ui::Query::ScreenCenter(*go);
        return engine::ui::Query::HitTest(at.x, at.y).object == go;
    };
    engine::GameObject* link = Cell<FreeStuffSocialContainer>(screen, "Link TwitterVarnok")->gameObject();
    ASSERT_FALSE(reachable(link)) << "the links start below the view";
    const float top = clip->clipOffset().y;
    // The drag starts on a cell that has a click handler of its own, so the test also covers that
    // the list gets the movement when the finger goes down on a button.
    engine::GameObject* daily = Cell<CoinEarnerVideoAds>(screen, "DailyVideo")->gameObject();
    const engine::Vector2 start = engine::ui::Query::ScreenCenter(*daily);
    Touch(0, start, engine::TouchPhase::Began);
    // Ten moves of 30 units up, 300 in total. Small steps make it a drag and not a jump between
    // two points.
    for (int i = 1; i <= 10; ++i)
        Touch(0, {start.x, start.y + 300.0f * static_cast<float>(i) / 10.0f}, engine::TouchPhase::Moved);
    Touch(0, {start.x, start.y + 300.0f}, engine::TouchPhase::Ended);
    // Time for the list to come to rest after the release, before its position is read.
    Frames(120);
    // The offset falls as the view goes down the column, so a smaller value than at the top is the
    // right direction.
    EXPECT_LT(clip->clipOffset().y, top - 50.0f) << "the view moved down the column";
    EXPECT_TRUE(reachable(link)) << "the links scrolled into reach";

    FreeStuffScreen::updateScreen = true;
    Frames(3);
    EXPECT_NEAR(clip->clipOffset().y, top, 0.5f) << "back at the top";
    // Looked up again, because the rebuild has made new cells and `link` belongs to the old
    // column.
    EXPECT_FALSE(reachable(Cell<FreeStuffSocialContainer>(screen, "Link TwitterVarnok")->gameObject()));
}

// A big cell's icon keeps its art's shape inside its frame, 65 or 85 high by the payload.
TEST_F(FreeStuffScreenTest, ABigCellFitsItsIconIntoTheFrameOfItsSize) {
    // Two shapes are needed to test both limits. The square art is bounded by the frame's height,
    // the 40 by 20 art by its width.
    auto atlas = std::make_shared<engine::ui::Atlas>("CellArt", 1.0f);
    atlas->AddSprite({.name = "test_square_art", .width = 124, .height = 124});
    atlas->AddSprite({.name = "test_wide_art", .width = 40, .height = 20});
    engine::ui::Atlas::Register(atlas);
    FreeStuffScreen& screen = Open();
    struct Case {
        const char* art;
        bool big;
        int32_t frame, width, height;
    } cases[] = {
        {"test_square_art", false, FreeStuffContainerBig::ICON_WIDGET_SIZE_SMALL, 65, 65},
        {"test_square_art", true, FreeStuffContainerBig::ICON_WIDGET_SIZE_BIG, 85, 85},
        {"test_wide_art", false, FreeStuffContainerBig::ICON_WIDGET_SIZE_SMALL, 85, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.art) + (c.big ? " big" : " small"));
        BigFreeStuffContainerPayload payload = FreeStuffContent::coinoffer();
        payload.iconSpriteName = c.art;
        payload.useBigIconSize = c.big;
        // A copy of the screen's own prefab is set up directly, so the payload can be varied
        // without going through the screen's content.
        engine::GameObject* cell = engine::Instantiate(screen._bigContainerPrefab.get(), screen.transform());
        cell->SetActive(true);
        auto* big = cell->GetComponent<FreeStuffContainerBig>();
        big->Setup(payload);
        const engine::ui::Sprite* icon = big->_iconSprite.get();
        EXPECT_EQ(icon->spriteName(), c.art);
        EXPECT_EQ(big->_iconWidget->height(), c.frame);
        EXPECT_NEAR(icon->width(), c.width, 1);
        EXPECT_NEAR(icon->height(), c.height, 1);
        // Removed at once, so that the next case does not share the screen with this cell.
        engine::DestroyImmediate(cell);
    }
    // The atlas registry is shared by the whole process, and the test art must not be found by
    // later tests.
    engine::ui::Atlas::ResetForTests();
}

TEST_F(FreeStuffScreenTest, VideoRowsAndTheirSpacer) {
    videos.available = {"scorebooster_free_videos", "headstart_free_videos", "hoverboard_free_videos"};
    FreeStuffScreen& screen = Open();
    // The cells follow the screen's own order. The set of available videos is sorted by name and
    // would put the headstart first.
    EXPECT_EQ(Column(screen), Join({"Header", "DailyVideo", "Spacer 10", "FacebookLogin", "Spacer 10",
                                    "Row[ScoreBooster,Headstart,Hoverboard]", "Spacer 10"},
                                   kLinks));
    // Only the hoverboard: a row with one cell and no spacer.
    videos.available = {"hoverboard_free_videos"};
    // The rebuild flag is not set in this test: the reopened screen has to notice the changed
    // offers by itself.
    controller->PushScreen("FrontScreen");
    Frames(2);
    Open();
    EXPECT_EQ(Column(screen),
              Join({"Header", "DailyVideo", "Spacer 10", "FacebookLogin", "Spacer 10", "Row[Hoverboard]"}, kLinks));
    // None: no row.
    videos.available.clear();
    controller->PushScreen("FrontScreen");
    Frames(2);
    Open();
    EXPECT_EQ(Column(screen), Join({"Header", "DailyVideo", "Spacer 10", "FacebookLogin", "Spacer 10"}, kLinks));
}

TEST_F(FreeStuffScreenTest, BuiltInLinkOverrides) {
    overrides.present = true;
    // One override for each built-in link. The plain http address is refused and -1 keeps the
    // reward, so Twitter stays as it was; YouTube has no address and a reward of -5, which takes
    // it out of the row; Facebook gets a new address, no coins and its own button text.
    overrides.map["TwitterVarnok"] = Link("http://plain.example/page", -1);
    overrides.map["YoutubeVarnok"] = Link(std::nullopt, -5);
    overrides.map["FacebookVarnok"] = Link("https://new.example/page", 0, std::nullopt, "Follow us");
    // Read from the built-in table before the screen opens, so the check does not repeat an
    // address that may change there.
    const std::string twitterBuiltIn = EarnCoinsData::socialProfiles()[0].url;
    FreeStuffScreen& screen = Open();
    // Two links remain, and no closing spacer follows them, unlike the row of three in kLinks.
    EXPECT_EQ(Column(screen), Join({"Header", "DailyVideo", "Spacer 10", "FacebookLogin", "Spacer 10",
                                    "SocialMediaDivider", "Spacer 16"},
                                   {"Row[Link TwitterVarnok,Link FacebookVarnok]"}));
    auto* twitter = Cell<FreeStuffSocialContainer>(screen, "Link TwitterVarnok");
    ASSERT_NE(twitter, nullptr);
    EXPECT_EQ(twitter->profile().url, twitterBuiltIn) << "a plain http address keeps the built-in link";
    EXPECT_EQ(twitter->profile().defaultAmountOfCoins, 300) << "reward -1 keeps the built-in reward";
    auto* facebook = Cell<FreeStuffSocialContainer>(screen, "Link FacebookVarnok");
    ASSERT_NE(facebook, nullptr);
    EXPECT_EQ(facebook->profile().url, "https://new.example/page");
    EXPECT_EQ(facebook->profile().defaultAmountOfCoins, 0);
    // With a reward of 0 there is no amount to show, so the text goes to the label for buttons
    // without a price and the coin label is hidden.
    EXPECT_EQ(facebook->_noPriceLabel->text(), "Follow us");
    EXPECT_FALSE(facebook->_buttonLabel->gameObject()->activeSelf()) << "no coin amount";
}

TEST_F(FreeStuffScreenTest, CustomLinks) {
    overrides.present = true;
    // Six custom links, of which two are accepted. "blog" has a secure address, a title and coins;
    // "free" has no coins but a button text.
    overrides.map["blog"] = Link("https://blog.example/", 50, "Our blog", std::nullopt, 3600);
    // The refused ones fail one condition each: "plain" has no https address, "silent" has neither
    // coins nor a button text, "keep" asks for a built-in reward that a custom link does not have,
    // and "untitled" has no title.
    overrides.map["plain"] = Link("http://plain.example/", 50, "Plain");
    overrides.map["free"] = Link("https://free.example/", 0, "Free thing", "Look");
    overrides.map["silent"] = Link("https://silent.example/", 0, "Silent", "");
    overrides.map["keep"] = Link("https://keep.example/", -1, "Kept");
    overrides.map["untitled"] = Link("https://untitled.example/", 10);
    FreeStuffScreen& screen = Open();
    const std::vector<std::string> column = Column(screen);
    // Guards the index below: with an empty column size() - 2 would wrap around to a huge number.
    ASSERT_GE(column.size(), 4u);
    // The custom links join the row of the built-in ones instead of starting their own.
    EXPECT_EQ(column[column.size() - 2],
              "Row[Link TwitterVarnok,Link YoutubeVarnok,Link FacebookVarnok,Link blog,Link free]");
    EXPECT_EQ(column.back(), "Spacer 10");
    auto* blog = Cell<FreeStuffSocialContainer>(screen, "Link blog");
    ASSERT_NE(blog, nullptr);
    // A cooldown above 0, here 3600 seconds, makes the link one that can be used again.
    EXPECT_EQ(blog->profile().repeatability, EarnCoinsData::Repeatability::Cooldown);
    EXPECT_EQ(blog->_titleLabel->text(), "Our blog");
    EXPECT_EQ(blog->_buttonLabel->text(), "50");
    EXPECT_EQ(Cell<FreeStuffSocialContainer>(screen, "Link free")->_noPriceLabel->text(), "Look");

    // Using the link: a slide-in with its coins, and the rebuilt column has it no more.
    std::vector<SlideIn> banners;
    connections.push_back(
        UIScreenController::OnSlideInShown.Subscribe([&](const SlideIn& s) { banners.push_back(s); }));
    engine::GameObject* cell = blog->gameObject();
    const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*cell);
    // The tap is worth something only if it lands on this cell, so a link below the view or under
    // another object fails here.
    ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, cell);
    Tap(centre);
    Frames(2);
    // `blog` pointed into the old column, so the link is searched for by name and not through that
    // pointer.
    EXPECT_EQ(Cell<FreeStuffSocialContainer>(screen, "Link blog"), nullptr);
    // An hour later a rebuild lists it again.
    clock.Advance(3601);
    // The passing of time does not rebuild the column by itself in this test; the flag does, and
    // the rebuild then finds the cooldown over.
    FreeStuffScreen::updateScreen = true;
    Frames(2);
    EXPECT_NE(Cell<FreeStuffSocialContainer>(screen, "Link blog"), nullptr);
}

TEST_F(FreeStuffScreenTest, CooldownsOlderThanTwoMonthsArePrunedWhenTheScreenIsCreated) {
    const DateTime now = Tessal::CDateTime::UtcNow();
    // One day on either side of the limit. If today is 10 May, "old" is from 9 March and goes,
    // "recent" is from 11 March and stays. Both are stored before the first Open(), since the
    // pruning belongs to the creation of the screen.
    UserSave::socialMediaOnCooldown()["old"] = now.AddMonths(-2).AddDays(-1);
    UserSave::socialMediaOnCooldown()["recent"] = now.AddMonths(-2).AddDays(1);
    Open();
    EXPECT_EQ(UserSave::socialMediaOnCooldown().count("old"), 0u);
    EXPECT_EQ(UserSave::socialMediaOnCooldown().count("recent"), 1u);
}

// The screen carries the shop footer and refreshes its coin-shop marker with its
// content: on the first day, with today's gift not yet given, the gift marker shows.
TEST_F(FreeStuffScreenTest, TheShopFootersGiftMarkerShowsWithTheFirstContent) {
    // The footers have to be known before Open() creates the screen that carries one.
    MenuFooters::Templates::Register();
    for (std::string_view footer : {MenuFooters::ME_FOOTER, MenuFooters::SHOP_FOOTER})
        registered.emplace_back(footer);
    FreeStuffScreen& screen = Open();
    auto* footer = dynamic_cast<UIFooterHandler*>(screen.footerHandler());
    ASSERT_NE(footer, nullptr);
    ASSERT_NE(footer->shopDailyGift.get(), nullptr);
    // Checked in the hierarchy, so a marker that is switched on inside a hidden footer would not
    // pass.
    EXPECT_TRUE(footer->shopDailyGift->activeInHierarchy());
    EXPECT_FALSE(footer->coinshopDiscount->activeSelf());
    // Collected elsewhere: the next showing drops the marker, also without a rebuild.
    UserSave::SetDailyGiftLastGiven(Tessal::CDateTime::Now());
    controller->PushScreen("FrontScreen");
    Frames(2);
    // The same object as before, so the footer found earlier is still the one on the screen.
    ASSERT_EQ(&Open(), &screen);
    // No rebuild is pending, so the marker must have been refreshed by the showing itself.
    EXPECT_FALSE(FreeStuffScreen::updateScreen);
    EXPECT_FALSE(footer->shopDailyGift->activeSelf());
}

TEST_F(FreeStuffScreenTest, AVideoCellSaysWhenThereIsNoVideoOrNoConnection) {
    // Available but not cached, so the cell exists and starts out loading.
    videos.available = {"hoverboard_free_videos"};
    FreeStuffScreen& screen = Open();
    auto* cell = Cell<FreeStuffContainerSmall>(screen, "Hoverboard");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->buttonState(), ButtonState::Loading);
    EXPECT_EQ(cell->_buttonLabel->text(), "Loading");
    EXPECT_TRUE(cell->_loadingSpinner->activeSelf());

    // Nothing tells the cell about the change. It has to find the cached video by itself within
    // two frames.
    videos.cached = {"hoverboard_free_videos"};
    Frames(2);
    EXPECT_EQ(cell->buttonState(), ButtonState::VideoReady);
    EXPECT_EQ(cell->_buttonLabel->text(), "Free");
    EXPECT_TRUE(cell->_tvIconWidget->activeSelf());

    // The offer goes while the cell shows; without a network it says so.
    videos.cached.clear();
    videos.available.clear();
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    // Updates this cell alone. The sets are empty now, and a rebuild of the screen would leave the
    // cell out instead of showing its text.
    cell->Update();
    EXPECT_EQ(cell->buttonState(), ButtonState::NoVideo);
    EXPECT_EQ(cell->_buttonLabel->text(), "No connection");
    EXPECT_TRUE(cell->_noConnectionSprite->activeSelf());
}

} // namespace

namespace {

// A social network whose answers the test decides. An accepted login only stores its callback; the
// test sets `loggedIn` and calls `pending` when the login is to end, so everything in between can
// be checked.
class Social : public ISocialNetwork {
public:
    bool facebookIsLoggedIn() const override { return loggedIn; }
    bool FacebookLogin(std::function<void(bool)> onComplete) override {
        // Refused attempts are counted too, so a test can tell a tap that was turned down from one
        // that did not get this far.
        ++logins;
        // A refusal returns before `pending` is touched, so the callback of a login that is still
        // running survives it.
        if (!accepts) return false;
        pending = std::move(onComplete);
        return true;
    }
    void FacebookLogout() override { loggedIn = false; }
    bool loggedIn = false;
    bool accepts = true;
    int logins = 0;
    std::function<void(bool)> pending;
};

// The login card of the screen, tapped as a player taps it; the social manager's
// answer and the consolidation that follows it come from the test.
class FreeStuffLoginTest : public FreeStuffScreenTest {
protected:
    void SetUp() override {
        FreeStuffScreenTest::SetUp();
        engine::Screen::SetResolution(1080, 1920);
        // Login manager, payout action and the paid flag are process-wide, so they are reset
        // before the test and again in TearDown().
        FreeStuffFBManager::ResetForTests();
        HouseKeeper::SetFacebookPayoutActionToDefault();
        UserSave::SetHasPaidOutFacebookReward(false);
        SocialNetwork::Install(&social);
        // Both subscriptions write to members of this fixture; the tests read from them which
        // slide-ins were shown and how many coins were paid.
        connections.push_back(
            UIScreenController::OnSlideInShown.Subscribe([this](const SlideIn& shown) { banners.push_back(shown); }));
        connections.push_back(FacebookRewardsInfo::OnFacebookRewardPaidOut.Subscribe(
            [this](FacebookRewardsInfo::FacebookRewardType, int32_t coins) { paid.push_back(coins); }));
    }
    void TearDown() override {
        SocialNetwork::Remove(&social);
        FreeStuffFBManager::ResetForTests();
        HouseKeeper::SetFacebookPayoutActionToDefault();
        UserSave::SetHasPaidOutFacebookReward(false);
        FreeStuffScreenTest::TearDown();
    }
    // Looks the card up on every call, because a rebuild replaces it. Null means the column has no
    // login card, which several tests expect.
    FreeStuffContainerBig* Card(const FreeStuffScreen& screen) {
        return Cell<FreeStuffContainerBig>(screen, "FacebookLogin");
    }
    void TapCard(const FreeStuffScreen& screen) {
        FreeStuffContainerBig* card = Card(screen);
        ASSERT_NE(card, nullptr);
        engine::GameObject* button = nullptr;
        // Takes the first "Button" under the card; the extra condition keeps a later one of the
        // same name from replacing it.
        for (engine::Transform* t : card->gameObject()->GetComponentsInChildren<engine::Transform>(true))
            if (t->gameObject()->name() == "Button" && !button) button = t->gameObject();
        ASSERT_NE(button, nullptr);
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*button);
        ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, button) << "something covers the card";
        Tap(centre);
    }
    // Counts the Facebook slide-ins of one state. To rule out others as well, tests compare the
    // size of `banners` too.
    int Banners(FacebookSlideInState state) const {
        int n = 0;
        for (const SlideIn& b : banners)
            if (b.type == SlideInType::Facebook && b.facebookState == state) ++n;
        return n;
    }

    Social social;
    std::vector<SlideIn> banners;
    std::vector<int32_t> paid;
};

TEST_F(FreeStuffLoginTest, ALoginPaysTheRewardOnceAndTheScreenDropsTheCard) {
    FreeStuffScreen& screen = Open();
    TapCard(screen);
    ASSERT_EQ(social.logins, 1);
    EXPECT_EQ(Card(screen)->buttonState(), ButtonState::Loading);
    EXPECT_TRUE(FreeStuffFBManager::facebookLoginRunning());
    // The network has to report the login before its callback runs, as the code behind the
    // callback may ask for it.
    social.loggedIn = true;
    social.pending(true);
    EXPECT_TRUE(paid.empty()) << "the reward waits for the friends' consolidation";
    // Second half of the login: the payout hangs on this signal and not on the login callback. The
    // 5000 coins are paid within the call, before a frame passes.
    HouseKeeper::TriggerActionForFacebookPayout(true);
    EXPECT_EQ(paid, std::vector<int32_t>{5000});
    EXPECT_TRUE(UserSave::hasPaidOutFacebookReward());
    EXPECT_FALSE(FreeStuffFBManager::facebookLoginRunning());
    // The payment leads to a rebuild, and with the reward marked as paid the card has no place in
    // the new column.
    Frames(3);
    EXPECT_EQ(Card(screen), nullptr) << "rebuilt without the login card";
    // A later consolidation, or a second login elsewhere, pays nothing more.
    HouseKeeper::TriggerActionForFacebookPayout(true);
    // Called directly because there is no card left to tap. This login is accepted and replaces
    // `pending`, so the next line ends the new login and not the first.
    FreeStuffFBManager::instance().FacebookLoginClicked();
    social.pending(true);
    HouseKeeper::TriggerActionForFacebookPayout(true);
    Frames(90);
    EXPECT_EQ(paid.size(), 1u);
}

TEST_F(FreeStuffLoginTest, ALoginStateChangeElsewhereRebuildsTheShownScreen) {
    // The manager is there before the screen is made, as in the game.
    SocialManager::ResetForTests();
    SocialManager* manager = SocialManager::instance();
    ASSERT_NE(manager, nullptr);
    FreeStuffScreen& screen = Open();
    ASSERT_NE(Card(screen), nullptr);
    // Logged in from another screen, which paid the login reward.
    UserSave::SetHasPaidOutFacebookReward(true);
    social.loggedIn = true;
    // Raised after the save and the network already say logged in, so the rebuild it causes finds
    // both.
    manager->SetFacebookState(SocialManager::FacebookState::LoggedIn);
    Frames(2);
    EXPECT_EQ(Card(screen), nullptr) << "rebuilt without the login card";
    // The manager was created by this test, and the fixture's TearDown() does not reset it or the
    // session.
    SocialManager::ResetForTests();
    Tessal::Common::Plugins::Facebook::FacebookSession::ResetForTests();
}

TEST_F(FreeStuffLoginTest, TheLoginCardsGlintStarsPlayOneAfterAnotherAndComeBackAfterAHide) {
    FreeStuffScreen& screen = Open();
    FreeStuffContainerBig* card = Card(screen);
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->stars().size(), 3u);
    // Steps `seconds` frame by frame; each star's starts, as seconds since the call.
    auto starts = [this, card](float seconds) {
        // One list of start times per star, and below it whether the star was playing in the
        // previous frame.
        std::vector<std::vector<float>> at(card->stars().size());
        std::vector<bool> was(card->stars().size(), false);
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int f = 1; f <= frames; ++f) {
            Frame();
            for (size_t i = 0; i < card->stars().size(); ++i) {
                bool now = false;
                // A star can have several animations, on hidden children too; it counts as playing
                // while one of them runs.
                for (engine::Animation* a : card->stars()[i]->GetComponentsInChildren<engine::Animation>(true))
                    now = now || a->isPlaying();
                // Records the change from still to playing only. A glint that runs from frame 60
                // to 72 is noted once, at 1.0 s.
                if (now && !was[i]) at[i].push_back(static_cast<float>(f) / 60.0f);
                was[i] = now;
            }
        }
        return at;
    };
    const float wait = FreeStuffContainerBig::STARS_FIRST_WAIT_SECONDS;
    const float step = card->_starCountDown;
    // One round is a step for each of the three stars and then the pause. With a step of 0.5 s and
    // a pause of 2 s the first star would start again after 3.5 s.
    const float round = 3 * step + card->_starAnimationPause;
    const std::vector<std::vector<float>> first = starts(wait + round + 0.1f);
    // The window ends 0.1 s after the second round begins, so the first star has two starts and
    // the others one.
    const std::vector<std::vector<float>> expected = {{wait, wait + round}, {wait + step}, {wait + 2 * step}};
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(first[i].size(), expected[i].size()) << "star " << i;
        for (size_t k = 0; k < expected[i].size(); ++k)
            EXPECT_NEAR(first[i][k], expected[i][k], 0.1f) << "star " << i << " start " << k;
    }
    // Hidden and shown again: the same stars, after the first wait again.
    const engine::GameObject* star = card->stars()[0].get();
    card->gameObject()->SetActive(false);
    Frames(2);
    card->gameObject()->SetActive(true);
    const std::vector<std::vector<float>> again = starts(wait + 0.1f);
    ASSERT_EQ(card->stars().size(), 3u);
    EXPECT_EQ(card->stars()[0].get(), star);
    // (a glint that was running when hidden goes on at once; no new one before the wait)
    ASSERT_FALSE(again[0].empty());
    // The last start of the first star is the one after the wait; an earlier entry can come from
    // the glint that was interrupted.
    EXPECT_NEAR(again[0].back(), wait, 0.1f);
    for (float t : again[0])
        EXPECT_TRUE(t < 0.1f || t > wait - 0.1f) << t;
}

TEST_F(FreeStuffLoginTest, ALoginWhoseRewardWasPaidMeanwhileShowsTheConnectedSlideIn) {
    FreeStuffScreen& screen = Open();
    TapCard(screen);
    social.loggedIn = true;
    social.pending(true);
    // Set between the end of the login and the payout signal, so the payout finds nothing left to
    // pay and confirms the connection instead.
    UserSave::SetHasPaidOutFacebookReward(true);
    HouseKeeper::TriggerActionForFacebookPayout(true);
    Frames(90);
    EXPECT_TRUE(paid.empty());
    EXPECT_EQ(Banners(FacebookSlideInState::ConnectSucceeded), 1);
}

TEST_F(FreeStuffLoginTest, AFailedLoginShowsOneFailureSlideInAndOnlyThenFreesTheCard) {
    FreeStuffScreen& screen = Open();
    TapCard(screen);
    // The login has failed, but the card stays busy until its slide-in has been shown, so the
    // player cannot start another login before seeing the result.
    social.pending(false);
    EXPECT_EQ(Card(screen)->buttonState(), ButtonState::Loading) << "until the failure has been shown";
    // The housekeeping reports the failure too: still one slide-in.
    HouseKeeper::TriggerActionForFacebookPayout(false);
    Frames(90);
    EXPECT_EQ(Banners(FacebookSlideInState::ConnectFailed), 1);
    EXPECT_EQ(Card(screen)->buttonState(), ButtonState::VideoReady);
    EXPECT_FALSE(FreeStuffFBManager::facebookLoginRunning());
    // Further time for a second slide-in to appear, since both the login and the housekeeping have
    // reported the failure.
    Frames(120);
    EXPECT_EQ(banners.size(), 1u);
    EXPECT_TRUE(paid.empty());
}

TEST_F(FreeStuffLoginTest, ARefusedLoginLeavesTheCardUsableAndTheDefaultPayoutAction) {
    social.accepts = false;
    FreeStuffScreen& screen = Open();
    TapCard(screen);
    EXPECT_EQ(social.logins, 1);
    // Checked without running a frame: a refusal frees the card within the tap, as no callback
    // will come to do it later.
    EXPECT_EQ(Card(screen)->buttonState(), ButtonState::VideoReady);
    EXPECT_FALSE(FreeStuffFBManager::facebookLoginRunning());
    // The default action is back: a consolidation while logged out touches nothing here.
    HouseKeeper::TriggerActionForFacebookPayout(false);
    Frames(90);
    EXPECT_TRUE(banners.empty());
    // And a second tap starts a new login.
    social.accepts = true;
    // Shows that the refusal left no running login behind that would block this one.
    TapCard(screen);
    EXPECT_EQ(social.logins, 2);
    EXPECT_EQ(Card(screen)->buttonState(), ButtonState::Loading);
}

// The screen rebuilt while the login runs shows a fresh card; its tap is refused as
// that login runs, and the login still ends as it would have.
TEST_F(FreeStuffLoginTest, ARebuiltCardTappedDuringTheLoginLeavesThatLoginItsEnding) {
    struct Case {
        const char* name;
        bool success;
        FacebookSlideInState shown;
    };
    // The two endings a login can have here without a payment, and both must come out as a single
    // slide-in.
    const Case cases[] = {
        {"failed", false, FacebookSlideInState::ConnectFailed},
        {"succeeded, the reward paid meanwhile", true, FacebookSlideInState::ConnectSucceeded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigned in place, so the address given to SocialNetwork::Install() stays valid. The
        // lists are emptied by hand because SetUp() does not do it.
        social = Social{};
        banners.clear();
        paid.clear();
        FreeStuffScreen& screen = Open();
        TapCard(screen);
        ASSERT_EQ(social.logins, 1);
        // By id: the rebuilt card may take the freed one's address.
        const int32_t first = Card(screen)->GetInstanceID();
        FreeStuffScreen::updateScreen = true;
        Frames(2);
        ASSERT_NE(Card(screen)->GetInstanceID(), first) << "rebuilt";
        // The second request is turned down and leaves `pending` with the first login, which is
        // the one ended below.
        social.accepts = false;
        TapCard(screen);
        ASSERT_EQ(social.logins, 2);
        EXPECT_TRUE(FreeStuffFBManager::facebookLoginRunning());
        // The new card shows the login that is still running, although its own request was
        // refused.
        EXPECT_EQ(Card(screen)->buttonState(), ButtonState::Loading);

        social.loggedIn = c.success;
        social.pending(c.success);
        // Makes the successful login end with a slide-in; with the reward still open it would pay
        // instead, and `paid` would not be empty.
        if (c.success) UserSave::SetHasPaidOutFacebookReward(true);
        HouseKeeper::TriggerActionForFacebookPayout(c.success);
        Frames(90);
        EXPECT_EQ(Banners(c.shown), 1);
        EXPECT_EQ(banners.size(), 1u);
        EXPECT_TRUE(paid.empty());
        EXPECT_FALSE(FreeStuffFBManager::facebookLoginRunning());
        // After a success the reward counts as paid and the card is gone, so its button can be
        // checked in the failed case only.
        if (!c.success) {
            EXPECT_EQ(Card(screen)->buttonState(), ButtonState::VideoReady);
        }
        // Runs after the last case as well, which leaves a complete fixture for the test
        // framework's own TearDown().
        TearDown();
        SetUp();
    }
}

} // namespace
