/*
 * Checks two helpers of the game over on bare objects, without the screen: the login buttons'
 * layout and fade, and the tournament label's shift beside a flag. Both fixtures build their
 * objects switched off, fill the helper's fields by hand and switch the parent on last, so the
 * work done on waking finds its references set. The device flavour and the tournament manager are
 * global inputs that have to be chosen before Build and are put back in TearDown. The outcome is
 * read from positions, alphas, colliders and anchors.
 */
#include "ui/ingame/gameover/GameOverTabHelper.h"

#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "support/EngineTest.h"
#include "tournament/HeldTournament.h"
#include "tournament/ZurEraRoot.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The login part of the game-over friends area: two buttons side by side, each
// with its icon.
class OfflineHelperTest : public EngineTest {
protected:
    GameOverOfflineHelper* Build(bool withGameCenter) {
        engine::GameObject* area = engine::GameObject::Create("Offline");
        area->SetActive(false);
        auto* helper = area->AddComponent<GameOverOfflineHelper>();
        facebook = Button(*area, "FacebookLoginButton", -60.0f);
        helper->FacebookLoginButton = facebook;
        helper->FacebookIcon = facebook->GetComponent<engine::ui::Sprite>();
        // Without the second button both of its fields stay unset, which is the state the table's
        // last case needs.
        if (withGameCenter) {
            gameCenter = Button(*area, "GameCenterLoginButton", 60.0f);
            helper->GameCenterLoginButton = gameCenter;
            helper->GameCenterIcon = gameCenter->GetComponent<engine::ui::Sprite>();
        }
        area->SetActive(true);
        return helper;
    }
    // Gives the button a sprite but no collider; the fade test depends on that to see the collider
    // arrive. The y of 5 shows that centring moves the button sideways only.
    static engine::GameObject* Button(engine::GameObject& parent, const char* name, float x) {
        engine::GameObject* button = engine::GameObject::Create(name);
        button->transform()->SetParent(parent.transform(), false);
        button->transform()->SetLocalPosition({x, 5.0f, 0.0f});
        button->AddComponent<engine::ui::Sprite>()->SetDimensions(100, 40);
        return button;
    }
    void TearDown() override {
        engine::Application::SetFlavour(engine::DeviceFlavour::Android);
        EngineTest::TearDown();
    }

    engine::GameObject* facebook = nullptr;
    engine::GameObject* gameCenter = nullptr;
};

TEST_F(OfflineHelperTest, OffIOSTheGameCenterButtonGoesAndTheSocialButtonIsCentred) {
    struct Case {
        const char* name;
        engine::DeviceFlavour flavour;
        bool withGameCenter;
        bool gameCenterStays;
        float facebookX;
    };
    // On Android the second button goes and the social one moves from -60 to 0. With the second
    // button unset nothing is rearranged, so the social one stays at -60 although the flavour is
    // the same.
    const std::vector<Case> cases = {
        {"Android", engine::DeviceFlavour::Android, true, false, 0.0f},
        {"iOS", engine::DeviceFlavour::IOS, true, true, -60.0f},
        {"Android with one button unset", engine::DeviceFlavour::Android, false, false, -60.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Application::SetFlavour(c.flavour);
        // The last case makes no second button, so a pointer left from the case before must not be
        // taken for one.
        gameCenter = nullptr;
        Build(c.withGameCenter);
        // The Ref reads null once the button is destroyed, while the raw pointer would keep its
        // old value.
        const engine::Ref<engine::GameObject> stays(gameCenter);
        Frame();
        Frame();
        if (c.withGameCenter) {
            EXPECT_EQ(static_cast<bool>(stays.get()), c.gameCenterStays);
        }
        EXPECT_FLOAT_EQ(facebook->transform()->localPosition().x, c.facebookX);
        EXPECT_FLOAT_EQ(facebook->transform()->localPosition().y, 5.0f);
    }
}

TEST_F(OfflineHelperTest, AFadeEndsOnItsTargetWithATouchAreaOnTheSocialButton) {
    // Both buttons stay on iOS.
    engine::Application::SetFlavour(engine::DeviceFlavour::IOS);
    GameOverOfflineHelper* helper = Build(true);
    Frame();
    helper->FacebookIcon->SetAlpha(0.0f);
    // Makes sure there is no collider at the start, so that one found later must have come with
    // the fade.
    ASSERT_EQ(facebook->GetComponent<engine::ui::BoxCollider>(), nullptr);
    // Half a second is 30 frames at 60 a second: after 15 the alpha should be near 0.5, and the
    // bounds of 0.3 and 0.7 leave room for a few frames either way. The collider may appear only
    // once the fade is over.
    helper->StartCoroutine(helper->AnimateAlpha(helper->FacebookIcon, helper->GameCenterIcon, 0.5f, 1.0f));
    Frames(15); // a quarter second
    EXPECT_GT(helper->FacebookIcon->alpha(), 0.3f);
    EXPECT_LT(helper->FacebookIcon->alpha(), 0.7f);
    EXPECT_EQ(facebook->GetComponent<engine::ui::BoxCollider>(), nullptr);
    Frames(17); // the rest and one frame more
    EXPECT_FLOAT_EQ(helper->FacebookIcon->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(helper->GameCenterIcon->alpha(), 1.0f);
    EXPECT_NE(facebook->GetComponent<engine::ui::BoxCollider>(), nullptr);
    helper->HandleColliders(false);
    Frame();
    EXPECT_EQ(facebook->GetComponent<engine::ui::BoxCollider>(), nullptr);
}

// The tournament tab: its label anchored inside the tab, the flag of the tournament's
// country beside it. The label moves right to make room only when a flag shows.
class TabHelperTest : public EngineTest {
protected:
    void TearDown() override {
        ZurEra::ZurEraRoot::SetManagerForTests(nullptr);
        EngineTest::TearDown();
    }
    GameOverTabHelper* Build() {
        engine::GameObject* tabs = engine::GameObject::Create("Tabs");
        tabs->SetActive(false);
        auto* helper = tabs->AddComponent<GameOverTabHelper>();
        engine::GameObject* tab = engine::GameObject::Create("ZurEraTab");
        tab->transform()->SetParent(tabs->transform(), false);
        tab->AddComponent<engine::ui::Sprite>()->SetDimensions(96, 36);
        engine::GameObject* label = engine::GameObject::Create("Label");
        label->transform()->SetParent(tab->transform(), false);
        helper->_zureraTabLabel = label->AddComponent<engine::ui::Label>();
        // The test reads the label's place from its anchors' absolute offsets, so the label has to
        // be anchored to the tab before the helper wakes.
        helper->_zureraTabLabel->SetAnchor(tab->transform());
        engine::GameObject* flag = engine::GameObject::Create("Flag");
        flag->transform()->SetParent(tab->transform(), false);
        helper->_zureraTabFlag = flag->AddComponent<engine::ui::Sprite>();
        tabs->SetActive(true);
        return helper;
    }
};

TEST_F(TabHelperTest, TheTournamentLabelMakesRoomForTheCountrysFlag) {
    struct Case {
        const char* name;
        bool manager;
        const char* country;
        float offsetX;
    };
    const std::vector<Case> cases = {
        {"a country with a flag", true, "NO", GameOverTabHelper::ZURERA_LABEL_PIXEL_OFFSET_X},
        {"an unknown country", true, "XX", 0.0f},
        {"no tournament manager", false, "", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZurEra::HeldTournament tournament;
        tournament.chosen = c.country;
        ZurEra::ZurEraRoot::SetManagerForTests(c.manager ? &tournament : nullptr);
        // No frame follows Build: the helper has to set the flag and the offsets while the tabs
        // are being switched on.
        GameOverTabHelper* helper = Build();
        const engine::ui::Label& label = *helper->_zureraTabLabel;
        // The flag's sprite name must be empty exactly in the cases where the label keeps an
        // offset of 0.
        EXPECT_EQ(helper->_zureraTabFlag->spriteName().empty(), c.offsetX == 0.0f);
        // Left and right take the same offset, so the label shifts without changing its width; the
        // vertical offset is the same with or without a flag.
        EXPECT_FLOAT_EQ(label.leftAnchor.absolute, c.offsetX);
        EXPECT_FLOAT_EQ(label.rightAnchor.absolute, c.offsetX);
        EXPECT_FLOAT_EQ(label.topAnchor.absolute, GameOverTabHelper::ZURERA_LABEL_PIXEL_OFFSET_Y);
        EXPECT_FLOAT_EQ(label.bottomAnchor.absolute, GameOverTabHelper::ZURERA_LABEL_PIXEL_OFFSET_Y);
        // `tournament` ends with this pass of the loop, so the global pointer to it is cleared
        // first.
        ZurEra::ZurEraRoot::SetManagerForTests(nullptr);
    }
}

} // namespace
