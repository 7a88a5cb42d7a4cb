/*
 * Checks how the widgets of a panel are gathered into draw calls and which render queue each call
 * gets. Widgets are taken in depth order within their panel, neighbours with the same material
 * join one call, and queues are handed out panel by panel from the lowest depth up. The results
 * are rebuilt when a frame runs, so a test changes widgets, runs a frame and then reads the calls.
 * The last test checks the panel list itself, which has to keep a steady order among panels of
 * equal depth.
 */
#include "engine/ui/core/DrawCall.h"
#include "UiTestSupport.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Atlas.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

// Two atlases ("Menu", "Icons") with one sprite each, and panels to put widgets in.
class DrawCallTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeRoot();
        // Each atlas holds a sprite named after it, and the atlas's name is also the material name
        // its draw calls carry.
        for (const char* name : {"Menu", "Icons"}) {
            auto atlas = std::make_shared<Atlas>(name);
            atlas->AddSprite({.name = std::string(name) + "_frame", .width = 10, .height = 10});
            atlases.push_back(atlas);
            Atlas::Register(atlas);
        }
    }
    Panel* MakePanel(const char* name, int32_t depth) {
        GameObject* go = Child(m_root, name);
        auto* panel = go->AddComponent<Panel>();
        panel->SetDepth(depth);
        return panel;
    }
    // The atlas is an index into atlases: 0 is Menu, 1 is Icons. It is set before the name, so the
    // name is looked up in that atlas.
    Sprite* MakeSprite(Panel* panel, int atlas, int32_t depth) {
        auto* sprite = Child(panel->gameObject(), "Sprite")->AddComponent<Sprite>();
        sprite->SetAtlas(atlases[static_cast<size_t>(atlas)]);
        sprite->SetSpriteName(atlases[static_cast<size_t>(atlas)]->name() + "_frame");
        sprite->SetDepth(depth);
        return sprite;
    }
    // Gives -1 for a widget without a draw call, so a missing call shows up as a wrong number in
    // the comparisons.
    static int32_t Queue(const Widget* widget) {
        const DrawCall* call = widget->drawCall();
        return call ? call->renderQueue : -1;
    }

    std::vector<std::shared_ptr<Atlas>> atlases;
};

TEST_F(DrawCallTest, NeighboursInDepthOrderThatShareAMaterialShareADrawCall) {
    Panel* panel = MakePanel("Panel", 0);
    Sprite* a = MakeSprite(panel, 0, 1);
    Sprite* b = MakeSprite(panel, 0, 2);
    Sprite* c = MakeSprite(panel, 1, 3);
    // This sprite uses the same material as the first two, but the Icons sprite lies between them
    // in depth. Joining their call would draw it in the wrong order, so it gets a call of its own.
    Sprite* d = MakeSprite(panel, 0, 4);
    auto* label = Child(panel->gameObject(), "Label")->AddComponent<Label>();
    label->SetText("Play");
    label->SetDepth(5);
    auto* silent = Child(panel->gameObject(), "Empty label")->AddComponent<Label>();
    silent->SetDepth(6);
    auto* plain = Child(panel->gameObject(), "Box")->AddComponent<Widget>();
    Frame();
    EXPECT_EQ((std::vector<int32_t>{Queue(a), Queue(b), Queue(c), Queue(d), Queue(label)}),
              (std::vector<int32_t>{3000, 3000, 3001, 3002, 3003}));
    EXPECT_EQ(a->drawCall()->widgetCount, 2);
    EXPECT_EQ(a->drawCall()->material, "Menu");
    EXPECT_EQ(c->drawCall()->material, "Icons");
    EXPECT_EQ(plain->drawCall(), nullptr) << "a plain widget draws nothing";
    EXPECT_EQ(silent->drawCall(), nullptr) << "nor does a label without text";

    // Changes show once the interface has settled again.
    c->SetDepth(0);
    EXPECT_EQ(Queue(c), 3001);
    Frame();
    // With the Icons sprite moved to the bottom nothing separates the three Menu sprites any
    // longer, so they share queue 3001.
    EXPECT_EQ((std::vector<int32_t>{Queue(c), Queue(a), Queue(d)}), (std::vector<int32_t>{3000, 3001, 3001}));
    d->gameObject()->SetActive(false);
    Frame();
    EXPECT_EQ(d->drawCall(), nullptr);
    // One call each is left for Icons, Menu and the label's text.
    EXPECT_EQ(DrawCalls::All().size(), 3u);
}

TEST_F(DrawCallTest, QueuesRunOverThePanelsInDepthOrderByEachPanelsRule) {
    struct Case {
        const char* what;
        PanelRenderQueue middle;
        int32_t middleStart;
        std::vector<int32_t> queues; // back panel's two calls, the middle one's two, the front one's
    };
    // Each panel goes on from the highest queue reached so far. Starting the middle at 4000 uses
    // 4000 and 4001, so the front gets 4002. Starting it at 2000 does not pull the front down:
    // that one still follows the back panel's 3001 with 3002. An explicit queue gives both calls
    // 3500, and the front gets 3501.
    const std::vector<Case> cases = {
        {"all automatic", PanelRenderQueue::Automatic, 0, {3000, 3001, 3002, 3003, 3004}},
        {"the middle starting at 4000", PanelRenderQueue::StartAt, 4000, {3000, 3001, 4000, 4001, 4002}},
        {"the middle starting lower", PanelRenderQueue::StartAt, 2000, {3000, 3001, 2000, 2001, 3002}},
        {"the middle on one queue", PanelRenderQueue::Explicit, 3500, {3000, 3001, 3500, 3500, 3501}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an engine without the panels of the one before, since their calls would
        // take up queues as well.
        Engine::Shutdown();
        SetUp();
        // The panels are made out of depth order, so that creation order cannot pass for depth
        // order.
        Panel* front = MakePanel("Front", 9);
        Panel* back = MakePanel("Back", -1);
        Panel* middle = MakePanel("Middle", 4);
        middle->SetRenderQueue(c.middle);
        middle->SetStartingRenderQueue(c.middleStart);
        const std::vector<Sprite*> sprites = {MakeSprite(back, 0, 0), MakeSprite(back, 1, 1), MakeSprite(middle, 0, 0),
                                              MakeSprite(middle, 1, 1), MakeSprite(front, 1, 0)};
        Frame();
        std::vector<int32_t> queues;
        for (const Sprite* sprite : sprites)
            queues.push_back(Queue(sprite));
        EXPECT_EQ(queues, c.queues);
    }
}

TEST_F(DrawCallTest, AWidgetOutsideAnyPanelOrWithAnUnknownSpriteDrawsNothing) {
    // Hangs directly on the root, with no panel above it, though its atlas and sprite name are
    // good.
    auto* loose = Child(m_root, "Loose")->AddComponent<Sprite>();
    loose->SetAtlas(atlases[0]);
    loose->SetSpriteName("Menu_frame");
    Panel* panel = MakePanel("Panel", 0);
    Sprite* missing = MakeSprite(panel, 0, 0);
    {
        // The capture covers only the one call that is expected to log an error.
        ScopedLogCapture log;
        missing->SetSpriteName("no_such_sprite");
    }
    Frame();
    EXPECT_EQ(loose->drawCall(), nullptr);
    EXPECT_EQ(missing->drawCall(), nullptr);
    EXPECT_TRUE(DrawCalls::All().empty());
}

// Panels of one depth go by the order they last woke in, however often they woke and
// slept, many at once among them, and a copy of a shown panel joins as a new one.
TEST_F(DrawCallTest, PanelsOfOneDepthKeepTheOrderTheyLastWokeIn) {
    std::vector<Panel*> panels;
    // Panels 0, 3, 6 and 9 get depth 1 and the other eight depth 0, so both groups have an order
    // to keep.
    for (int i = 0; i < 12; ++i)
        panels.push_back(MakePanel(("P" + std::to_string(i)).c_str(), i % 3 == 0 ? 1 : 0));
    // What the list must read: awake panels in waking order, then by depth keeping it.
    std::vector<Panel*> awake = panels;
    // The stable sort matters: it leaves panels of equal depth in waking order, where a plain sort
    // could mix them.
    const auto expected = [&] {
        std::vector<Panel*> sorted = awake;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Panel* a, const Panel* b) { return a->depth() < b->depth(); });
        return sorted;
    };
    const auto names = [](const std::vector<Panel*>& list) {
        std::string out;
        for (const Panel* panel : list)
            out += panel->gameObject()->name() + " ";
        return out;
    };
    const auto sleep = [&](int i) {
        panels[static_cast<size_t>(i)]->SetEnabled(false);
        std::erase(awake, panels[static_cast<size_t>(i)]);
    };
    // The model adds the panel without looking whether it is there already, so a step may only
    // wake panels that are asleep at that point.
    const auto wake = [&](int i) {
        panels[static_cast<size_t>(i)]->SetEnabled(true);
        awake.push_back(panels[static_cast<size_t>(i)]);
    };
    struct Step {
        const char* what;
        std::vector<int> sleeping, waking;
    };
    const Step steps[] = {
        {"one sleeps and wakes again: it goes last", {2}, {2}},
        {"two sleep, the later wakes first", {4, 7}, {7, 4}},
        {"most sleep at once: the holes are closed up", {0, 1, 3, 5, 6, 8, 9, 10}, {}},
        {"the sleepers wake in another order", {}, {9, 0, 5, 10, 1}},
        {"all but one sleep, then all wake", {0, 1, 2, 4, 5, 7, 9, 10, 11}, {11, 10, 2, 4, 7, 3, 6, 8}},
    };
    // The list is compared after the sleeping half as well as after the waking half. After the
    // first step P2 stands behind P11, the last of depth 0. After the last one the waking order is
    // 11, 10, 2, 4, 7, 3, 6, 8, so the list reads P11 P10 P2 P4 P7 P8 and then P3 P6.
    for (const Step& step : steps) {
        for (int i : step.sleeping)
            sleep(i);
        EXPECT_EQ(names(Panel::list()), names(expected())) << step.what << ", asleep";
        for (int i : step.waking)
            wake(i);
        EXPECT_EQ(names(Panel::list()), names(expected())) << step.what;
    }
    // Waking a panel that is awake, or sleeping one asleep, changes nothing.
    panels[3]->gameObject()->SetActive(true);
    sleep(5);
    panels[5]->SetEnabled(false);
    EXPECT_EQ(names(Panel::list()), names(expected()));
    GameObject* copy = Instantiate(panels[4]->gameObject(), m_root->transform());
    // The lists are compared by name, so the copy needs one that differs from its original's.
    copy->SetName("Copy");
    awake.push_back(copy->GetComponent<Panel>());
    EXPECT_EQ(names(Panel::list()), names(expected())) << "the copy is a panel of its own";
    sleep(4);
    EXPECT_EQ(names(Panel::list()), names(expected())) << "the original sleeps, the copy stays";
}
