#include "engine/input/Input.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Root.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/EventCamera.h"
#include "engine/ui/query/Query.h"
#include "ui/menus/characters/UICharacterThemeShifter.h"

#include "support/PresentationTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace UI::Screens::CharacterScreenInternal;
using Id = Characters::CharacterId;

// slick's outfits have UI priorities 5, 1 and 3 in catalogue order; vidoza has five,
// king one.
class ThemeShifterTest : public presentationtest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        engine::Input::ResetForTests();
        engine::Screen::ResetForTests();
        engine::Screen::SetResolution(960, 1920);
        resources.Write("Info/Outfits.json", R"({"outfitSets": [
          {"_serializedCharacter": "slick", "outfitList": [
            {"title": "P5", "uiPriority": 5, "price": 9}, {"title": "P1", "uiPriority": 1, "price": 9},
            {"title": "P3", "uiPriority": 3, "price": 9}]},
          {"_serializedCharacter": "vidoza", "outfitList": [
            {"title": "V4", "uiPriority": 4}, {"title": "V2a", "uiPriority": 2}, {"title": "V9", "uiPriority": 9},
            {"title": "V2b", "uiPriority": 2}, {"title": "V1", "uiPriority": 1}]},
          {"_serializedCharacter": "king", "outfitList": [{"title": "K", "uiPriority": 1}]}]})");
        engine::Resources::UnloadAll();
        engine::GameObject* root = engine::GameObject::Create("UI Root");
        root->AddComponent<engine::ui::Root>()->SetManualHeight(480);
        engine::GameObject* camera = Part(root, "Camera", {});
        camera->AddComponent<engine::Camera>();
        camera->AddComponent<engine::ui::EventCamera>();
        engine::GameObject* row = Part(root, "Shifter", {});
        shifter = row->AddComponent<UICharacterThemeShifter>();
        shifter->_defaultCharacterThemeButton = engine::Ref<engine::GameObject>(ButtonAt(row, "default", -60));
        shifter->_customCharacterThemeButton = engine::Ref<engine::GameObject>(ButtonAt(row, "custom", -20));
        shifter->_selectedMarker = engine::Ref<engine::Transform>(Part(row, "marker", {-60, 0, 0})->transform());
        pressed = shifter->OnThemeButtonPressed.Subscribe([this](int32_t index) { presses.push_back(index); });
        Frame();
    }
    void TearDown() override {
        engine::Input::ResetForTests();
        engine::Screen::ResetForTests();
        PresentationTest::TearDown();
    }
    static engine::GameObject* Part(engine::GameObject* parent, const std::string& name, engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetLocalPosition(at);
        return go;
    }
    static engine::GameObject* ButtonAt(engine::GameObject* parent, const std::string& name, float x) {
        engine::GameObject* go = Part(parent, name, {x, 0, 0});
        go->AddComponent<engine::ui::Widget>()->SetDimensions(30, 30);
        go->AddComponent<engine::ui::BoxCollider>()->FitToWidget();
        go->AddComponent<CharacterThemeButton>();
        return go;
    }
    void Show(Id id) {
        shifter->MakeCustomThemesAvailable(Outfits::TryGetOutfitsForCharacter(id).value_or(std::vector<Outfit>{}));
    }
    std::vector<int32_t> VisibleIndices() const {
        std::vector<int32_t> out;
        for (const auto& button : shifter->customButtons())
            if (button->gameObject()->activeSelf()) out.push_back(button->themeIndex);
        return out;
    }
    void TapOn(const engine::GameObject& object) {
        const engine::Vector2 at = engine::ui::Query::ScreenCenter(object);
        ASSERT_EQ(engine::ui::Query::HitTest(at.x, at.y).object, &object) << object.name();
        for (engine::TouchPhase phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
            engine::Touch touch;
            touch.position = at;
            touch.phase = phase;
            engine::Input::InjectTouch(touch);
            Frame();
        }
    }

    UICharacterThemeShifter* shifter = nullptr;
    std::vector<int32_t> presses;
    engine::Connection pressed;
};

TEST_F(ThemeShifterTest, OutfitsShowByPriorityAndATapReportsTheOutfitAndMovesTheMarker) {
    Show(Id::slick);
    EXPECT_EQ(VisibleIndices(), (std::vector<int32_t>{2, 3, 1}));
    engine::GameObject* first = shifter->customButtons()[0]->gameObject();
    EXPECT_EQ(first->name(), "custom");
    EXPECT_EQ(shifter->customButtons()[1]->gameObject()->name(), "2CharThemeBtn");
    EXPECT_EQ(shifter->customButtons()[2]->transform()->localPosition().x, 60.0f) << "one step of 40 per button";
    TapOn(*first);
    EXPECT_EQ(presses, (std::vector<int32_t>{2}));
    EXPECT_EQ(shifter->_selectedMarker->localPosition(), first->transform()->localPosition());
    EXPECT_EQ(shifter->activeTheme(), 2);
    // The outfit already shown: nothing moves, the press is still reported.
    TapOn(*first);
    EXPECT_EQ(presses, (std::vector<int32_t>{2, 2}));
    TapOn(*shifter->_defaultCharacterThemeButton);
    EXPECT_EQ(presses.back(), 0);
    EXPECT_EQ(shifter->_selectedMarker->localPosition().x, -60.0f);
}

TEST_F(ThemeShifterTest, TiesKeepCatalogueOrderAndOnlyTheThreeFirstOfFiveShow) {
    Show(Id::vidoza);
    // Priorities 4, 2, 9, 2, 1: shown 1, 2 (the earlier), 2 (the later).
    EXPECT_EQ(VisibleIndices(), (std::vector<int32_t>{5, 2, 4}));
    Show(Id::king);
    EXPECT_EQ(VisibleIndices(), (std::vector<int32_t>{1}));
    EXPECT_EQ(shifter->customButtons().size(), 3u) << "hidden, kept";
}

TEST_F(ThemeShifterTest, SortingIsStableByPriority) {
    const auto sorted = UICharacterThemeShifter::SortThemes(*Outfits::TryGetOutfitsForCharacter(Id::vidoza));
    std::vector<std::string> titles;
    for (const Outfit& o : sorted)
        titles.push_back(o.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"V1", "V2a", "V2b", "V4", "V9"}));
}

} // namespace
