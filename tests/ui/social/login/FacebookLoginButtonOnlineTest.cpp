// The online login button on a small template and as the tournament banner's template
// builds it, tapped through the hit test: its looks by where it sits and how they line
// up, the connecting look, the try-again look two seconds after a failure, and a login
// the social manager refuses; and how the list banners' login button lines its looks up.
#include "ui/social/login/FacebookLoginButtonOnline.h"
#include "ui/social/login/FriendsLoginFBButton.h"

#include "engine/rendering/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/WidgetBounds.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "progression/hooks/SocialNetwork.h"
#include "startup/config/AgeRestriction.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/slideins/SlideInTemplates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using State = FacebookLoginButtonOnline::LoginButtonState;

// Stands in for the social network and keeps the login's answer back. A test taps, then calls
// pending with the result when it wants the login to end, so the time between the two is in its
// hands.
class Social : public ISocialNetwork {
public:
    bool facebookIsLoggedIn() const override { return loggedIn; }
    bool FacebookLogin(std::function<void(bool)> onComplete) override {
        // Counted before the refusal check, so refused attempts show up in logins as well.
        ++logins;
        // A refusal drops onComplete: the caller learns of it from the return value alone and no
        // answer follows.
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

// The texts the tests expect to read. SetUp writes each one as its own translation, so an
// expectation names the key the button chose and doesn't depend on shipped wording.
const char* const kKeys[] = {"SOCIAL_BUTTON_FEEDBACK_LOGIN_2_AWARDS",
                             "FACEBOO_PROMOTION_ZURERA_TITEL",
                             "FACEBOOK_BUTTON_CONNECT",
                             "SOCIAL_BUTTON_LOGIN",
                             "SOCIAL_BUTTON_FEEDBACK_CONNECTING",
                             "SOCIAL_BUTTON_FEEDBACK_TRY_AGAIN_1",
                             "BUTTON_TRY_AGAIN",
                             "FACEBOOK_BUTTON_RECONNECT",
                             "FACEBOOK_BUTTON_LEADERBOARD_TEXT"};

// Runs the button against a temporary resource folder filled with test texts and copies of the
// shipped slide-in list and atlases. Make or MakeFromTemplate builds a button, TapButton presses
// it, and Look, Type and Failed turn the outcome into values that a case table can hold.
class FacebookLoginButtonOnlineTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        // A fixed resolution keeps the layout and the tap positions the same on each run.
        engine::Screen::SetResolution(1080, 1920);
        previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(resources.path().string());
        // Each text reads as its key; the shipped banners' list for the slide-ins.
        std::string texts = "{";
        // Builds one JSON object. The comma is added only once something follows the opening
        // brace, so two keys A and B give {"A":"A","B":"B"}.
        for (const char* key : kKeys)
            texts += std::string(texts.size() > 1 ? "," : "") + "\"" + key + "\":\"" + key + "\"";
        texts += "}";
        // Both are process-wide, so what an earlier test loaded has to go before the files below
        // are read.
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        Strings::ResetForTests();
        resources.Write("Tessal/LocalizationManager/LocaleData.json",
                        R"({"_locales": [{"nativeName":"en","isEnabled":true,"language":"en","region":"",)"
                        R"("extraRegions":[]}]})");
        // The en in the file name matches the one language listed in LocaleData.json above.
        resources.Write("Tessal/LocalizationManager/text/en_locale.json", texts);
        std::ifstream in(std::string(RUNNER_RESOURCES_DIR) + "/Info/SlideInData.json");
        std::stringstream slideIns;
        slideIns << in.rdbuf();
        resources.Write("Info/SlideInData.json", slideIns.str());
        // The shipped atlases, which hold the buttons' icons.
        const std::filesystem::path atlases = std::filesystem::path(RUNNER_RESOURCES_DIR) / "UI" / "Atlases";
        for (const auto& atlas : std::filesystem::directory_iterator(atlases)) {
            std::ifstream file(atlas.path());
            std::stringstream text;
            text << file.rdbuf();
            resources.Write("UI/Atlases/" + atlas.path().filename().string(), text.str());
        }
        Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
        // The last language set stays in use; the list written above holds only en.
        for (const Strings::Language& language : Strings::languages)
            Strings::SetLanguage(language);
        Info::AgeRestriction::ResetForTests();
        // An adult birthday together with the consent keeps the age restriction from getting in
        // the way of the logins under test.
        Info::AgeRestriction::RegisterUserBirthday(::DateTime(1990, 5, 20));
        Info::AgeRestriction::RegisterConsent(true);
        RegisterScreen("FrontScreen");
        SlideInTemplates::Register();
        Controller();
        controller->PreloadAllSlideIn();
        Frames(3);
        // The hook gets the address of a fixture member, so TearDown has to take it out again
        // before the fixture is destroyed.
        SocialNetwork::Install(&social);
        // A slide-in leaves the controller's queue once it shows, so those shown are recorded here
        // for Failed to count.
        connections.push_back(
            UIScreenController::OnSlideInShown.Subscribe([this](const SlideIn& shown) { banners.push_back(shown); }));
    }
    void TearDown() override {
        SocialNetwork::Remove(&social);
        SlideInTemplates::Unregister();
        Info::AgeRestriction::ResetForTests();
        ScreenControllerTest::TearDown();
        Strings::ResetForTests();
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        // Put back while the fixture's members still exist, so the resource root doesn't go on
        // naming this test's folder after it is gone.
        engine::Resources::SetRoot(previousRoot);
    }
    // The dash marks a label nobody has written to. A case that expects "try again - / -"
    // therefore checks that the button left both lines alone.
    engine::ui::Label* Label(engine::GameObject& parent, const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent.transform(), false);
        auto* label = go->AddComponent<engine::ui::Label>();
        label->SetText("-");
        return label;
    }
    engine::GameObject* Content(engine::GameObject& parent, const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent.transform(), false);
        return go;
    }
    // Wires a button by hand with just the parts the looks need. _btnOverlayOffTryAgain stays
    // unassigned, so the small button's pressed look is tested on the template instead. The result
    // also goes into button, which the tap and look helpers use.
    FacebookLoginButtonOnline& Make(bool awards, bool gameCenter, bool tournament, bool gameOver) {
        engine::GameObject* object = engine::GameObject::Create("LoginButton");
        // Kept inactive until all fields are assigned, so that activation meets a complete button.
        object->SetActive(false);
        object->transform()->SetParent(root->transform(), false);
        object->AddComponent<engine::ui::Panel>()->SetDepth(50);
        auto* hit = object->AddComponent<engine::ui::Sprite>();
        hit->SetDimensions(160, 40);
        // The collider takes the sprite's 160 by 40 size and sits on the button's own object,
        // which is the object TapButton expects the hit test to return.
        object->AddComponent<engine::ui::BoxCollider>()->FitToWidget(hit);
        auto* b = object->AddComponent<FacebookLoginButtonOnline>();
        engine::GameObject* fill = Content(*object, "Fill");
        auto* fillSprite = fill->AddComponent<engine::ui::Sprite>();
        fillSprite->SetDimensions(150, 36);
        // Type reads its button type from this overlay, in the try-again look too.
        auto* overlay = fill->AddComponent<UIButtonOverlayOff>();
        overlay->_fillSprite = fillSprite;
        b->_btnOverlayOffDefault = overlay;
        engine::GameObject* simple = Content(*object, "Simple");
        b->_simpleContent = simple;
        b->_simpleLabel = Label(*simple, "SimpleLabel");
        engine::GameObject* connecting = Content(*object, "Connecting");
        b->_connectingContent = connecting;
        b->_connectingLabel = Label(*connecting, "ConnectingLabel");
        engine::GameObject* tryAgain = Content(*object, "TryAgain");
        b->_tryAgainContent = tryAgain;
        b->_tryAgain1 = Label(*tryAgain, "TryAgain1");
        b->_tryAgain2 = Label(*tryAgain, "TryAgain2");
        object->SetActive(true);
        // Init runs after activation, and the frames that follow let the button settle before a
        // test looks at it.
        b->Init(false, awards, gameCenter, tournament, false, gameOver);
        Frames(2);
        button = b;
        return *b;
    }
    // The button as the tournament banner's template builds it, instantiated under the
    // interface root.
    FacebookLoginButtonOnline& MakeFromTemplate(bool tournament, bool gameOver) {
        // Follows the way a banner is made in use: the template is built on an asset, a copy is
        // instantiated and the asset is dropped, so what is tested is the copy with its references
        // carried over.
        engine::GameObject* asset = engine::GameObject::CreateAsset("Banner");
        FacebookLoginButtonOnline::Create(*asset);
        asset->AddComponent<engine::ui::Panel>()->SetDepth(50);
        engine::GameObject* banner = engine::Instantiate(asset, root->transform());
        engine::DestroyImmediate(asset);
        // The search includes inactive objects, so the button is found even if its template starts
        // switched off.
        button = banner->GetComponentInChildren<FacebookLoginButtonOnline>(true);
        button->Init(false, false, false, tournament, false, gameOver);
        Frames(2);
        return *button;
    }
    // The look's icon of that name sits just left of the label's text, the pair centred.
    static void ExpectIconBesideText(const engine::GameObject& look, const engine::ui::Label& label,
                                     const char* iconName) {
        ASSERT_TRUE(look.activeInHierarchy());
        const engine::Transform* iconAt = look.transform()->Find(iconName);
        ASSERT_NE(iconAt, nullptr) << "the look has its icon";
        // Measured on the printed text because the label's box can be wider than its words. With
        // the text centred in its box, its left edge is the box centre minus half the printed
        // width.
        const float textWidth = label.printedSize().x;
        ASSERT_GT(textWidth, 0.0f);
        const float textLeft = Box(label, look).center().x - textWidth / 2;
        const engine::Bounds icon = Box(*iconAt->gameObject()->GetComponent<engine::ui::Sprite>(), look);
        // For example, an icon from -50 to -30 beside a text that starts at -24 leaves a gap of
        // -24 - (-30) = 6.
        EXPECT_NEAR(textLeft - icon.max().x, 6.0f, 1.0f) << "the icon sits just left of the text";
        // The icon's left edge and the text's right edge must be equally far from the look's
        // origin. With the icon starting at -50, and the text starting at -24 and 74 wide, the sum
        // is -50 - 24 + 74 = 0.
        EXPECT_NEAR(icon.min().x + textLeft + textWidth, 0.0f, 1.0f) << "the pair is centred on the button";
    }
    // A widget's box in its look's space.
    static engine::Bounds Box(const engine::Component& widget, const engine::GameObject& look) {
        return engine::ui::WidgetBounds::CalculateRelative(*look.transform(), *widget.transform());
    }
    // The tap goes to a screen position and not to the button itself, so the hit test first
    // confirms that nothing lies on top. The two frames afterwards let the new look take effect.
    void TapButton() {
        engine::GameObject* go = button->gameObject();
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*go);
        ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, go) << "something covers the button";
        Tap(centre);
        Frames(2);
    }
    // The visible look: which content shows and its texts.
    std::string Look() const {
        // Connecting is asked first, then try again; simple is what remains when neither content
        // is active. The texts come along so that one string compares both the look and its
        // wording.
        if (button->_connectingContent->activeSelf()) return "connecting " + button->_connectingLabel->text();
        if (button->_tryAgainContent->activeSelf())
            return "try again " + button->_tryAgain1->text() + " / " + button->_tryAgain2->text();
        return "simple " + button->_simpleLabel->text();
    }
    ButtonType Type() const { return button->_btnOverlayOffDefault->buttonType; }
    // Failure slide-ins shown or waiting for the banner slot.
    int Failed() const {
        // Adding up both places makes the count independent of whether the banner slot was free
        // when the failure was reported.
        int n = 0;
        for (const SlideIn& b : banners)
            if (b.type == SlideInType::Facebook && b.facebookState == FacebookSlideInState::ConnectFailed) ++n;
        for (const SlideIn& b : controller->slideInQueue())
            if (b.type == SlideInType::Facebook && b.facebookState == FacebookSlideInState::ConnectFailed) ++n;
        return n;
    }

    // Holds the files the resource root points to, so it has to last for the whole test.
    TempFolder resources;
    std::string previousRoot;
    Social social;
    FacebookLoginButtonOnline* button = nullptr;
    std::vector<SlideIn> banners;
};

// Takes each placement through the full failing round: simple look, tap, connecting, failed
// answer, try-again look. The wording and the button type are compared at each stop.
TEST_F(FacebookLoginButtonOnlineTest, LooksByPlaceBeforeAndAfterAFailedLogin) {
    struct Case {
        const char* name;
        bool awards, gameCenter, tournament, gameOver;
        std::string simple;
        ButtonType simpleType;
        std::string tryAgain;
        ButtonType tryAgainType;
    };
    // The awards text needs Game Center to be off; with it on, the button reads as a plain login.
    // The game over decides the try-again texts: with it both lines are filled, without it the
    // tournament banner fills only the second and the awards buttons fill neither.
    const Case cases[] = {
        {"tournament banner", false, false, true, false, "simple FACEBOOK_BUTTON_CONNECT", ButtonType::Primary,
         "try again - / FACEBOOK_BUTTON_RECONNECT", ButtonType::Primary},
        {"tournament on the game over", false, false, true, true, "simple FACEBOO_PROMOTION_ZURERA_TITEL",
         ButtonType::Secondary, "try again SOCIAL_BUTTON_FEEDBACK_TRY_AGAIN_1 / BUTTON_TRY_AGAIN",
         ButtonType::SocialGrey},
        {"awards without Game Center", true, false, false, false, "simple SOCIAL_BUTTON_FEEDBACK_LOGIN_2_AWARDS",
         ButtonType::Secondary, "try again - / -", ButtonType::SocialGrey},
        {"awards with Game Center reads as a plain login", true, true, false, false, "simple SOCIAL_BUTTON_LOGIN",
         ButtonType::Secondary, "try again - / -", ButtonType::SocialGrey},
        {"plain game-over button", false, false, false, true, "simple SOCIAL_BUTTON_LOGIN", ButtonType::Secondary,
         "try again SOCIAL_BUTTON_FEEDBACK_TRY_AGAIN_1 / BUTTON_TRY_AGAIN", ButtonType::SocialGrey},
    };
    for (const Case& c : cases) {
        // Failed must see only this round's slide-ins. ClearSlideIns at the end of the round does
        // the same for those still queued.
        banners.clear();
        Make(c.awards, c.gameCenter, c.tournament, c.gameOver);
        EXPECT_EQ(Look(), c.simple) << c.name;
        EXPECT_EQ(Type(), c.simpleType) << c.name;
        TapButton();
        EXPECT_EQ(Look(), "connecting SOCIAL_BUTTON_FEEDBACK_CONNECTING") << c.name;
        EXPECT_EQ(Type(), ButtonType::SocialGrey) << c.name;
        // Touch goes off for the length of the login, so a second tap can't start another one.
        EXPECT_FALSE(button->touchEnabled()) << c.name;
        // The failed answer arrives now, but the button holds its connecting look for two seconds
        // from here.
        social.pending(false);
        Frames(60); // one second: still connecting
        EXPECT_EQ(button->loginButtonState(), State::Connecting) << c.name;
        // Makes 130 frames since the answer, about 2.2 seconds at 60 a second, which is just past
        // the two-second hold.
        Frames(70);
        EXPECT_EQ(Look(), c.tryAgain) << c.name;
        EXPECT_EQ(Type(), c.tryAgainType) << c.name;
        EXPECT_TRUE(button->touchEnabled()) << c.name;
        EXPECT_EQ(Failed(), 1) << c.name;
        // The old button would otherwise stay under the root at the same place and take the next
        // round's tap.
        engine::Destroy(button->gameObject());
        Frames(2);
        controller->ClearSlideIns();
    }
}

// A button in its try-again look accepts a tap like a fresh one. After a success it never returns
// to a touchable look by itself.
TEST_F(FacebookLoginButtonOnlineTest, TryAgainStartsANewLoginAndASuccessLeavesTheButtonUntouchable) {
    Make(false, false, true, false);
    TapButton();
    social.pending(false);
    Frames(130);
    ASSERT_EQ(button->loginButtonState(), State::CouldNotConnectTryAgain);
    TapButton();
    EXPECT_EQ(social.logins, 2);
    EXPECT_EQ(button->loginButtonState(), State::Connecting);
    // Set before the answer is given, so that code asking for the login state from within the
    // callback already sees the player logged in.
    social.loggedIn = true;
    social.pending(true);
    // Runs as long as a failure would need to switch looks, which shows that a success doesn't
    // follow the same timer.
    Frames(130);
    EXPECT_EQ(button->loginButtonState(), State::Connecting);
    EXPECT_FALSE(button->touchEnabled());
    // TapButton still expects the hit test to find the button, so it is the button that ignores
    // this tap and not a missing collider.
    TapButton();
    EXPECT_EQ(social.logins, 2) << "taps while touch is off do nothing";
}

// A refused login sends no answer, so the button has to return by itself to the look it had before
// the tap, whether that was simple or try again.
TEST_F(FacebookLoginButtonOnlineTest, ARefusedLoginPutsTheButtonBackAtOnce) {
    social.accepts = false;
    Make(false, false, true, false);
    TapButton();
    EXPECT_EQ(social.logins, 1);
    EXPECT_EQ(button->loginButtonState(), State::Simple);
    EXPECT_TRUE(button->touchEnabled());
    // At 2.5 seconds this is past the delay of a failed login, so a failure slide-in that was
    // merely late would be counted.
    Frames(150);
    EXPECT_EQ(Failed(), 0);
    // From the try-again look it goes back there.
    social.accepts = true;
    // The button went back to its simple look after the refusal, so it can be tapped again without
    // building a new one.
    TapButton();
    social.pending(false);
    Frames(130);
    ASSERT_EQ(button->loginButtonState(), State::CouldNotConnectTryAgain);
    // The network refuses again, this time with the try-again look as the one to restore.
    social.accepts = false;
    TapButton();
    EXPECT_EQ(button->loginButtonState(), State::CouldNotConnectTryAgain);
    EXPECT_TRUE(button->touchEnabled());
    // One refused, one accepted and failed, one refused again: the refused attempts did reach the
    // network.
    EXPECT_EQ(social.logins, 3);
}

// Each look of the template's button keeps its icon beside its text, the pair centred
// on the button, whatever the text's length.
TEST_F(FacebookLoginButtonOnlineTest, TheTemplatesLooksKeepTheirIconBesideTheirTextCentred) {
    struct Case {
        const char* name;
        bool tournament;
        bool connecting;
    };
    const Case cases[] = {
        {"tournament banner, simple", true, false},
        {"plain button, simple", false, false},
        {"connecting", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeFromTemplate(c.tournament, false);
        // The button starts in its simple look and reaches the connecting one only through a tap.
        if (c.connecting) TapButton();
        // The look that is measured must be the active one, which ExpectIconBesideText checks
        // first.
        engine::GameObject* look = (c.connecting ? button->_connectingContent : button->_simpleContent).get();
        ExpectIconBesideText(*look, *(c.connecting ? button->_connectingLabel : button->_simpleLabel),
                             c.connecting ? "Spinner" : "Logo");
        // The button is a child of the instantiated banner, so its parent is destroyed to take the
        // whole copy away.
        engine::Destroy(button->gameObject()->transform()->parent()->gameObject());
        Frames(2);
    }
}

// The list banners' login button, as its template builds it: the login look's logo and
// the connecting look's spinner beside their texts, centred, for each text it reads.
TEST_F(FacebookLoginButtonOnlineTest, TheListBannersButtonKeepsItsIconBesideItsTextCentred) {
    struct Case {
        const char* name;
        bool noFriends;
        bool reconnectAction;
        bool connecting;
        std::string text;
    };
    // The text follows from two inputs. With friends it is the leaderboard text; without friends
    // it is the connect text when a reconnect action is given and the reconnect text when there is
    // none. The texts differ in length, so the centring is tested at several widths.
    const Case cases[] = {
        {"banner", true, true, false, "FACEBOOK_BUTTON_CONNECT"},
        {"reconnect bar", true, false, false, "FACEBOOK_BUTTON_RECONNECT"},
        {"game-over row with friends", false, false, false, "FACEBOOK_BUTTON_LEADERBOARD_TEXT"},
        {"connecting", true, true, true, "SOCIAL_BUTTON_FEEDBACK_CONNECTING"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* asset = engine::GameObject::CreateAsset("Banner");
        FriendsLoginFBButton::Create(*asset);
        asset->AddComponent<engine::ui::Panel>()->SetDepth(50);
        engine::GameObject* banner = engine::Instantiate(asset, root->transform());
        engine::DestroyImmediate(asset);
        auto* login = banner->GetComponentInChildren<FriendsLoginFBButton>(true);
        // Left empty, the function tells Init that there is no reconnect action. The empty lambda
        // is enough for the other case, since only its presence matters to the text.
        std::function<void()> reconnect;
        if (c.reconnectAction) reconnect = [] {};
        login->Init([] { return true; }, true, c.noFriends, false, reconnect);
        Frames(2);
        if (c.connecting) {
            // Tapped directly because TapButton works on the fixture's button, which is of another
            // type and not set here.
            Tap(engine::ui::Query::ScreenCenter(*login->gameObject()));
            Frames(2);
            ASSERT_TRUE(login->connecting());
        }
        engine::ui::Label& label = c.connecting ? *login->_connectingLabel : *login->_leaderboardLabel1;
        EXPECT_EQ(label.text(), c.text);
        // The connecting look is reached as the parent of its label, while the login look has a
        // field of its own.
        const engine::GameObject& look =
            c.connecting ? *label.transform()->parent()->gameObject() : *login->_normalContentLeaderboard;
        ExpectIconBesideText(look, label, c.connecting ? "Spinner" : "Logo");
        engine::Destroy(banner);
        Frames(2);
    }
}

// The try-again look: on the game over its explanation stacks above its small button,
// and a text that wraps pushes the button down; the tournament's shows the button
// alone, centred. The small button takes the pressed look with the whole button.
TEST_F(FacebookLoginButtonOnlineTest, TheTemplatesTryAgainLookStacksItsTextAboveItsButtonWhichPresses) {
    struct Case {
        const char* name;
        bool gameOver;
    };
    const Case cases[] = {{"tournament banner", false}, {"game over", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeFromTemplate(true, c.gameOver);
        TapButton();
        social.pending(false);
        // Past the two-second hold after the failure, so the try-again look is up.
        Frames(130);
        ASSERT_EQ(button->loginButtonState(), State::CouldNotConnectTryAgain);
        engine::GameObject& look = *button->_tryAgainContent;
        // Unlike the hand-wired button, the template has to supply this overlay itself.
        UIButtonOverlayOff* again = button->_btnOverlayOffTryAgain.get();
        ASSERT_NE(again, nullptr);
        ASSERT_TRUE(again->gameObject()->activeInHierarchy());
        // Both boxes are taken in the look's space, where zero is the middle of the whole button.
        const engine::Bounds knob = Box(*again->GetComponent<engine::ui::Sprite>(), look);
        EXPECT_TRUE(knob.Contains(Box(*button->_tryAgain2, look).center())) << "its line on the small button";
        if (c.gameOver) {
            const engine::Bounds text = Box(*button->_tryAgain1, look);
            EXPECT_GT(text.size().y, 14.0f) << "the explanation wraps onto a second line";
            // The distance from the text's lower edge to the small button's upper edge stays at 2
            // however many lines the text takes, because the button moves down with it.
            EXPECT_FLOAT_EQ(text.min().y - knob.max().y, 2.0f) << "the button just under the text";
            // The text's top and the small button's bottom must mirror each other. Say the text is
            // 28 high and the button 20: with the gap of 2 the column is 50 high and runs from 25
            // down to -25, which sums to zero.
            EXPECT_NEAR(text.max().y + knob.min().y, 0.0f, 1.0f) << "the column centred on the button";
        } else {
            // With no explanation above it, the small button takes the middle for itself.
            EXPECT_NEAR(knob.center().y, 0.0f, 0.5f);
        }

        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*button->gameObject());
        // The released colour is read from the widget before the touch, so the test holds whatever
        // palette the template uses.
        const engine::Color released = again->GetComponent<engine::ui::Sprite>()->color();
        // Touched in two steps instead of with Tap, because the pressed colour exists only while
        // the finger is down. It is checked without running a frame, so the change has to come
        // with the touch itself.
        Touch(0, centre, engine::TouchPhase::Began);
        EXPECT_NE(again->GetComponent<engine::ui::Sprite>()->color(), released) << "pressed with the button";
        Touch(0, centre, engine::TouchPhase::Ended);
        Frames(2);
        EXPECT_EQ(again->GetComponent<engine::ui::Sprite>()->color(), released);
        engine::Destroy(button->gameObject()->transform()->parent()->gameObject());
        Frames(2);
        // This round's failure slide-in would otherwise be carried into the next one.
        controller->ClearSlideIns();
    }
}

} // namespace
