// The tournament's info popup through the screen controller: its texts and the OK
// button, tapped through the hit test, from the screens it may be shown over.
#include "tournament/ZurEraPopup.h"

#include "engine/ui/query/Query.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "tournament/HeldTournament.h"
#include "tournament/ZurEraRoot.h"
#include "ui/framework/ScreenControllerTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ZurEra;

engine::GameObject* FindNamed(engine::Transform* t, const std::string& name) {
    if (t->gameObject()->name() == name) return t->gameObject();
    for (int32_t i = 0; i < t->childCount(); ++i)
        if (engine::GameObject* found = FindNamed(t->GetChild(i), name)) return found;
    return nullptr;
}

class ZurEraPopupTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        engine::Screen::SetResolution(1080, 1920);
        ZurEraRoot::SetManagerForTests(&manager);
        ZurEraPopup::RegisterTemplate();
        registered.push_back("Prefabs/Popups/ZurEraPopup");
        for (const char* name : {"FrontScreen", "ZurEraUI", "GameOverScreen"})
            RegisterScreen(name);
        Controller();
    }
    void TearDown() override {
        ZurEraRoot::SetManagerForTests(nullptr);
        ScreenControllerTest::TearDown();
    }

    HeldTournament manager;
};

TEST_F(ZurEraPopupTest, OkLeadsToTheTournamentScreenUnlessItOrTheGameOverIsOnTop) {
    struct Case {
        const char* under;
        std::string topAfter;
    };
    manager.Hold("se-51", 51, "2026-12-28T12:00:00", false, {}, "SE");
    for (const Case& c :
         {Case{"FrontScreen", "ZurEraUI"}, Case{"ZurEraUI", "ZurEraUI"}, Case{"GameOverScreen", "GameOverScreen"}}) {
        SCOPED_TRACE(c.under);
        controller->PushScreen(c.under);
        Frames(3);
        controller->PushPopup("ZurEraPopup");
        Frames(5);
        auto* popup = dynamic_cast<ZurEraPopup*>(controller->GetScreenFromCache("ZurEraPopup"));
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->isActive());
        EXPECT_EQ(popup->_topCountryFlag->spriteName(), "Sweden");
        EXPECT_EQ(popup->_diamond.background->color().b, ZurEraPopup::ZURERA_POPUP_DIAMOND_BACKGROUND.b);
        engine::GameObject* ok = FindNamed(popup->transform(), "OKButton");
        ASSERT_NE(ok, nullptr);
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*ok);
        ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, ok) << "something covers OK";
        Tap(centre);
        Frames(5);
        EXPECT_FALSE(popup->isActive());
        EXPECT_EQ(controller->GetTopScreenName(), c.topAfter);
    }
}

} // namespace
