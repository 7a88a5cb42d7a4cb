// The menu background page behind the screens that have no world behind them.
#include "ui/framework/screens/NotebookScreen.h"
#include "ScreenControllerTestSupport.h"
#include "engine/loop/Engine.h"
#include "engine/rendering/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "platform/DeviceInfo.h"
#include "ui/framework/screens/UIScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class NotebookScreenTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        engine::Resources::RegisterTemplate<NotebookScreen>();
        registered.push_back(std::string(UIScreenController::SCREEN_RESOURCE_PATH) +
                             std::string(UIScreens::NOTEBOOK_BACKGROUND));
        RegisterScreen(std::string(UIScreens::CHARACTER_SCREEN));
    }
};

// The test screen is 240 x 480 units around the root's origin; the page is the
// 320 x 480 design area around the same point, whatever is above or below it.
TEST_F(NotebookScreenTest, ThePageFillsTheDesignAreaAroundTheScreensCentre) {
    Controller().PushScreen(UIScreens::CHARACTER_SCREEN);
    Frames(2);
    auto* notebook = dynamic_cast<NotebookScreen*>(controller->GetScreenFromCache(UIScreens::NOTEBOOK_BACKGROUND));
    ASSERT_NE(notebook, nullptr);
    ASSERT_TRUE(notebook->isActive());
    const engine::ui::Widget* page = notebook->_background.get();
    ASSERT_NE(page, nullptr);
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const engine::Vector3& corner : page->worldCorners()) {
        const engine::Vector3 p = root->transform()->InverseTransformPoint(corner);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    EXPECT_NEAR(bottom, -240.0f, 0.5f);
    EXPECT_NEAR(top, 240.0f, 0.5f);
    EXPECT_NEAR(left, -160.0f, 0.5f);
    EXPECT_NEAR(right, 160.0f, 0.5f);
}

// The written sheet leaves the top bar's and the footer's 84 units of the
// interface's height free, on a short and on a tall screen.
TEST_F(NotebookScreenTest, TheSheetStandsBetweenTheBarsOfAnyHeight) {
    for (const int32_t height : {480, 568}) {
        SCOPED_TRACE(height);
        engine::Engine::Shutdown();
        root = MakeRoot(height);
        Controller().PushScreen(UIScreens::CHARACTER_SCREEN);
        Frames(2);
        UIScreen* notebook = controller->GetScreenFromCache(UIScreens::NOTEBOOK_BACKGROUND);
        ASSERT_NE(notebook, nullptr);
        engine::Transform* sheet = notebook->transform()->Find("Sheet");
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->gameObject()->GetComponent<engine::ui::Widget>()->height(), height - 84);
        EXPECT_EQ(sheet->gameObject()->GetComponent<engine::ui::Widget>()->width(), 300);
    }
}

// On a tablet the sheet is drawn a tenth larger; on a phone as authored.
TEST_F(NotebookScreenTest, ATabletsSheetIsATenthLarger) {
    struct Case {
        int32_t width, height;
        float dpi;
        float scale;
    };
    for (const Case& c : {Case{640, 1136, 326, 1.0f}, Case{1536, 2048, 132, 1.1f}}) {
        SCOPED_TRACE(c.width);
        engine::Engine::Shutdown();
        engine::Screen::SetResolution(c.width, c.height);
        engine::Screen::SetDpi(c.dpi);
        DeviceInfo::ResetForTests();
        root = MakeRoot();
        Controller().PushScreen(UIScreens::CHARACTER_SCREEN);
        Frames(2);
        engine::Transform* sheet =
            controller->GetScreenFromCache(UIScreens::NOTEBOOK_BACKGROUND)->transform()->Find("Sheet");
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->localScale(), (engine::Vector3{c.scale, c.scale, 1.0f}));
    }
    DeviceInfo::ResetForTests();
}

} // namespace
