#include "ui/menus/characters/CharacterScreen.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/query/Query.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/CharacterScreens.h"
#include "storage/save/PlayerSave.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/centering/CenterOnChild.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/menus/characters/CharacterScreenManager.h"
#include "ui/menus/characters/CharacterSelectButton.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using UI::Screens::CharacterScreen;
using UI::Screens::CharacterScreenManager;
using namespace UI::Screens::CharacterScreenInternal;
using Id = Characters::CharacterId;

// The screen over the shipped catalogue; the list builds no models here (no preview
// factory), which leaves its slots, overlays and centring to look at.
class CharacterScreenTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        engine::Screen::SetResolution(960, 1440); // a 320-wide layout, as the list's taps expect
        CharacterScreenManager::ResetForTests();
        CharacterScreens::forceRefreshOnCharacterScreen = false;
        CharacterScreens::externalForceCenterOnCharacter = false;
        CharacterScreen::RegisterTemplate();
        registered.push_back(std::string(UIScreenController::SCREEN_RESOURCE_PATH) +
                             std::string(UIScreens::CHARACTER_SCREEN));
        RegisterScreen(std::string(UIScreens::FRONT_SCREEN));
        Controller().PushScreen(UIScreens::FRONT_SCREEN);
        Frames(3);
    }
    void TearDown() override {
        CharacterScreens::externalForceCenterOnCharacter = false;
        CharacterScreenManager::ResetForTests();
        ScreenControllerTest::TearDown();
    }
    CharacterScreen* Open() {
        controller->PushScreen(UIScreens::CHARACTER_SCREEN);
        Frames(5);
        auto* screen = dynamic_cast<CharacterScreen*>(controller->GetScreenFromCache(UIScreens::CHARACTER_SCREEN));
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    Id Centred(CharacterScreen* screen) const {
        CharacterScrollListSlot* slot = screen->CenteredSlot();
        return slot ? slot->characterId : Id::slick;
    }
    void Settle() { Frames(120); }
    void TapSlot(CharacterScreen* screen, Id id) {
        CharacterScrollListSlot* slot = (*screen->listManager())[id];
        ASSERT_NE(slot, nullptr);
        const engine::Vector2 at = engine::ui::Query::ScreenCenter(*slot->gameObject());
        ASSERT_EQ(engine::ui::Query::HitTest(at.x, at.y).object, slot->gameObject()) << "covered";
        Tap(at);
        Settle();
    }
    // Two owned neighbours on offer (the second unlocked here), and one not owned.
    void PickCharacters() {
        const auto& available = CharacterManager::GetAvailableCharacters(true);
        for (const auto& entry : available) {
            const Id id = entry.first;
            if (owned.empty() && CharacterManager::IsCharacterOwned(id)) {
                owned.push_back(id);
            } else if (owned.size() == 1) { // its right-hand neighbour
                if (!CharacterManager::IsCharacterOwned(id)) CharacterManager::UnlockCharacter(id, false);
                owned.push_back(id);
            } else if (!locked && !CharacterManager::IsCharacterOwned(id)) {
                locked = id;
            }
        }
        ASSERT_EQ(owned.size(), 2u);
        ASSERT_TRUE(locked.has_value());
    }

    std::vector<Id> owned;
    std::optional<Id> locked;
};

TEST_F(CharacterScreenTest, TheListOpensOnThePlayersCharacterOrOnAnExternalRequest) {
    ASSERT_NO_FATAL_FAILURE(PickCharacters());
    PlayerSave::SetCurrentCharacterId(owned[1]);
    CharacterScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Centred(screen), owned[1]);
    EXPECT_EQ(CharacterScreenManager::Instance().currentlyShownCharacter, owned[1]);
    EXPECT_EQ(screen->listManager()->size(), CharacterManager::GetAvailableCharacters(false).size());
    EXPECT_FALSE(CharacterScreenManager::forceCenterOnCurrentlySelectedCharacter) << "consumed";

    controller->PushScreen(UIScreens::FRONT_SCREEN);
    Frames(3);
    CharacterScreens::externalForceCenterOnCharacter = true;
    CharacterScreens::externalSelectedCharacter = *locked;
    Open();
    EXPECT_EQ(Centred(screen), *locked);
    EXPECT_FALSE(CharacterScreens::externalForceCenterOnCharacter) << "consumed";
}

TEST_F(CharacterScreenTest, ATapScrollsToASlotAndASecondTapSelectsTheOwnedCentredCharacter) {
    ASSERT_NO_FATAL_FAILURE(PickCharacters());
    PlayerSave::SetCurrentCharacterId(owned[0]);
    CharacterScreen* screen = Open();
    ASSERT_EQ(Centred(screen), owned[0]);
    TapSlot(screen, owned[1]);
    EXPECT_EQ(Centred(screen), owned[1]);
    EXPECT_EQ(PlayerSave::currentCharacterId(), owned[0]) << "the first tap only scrolls";
    TapSlot(screen, owned[1]);
    EXPECT_EQ(PlayerSave::currentCharacterId(), owned[1]);
    EXPECT_EQ(screen->selectButton()->activeState(), CharacterSelectButton::ButtonStates::Select);
}

TEST_F(CharacterScreenTest, ATapOnACentredCharacterNotOwnedSelectsNothing) {
    ASSERT_NO_FATAL_FAILURE(PickCharacters());
    PlayerSave::SetCurrentCharacterId(owned[0]);
    CharacterScreens::externalForceCenterOnCharacter = true;
    CharacterScreens::externalSelectedCharacter = *locked;
    CharacterScreen* screen = Open();
    ASSERT_EQ(Centred(screen), *locked);
    TapSlot(screen, *locked);
    EXPECT_EQ(PlayerSave::currentCharacterId(), owned[0]);
}

TEST_F(CharacterScreenTest, AForcedRefreshRebuildsTheListAndIsCleared) {
    CharacterScreen* screen = Open();
    const CharacterListManager* before = screen->listManager();
    CharacterScreens::forceRefreshOnCharacterScreen = true;
    controller->PushScreen(UIScreens::FRONT_SCREEN);
    Frames(3);
    Open();
    EXPECT_NE(screen->listManager(), before);
    EXPECT_FALSE(CharacterScreens::forceRefreshOnCharacterScreen);
}

} // namespace
