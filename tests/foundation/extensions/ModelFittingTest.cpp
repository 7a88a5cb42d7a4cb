/*
 * Checks how models are scaled and placed so that they cover a widget on screen. The fixture fixes
 * the screen at 1000 by 1000 pixels and gives a camera with a known field of view, so sizes in
 * units convert to pixels by hand. Most tests build a flat square model and a widget, call one
 * fitting or placing method, and read back the transform. Others check the bounding boxes and end
 * positions that measure a model.
 */
#include "foundation/extensions/UIExtensionsModels.h"

#include "engine/rendering/Camera.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"

#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Vector3;
using Tessal::Common::Extensions::Models::UIExtensions;
using Tessal::Common::Extensions::Models::WidgetPivot;

// With a 60 degree field of view, 10 units of depth show 2 · 10 · tan 30° = 11.55 units of height.
// That is 86.6 pixels per unit, the number behind the pixel sizes in these tests.
class ModelFittingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The screen size is static and outlives the test, so it is saved here and put back in
        // TearDown.
        previousWidth = engine::Screen::width();
        previousHeight = engine::Screen::height();
        engine::Screen::SetResolution(1000, 1000);
        camera = GameObject::Create("ModelCamera")->AddComponent<engine::Camera>();
        camera->SetFieldOfView(60);
    }
    void TearDown() override {
        engine::Screen::SetResolution(previousWidth, previousHeight);
        EngineTest::TearDown();
    }
    engine::ui::Widget* Widget(int32_t width, int32_t height) {
        auto* widget = GameObject::Create("Guide")->AddComponent<engine::ui::Widget>();
        widget->SetDimensions(width, height);
        return widget;
    }
    // A flat square of side `side` at distance `depth` in front of the camera.
    engine::Transform* Model(float side, float depth, Vector3 offset = {}) {
        // The mesh sits on a child, so the methods have to search below the transform they are
        // given. The offset moves the mesh away from the model's own position.
        GameObject* go = GameObject::Create("Model");
        go->transform()->SetPosition({0, 0, depth});
        GameObject* part = GameObject::Create("Mesh");
        part->transform()->SetParent(go->transform(), false);
        part->transform()->SetLocalPosition(offset);
        auto mesh = std::make_shared<engine::Mesh>("square");
        const float h = side / 2;
        mesh->SetVertices({{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}});
        part->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        return go->transform();
    }

    engine::Camera* camera = nullptr;
    int32_t previousWidth = 0;
    int32_t previousHeight = 0;
};

TEST_F(ModelFittingTest, OnePassScalesByTheShortfallButLeavesAFactorWithinOnePercent) {
    // A box 200 pixels square on screen.
    const Vector3 lo = camera->ScreenToWorldPoint({400, 400, 10});
    const Vector3 hi = camera->ScreenToWorldPoint({600, 600, 10});
    engine::Bounds box;
    box.SetMinMax(lo, hi);
    struct Case {
        int32_t width, height;
        float scale;
    };
    // The factor is the smaller of the two ratios: 400/200 and 300/200 give 1.5. For 201 it would
    // be 1.005, which is within one percent, so the scale stays at 1.
    for (const Case& c : {Case{201, 201, 1.0f}, Case{400, 400, 2.0f}, Case{400, 300, 1.5f}, Case{100, 300, 0.5f}}) {
        SCOPED_TRACE(c.width);
        engine::Transform* t = GameObject::Create("Model")->transform();
        UIExtensions::FitToWidget(*t, *Widget(c.width, c.height), box, camera);
        EXPECT_NEAR(t->localScale().x, c.scale, 1e-3f);
    }
}

TEST_F(ModelFittingTest, NoPassLeavesTheStartScaleTimesZoom) {
    for (float zoom : {1.0f, 1.5f}) {
        engine::Transform* t = Model(1, 10);
        UIExtensions::FitHeightToWidget(*t, *Widget(300, 300), camera, zoom, 0);
        // With zero passes nothing is measured, which leaves the scale the method begins with:
        // 5000 times the zoom, so 7500 for 1.5.
        EXPECT_FLOAT_EQ(t->localScale().y, 5000.0f * zoom);
    }
}

TEST_F(ModelFittingTest, TwoPassesFitTheModelToNinetyFivePercentOfTheLimitingSide) {
    struct Case {
        const char* form;
        int32_t width, height;
        float screenWidth;
    };
    // 95 percent of the height 200 is 190 and of the width 400 is 380. Fitting both sides stops at
    // the smaller result, 190.
    for (const Case& c : {Case{"both", 400, 200, 190}, Case{"height", 400, 200, 190}, Case{"width", 400, 200, 380}}) {
        SCOPED_TRACE(c.form);
        engine::Transform* t = Model(1, 10);
        engine::ui::Widget* widget = Widget(c.width, c.height);
        if (std::string(c.form) == "both")
            UIExtensions::FitToWidget(*t, *camera, *widget);
        else if (std::string(c.form) == "height")
            UIExtensions::FitHeightToWidget(*t, *widget, camera);
        else
            UIExtensions::FitWidthToWidget(*t, *widget, camera);
        const engine::Bounds screen = UIExtensions::CalculateScreenBounds(*t, *camera);
        // The model is square, so its width on screen also tells its height. The measure is taken
        // afresh from the scaled model, not from a value the fit returned.
        EXPECT_NEAR(screen.size().x, c.screenWidth, 0.5f);
    }
}

TEST_F(ModelFittingTest, ThePivotChoosesTheWidgetPointTheModelGoesOver) {
    engine::Camera* ui = GameObject::Create("UICamera")->AddComponent<engine::Camera>();
    ui->SetOrthographic(true);
    // An orthographic size is half the visible height, so this camera shows 1000 units on 1000
    // pixels, one pixel per unit.
    ui->SetOrthographicSize(500);
    ui->transform()->SetPosition({0, 0, -10});
    engine::Camera* model = GameObject::Create("ModelCamera2")->AddComponent<engine::Camera>();
    model->SetOrthographic(true);
    // Here 10 units fill the same 1000 pixels, so one unit is 100 pixels. The widget's half size
    // of 100 by 50 pixels becomes 1 by 0.5 units, the offsets expected below.
    model->SetOrthographicSize(5);
    model->transform()->SetPosition({0, 0, -10});
    engine::ui::Widget* widget = Widget(200, 100);
    struct Case {
        WidgetPivot pivot;
        float x, y;
    };
    for (const Case& c :
         {Case{WidgetPivot::BottomLeft, -1, -0.5f}, Case{WidgetPivot::TopRight, 1, 0.5f},
          Case{WidgetPivot::Center, 0, 0}, Case{WidgetPivot::Left, -1, 0}, Case{WidgetPivot::Bottom, 0, -0.5f}}) {
        SCOPED_TRACE(static_cast<int>(c.pivot));
        engine::Transform* t = GameObject::Create("Model")->transform();
        // The widget point is seen through the interface camera and the model is placed through
        // the other, so the two world positions differ although they meet on screen.
        UIExtensions::PositionOnWidget(*t, *widget, model, ui, c.pivot);
        EXPECT_NEAR(t->position().x, c.x, 1e-3f);
        EXPECT_NEAR(t->position().y, c.y, 1e-3f);
    }
}

TEST_F(ModelFittingTest, BoxesHoldTheMeshesAndNotTheOriginAndEndsStartAtTheLargestFloat) {
    // The square spans x from 49 to 51 and the dot added below sits at x -50, y 20, so the box
    // must join both meshes across the model's position.
    engine::Transform* t = Model(2, 100, {50, 0, 0});
    GameObject* second = GameObject::Create("Second");
    second->transform()->SetParent(t, false);
    second->transform()->SetLocalPosition({-50, 20, 0});
    auto mesh = std::make_shared<engine::Mesh>("dot");
    mesh->SetVertices({{0, 0, 0}});
    second->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    const engine::Bounds box = UIExtensions::CalculateMeshBounds(*t);
    EXPECT_NEAR(box.min().x, -50, 1e-3f);
    EXPECT_NEAR(box.max().x, 51, 1e-3f);
    EXPECT_NEAR(box.max().y, 20, 1e-3f);
    // Both meshes lie at z 100. A box started from a default one at the world origin would reach
    // back to it and contain this point.
    EXPECT_FALSE(box.Contains({0, 0, 0}));

    // A box from (1, 2) to (3, 6) under the model; the ends run over the renderers given,
    // or over the model's own when none are given.
    engine::Transform* drawn = GameObject::Create("Drawn")->transform();
    drawn->SetPosition({2, 4, 0});
    // Centre (2, 4) with size 2 by 4 gives x from 1 to 3 and y from 2 to 6. The result packs them
    // as lowest x, lowest y, highest x, highest y.
    auto* renderer = drawn->gameObject()->AddComponent<engine::Renderer>(engine::Bounds({0, 0, 0}, {2, 4, 2}));
    const float big = std::numeric_limits<float>::max();
    const std::vector<engine::Renderer*> mine = {renderer};
    // An empty list is not the same as no list: the model's own renderer is then ignored and the
    // starting values come back.
    const std::vector<engine::Renderer*> noRenderers;
    struct Case {
        const char* what;
        engine::Transform* model;
        const std::vector<engine::Renderer*>* given;
        engine::Vector4 ends;
    };
    // The lows start at the largest float and the highs at its negative, so the first renderer
    // replaces them. With no renderer they are returned untouched, and a caller must expect lows
    // above highs.
    for (const Case& c :
         {Case{"a model without renderers", GameObject::Create("Empty")->transform(), nullptr,
               engine::Vector4(big, big, -big, -big)},
          Case{"the model's own renderers", drawn, nullptr, engine::Vector4(1, 2, 3, 6)},
          Case{"the renderers given", GameObject::Create("Empty")->transform(), &mine, engine::Vector4(1, 2, 3, 6)},
          Case{"an empty list given", drawn, &noRenderers, engine::Vector4(big, big, -big, -big)}}) {
        SCOPED_TRACE(c.what);
        const engine::Vector4 ends =
            c.given ? UIExtensions::GetEndPositions(*c.model, *c.given) : UIExtensions::GetEndPositions(*c.model);
        EXPECT_EQ(ends.x, c.ends.x);
        EXPECT_EQ(ends.y, c.ends.y);
        EXPECT_EQ(ends.z, c.ends.z);
        EXPECT_EQ(ends.w, c.ends.w);
    }
}

TEST_F(ModelFittingTest, TheBoxOfOneMeshStartsAtItsFirstVertexOrGrowsTheBoxAlreadyStarted) {
    // A camera 10 units behind the origin sees (0, 0, 0) in the middle of the screen and
    // of the view, whatever the vertex depth, z is dropped.
    camera->transform()->SetPosition({0, 0, -10});
    engine::Transform* t = GameObject::Create("Mesh")->transform();
    t->SetPosition({0, 0, 5});
    // The transform stands at z 5, so these become world z 0 and 5. Both lie on the camera's axis
    // and project to the same point, which gives a box without extent.
    const std::vector<Vector3> vertices = {{0, 0, -5}, {0, 0, 0}};
    const Vector3 middle = camera->WorldToScreenPoint({0, 0, 0});
    struct Case {
        bool viewport, init;
        engine::Bounds before, after;
    };
    // A box far from the projected point shows the difference: it must vanish when the flag is
    // false and be kept and extended when it is true.
    const engine::Bounds started({-100, -100, 0}, {0, 0, 0});
    const engine::Bounds seenInScreen({middle.x, middle.y, 0}, {0, 0, 0});
    const engine::Bounds seenInView({0.5f, 0.5f, 0}, {0, 0, 0});
    engine::Bounds grownInScreen = started;
    grownInScreen.Encapsulate(Vector3(middle.x, middle.y, 0));
    engine::Bounds grownInView = started;
    grownInView.Encapsulate(Vector3(0.5f, 0.5f, 0));
    for (const Case& c : {Case{false, false, started, seenInScreen}, Case{false, true, started, grownInScreen},
                          Case{true, false, started, seenInView}, Case{true, true, started, grownInView}}) {
        SCOPED_TRACE(std::to_string(c.viewport) + std::to_string(c.init));
        engine::Bounds box = c.before;
        // The flag is passed by reference and set by the call, so a copy is needed; that lets a
        // caller run several meshes through one box.
        bool init = c.init;
        if (c.viewport)
            UIExtensions::EncapsulateViewportVertices(vertices, *t, box, init, *camera);
        else
            UIExtensions::EncapsulateScreenVertices(vertices, *t, box, init, *camera);
        EXPECT_TRUE(init);
        EXPECT_NEAR((box.min() - c.after.min()).magnitude(), 0.0f, 1e-3f);
        EXPECT_NEAR((box.max() - c.after.max()).magnitude(), 0.0f, 1e-3f);
    }
}

TEST_F(ModelFittingTest, ASimpleFitScalesByHalfTheWidgetsScreenSpanOverTheModelsAndPutsBothBack) {
    // The widget is drawn by a camera of its own: a pixel per unit.
    constexpr int32_t kUiLayer = 5;
    constexpr int32_t kModelLayer = 8;
    // SimpleFitToWidget takes no camera, so layers and culling masks are what link each object to
    // the camera that draws it. The two masks share no layer.
    camera->SetCullingMask(1 << kModelLayer);
    auto* ui = GameObject::Create("UICamera")->AddComponent<engine::Camera>();
    ui->SetOrthographic(true);
    ui->SetOrthographicSize(500);
    ui->SetCullingMask(1 << kUiLayer);
    struct Case {
        bool horizontal;
        float expected; // the widget's 200 or 100 units over a 2-unit square 10 deep (173.2 px), halved
    };
    // The 2-unit square at depth 10 covers 2 · 86.6 = 173.2 pixels. The horizontal fit gives 200 /
    // 173.2 / 2 = 0.577 and the vertical one 0.289.
    for (const Case& c : {Case{true, 200.0f / 173.205f * 0.5f}, Case{false, 100.0f / 173.205f * 0.5f}}) {
        SCOPED_TRACE(c.horizontal);
        engine::ui::Widget* widget = Widget(200, 100);
        widget->gameObject()->SetLayer(kUiLayer);
        // Widget and model both start away from the screen centre, so the position checks below
        // would notice if either were left where the measuring put it.
        widget->transform()->SetPosition({300, -40, 0});
        engine::Transform* t = Model(2, 10);
        t->gameObject()->SetLayer(kModelLayer);
        t->SetPosition({4, 2, 10});
        UIExtensions::SimpleFitToWidget(*t, *widget, c.horizontal);
        EXPECT_NEAR(t->localScale().x, c.expected, 1e-3f);
        // The depth axis is scaled by the same factor although the square has no thickness.
        EXPECT_NEAR(t->localScale().z, c.expected, 1e-3f);
        EXPECT_NEAR((t->position() - Vector3(4, 2, 10)).magnitude(), 0.0f, 1e-4f);
        EXPECT_NEAR((widget->transform()->position() - Vector3(300, -40, 0)).magnitude(), 0.0f, 1e-4f);
    }

    // A model without extent keeps its scale.
    engine::ui::Widget* widget = Widget(200, 100);
    widget->gameObject()->SetLayer(kUiLayer);
    // A side of 0 puts the four vertices on one point, so the screen span is 0 and cannot serve as
    // a divisor.
    engine::Transform* flat = Model(0, 10);
    flat->gameObject()->SetLayer(kModelLayer);
    UIExtensions::SimpleFitToWidget(*flat, *widget, true);
    EXPECT_EQ(flat->localScale(), Vector3(1, 1, 1));
}
