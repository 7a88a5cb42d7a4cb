// The prize popups and the token box popups as a player meets them: the jackpot
// display during and after a bigger-jackpot event, the top bar rule, and opening the
// token box (the first free, then for keys) by taps.
#include "ui/rewards/prizes/PrizePopups.h"

#include "engine/rendering/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "events/OvEventsManagerController.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "localization/hooks/OnlineSettingsLookup.h"
#include "progression/rewards/RewardManager.h"
#include "startup/config/AgeRestriction.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/UserSave.h"
#include "support/EnglishTexts.h"
#include "support/OnlineSettingsTestSupport.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/rewards/prizes/TokenBoxPopups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The fixture runs a real screen controller with FrontScreen at the bottom, English texts and a
// player who may see events. Tests open popups by name through Open(), act on them by taps or
// settings, and read the popups' own fields, the save and the analytics log.
class PrizePopupsTest : public ScreenControllerTest {
protected:
    // The order matters at the end: texts, age, settings and popup registrations are in place
    // before Controller() and the first PushScreen(), so nothing is shown before it can find its
    // strings or resources.
    void SetUp() override {
        ScreenControllerTest::SetUp();
        // The returned value is kept because TearDown() hands it to DropEnglishTexts() to undo the
        // switch.
        m_previousRoot = UseEnglishTexts(
            resources, R"({"PRIZE_POPUP_REWARD_JACKPOT_COINS": "{0} coins", "TOKEN_MYSTERY_BOX_OPEN_BOX": "Open",)"
                       R"("PRIZE_POPUP_CATEGORY_SUPER": "Super"})");
        Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
        for (const Strings::Language& language : Strings::languages)
            Strings::SetLanguage(language);
        // An adult who consented: the special events run.
        Info::AgeRestriction::ResetForTests();
        // Birthday and consent go in after the reset, which would otherwise wipe them; both are
        // given so that the age check does not hold back the events these tests rely on.
        Info::AgeRestriction::RegisterUserBirthday(::DateTime(1990, 1, 1));
        Info::AgeRestriction::RegisterConsent(true);
        OnlineSettingsLookup::Install(&settings);
        // The events manager is reached through a static instance that outlives a test, so it is
        // reset here and again in TearDown() to keep one test's event out of the next.
        OvEventsManagerController::ResetForTests();
        PrizePopups::Register();
        // These five come from PrizePopups::Register() and not from the fixture's RegisterPopup(),
        // so their resource paths are added to the registered list by hand. A popup added to
        // Register() and tested here needs its name in this list too.
        for (const char* name :
             {"PrizeMBPopup", "PrizeSMBPopup", "PrizeMMBPopup", "TokenMysteryBoxPopup", "TokenMysteryBoxPrizesPopup"})
            registered.push_back(std::string(UIScreenController::POPUP_RESOURCE_PATH) + name);
        RegisterScreen("FrontScreen");
        RegisterPopup("CelebrationPopup");
        RegisterPopup("NotEnoughCurrencyPopup");
        Controller();
        controller->PushScreen("FrontScreen");
        Frames(2);
    }
    // The settings are removed after the base has taken the screens down, so popups can still look
    // values up while closing. They must be removed, since the lookup was given the address of a
    // member that dies with the fixture.
    void TearDown() override {
        OvEventsManagerController::ResetForTests();
        ScreenControllerTest::TearDown();
        OnlineSettingsLookup::Remove(&settings);
        Info::AgeRestriction::ResetForTests();
        DropEnglishTexts(m_previousRoot);
    }
    // Whole seconds since the Unix epoch by the test's clock, not the machine's: ticks since the
    // epoch divided by ticks per second, with any fraction cut off. Advancing frames can therefore
    // carry a test past an event's end.
    int64_t Now() const { return (clock.UtcTicks() - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond; }
    // A bigger-jackpot event from now for the seconds given.
    void BiggerJackpotFor(int64_t seconds) {
        // The start of 0 lies far in the past, so the event is already running, and the end alone
        // depends on the clock: with Now() at 1000 and 5 seconds asked for, event_end becomes
        // "1005".
        settings.values["event_id"] = "7";
        settings.values["event_type"] = "BiggerJackpot";
        settings.values["event_start"] = "0";
        settings.values["event_end"] = std::to_string(Now() + seconds);
        OvEventsManagerController::instance();
    }
    template <class P>
    P& Open(const char* name) {
        // The popup is fetched from the controller's cache by name after two frames. P may be a
        // base class, as with JackpotPrizePopup for both jackpot boxes, because the cast is
        // dynamic. Tests keep the returned reference across a close and a second Open(), which
        // relies on the cache handing back the same object.
        controller->PushPopup(name);
        Frames(2);
        auto* popup = dynamic_cast<P*>(controller->GetScreenFromCache(name));
        EXPECT_NE(popup, nullptr) << name << " " << controller->GetCurrentPopupName() << " "
                                  << (controller->GetScreenFromCache(name) != nullptr);
        return *popup;
    }
    // Searches the popup's whole tree by object name; with duplicate names the last one found is
    // tapped. An ASSERT here leaves this helper but not the calling test, so the caller goes on to
    // its own checks after a failed tap.
    void TapNamed(UIScreen& popup, const std::string& name) {
        engine::GameObject* target = nullptr;
        for (engine::Transform* t : popup.gameObject()->GetComponentsInChildren<engine::Transform>(true))
            if (t->gameObject()->name() == name) target = t->gameObject();
        ASSERT_NE(target, nullptr) << name;
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*target);
        // A player could not press a covered button, so the tap is made only if the hit test at
        // the target's centre returns the target itself.
        ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, target) << "something covers " << name;
        Tap(centre);
        Frames(2);
    }
    // Matches by case-sensitive prefix and returns the whole entries in logged order, so
    // "Character token pop-up" yields "Character token pop-up BoxCost=0" and the parameters can be
    // compared as well.
    std::vector<std::string> Logged(std::string_view prefix) const {
        std::vector<std::string> out;
        for (const std::string& e : analytics.events)
            if (e.starts_with(prefix)) out.push_back(e);
        return out;
    }

    // The online settings the code under test reads; a test changes an event by writing keys into
    // its values.
    settingstest::MapSettings settings;
    TempFolder resources;
    std::string m_previousRoot;
};

// The default amounts without an event; the struck-through old and the mega amount
// while a bigger-jackpot event runs, back when it ends while the popup is open.
TEST_F(PrizePopupsTest, TheJackpotSwitchesDuringABiggerJackpotEventAndBack) {
    // base is the amount shown without an event and struck through during one; mega is the amount
    // that replaces it.
    struct Case {
        const char* name;
        std::string base, mega;
    } cases[] = {{"PrizeMBPopup", "100,000", "900,000"}, {"PrizeSMBPopup", "300,000", "1,500,000"}};
    for (const Case& c : cases) {
        // The second box must start without the first box's event, so both the manager and the
        // settings it reads are emptied.
        OvEventsManagerController::ResetForTests();
        settings.values.clear();
        auto& popup = Open<JackpotPrizePopup>(c.name);
        EXPECT_TRUE(popup._defaultJackpotElements->activeSelf()) << c.name;
        EXPECT_FALSE(popup._megaJackpotElements->activeSelf()) << c.name;
        EXPECT_NE(popup._coinsTitleLabel->text().find(c.base), std::string::npos) << popup._coinsTitleLabel->text();
        controller->ClosePopup(c.name);
        Frames(2);

        BiggerJackpotFor(5);
        // The result is dropped because popup already refers to this cached object; the checks
        // below read the new showing through it.
        Open<JackpotPrizePopup>(c.name);
        EXPECT_FALSE(popup._defaultJackpotElements->activeSelf()) << c.name;
        EXPECT_TRUE(popup._megaJackpotElements->activeSelf()) << c.name;
        EXPECT_NE(popup._oldJackpotLabel->text().find(c.base), std::string::npos) << popup._oldJackpotLabel->text();
        EXPECT_NE(popup._newJackpotLabel->text().find(c.mega), std::string::npos) << popup._newJackpotLabel->text();
        // A lower bound and not an exact width, since the line's length depends on the text it
        // crosses out.
        EXPECT_GE(popup._lineThrough->width(), JackpotPrizePopup::LINETHROUGH_WIDTH_PADDING);
        // The shadow sits one unit below the line: a line at y 20 has its shadow at y 19.
        EXPECT_FLOAT_EQ(popup._lineThroughShadow->transform()->localPosition().y,
                        popup._lineThrough->transform()->localPosition().y - 1.0f);

        // Seven frames of one second each go past the five-second event while the popup stays
        // open, so the switch back has to come from the popup's own updating and not from being
        // shown again.
        Frames(7, 1.0);
        EXPECT_TRUE(popup._defaultJackpotElements->activeSelf()) << c.name << ": back when the event ends";
        EXPECT_FALSE(popup._megaJackpotElements->activeSelf()) << c.name;
        controller->ClosePopup(c.name);
        Frames(2);
    }
}

// The super box names its "super" category under the jackpot's in either display; the
// normal box's popup has no such heading.
TEST_F(PrizePopupsTest, TheSuperBoxAloneShowsItsSecondHeadingInEitherDisplay) {
    const std::string super = "Super";
    auto& box = Open<PrizeSMBPopup>("PrizeSMBPopup");
    // Both headings are needed before either is read: the first belongs to the default display,
    // the second to the jackpot event's display.
    ASSERT_TRUE(box._superLabel && box._newSuperTitleLabel);
    EXPECT_TRUE(box._superLabel->gameObject()->activeInHierarchy());
    EXPECT_EQ(box._superLabel->text(), super);
    controller->ClosePopup("PrizeSMBPopup");
    Frames(2);
    BiggerJackpotFor(5);
    Open<PrizeSMBPopup>("PrizeSMBPopup");
    EXPECT_TRUE(box._newSuperTitleLabel->gameObject()->activeInHierarchy());
    EXPECT_EQ(box._newSuperTitleLabel->text(), super);
    controller->ClosePopup("PrizeSMBPopup");
    Frames(2);
    auto& normal = Open<PrizeMBPopup>("PrizeMBPopup");
    // Looks through all of the normal popup's objects by name, so a heading placed anywhere in its
    // tree would be found.
    for (const engine::Transform* t : normal.gameObject()->GetComponentsInChildren<engine::Transform>(true))
        EXPECT_NE(t->gameObject()->name(), "SuperHeading");
}

TEST_F(PrizePopupsTest, AnEventOfAnotherKindKeepsTheDefaultJackpot) {
    // Same running event as in BiggerJackpotFor() apart from its type, which shows that the type
    // decides the display and not the mere presence of an event. An hour's length keeps it from
    // ending during the test.
    settings.values["event_id"] = "8";
    settings.values["event_type"] = "SuperMysteryBox";
    settings.values["event_start"] = "0";
    settings.values["event_end"] = std::to_string(Now() + 3600);
    auto& popup = Open<JackpotPrizePopup>("PrizeMBPopup");
    EXPECT_TRUE(popup._defaultJackpotElements->activeSelf());
    EXPECT_FALSE(popup._megaJackpotElements->activeSelf());
}

TEST_F(PrizePopupsTest, TheTopBarHidesWhileACelebrationIsQueued) {
    // All three popups are opened without closing the earlier ones; the questions asked below are
    // answered by popups that are covered as well as by the one on top.
    auto& mb = Open<PrizeMBPopup>("PrizeMBPopup");
    auto& mmb = Open<PrizeMMBPopup>("PrizeMMBPopup");
    auto& smb = Open<PrizeSMBPopup>("PrizeSMBPopup");
    // An initializer list needs one element type, so the two different popup classes are cast to
    // their common base.
    for (const UIPopup* popup : {static_cast<const UIPopup*>(&mb), static_cast<const UIPopup*>(&mmb)}) {
        EXPECT_TRUE(popup->ShouldShowTopBar()) << popup->screenName;
        // The offset goes with the bar: -13 while the bar is shown, 0 when it is not, as the
        // checks after queuing confirm.
        EXPECT_FLOAT_EQ(popup->screenOffset(), -13.0f) << popup->screenName;
    }
    EXPECT_FALSE(smb.ShouldShowTopBar()) << "never for the super box";
    EXPECT_FLOAT_EQ(smb.screenOffset(), 0.0f);
    // The celebration is queued and no frame is run before the next checks, so the popups must
    // work out the answer from the queue when asked, not from a value stored at showing.
    controller->QueuePopup("CelebrationPopup");
    for (const UIPopup* popup : {static_cast<const UIPopup*>(&mb), static_cast<const UIPopup*>(&mmb)}) {
        EXPECT_FALSE(popup->ShouldShowTopBar()) << popup->screenName;
        EXPECT_FLOAT_EQ(popup->screenOffset(), 0.0f) << popup->screenName;
    }
}

TEST_F(PrizePopupsTest, TheFirstTokenBoxIsFreeThenItCostsSixKeys) {
    // A precondition: with the free box already taken, the cost below would not be 0.
    ASSERT_FALSE(UserSave::hasUserRecievedFreeTokenMysteryBox());
    auto& popup = Open<TokenMysteryBoxPopup>("TokenMysteryBoxPopup");
    EXPECT_EQ(Logged("Character token pop-up"), (std::vector<std::string>{"Character token pop-up BoxCost=0"}));
    EXPECT_TRUE(popup._freeSticker->activeSelf());
    EXPECT_FALSE(popup._buttonKeyIcon->activeSelf());
    // Read before the tap, so the check after it compares with the real balance and does not
    // assume a starting number of keys.
    const int64_t keys = InventorySave::keys();

    TapNamed(popup, "OpenButton");
    EXPECT_TRUE(UserSave::hasUserRecievedFreeTokenMysteryBox());
    EXPECT_EQ(InventorySave::keys(), keys) << "the first box costs nothing";
    EXPECT_FALSE(controller->IsPopupInQueue("TokenMysteryBoxPopup"));
    EXPECT_EQ(Logged("Character Token Box Opened"),
              (std::vector<std::string>{"Character Token Box Opened ScreenName=TokenMysteryBoxPopup"}));
    EXPECT_EQ(controller->GetCurrentPopupName(), "CelebrationPopup");
    // The celebration of the first box has to be closed before the second showing, or it would
    // still be the current popup.
    TapClose("CelebrationPopup");
    Frames(2);

    // Shown again it asks for 6 keys; without them the key store suggestion opens,
    // the popup stays and no box is queued.
    const int32_t queued = RewardManager::rewardsToUnlockCount();
    // Without clearing, the log would still hold the BoxCost=0 entry and the first box's opening,
    // and both the cost check and the final empty check would fail.
    analytics.events.clear();
    Open<TokenMysteryBoxPopup>("TokenMysteryBoxPopup");
    EXPECT_EQ(Logged("Character token pop-up"), (std::vector<std::string>{"Character token pop-up BoxCost=6"}));
    EXPECT_EQ(popup._buttonLabel->text(), "6");
    EXPECT_TRUE(popup._buttonKeyIcon->activeSelf());
    EXPECT_FALSE(popup._freeSticker->activeSelf());
    // The refusal below depends on this: with 6 keys or more the tap would buy a box.
    ASSERT_LT(InventorySave::keys(), 6);
    TapNamed(popup, "OpenButton");
    EXPECT_TRUE(controller->IsPopupInQueue("TokenMysteryBoxPopup"));
    // Compared with the count taken after the first box, so rewards that box left behind do not
    // matter.
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), queued);
    EXPECT_TRUE(Logged("Character Token Box Opened").empty());
}

TEST_F(PrizePopupsTest, LosingFocusHidesTheFreeStickerUntilItIsRegained) {
    auto& popup = Open<TokenMysteryBoxPopup>("TokenMysteryBoxPopup");
    // Pushed and not queued, so it takes the focus at once while the token box stays open beneath
    // it.
    controller->PushPopup("CelebrationPopup");
    Frames(2);
    EXPECT_FALSE(popup._freeSticker->activeSelf());
    TapClose("CelebrationPopup");
    Frames(2);
    EXPECT_TRUE(popup._freeSticker->activeSelf()) << "the box is still free";
}

TEST_F(PrizePopupsTest, TheTokenBoxModelIsMadeOnceForThePopupsTexture) {
    auto& popup = Open<TokenMysteryBoxPopup>("TokenMysteryBoxPopup");
    const Menus::RenderTextureSetupBase& setup = popup.tokenBoxRenderSetup();
    ASSERT_TRUE(setup.isInitialized());
    ASSERT_EQ(setup.objectInstances().size(), 1u);
    // The model is rendered into the very texture widget the popup shows; another texture would
    // leave the popup's picture empty.
    EXPECT_EQ(setup.texture.get(), popup._tokenBoxTexture.get());
    // An alpha of 0 lets the popup's background show through around the model.
    EXPECT_EQ(setup.cameraSettingsOverride().backgroundColor, engine::Color(1.0f, 1.0f, 1.0f, 0.0f))
        << "drawn over the popup's own background";
    ASSERT_NE(setup.objectInstances()[0].get(), nullptr);
    popup.ClosePopup();
    Frames(2);
    auto& again = Open<TokenMysteryBoxPopup>("TokenMysteryBoxPopup");
    // The addresses are compared: being the same object is what makes a second model possible if
    // setup were repeated on each showing, so the count below is meaningful only with this.
    ASSERT_EQ(&again, &popup) << "the popup is kept between showings";
    ASSERT_EQ(again.tokenBoxRenderSetup().objectInstances().size(), 1u) << "one model, never two";
}

// The prizes popup's star particles play in its texture over the popup's own
// background; made when the popup is set up, never again for a later showing.
TEST_F(PrizePopupsTest, TheStarParticlesAreMadeOnceForThePrizesPopupsTexture) {
    auto& popup = Open<TokenMysteryBoxPrizesPopup>("TokenMysteryBoxPrizesPopup");
    const Menus::RenderTextureSetupBase& setup = popup.starParticleRenderTextureSetup();
    ASSERT_TRUE(setup.isInitialized());
    ASSERT_EQ(setup.objectInstances().size(), 1u);
    EXPECT_EQ(setup.texture.get(), popup._starParticlesTexture.get());
    EXPECT_EQ(setup.cameraSettingsOverride().backgroundColor, engine::Color(1.0f, 1.0f, 1.0f, 0.0f))
        << "drawn over the popup's own background";
    engine::GameObject* stars = setup.objectInstances()[0].get();
    ASSERT_NE(stars, nullptr);
    auto* particles = stars->GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    // The emitter needs some frames before its first particles exist, so the count is read after
    // thirty and not straight after opening.
    Frames(30);
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_GT(particles->particleCount(), 0) << "the stars are emitted";
    popup.ClosePopup();
    Frames(2);
    // The second showing must reuse the first one's render setup; a repeat of it would make the
    // instance count 2.
    auto& again = Open<TokenMysteryBoxPrizesPopup>("TokenMysteryBoxPrizesPopup");
    ASSERT_EQ(&again, &popup) << "the popup is kept between showings";
    ASSERT_EQ(again.starParticleRenderTextureSetup().objectInstances().size(), 1u) << "one set of stars, never two";
}

} // namespace
