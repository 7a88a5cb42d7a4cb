// The settings popup's social log-out button, tapped through the hit test with and
// without a tournament manager.
#include "ui/tournament/FBLogOutButton.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "progression/hooks/SocialNetwork.h"
#include "startup/config/AgeRestriction.h"
#include "tournament/ZurEraRoot.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/slideins/SlideInTemplates.h"
#include "ui/menus/hooks/SettingsPopupLogin.h"
#include "ui/tournament/StandingsSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace ZurEra;

// The network as the button sees it: logging out clears a flag at once, so a test reads loggedIn
// afterwards to learn whether the tap got through. Login is refused and its callback is not
// called, since these tests start from a signed-in player.
class Social : public ISocialNetwork {
public:
    bool facebookIsLoggedIn() const override { return loggedIn; }
    bool FacebookLogin(std::function<void(bool)>) override { return false; }
    void FacebookLogout() override { loggedIn = false; }
    bool loggedIn = true;
};

// Counts the calls instead of setting a flag, so a popup told twice for one tap fails the check
// for 1.
class Popup : public ISettingsPopupLogin {
public:
    void LoggedOutOfFacebook() override { ++told; }
    int told = 0;
};

class FBLogOutButtonTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        RegisterScreen("FrontScreen");
        SlideInTemplates::Register();
        // An answered age gate: no banner waits for it.
        Info::AgeRestriction::ResetForTests();
        Info::AgeRestriction::RegisterUserBirthday(::DateTime(1990, 5, 20));
        Info::AgeRestriction::RegisterConsent(true);
        Controller();
        // The slide-in templates were registered further up, so they are there when the controller
        // preloads them; keep that order.
        controller->PreloadAllSlideIn();
        Frames(3);
        // The hook gets a pointer to a fixture member, so TearDown has to take it out again before
        // the fixture is destroyed.
        SocialNetwork::Install(&social);
    }
    void TearDown() override {
        SocialNetwork::Remove(&social);
        // The first test installs a manager that lives in the fixture. Clearing it here keeps the
        // root from pointing at a dead object, and gives the test without a tournament its
        // starting state.
        ZurEraRoot::SetManagerForTests(nullptr);
        SlideInTemplates::Unregister();
        Info::AgeRestriction::ResetForTests();
        ScreenControllerTest::TearDown();
    }
    // Builds the button by hand under the scene root. The object stays inactive while it is put
    // together, so the component already has its sprite and popup when SetActive(true) enables it.
    engine::GameObject* Button() {
        engine::GameObject* object = engine::GameObject::Create("LogOut");
        object->SetActive(false);
        object->transform()->SetParent(root->transform(), false);
        object->AddComponent<engine::ui::Panel>()->SetDepth(50);
        auto* fill = object->AddComponent<engine::ui::Sprite>();
        fill->SetDimensions(120, 40);
        // The collider takes its size from the sprite, so the 120 by 40 dimensions must be set
        // before this call.
        object->AddComponent<engine::ui::BoxCollider>()->FitToWidget(fill);
        auto* button = object->AddComponent<ZurEra::UI::FBLogOutButton>();
        button->_fill = fill;
        button->settingsPopup = &popup;
        object->SetActive(true);
        Frames(2);
        return object;
    }
    // Taps where a player would, at the object's centre on screen, after checking that the hit
    // test finds this very object there. The ASSERT leaves only this helper: the calling test runs
    // on without a tap, and its own checks then fail too.
    void TapOn(engine::GameObject& object) {
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(object);
        ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, &object) << "something covers the button";
        Tap(centre);
        Frames(2);
    }

    Social social;
    Popup popup;
    Standings manager;
};

TEST_F(FBLogOutButtonTest, ATapLogsOutSaysSoRefreshesTheTournamentAndTellsThePopup) {
    ZurEraRoot::SetManagerForTests(&manager);
    int banners = 0;
    auto shown = UIScreenController::OnSlideInShown.Subscribe([&](const SlideIn& s) {
        // Only the logged-out banner counts here; a slide-in of another type or state leaves the
        // number alone.
        if (s.type == SlideInType::Facebook && s.facebookState == FacebookSlideInState::LoggedOut) ++banners;
    });
    engine::GameObject* button = Button();
    // Button() sets no colour, so a match shows that the component tinted its sprite. The blue
    // channel alone is compared.
    EXPECT_EQ(button->GetComponent<engine::ui::Sprite>()->color().b,
              engine::Color(GlobalColors::TERTIARY_ACTION_COLOR).b);
    TapOn(*button);
    // The logout and its follow-ups get twenty frames to finish, banner included, before anything
    // is checked.
    Frames(20);
    EXPECT_FALSE(social.loggedIn);
    EXPECT_EQ(manager.refreshes, 1);
    EXPECT_EQ(popup.told, 1);
    EXPECT_EQ(banners, 1) << "the logged-out banner";
}

// No manager is installed in this test, so the tap has no tournament to refresh, and the rest of
// the chain must not depend on one.
TEST_F(FBLogOutButtonTest, WithoutATournamentTheBannerAndThePopupStillFollow) {
    int banners = 0;
    // Unlike the test above, this counts every slide-in, so the 1 expected below also rules out an
    // extra banner of another kind.
    auto shown = UIScreenController::OnSlideInShown.Subscribe([&](const SlideIn&) { ++banners; });
    TapOn(*Button());
    Frames(20);
    EXPECT_FALSE(social.loggedIn);
    EXPECT_EQ(popup.told, 1);
    EXPECT_EQ(banners, 1) << "the logged-out banner";
}

// Shown again, the button says what it does, its overlay is up and it takes taps.
TEST_F(FBLogOutButtonTest, EnabledItReadsLogOutAndTakesTaps) {
    // The string table is loaded for real, so the labels are compared with the texts of the
    // default language and not with copies kept in the test.
    Strings::ResetForTests();
    Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
    Strings::SetLanguage(Strings::defaultLanguage());
    engine::GameObject* button = Button();
    auto* component = button->GetComponent<ZurEra::UI::FBLogOutButton>();
    // Button() has already enabled the component once, without labels or overlay. Switching it off
    // here and on again below runs the enabling a second time with those parts in place.
    button->SetActive(false);
    component->_title = engine::GameObject::Create("Title")->AddComponent<engine::ui::Label>();
    component->_description = engine::GameObject::Create("Description")->AddComponent<engine::ui::Label>();
    engine::GameObject* overlay = engine::GameObject::Create("Overlay");
    overlay->SetActive(false);
    component->_overlay = overlay;
    // Overlay and collider both start switched off, the opposite of what is expected, so the
    // checks below can only pass if enabling turns them on.
    button->GetComponent<engine::ui::BoxCollider>()->SetEnabled(false);
    button->SetActive(true);
    Frames(2);
    EXPECT_EQ(component->_title->text(), Strings::Get("SETTINGS_POPUP_FB_TITLE").value_or("?"));
    EXPECT_EQ(component->_description->text(), Strings::Get("SETTINGS_POPUP_FB_LOG_OUT_DESC").value_or("?"));
    // Guards the comparison above, which would also hold if the table's title and the label were
    // both empty.
    EXPECT_FALSE(component->_title->text().empty());
    EXPECT_TRUE(overlay->activeSelf());
    TapOn(*button);
    Frames(20);
    EXPECT_FALSE(social.loggedIn) << "the collider takes the tap again";
    // The fixture does not reset the strings, so the test does. No check in this body returns
    // early, so the line is reached even after a failed expectation.
    Strings::ResetForTests();
}

} // namespace
