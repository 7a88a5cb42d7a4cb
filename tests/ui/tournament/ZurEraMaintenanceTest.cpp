// The tournament screen's maintenance view with its character: slick comes while the
// service is in a maintenance window and no tournament is held, stands under the menu
// models' anchor, and goes when the screen leaves that state or closes.
#include "engine/rendering/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "localization/hooks/OnlineSettingsLookup.h"
#include "support/OnlineSettingsTestSupport.h"
#include "tournament/ZurEraRoot.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/menus/characters/CharacterListTestSupport.h"
#include "ui/menus/characters/CharacterScreenController.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/tournament/StandingsSupport.h"
#include "ui/tournament/ZurEraOnlineScreen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ZurEra;
using namespace ZurEra::UI;

// Sets up what the maintenance state depends on: a clock, online settings with a window and a
// message, and a manager that holds no tournament at first. The anchor and cameras are there for
// the character, which is placed outside the screen's own objects.
class ZurEraMaintenanceTest : public characterstest::CharacterListTest {
protected:
    void SetUp() override {
        CharacterListTest::SetUp();
        // One week before the end of the window set below, so the window is open throughout the
        // test.
        clock.SetUtcTicks(DateTime(2026, 12, 24, 12, 0, 0, DateTimeKind::Utc).Ticks());
        OnlineSettingsLookup::Install(&settings);
        // Day first, then month: 31 December 2026 at noon.
        settings.values["top_run_maintenance_timestamp_end"] = "31-12-2026 12:00:00";
        // Semicolons separate the lines, one for each label; the second part, "We are tuning", is
        // what the second label must show.
        settings.values["top_run_maintenance_message"] = "Back soon;We are tuning;the tournament";
        factory->defaultEnventScreenIdle = std::make_shared<engine::AnimationClip>("defaultIdle", 1.0f);
        auto* models = engine::GameObject::Create("Models")->AddComponent<Menus::UIModelController>();
        anchor = engine::GameObject::Create("TutorialPopupAnchor");
        models->TutorialPopupAnchor = engine::Ref<engine::GameObject>(anchor);
        // The menu's cameras, through which the character is placed over its guide.
        auto* screens = engine::GameObject::Create("Screens")->AddComponent<UIScreenController>();
        auto* flat = engine::GameObject::Create("Camera2DNormal")->AddComponent<engine::Camera>();
        flat->SetOrthographic(true);
        screens->Camera2DNormal = engine::Ref<engine::Camera>(flat);
        screens->Camera3D =
            engine::Ref<engine::Camera>(engine::GameObject::Create("Camera3D")->AddComponent<engine::Camera>());
        ZurEraRoot::SetManagerForTests(&manager);
        // The template has to be registered before LoadTemplate can find it, and TearDown
        // unregisters it again.
        engine::Resources::RegisterTemplate<ZurEraOnlineScreen>();
        const engine::GameObject* made = engine::Resources::LoadTemplate(ZurEraOnlineScreen::TemplatePath());
        // A fatal failure in SetUp makes the framework skip the test body but still run TearDown,
        // which therefore does not touch screen.
        ASSERT_NE(made, nullptr);
        screen = engine::Instantiate(made)->GetComponent<ZurEraOnlineScreen>();
        ASSERT_NE(screen, nullptr);
        screen->Init();
    }
    void TearDown() override {
        engine::Resources::UnregisterTemplate<ZurEraOnlineScreen>();
        ZurEraRoot::SetManagerForTests(nullptr);
        OnlineSettingsLookup::Install(nullptr);
        CharacterListTest::TearDown();
    }
    // Plays the end of a refresh by raising the manager's change event by hand. What is held at
    // that moment decides the outcome: nothing leads to the maintenance view, a tournament to the
    // standings.
    void Report() {
        manager.changed.Invoke(TournamentChangedEventArgs{true, true});
        Frames(2);
    }
    // Hands out a Ref and not a bare pointer, because the tests keep it past the character's
    // destruction and then expect it to read null. It is empty from the start when the screen has
    // no character.
    engine::Ref<engine::GameObject> Character() const {
        CharacterScreenController* character = screen->maintenanceCharacter();
        return engine::Ref<engine::GameObject>(character ? character->gameObject() : nullptr);
    }
    // An object already marked for destruction may still hang under the anchor, so it is not
    // counted.
    int StandingUnderAnchor() const {
        int n = 0;
        for (int32_t i = 0; i < anchor->transform()->childCount(); ++i)
            if (!anchor->transform()->GetChild(i)->gameObject()->IsDestroyRequested()) ++n;
        return n;
    }

    settingstest::MapSettings settings;
    Standings manager;
    engine::GameObject* anchor = nullptr;
    ZurEraOnlineScreen* screen = nullptr;
};

// Walks one screen through its states in order: loading, maintenance, maintenance again,
// standings, maintenance, closed. Each step starts from what the one before left, so the order
// matters. The character is checked both through the screen and by counting what stands under the
// anchor.
TEST_F(ZurEraMaintenanceTest, TheWindowBringsSlickUnderTheModelAnchorUntilTheStateOrScreenChanges) {
    screen->Show();
    Frames(2);
    EXPECT_EQ(screen->currentState(), ZurEraStates::Offline) << "loading keeps the maintenance view away";
    EXPECT_EQ(screen->maintenanceCharacter(), nullptr);

    // The refresh failed inside the window.
    Report();
    ASSERT_EQ(screen->currentState(), ZurEraStates::OfflineMaintenance);
    EXPECT_TRUE(screen->parts._globalStateMaintenance->activeSelf());
    EXPECT_FALSE(screen->parts._globalStateNormal->activeSelf());
    EXPECT_EQ(screen->parts._maintenanceLabel2->text(), "We are tuning");
    EXPECT_TRUE(screen->contentList().empty()) << "no placeholder ranks behind the maintenance view";
    const engine::Ref<engine::GameObject> first = Character();
    ASSERT_NE(first.get(), nullptr) << "the maintenance character came";
    EXPECT_EQ(first->transform()->parent(), anchor->transform());
    EXPECT_EQ(first->layer(), ZurEraStandingsHost::MAINTENANCE_CHARACTER_LAYER);
    EXPECT_EQ(screen->maintenanceCharacter()->freeze(), 0.0f);
    // The scale and rotation are read after one more frame, once the character has been placed
    // over its guide.
    Frames(1);
    EXPECT_FLOAT_EQ(first->transform()->localScale().x, 13.0f) << "placed over its guide";
    const engine::Vector3 turned = first->transform()->localRotation().eulerAngles();
    // Euler angles come back as positive values here, so -165 reads as 360 - 165 = 195. The
    // tolerance absorbs rounding in the conversion from the quaternion.
    EXPECT_NEAR(turned.y, 195.0f, 0.01f) << "turned -165 degrees";

    // Another failed refresh: a fresh character, never two.
    Report();
    // The old Ref has gone null while Character() finds a new object, so the character was
    // replaced and not kept.
    EXPECT_EQ(first.get(), nullptr);
    ASSERT_NE(Character().get(), nullptr);
    EXPECT_EQ(StandingUnderAnchor(), 1);

    // The tournament came: the standings, and the character goes.
    manager.HoldDivisions({1000, 500, 100, 50, 10}, {{"a", 800}});
    // Taken before the report, since afterwards the screen no longer gives out this character and
    // its destruction could not be observed.
    const engine::Ref<engine::GameObject> second = Character();
    Report();
    EXPECT_EQ(screen->currentState(), ZurEraStates::Normal);
    EXPECT_EQ(second.get(), nullptr);
    EXPECT_EQ(screen->maintenanceCharacter(), nullptr);
    EXPECT_EQ(StandingUnderAnchor(), 0);

    // In the window again, then the screen closes.
    manager.held.reset();
    Report();
    const engine::Ref<engine::GameObject> third = Character();
    ASSERT_NE(third.get(), nullptr);
    // Here the state does not change; closing alone must remove the character.
    screen->Hide();
    Frames(1);
    EXPECT_EQ(third.get(), nullptr) << "a closed screen leaves no character behind";
    EXPECT_EQ(StandingUnderAnchor(), 0);
}

// A screen dropped from the cache while its maintenance view stands takes the character
// with it: the character stands under the menu's anchor, not under the screen.
TEST_F(ZurEraMaintenanceTest, ADestroyedScreenLeavesNoCharacterUnderTheAnchor) {
    screen->Show();
    Report();
    ASSERT_EQ(screen->currentState(), ZurEraStates::OfflineMaintenance);
    const engine::Ref<engine::GameObject> character = Character();
    ASSERT_NE(character.get(), nullptr);
    // The screen pointer is dead once the destruction has run, so the checks below use only the
    // Ref and the anchor, not Character().
    engine::Destroy(screen->gameObject());
    Frames(2);
    EXPECT_EQ(character.get(), nullptr);
    EXPECT_EQ(StandingUnderAnchor(), 0);
}

} // namespace

namespace {

// The maintenance message's lines stand one under the other, however many printed
// lines each takes: a long one wraps at its full size and pushes the others down.
TEST_F(ZurEraMaintenanceTest, TheMessagesLinesStandOneUnderTheOtherHoweverLongEachIs) {
    // Replaces the message from SetUp and has to come before Show and Report. The two literals
    // join into one string, whose semicolons split it into three lines, the first far longer than
    // the others.
    settings.values["top_run_maintenance_message"] =
        "We are back soon with a tournament of new weeks and new medals for every country;"
        "We are tuning;the tournament";
    screen->Show();
    Report();
    ASSERT_EQ(screen->currentState(), ZurEraStates::OfflineMaintenance);
    // Listed from top to bottom, the order the loop below relies on.
    const engine::ui::Label* lines[] = {screen->parts._maintenanceLabel1.get(), screen->parts._maintenanceLabel2.get(),
                                        screen->parts._maintenanceLabel3.get()};
    ASSERT_NE(lines[0]->processedText().find('\n'), std::string::npos) << "the first line wraps at the width";
    // Rules out the other ways to make a long text fit, shrinking or cutting it, so the spacing is
    // tested with a label that really grew taller.
    EXPECT_EQ(lines[0]->finalFontSize(), lines[0]->fontSize()) << "at its own size";
    EXPECT_FALSE(lines[0]->isClamped());
    for (int i = 0; i < 2; ++i) {
        // The position is taken as the label's centre and y grows upwards, so half the height down
        // is the bottom edge and half the height up is the top edge. With a centre at 100 and
        // height 40 the bottom is 80; a next line at 60 with height 30 has its top at 75, which
        // passes. Edges that just touch pass too.
        const float bottom = lines[i]->transform()->position().y - static_cast<float>(lines[i]->height()) / 2.0f;
        const float nextTop =
            lines[i + 1]->transform()->position().y + static_cast<float>(lines[i + 1]->height()) / 2.0f;
        EXPECT_GE(bottom, nextTop) << "line " << i + 1 << " over line " << i + 2;
    }
}

} // namespace
