#include "engine/gui/GUI.h"
#include "engine/gui/Gizmos.h"
#include "engine/loop/Debug.h"
#include "engine/loop/GuiPass.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/query/Query.h"
#include "support/EngineTest.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Draws what its function says in every GUI pass while enabled.
class Panel : public Behaviour {
public:
    std::function<void()> draw;
    void OnEnable() override {
        GuiPass::Add(*this, [this] {
            if (draw) draw();
        });
    }
    void OnDisable() override { GuiPass::Remove(*this); }
};

} // namespace

class GUITest : public EngineTest {
protected:
    Panel* Make(std::function<void()> draw) {
        auto* panel = GameObject::Create("Tester")->AddComponent<Panel>();
        panel->draw = std::move(draw);
        return panel;
    }
};

TEST_F(GUITest, AButtonIsFoundAndPressedByItsLabelInTheNextPass) {
    int restarts = 0, crashes = 0;
    std::vector<size_t> nesting;
    Make([&] {
        GUILayout::BeginArea({10, 10, 200, 300}, "Tools", "box");
        GUILayout::BeginVertical();
        nesting.push_back(GUI::openScopes().size());
        if (GUILayout::Button("Restart", {GUILayout::Width(120)})) ++restarts;
        GUI::SetEnabled(false);
        if (GUILayout::Button("Crash")) ++crashes;
        GUI::SetEnabled(true);
        GUILayout::EndVertical();
        GUILayout::EndArea();
    });
    Frame();
    EXPECT_EQ(ui::Query::GuiButtons(), (std::vector<std::string>{"Restart", "Crash"}));
    EXPECT_EQ(GUI::lastPassButtons()[0].nesting, 2);
    EXPECT_EQ(nesting.back(), 2u);
    EXPECT_TRUE(GUI::openScopes().empty()) << "every scope was closed";

    EXPECT_TRUE(ui::Query::PressGuiButton("Restart"));
    EXPECT_EQ(restarts, 0) << "the press waits for the pass";
    Frame();
    EXPECT_EQ(restarts, 1);
    Frame();
    EXPECT_EQ(restarts, 1) << "a press is taken once";

    EXPECT_FALSE(ui::Query::PressGuiButton("Crash")) << "a disabled button cannot be pressed";
    EXPECT_FALSE(ui::Query::PressGuiButton("Quit")) << "nor one that was not drawn";
    Frame();
    EXPECT_EQ(crashes, 0);
}

TEST_F(GUITest, APressThatNoButtonTakesIsDropped) {
    bool drawButton = true;
    int presses = 0;
    Make([&] {
        if (drawButton && GUILayout::Button("Next")) ++presses;
    });
    Frame();
    ASSERT_TRUE(ui::Query::PressGuiButton("Next"));
    drawButton = false;
    Frame();
    drawButton = true;
    Frame();
    EXPECT_EQ(presses, 0);
}

TEST_F(GUITest, ScopesOpenInOrderAndAMismatchedEndIsLoggedAndIgnored) {
    std::vector<GUIScopeKind> kinds;
    Vector2 returned;
    Make([&] {
        GUILayout::BeginHorizontal("row");
        returned = GUILayout::BeginScrollView({0, 40}, "hbar", "vbar");
        for (const GUIScope& scope : GUI::openScopes())
            kinds.push_back(scope.kind);
        GUILayout::EndHorizontal(); // the scroll view is innermost
        GUILayout::EndScrollView();
        GUILayout::EndHorizontal();
    });
    ScopedLogCapture log;
    Frame();
    EXPECT_EQ(kinds, (std::vector<GUIScopeKind>{GUIScopeKind::Horizontal, GUIScopeKind::ScrollView}));
    EXPECT_EQ(returned, (Vector2{0, 40}));
    EXPECT_TRUE(log->Contains(LogType::Error, "horizontal group"));
    EXPECT_TRUE(GUI::openScopes().empty());
}

TEST_F(GUITest, ScopesLeftOpenAreClosedWhenThePassEnds) {
    Make([] {
        GUILayout::BeginVertical();
        GUILayout::BeginArea({0, 0, 10, 10});
    });
    ScopedLogCapture log;
    Frame();
    EXPECT_TRUE(log->Contains(LogType::Error, "vertical group, area"));
    EXPECT_TRUE(GUI::openScopes().empty());
}

TEST_F(GUITest, StateValuesKeepTheirValuesFromPassToPassUntilReset) {
    EXPECT_EQ(GUI::color(), Color::white());
    EXPECT_TRUE(GUI::enabled());
    GUI::SetColor(Color::red());
    GUI::SetBackgroundColor(Color::blue());
    GUI::SetContentColor(Color::green());
    GUI::SetDepth(-3);
    Gizmos::SetColor(Color::yellow());
    Frame();
    EXPECT_EQ(GUI::color(), Color::red());
    EXPECT_EQ(GUI::backgroundColor(), Color::blue());
    EXPECT_EQ(GUI::contentColor(), Color::green());
    EXPECT_EQ(GUI::depth(), -3);
    EXPECT_EQ(Gizmos::color(), Color::yellow());
    Engine::Shutdown();
    EXPECT_EQ(GUI::color(), Color::white());
    EXPECT_EQ(GUI::depth(), 0);
    EXPECT_EQ(Gizmos::color(), Color::white());
}
