// The confirmation popup through the screen controller: each question's texts, and
// its buttons and the back key, tapped through the hit test.
#include "ui/framework/popups/ConfirmationPopup.h"
#include "ScreenControllerTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/loop/Application.h"
#include "engine/loop/Engine.h"
#include "engine/rendering/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/extensions/MiscExtensions.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "startup/AppRefreshHandler.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/BuildConfiguration.h"
#include "startup/sound/AudioStateLoop.h"
#include "storage/files/FileUtil.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PreferencesSave.h"
#include "ui/framework/animations/UIScaleAnimation.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/colors/ColorData.h"

#include <gtest/gtest.h>

namespace {

using Variant = ConfirmationPopupVariant;
using Tessal::Common::LocalizationManager::Locale;
using Tessal::Common::LocalizationManager::LocaleData;

constexpr const char* kFileSecret = "test-file-secret-0123456789ab";

// The links handed to the browser, each with the number of popups still queued in
// the frame it went (read after that frame's updates).
class RecordedLinks : public engine::Behaviour {
public:
    void LateUpdate() override {
        const int32_t count = engine::Application::openedURLCount();
        if (count == m_seen) return;
        m_seen = count;
        const UIScreenController* screens = UIScreenController::Instance();
        opened.push_back(engine::Application::lastOpenedURL() + " over " +
                         std::to_string(screens ? screens->popupQueue().size() : 0));
    }
    std::vector<std::string> opened;

private:
    int32_t m_seen = engine::Application::openedURLCount();
};

class ConfirmationPopupTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        // Wide enough that the close button in the body's corner is on screen.
        engine::Screen::SetResolution(1080, 1920);
        BuildConfiguration config = BuildConfiguration::Get();
        config.settingsFileSecret = kFileSecret;
        config.allowedHosts = {"localhost"};
        config.contactSupportUrl = "https://localhost/support";
        config.privacyPolicyUrl = "https://localhost/privacy";
        BuildConfiguration::Replace(config);
        Info::OnlineSettings::ResetForTests();
        LocaleData::ResetForTests();
        Strings::ResetForTests();
        Strings::Init(LocaleData::instance());
        Use("en");
        links = engine::GameObject::Create("RecordedLinks")->AddComponent<RecordedLinks>();
        ConfirmationPopup::variant = Variant::NotSet;
        ConfirmationPopup::requestedLocale.reset();
        engine::Resources::RegisterTemplate<ConfirmationPopup>();
        registered.push_back("Prefabs/Popups/ConfirmationPopup");
        for (const char* name : {"FrontScreen", "IngameUI"})
            RegisterScreen(name);
        for (const char* name : {"SettingsPopup", "LanguageSelectionPopup", "StorePopup"})
            RegisterPopup(name);
        Controller();
        controller->PushScreen("FrontScreen");
    }
    void TearDown() override {
        ConfirmationPopup::variant = Variant::NotSet;
        ConfirmationPopup::requestedLocale.reset();
        AppRefreshHandler::ResetForTests();
        Strings::ResetForTests();
        LocaleData::ResetForTests();
        Info::OnlineSettings::ResetForTests();
        BuildConfiguration::Restore();
        ScreenControllerTest::TearDown();
    }

    static void Use(const char* code) {
        for (const Strings::Language& language : Strings::languages)
            if (language->locale && language->locale->combined == code) Strings::SetLanguage(language);
    }
    // The remote configuration as its cache holds it, read at the next lookup.
    void CacheSettings(const std::vector<std::pair<std::string, std::string>>& entries) const {
        std::vector<uint8_t> payload;
        auto word = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i)
                payload.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        auto text = [&](const std::string& s) {
            size_t n = s.size();
            do {
                uint8_t group = n & 0x7f;
                n >>= 7;
                payload.push_back(n ? static_cast<uint8_t>(group | 0x80) : group);
            } while (n);
            payload.insert(payload.end(), s.begin(), s.end());
        };
        word(1);
        word(static_cast<uint32_t>(entries.size()));
        for (const auto& [key, value] : entries) {
            text(key);
            text(value);
        }
        Tessal::Common::Utility::FileUtil::Save((folder.path() / "onlinesettings").string(), payload, kFileSecret);
        Info::OnlineSettings::ResetForTests();
    }

    ConfirmationPopup* Ask(Variant variant) {
        ConfirmationPopup::variant = variant;
        controller->PushPopup("ConfirmationPopup");
        Frame();
        return popup();
    }
    ConfirmationPopup* popup() const {
        UIScreen* screen = controller->GetScreenFromCache("ConfirmationPopup");
        return screen ? screen->GetComponent<ConfirmationPopup>() : nullptr;
    }
    engine::GameObject* Part(const std::string& name) const {
        for (engine::GameObject* go : engine::ui::Query::FindByName(name))
            if (go->transform()->IsChildOf(popup()->transform()) && go->activeInHierarchy()) return go;
        return nullptr;
    }
    // A tap on a part of the popup that the hit test reaches.
    void TapPart(const std::string& name) {
        engine::GameObject* part = Part(name);
        ASSERT_NE(part, nullptr) << name;
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*part);
        ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, part) << name << " is covered";
        Tap(centre);
    }
    std::vector<std::string> PrivacyEvents() const {
        std::vector<std::string> out;
        for (const std::string& e : analytics.events)
            if (e.starts_with("POPUP Screen PrivacyPolicyPopup")) out.push_back(e);
        return out;
    }
    static std::string LabelText(const engine::Ref<engine::ui::Label>& label) { return label ? label->text() : "?"; }

    RecordedLinks* links = nullptr;
};

} // namespace

TEST_F(ConfirmationPopupTest, EachQuestionShowsItsTexts) {
    struct Case {
        Variant variant;
        const char* title;
        const char* description;
        const char* green;
        const char* red;
    };
    const Case cases[] = {
        {Variant::QuitApplication, "Quit the game?", "Your progress is saved. Come back soon!", "Keep playing", "Quit"},
        {Variant::CancelRun, "Leave the run?", "This run ends here. The coins you collected are kept.", "Keep running",
         "Leave"},
        {Variant::ContactSupport, "Contact support", "The support page opens in your browser.", "Stay", "Open"},
        {Variant::OpenPrivacyPolicy, "Privacy policy", "The privacy policy opens in your browser.", "Stay", "Open"},
        {Variant::LanguageSelection, "Change language?", "", "OK", "Cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.variant));
        ConfirmationPopup* shown = Ask(c.variant);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(controller->GetCurrentPopupName(), "ConfirmationPopup");
        EXPECT_EQ(LabelText(shown->_title), c.title);
        EXPECT_EQ(LabelText(shown->_description), c.description);
        EXPECT_EQ(LabelText(shown->_greenButtonText), c.green);
        EXPECT_EQ(LabelText(shown->_redButtonText), c.red);
        EXPECT_EQ(shown->_title->color(), UI::ColorData::instance().midnight);
        EXPECT_EQ(shown->_description->color(), UI::ColorData::instance().peacock);
        EXPECT_EQ(shown->transform()->localPosition().y, UIScreen::DEFAULT_OFFSET_POPUP);
        controller->ClosePopup();
    }
}

// Without a variant the template's texts show and the buttons do nothing; an
// undefined one is logged and the popup closes again at once.
TEST_F(ConfirmationPopupTest, NoVariantDoesNothingAndAnUndefinedOneCloses) {
    ConfirmationPopup* shown = Ask(Variant::NotSet);
    EXPECT_EQ(LabelText(shown->_title), "");
    TapPart("RedButton");
    TapPart("GreenButton");
    EXPECT_EQ(controller->popupQueue(), std::vector<std::string>{"ConfirmationPopup"});
    EXPECT_FALSE(engine::Engine::quitRequested());
    controller->ClosePopup();

    engine::ScopedLogCapture log;
    Ask(static_cast<Variant>(9));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Attempted to use an undefined ConfirmationPopup variant!"));
    EXPECT_TRUE(controller->popupQueue().empty());
}

TEST_F(ConfirmationPopupTest, ASecondInstanceSetUpLeavesTheFirstRegistered) {
    const engine::GameObject* prefab = engine::Resources::LoadTemplate("Prefabs/Popups/ConfirmationPopup");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* first = engine::Instantiate(prefab, root->transform());
    engine::GameObject* second = engine::Instantiate(prefab, root->transform());
    first->GetComponent<ConfirmationPopup>()->InitializeScreen();
    second->GetComponent<ConfirmationPopup>()->InitializeScreen();
    EXPECT_EQ(ConfirmationPopup::instance(), first->GetComponent<ConfirmationPopup>());
    engine::Destroy(first);
    engine::Destroy(second);
    Frame();
}

// Quitting closes every popup under the question too, without announcing the last
// popup's closing, stops the music at once and quits on the next frame.
TEST_F(ConfirmationPopupTest, QuittingClosesEveryPopupSilentlyAndQuitsNextFrame) {
    engine::GameObject* sound = engine::GameObject::Create("Sound");
    auto* music = sound->AddComponent<engine::AudioSource>();
    music->SetClip(std::make_shared<engine::AudioClip>("Theme", 44100 * 60));
    music->SetLoop(true);
    sound->AddComponent<AudioStateLoop>()->musicPlayer = music;
    music->Play();
    ASSERT_TRUE(music->isPlaying());
    controller->QueuePopup("StorePopup");
    controller->PushPopup("SettingsPopup");
    Ask(Variant::QuitApplication);
    ASSERT_EQ(controller->popupQueue(), (std::vector<std::string>{"ConfirmationPopup", "SettingsPopup", "StorePopup"}));
    RecordEvents();
    Take();
    const engine::Vector2 yes = engine::ui::Query::ScreenCenter(*Part("RedButton"));
    Touch(0, yes, engine::TouchPhase::Began);
    EXPECT_FALSE(engine::Engine::quitRequested());
    Touch(0, yes, engine::TouchPhase::Ended);
    EXPECT_TRUE(controller->popupQueue().empty());
    EXPECT_EQ(Count("LastPopupClosed"), 0);
    EXPECT_EQ(Count("PopupClosed(StorePopup)"), 1);
    EXPECT_TRUE(music->isPaused());
    Frame();
    EXPECT_TRUE(engine::Engine::quitRequested());
    // The swallowed notice was the quit's only: the next last closing is announced.
    controller->QueuePopup("StorePopup");
    controller->ClosePopup();
    EXPECT_EQ(Count("LastPopupClosed"), 1);
}

// Its green button only closes the question.
TEST_F(ConfirmationPopupTest, KeepingOnClosesOnlyTheQuestion) {
    controller->QueuePopup("StorePopup");
    Ask(Variant::QuitApplication);
    TapPart("GreenButton");
    EXPECT_EQ(controller->popupQueue(), std::vector<std::string>{"StorePopup"});
    Frame();
    EXPECT_FALSE(engine::Engine::quitRequested());
}

// Leaving the run credits the run's uncredited coins before the menu shows.
TEST_F(ConfirmationPopupTest, LeavingTheRunCreditsItsCoinsBeforeTheMenuShows) {
    InventorySave::SetCoins(100);
    InventorySave::SetUnrewardedCoins(40);
    controller->PushScreen("IngameUI");
    Ask(Variant::CancelRun);
    int32_t balanceWhenShown = -1;
    connections.push_back(UIScreenController::OnChangedScreen.Subscribe([&](const std::string& name) {
        if (name == "FrontScreen") balanceWhenShown = InventorySave::coins();
    }));
    TapPart("RedButton");
    EXPECT_EQ(controller->GetTopScreenName(), "FrontScreen");
    EXPECT_TRUE(controller->popupQueue().empty());
    EXPECT_EQ(balanceWhenShown, 140);
    EXPECT_EQ(InventorySave::unrewardedCoins(), 0);
}

// The support page and the privacy policy open once the question is closed; only an
// https address on an allowed host from the settings is taken.
TEST_F(ConfirmationPopupTest, TheLinksOpenOnceTheQuestionClosedAndOnlyAllowedAddressesFromTheSettings) {
    struct Case {
        Variant variant;
        std::vector<std::pair<std::string, std::string>> settings;
        const char* opened;
    };
    const Case cases[] = {
        {Variant::ContactSupport, {}, "https://localhost/support over 0"},
        {Variant::ContactSupport, {{"contact_support_url", "https://localhost/help"}}, "https://localhost/help over 0"},
        {Variant::ContactSupport,
         {{"contact_support_url", "http://localhost/help"}},
         "https://localhost/support over 0"},
        {Variant::OpenPrivacyPolicy,
         {{"privacy_policy_url", "https://localhost/policy"}},
         "https://localhost/policy over 0"},
        {Variant::OpenPrivacyPolicy,
         {{"privacy_policy_url", "file:///etc/passwd"}},
         "https://localhost/privacy over 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        CacheSettings(c.settings);
        links->opened.clear();
        Ask(c.variant);
        engine::ScopedLogCapture log;
        TapPart("RedButton");
        Frame();
        EXPECT_TRUE(controller->popupQueue().empty());
        EXPECT_EQ(links->opened, std::vector<std::string>{c.opened});
    }
    // The popup the question was asked over stays.
    links->opened.clear();
    controller->QueuePopup("SettingsPopup");
    Ask(Variant::ContactSupport);
    TapPart("RedButton");
    Frame();
    EXPECT_EQ(controller->popupQueue(), std::vector<std::string>{"SettingsPopup"});
    EXPECT_EQ(links->opened, std::vector<std::string>{"https://localhost/support over 1"});
}

// The privacy question's answer is logged for its analytics name: "Ok" by its open
// button, "Cancel" by its stay button; the back key closes it without an event.
TEST_F(ConfirmationPopupTest, ThePrivacyQuestionLogsItsAnswerButNotTheBackKey) {
    Ask(Variant::OpenPrivacyPolicy);
    analytics.events.clear();
    BackKey();
    EXPECT_TRUE(controller->popupQueue().empty());
    EXPECT_TRUE(PrivacyEvents().empty());
    Ask(Variant::OpenPrivacyPolicy);
    TapPart("GreenButton");
    EXPECT_EQ(PrivacyEvents(), std::vector<std::string>{"POPUP Screen PrivacyPolicyPopup Result=Cancel"});
    analytics.events.clear();
    Ask(Variant::OpenPrivacyPolicy);
    TapPart("RedButton");
    EXPECT_EQ(PrivacyEvents(), std::vector<std::string>{"POPUP Screen PrivacyPolicyPopup Result=Ok"});
    // Another question's close logs nothing.
    analytics.events.clear();
    Ask(Variant::ContactSupport);
    TapPart("GreenButton");
    EXPECT_TRUE(PrivacyEvents().empty());
}

// The frame's close button and the dimmed background both close the question, the
// body does not.
TEST_F(ConfirmationPopupTest, TheFrameClosesByItsButtonAndBackgroundButNotItsBody) {
    for (const char* part : {"CloseButton", "Background"}) {
        SCOPED_TRACE(part);
        Ask(Variant::ContactSupport);
        const engine::Vector2 body = engine::ui::Query::ScreenCenter(*Part("BGFill"));
        ASSERT_EQ(engine::ui::Query::HitTest(body.x, body.y).object, Part("BGFill"));
        Tap(body);
        EXPECT_EQ(controller->popupQueue(), std::vector<std::string>{"ConfirmationPopup"});
        if (std::string(part) == "Background") {
            Tap(Screen(0, 230));
        } else {
            TapPart(part);
        }
        EXPECT_TRUE(controller->popupQueue().empty());
    }
}

// Confirming a language stores it, refreshes the interface and then shows the
// settings with the language list on top. The action leaves the question open, but
// the refresh tears it down with every popup it does not keep.
TEST_F(ConfirmationPopupTest, ConfirmingALanguageRefreshesAndReopensTheSettings) {
    ConfirmationPopup::requestedLocale = Locale::Parse("de");
    Ask(Variant::LanguageSelection);
    std::vector<std::string> queueWhenRefreshed;
    connections.push_back(
        AppRefreshHandler::hasRefreshed.Subscribe([&](RefreshType) { queueWhenRefreshed = controller->popupQueue(); }));
    TapPart("GreenButton");
    EXPECT_EQ(PreferencesSave::language(), "de");
    Frames(3);
    EXPECT_TRUE(queueWhenRefreshed.empty());
    EXPECT_FALSE(AppRefreshHandler::refreshInProgress());
    EXPECT_EQ(controller->popupQueue(), (std::vector<std::string>{"LanguageSelectionPopup", "SettingsPopup"}));
    ASSERT_TRUE(Strings::language()->locale);
    EXPECT_EQ(Strings::language()->locale->combined, "de");
}

// The language question names the language in its own name, and only that name
// wears the palette's royale.
TEST_F(ConfirmationPopupTest, OnlyTheLanguagesOwnNameIsColoured) {
    ConfirmationPopup* shown = Ask(Variant::LanguageSelection);
    EXPECT_EQ(shown->GetLanguageDescriptionText(), "") << "no language asked for";
    controller->ClosePopup();
    ConfirmationPopup::requestedLocale = Locale::Parse("de");
    shown = Ask(Variant::LanguageSelection);
    const engine::ui::Label& description = *shown->_description;
    const std::string royale = Tessal::Common::Extensions::MiscExtensions::ToUIHex(UI::ColorData::instance().royale);
    EXPECT_EQ(description.text(),
              "Play in [c]" + royale + "Deutsch[-][/c]? The game restarts its screens in the new language.");
    const std::string printed = description.printedText();
    const size_t name = printed.find("Deutsch");
    ASSERT_NE(name, std::string::npos);
    const engine::Color32 tag = UI::ColorData::instance().royale;
    std::string coloured;
    for (const engine::ui::PrintedGlyph& glyph : description.printedGlyphs())
        if (static_cast<engine::Color32>(glyph.color) == engine::Color32{tag.r, tag.g, tag.b, 255})
            coloured += static_cast<char>(glyph.character);
    EXPECT_EQ(coloured, "Deutsch");
}

// Each instance answers for itself: after the instance first made is destroyed, the
// next one's buttons still act, and the registration follows the live one.
TEST_F(ConfirmationPopupTest, EachInstanceActsOnItselfAndTheRegistrationIsCleared) {
    const engine::GameObject* prefab = engine::Resources::LoadTemplate("Prefabs/Popups/ConfirmationPopup");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* first = engine::Instantiate(prefab, root->transform());
    first->GetComponent<ConfirmationPopup>()->InitializeScreen();
    EXPECT_EQ(ConfirmationPopup::instance(), first->GetComponent<ConfirmationPopup>());
    engine::Destroy(first);
    Frame();
    EXPECT_EQ(ConfirmationPopup::instance(), nullptr);
    InventorySave::SetCoins(10);
    InventorySave::SetUnrewardedCoins(5);
    Ask(Variant::CancelRun);
    EXPECT_EQ(ConfirmationPopup::instance(), popup());
    TapPart("RedButton");
    EXPECT_EQ(InventorySave::coins(), 15);
    EXPECT_TRUE(controller->popupQueue().empty());
}

// The answers take the house look on the fill their object carries, darker while a
// finger is down; the close button greys while pressed, as the frame makes every
// close button do.
TEST_F(ConfirmationPopupTest, TheButtonsDarkenWhilePressed) {
    Ask(Variant::QuitApplication);
    for (const char* name : {"GreenButton", "RedButton", "CloseButton"}) {
        SCOPED_TRACE(name);
        engine::GameObject* part = Part(name);
        ASSERT_NE(part, nullptr);
        auto* fill = part->GetComponent<engine::ui::Widget>();
        const engine::Color normal = fill->color();
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*part);
        ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, part);
        Touch(0, centre, engine::TouchPhase::Began);
        const engine::Color down = fill->color();
        // Lifted off the button: nothing is answered.
        Touch(0, {1, 1}, engine::TouchPhase::Ended);
        if (std::string(name) == "CloseButton") {
            EXPECT_EQ(normal, engine::Color::white());
            EXPECT_EQ(down, (engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
        } else {
            const float step = 30.0f / 255.0f;
            EXPECT_NEAR(down.r, std::max(0.0f, normal.r - step), 1e-5f);
            EXPECT_NEAR(down.g, std::max(0.0f, normal.g - step), 1e-5f);
            EXPECT_NEAR(down.b, std::max(0.0f, normal.b - step), 1e-5f);
            EXPECT_EQ(down.a, normal.a);
            EXPECT_EQ(part->GetComponent<UIButtonOverlayOff>()->fillWithPrimeColor.get(), part);
        }
        EXPECT_EQ(fill->color(), normal);
    }
    EXPECT_EQ(controller->GetCurrentPopupName(), "ConfirmationPopup");
}

// The answers stand side by side under the texts, the second 18 units past the
// first's width; a wider first answer (a longer caption's) pushes the second along
// instead of covering it.
TEST_F(ConfirmationPopupTest, TheAnswersKeepTheirPlacesInTheirRow) {
    Ask(Variant::CancelRun);
    engine::GameObject* green = Part("GreenButton");
    engine::GameObject* red = Part("RedButton");
    ASSERT_NE(green, nullptr);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(green->transform()->localPosition().x, -64.0f);
    EXPECT_EQ(red->transform()->localPosition().x, 64.0f);
    green->GetComponent<engine::ui::Widget>()->SetDimensions(150, 44);
    Frame();
    EXPECT_EQ(green->transform()->localPosition().x, -64.0f);
    EXPECT_EQ(red->transform()->localPosition().x, 104.0f);
}

// Rings pulse out from behind the answer that keeps the player in, growing and
// fading, one wave after another.
TEST_F(ConfirmationPopupTest, TheKeepingAnswerPulses) {
    Ask(Variant::QuitApplication);
    auto* rings = Part("GreenButton")->GetComponentInChildren<UI::Generic::UIScaleAnimation>();
    ASSERT_NE(rings, nullptr);
    Frames(30);
    EXPECT_FALSE(rings->GetComponent<engine::ui::Sprite>()->enabled()) << "the model itself is hidden";
    ASSERT_EQ(rings->sprites().size(), 3u);
    const engine::ui::Sprite& first = *rings->sprites()[0];
    EXPECT_EQ(first.transform()->parent(), Part("GreenButton")->transform());
    EXPECT_TRUE(first.gameObject()->activeSelf());
    EXPECT_GT(first.transform()->localScale().x, 1.1f);
    EXPECT_LT(first.alpha(), 0.4f);
    Frames(120);
    EXPECT_LT(rings->timer(), 1.5f) << "a new wave began";
}

// The question stands on whole units whatever moved it between them: after the
// frame's updates its panel is rounded, halves to the even unit.
TEST_F(ConfirmationPopupTest, TheQuestionIsPutBackOnWholeUnits) {
    struct Case {
        float x, y;
        float roundedX, roundedY;
    };
    const Case cases[] = {{10.5f, -13.25f, 10.0f, -13.0f}, {11.5f, -12.5f, 12.0f, -12.0f}};
    engine::Transform* question = Ask(Variant::QuitApplication)->transform();
    for (const Case& c : cases) {
        question->SetLocalPosition({c.x, c.y, 0.0f});
        Frame();
        EXPECT_EQ(question->localPosition().x, c.roundedX) << c.x;
        EXPECT_EQ(question->localPosition().y, c.roundedY) << c.y;
    }
}
