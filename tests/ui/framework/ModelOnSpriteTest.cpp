// A menu model placed over a widget through the menu's 2D and 3D cameras, a frame later.
#include "ScreenControllerTestSupport.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"
#include "engine/ui/core/Widget.h"
#include "ui/framework/extensions/WidgetUtils.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

// Checks where a 3D model ends up when it is asked to stand behind a 2D widget. Set-up hands the
// controller two cameras with round numbers, so the expected place can be worked out by hand. The
// tests call the placing function, step frames and read the model's transform, since the move
// comes a frame after the call. The screen size is static state, so it is saved first and put back
// at the end.
class ModelOnSpriteTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        previousWidth = engine::Screen::width();
        previousHeight = engine::Screen::height();
        engine::Screen::SetResolution(1000, 1000);
        // The controller has to exist before the cameras, because both are stored in it below.
        Controller();
        // A pixel per unit in 2D; a view a unit high on each side at depth 1 in 3D.
        auto* flat = engine::GameObject::Create("Camera2DNormal")->AddComponent<engine::Camera>();
        flat->SetOrthographic(true);
        flat->SetOrthographicSize(500);
        controller->Camera2DNormal = engine::Ref<engine::Camera>(flat);
        auto* deep = engine::GameObject::Create("Camera3D")->AddComponent<engine::Camera>();
        deep->SetFieldOfView(90);
        controller->Camera3D = engine::Ref<engine::Camera>(deep);

        tracker = engine::GameObject::Create("Slot")->AddComponent<engine::ui::Widget>();
        tracker->transform()->SetPosition({100, 50, 0});
        model = engine::GameObject::Create("Prize")->transform();
        model->SetPosition({7, 7, 7});
    }
    void TearDown() override {
        engine::Screen::SetResolution(previousWidth, previousHeight);
        ScreenControllerTest::TearDown();
    }

    engine::ui::Widget* tracker = nullptr;
    engine::Transform* model = nullptr;
    int32_t previousWidth = 0;
    int32_t previousHeight = 0;
};

TEST_F(ModelOnSpriteTest, TheModelLandsOneUnitDeepBehindTheWidgetOnTheNextFrame) {
    UI::WidgetUtils::PositionModelOnSprite(tracker, model, {0, 0, 2}, {0, 90, 0}, {3, 3, 3});
    EXPECT_NEAR(model->position().x, 7, 1e-4f) << "not before the next frame";

    Frame();
    // The widget's x of 100 is a tenth of the 1000 pixel width from the centre, and the 3D view is
    // 2 units wide at depth 1, so x is 0.2; y of 50 gives 0.1 the same way. Depth is 1 plus the
    // offset's 2.
    const Vector3 p = model->position();
    EXPECT_NEAR(p.x, 0.2f, 1e-3f);
    EXPECT_NEAR(p.y, 0.1f, 1e-3f);
    EXPECT_NEAR(p.z, 3.0f, 1e-3f) << "one unit deep, then the offset";
    EXPECT_LT(engine::Quaternion::Angle(model->localRotation(), engine::Quaternion::Euler(Vector3(0, 90, 0))), 0.1f);
    EXPECT_NEAR(model->localScale().y, 3, 1e-5f);
}

TEST_F(ModelOnSpriteTest, NothingMovesWhenTheWidgetOrTheModelIsGoneByThen) {
    struct Case {
        const char* gone;
        bool trackerGone;
    };
    for (const Case& c : {Case{"widget", true}, Case{"model", false}}) {
        SCOPED_TRACE(c.gone);
        engine::ui::Widget* widget = engine::GameObject::Create("Slot")->AddComponent<engine::ui::Widget>();
        engine::Transform* prize = engine::GameObject::Create("Prize")->transform();
        prize->SetPosition({7, 7, 7});
        UI::WidgetUtils::PositionModelOnSprite(widget, prize, {}, {}, {3, 3, 3});
        // Taken before the destroy, so the check after the frames can ask whether the model still
        // exists; the raw pointer could not tell.
        engine::Ref<engine::Transform> kept(prize);
        if (c.trackerGone)
            engine::Destroy(widget->gameObject());
        else
            engine::Destroy(prize->gameObject());
        Frames(3);
        if (engine::Transform* t = kept.get()) {
            EXPECT_NEAR(t->position().x, 7, 1e-4f);
            // A late placing would have left the requested scale of 3 here.
            EXPECT_NEAR(t->localScale().x, 1, 1e-5f);
        }
    }
}

} // namespace
