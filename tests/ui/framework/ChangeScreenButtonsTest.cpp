// The buttons that change the screen or a popup by name, the prize-list and coin-store
// buttons and the scene's message centre, driven by taps through the hit test.
#include "ScreenControllerTestSupport.h"
#include "startup/config/ABTestManager.h"
#include "ui/framework/buttons/DescriptionButtonHelper.h"
#include "ui/framework/buttons/ForceCoinScreenButton.h"
#include "ui/framework/buttons/MessageCenter.h"
#include "ui/framework/buttons/UIButtonChangeScreen.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Type = UIButtonChangeScreen::ScreenChangeType;

class ChangeScreenButtonsTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        ABTest::ABTestManager::ResetForTests();
        for (const char* name : {"FrontScreen", "CharacterScreen", "BoardScreen", "StoreScreen"})
            RegisterScreen(name);
        for (const char* name : {"SettingsPopup", "StorePopup", "ConsumablesPopup", "UpgradePopup", "CelebrationPopup",
                                 "TokenMysteryBoxPrizesPopup", "PrizeMBPopup"})
            RegisterPopup(name);
        Controller();
        // Buttons sit above every screen and popup.
        buttons = Child(root, "Buttons");
        buttons->AddComponent<engine::ui::Panel>()->SetDepth(1000);
    }
    void TearDown() override {
        ABTest::ABTestManager::ResetForTests();
        ScreenControllerTest::TearDown();
    }

    engine::GameObject* NewButton(const std::string& name = "ChangeButton") {
        return Button(buttons, name, {0, 200, 0}, 60, 30);
    }
    UIButtonChangeScreen* ChangeButton(Type type, const std::string& target) {
        engine::GameObject* button = NewButton();
        auto* change = button->AddComponent<UIButtonChangeScreen>();
        change->screenChangeType = type;
        change->_screenName = target;
        change->SetPopupName(target);
        return change;
    }
    void TapButton(engine::GameObject& button) {
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(button);
        ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, &button);
        Tap(centre);
    }
    // The page counts as the A/B report sends them.
    std::string PageCounts() {
        analytics.events.clear();
        ABTest::ABTestManager::SendPageCountFlurry();
        return analytics.events.empty() ? std::string() : analytics.events.back();
    }
    std::vector<std::string> Events(std::string_view prefix) const {
        std::vector<std::string> out;
        for (const std::string& e : analytics.events)
            if (e.starts_with(prefix)) out.push_back(e);
        return out;
    }

    // The events other than the screens' timed ones.
    std::vector<std::string> Logged() const {
        std::vector<std::string> out;
        for (const std::string& e : analytics.events)
            if (!e.starts_with("start ") && !e.starts_with("end ")) out.push_back(e);
        return out;
    }

    engine::GameObject* buttons = nullptr;
};

} // namespace

TEST_F(ChangeScreenButtonsTest, EachKindOfChangeReachesTheController) {
    struct Case {
        const char* what;
        Type type;
        std::string target;
        std::vector<std::string> stackBefore;
        std::vector<std::string> popupsBefore;
        std::vector<std::string> stack;
        std::vector<std::string> popups;
        const char* error; // logged, or none
    };
    const Case cases[] = {
        {"push a screen",
         Type::PushScreen,
         "CharacterScreen",
         {"FrontScreen"},
         {},
         {"FrontScreen", "CharacterScreen"},
         {},
         nullptr},
        {"replace the top screen",
         Type::SwitchScreen,
         "BoardScreen",
         {"FrontScreen", "CharacterScreen"},
         {},
         {"FrontScreen", "BoardScreen"},
         {},
         nullptr},
        {"go back, whatever name is set",
         Type::BackToPrevious,
         "StoreScreen",
         {"FrontScreen", "CharacterScreen"},
         {},
         {"FrontScreen"},
         {},
         nullptr},
        {"queue a popup behind the one shown",
         Type::QueuePopup,
         "StorePopup",
         {"FrontScreen"},
         {"SettingsPopup"},
         {"FrontScreen"},
         {"SettingsPopup", "StorePopup"},
         nullptr},
        {"push a popup over the one shown",
         Type::PushPopup,
         "StorePopup",
         {"FrontScreen"},
         {"SettingsPopup"},
         {"FrontScreen"},
         {"StorePopup", "SettingsPopup"},
         nullptr},
        {"close the popup shown, whatever name is set",
         Type::ClosePopup,
         "StorePopup",
         {"FrontScreen"},
         {"SettingsPopup", "UpgradePopup"},
         {"FrontScreen"},
         {"UpgradePopup"},
         nullptr},
        {"an empty screen name is an error",
         Type::PushScreen,
         "",
         {"FrontScreen"},
         {},
         {"FrontScreen"},
         {},
         "ChangeButton tried to send an empty Change Screen message"},
        {"an empty popup name to queue is an error",
         Type::QueuePopup,
         "",
         {"FrontScreen"},
         {},
         {"FrontScreen"},
         {},
         "ChangeButton tried to send an empty Change Screen message"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : c.stackBefore)
            controller->PushScreen(name);
        for (const std::string& name : c.popupsBefore)
            controller->QueuePopup(name);
        UIButtonChangeScreen* change = ChangeButton(c.type, c.target);
        Frame();
        engine::ScopedLogCapture log;
        TapButton(*change->gameObject());
        EXPECT_EQ(controller->screenStack(), c.stack);
        EXPECT_EQ(controller->popupQueue(), c.popups);
        if (c.error)
            EXPECT_TRUE(log->Contains(engine::LogType::Error, c.error));
        else
            EXPECT_FALSE(log->Contains(engine::LogType::Error, "Change Screen message"));
        engine::Destroy(change->gameObject());
        controller->CloseAllPopups();
        while (controller->screenStack().size() > 1)
            controller->BackToPreviousScreen();
        Frame();
    }
}

// Going back and closing name nothing; an empty name to push as a popup is handed
// on (the controller refuses it) without the button's own error.
TEST_F(ChangeScreenButtonsTest, BackAndCloseSendNoNameAndAnEmptyPopupPushIsHandedOn) {
    for (Type type : {Type::BackToPrevious, Type::ClosePopup}) {
        UIButtonChangeScreen* change = ChangeButton(type, "CharacterScreen");
        EXPECT_EQ(change->GetScreenOrPopupName(), "");
        EXPECT_FALSE(change->ShowScreens());
        EXPECT_FALSE(change->ShowPopups());
    }
    controller->PushScreen("FrontScreen");
    UIButtonChangeScreen* push = ChangeButton(Type::PushPopup, "");
    Frame();
    engine::ScopedLogCapture log;
    TapButton(*push->gameObject());
    EXPECT_FALSE(log->Contains("tried to send an empty Change Screen message"));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Refused the screen name \"\""));
    EXPECT_TRUE(controller->popupQueue().empty());
}

// Every send counts its target for the A/B statistics and a send to the store popup
// is logged with the top screen. The toolkit gives a disabled button no taps at all;
// sent by other code it counts and logs as well, but changes nothing.
TEST_F(ChangeScreenButtonsTest, ADisabledButtonCountsThePageAndLogsButChangesNothing) {
    controller->PushScreen("StoreScreen");
    UIButtonChangeScreen* change = ChangeButton(Type::QueuePopup, "StorePopup");
    Frame();
    PageCounts();
    analytics.events.clear();
    TapButton(*change->gameObject());
    EXPECT_EQ(controller->popupQueue(), std::vector<std::string>{"StorePopup"});
    EXPECT_EQ(Events("More coins"), std::vector<std::string>{"More coins button clicked Screen Name=StoreScreen"});
    EXPECT_NE(PageCounts().find("quick_store_visits=1"), std::string::npos);
    controller->CloseAllPopups();

    change->SetEnabled(false);
    analytics.events.clear();
    TapButton(*change->gameObject());
    EXPECT_TRUE(analytics.events.empty());
    change->Send();
    EXPECT_TRUE(controller->popupQueue().empty());
    EXPECT_EQ(Events("More coins").size(), 1u);
    EXPECT_NE(PageCounts().find("quick_store_visits=1"), std::string::npos);

    // A screen push counts the page again in the controller.
    change->SetEnabled(true);
    change->screenChangeType = Type::PushScreen;
    change->_screenName = "StoreScreen";
    controller->PushScreen("FrontScreen");
    PageCounts();
    TapButton(*change->gameObject());
    EXPECT_EQ(controller->GetTopScreenName(), "StoreScreen");
    EXPECT_NE(PageCounts().find("store_visits=2"), std::string::npos);
}

// Without a screen the store send is logged bare.
TEST_F(ChangeScreenButtonsTest, TheStoreSendWithoutAScreenHasNoScreenName) {
    UIButtonChangeScreen* change = ChangeButton(Type::PushPopup, "StorePopup");
    Frame();
    analytics.events.clear();
    TapButton(*change->gameObject());
    EXPECT_EQ(Events("More coins"), std::vector<std::string>{"More coins button clicked"});
    EXPECT_EQ(controller->popupQueue(), std::vector<std::string>{"StorePopup"});
}

// The prize lists of the two boxes: each pushes its popup and logs where it was
// opened from, under a parameter key of its own.
TEST_F(ChangeScreenButtonsTest, ThePrizeListButtonsPushTheirListAndNameTheSource) {
    struct Case {
        UpgradeType type;
        std::string shownPopup;
        std::string pushed;
        std::string event;
    };
    const Case cases[] = {
        {UpgradeType::tokenmysterybox, "UpgradePopup", "TokenMysteryBoxPrizesPopup",
         "Character token box view prices ScreenName=QuickBoostPopup"},
        {UpgradeType::tokenmysterybox, "CelebrationPopup", "TokenMysteryBoxPrizesPopup",
         "Character token box view prices ScreenName=CelebrationPopup"},
        {UpgradeType::tokenmysterybox, "", "TokenMysteryBoxPrizesPopup",
         "Character token box view prices ScreenName=BoostScreen"},
        {UpgradeType::mysterybox, "UpgradePopup", "PrizeMBPopup", "Mysterybox view prices Screen Name=QuickBoost"},
        {UpgradeType::mysterybox, "CelebrationPopup", "PrizeMBPopup", "Mysterybox view prices Screen Name=Boost"},
        {UpgradeType::headstart2000, "UpgradePopup", "", ""},
    };
    controller->PushScreen("StoreScreen");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        if (!c.shownPopup.empty()) controller->QueuePopup(c.shownPopup);
        engine::GameObject* button = NewButton("PrizesButton");
        button->AddComponent<DescriptionButtonHelper>()->Init(c.type);
        Frame();
        analytics.events.clear();
        TapButton(*button);
        EXPECT_EQ(controller->GetCurrentPopupName(), c.pushed.empty() ? c.shownPopup : c.pushed);
        EXPECT_EQ(Logged(), c.event.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.event});
        engine::Destroy(button);
        controller->CloseAllPopups();
        Frame();
    }
}

// The coin-store button inside a popup: logged, the popup closed, the store popup
// next and the consumables popup after it.
TEST_F(ChangeScreenButtonsTest, TheCoinStoreButtonLeavesThePopupForTheStore) {
    controller->PushScreen("FrontScreen");
    controller->QueuePopup("UpgradePopup");
    engine::GameObject* button = NewButton("MoreCoins");
    button->AddComponent<ForceCoinScreenButton>();
    Frame();
    analytics.events.clear();
    TapButton(*button);
    EXPECT_EQ(Events("More coins"), std::vector<std::string>{"More coins button clicked Screen Name=FrontScreen"});
    EXPECT_EQ(controller->popupQueue(), (std::vector<std::string>{"StorePopup", "ConsumablesPopup"}));
}

// The message centre is the one made last, else the one found in the scene; a
// destroyed one is forgotten.
TEST_F(ChangeScreenButtonsTest, TheMessageCentreIsRegisteredFoundAndForgotten) {
    // The screen controller's scene holds the marker; without it none is found.
    ASSERT_TRUE(MessageCenter::IsInstanced());
    EXPECT_EQ(MessageCenter::instance(), controller->GetComponent<MessageCenter>());
    engine::Destroy(MessageCenter::instance());
    Frame();
    {
        engine::ScopedLogCapture log;
        EXPECT_EQ(MessageCenter::instance(), nullptr);
        EXPECT_TRUE(log->Contains(engine::LogType::Error, "MessageCenter not found in the scene."));
    }
    engine::GameObject* first = Child(root, "Centre");
    auto* centre = first->AddComponent<MessageCenter>();
    EXPECT_TRUE(MessageCenter::IsInstanced());
    EXPECT_EQ(MessageCenter::instance(), centre);
    engine::Destroy(first);
    Frame();
    EXPECT_FALSE(MessageCenter::IsInstanced());
    // An inactive one made from a template has not registered itself; it is found once active.
    engine::GameObject* prefab = engine::GameObject::CreateAsset("Centre");
    prefab->AddComponent<MessageCenter>();
    prefab->SetActive(false);
    engine::GameObject* second = engine::Instantiate(prefab, root->transform());
    EXPECT_FALSE(MessageCenter::IsInstanced());
    second->SetActive(true);
    EXPECT_EQ(MessageCenter::instance(), second->GetComponent<MessageCenter>());
}
