// The character ownership tester, tapped through the hit test: the owned or all
// characters, and a character's price in tokens given and taken back.
#include "devtools/collection/CharacterOwnagePopup.h"
#include "devtools/DevToolsPopupTestSupport.h"
#include "engine/resources/Resources.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/CharacterScreens.h"

namespace {

using DevTools::CharacterOwnageDebugCellHelper;
using DevTools::CharacterOwnagePopup;
using Id = Characters::CharacterId;
constexpr std::string_view kPopup = "CharacterOwnagePopup";

// The popup is opened in SetUp, after the character data is initialised, so its first list already
// reflects which characters are owned. The manager's state is static and is reset before the base
// class tears down.
class CharacterOwnagePopupTest : public DevToolsPopupTest {
protected:
    void SetUp() override {
        DevToolsPopupTest::SetUp();
        CharacterManager::Init();
        engine::Resources::RegisterTemplate<CharacterOwnagePopup>();
        registered.push_back(std::string(UIScreenController::POPUP_RESOURCE_PATH) + std::string(kPopup));
        controller->PushPopup(kPopup);
        Frame();
    }
    void TearDown() override {
        CharacterManager::ResetForTests();
        DevToolsPopupTest::TearDown();
    }
    // Gives null when the popup is not in the controller's cache or does not carry the component.
    CharacterOwnagePopup* ownage() const {
        UIScreen* screen = controller->GetScreenFromCache(kPopup);
        return screen ? screen->GetComponent<CharacterOwnagePopup>() : nullptr;
    }
    // The live row of a character, scrolled into view.
    CharacterOwnageDebugCellHelper* Cell(Id id) {
        CharacterOwnagePopup* shown = ownage();
        // The position in the popup's list is also the index the scroll view selects, so the row
        // is found by id first and then brought to the top.
        for (size_t i = 0; i < shown->list().size(); ++i)
            if (shown->list()[i].first == id)
                shown->_scrollView->SetSelection(static_cast<int32_t>(i), UI::TScrollView::ContainerPivot::Top, 0.0f);
        Frame();
        // Inactive cells can be in the hierarchy too, so a cell has to be active as well as carry
        // the id.
        for (auto* cell : shown->gameObject()->GetComponentsInChildren<CharacterOwnageDebugCellHelper>())
            if (cell->gameObject()->activeInHierarchy() && cell->id() == id) return cell;
        // Callers must check for null: a character that is not in the current list, such as an
        // unowned one before ShowAll, has no row to find.
        return nullptr;
    }
    // An icon that was never assigned counts as hidden.
    static bool IconShown(const engine::Ref<engine::GameObject>& icon) { return icon && icon->activeSelf(); }
    // A character bought with tokens, not owned at the start.
    static std::pair<Id, int32_t> TokenCharacter() {
        // Takes the first match in catalogue order. Free and already owned characters are passed
        // over, since giving tokens could not show an unlock there.
        for (const auto& [id, model] : Characters::characterData())
            if (model.unlockType == PurchaseData::UnlockType::Tokens && model.Price > 0 &&
                !CharacterManager::IsCharacterOwned(id))
                return {id, model.Price};
        // A price of 0 says that no such character was found, and the id beside it means nothing.
        // The caller asserts a positive price before using the pair.
        return {Id::slick, 0};
    }
};

TEST_F(CharacterOwnagePopupTest, TheOwnedOrAllCharactersAreListedInCatalogueOrder) {
    ASSERT_NE(ownage(), nullptr);
    for (const auto& [id, model] : ownage()->list())
        EXPECT_TRUE(CharacterManager::IsCharacterOwned(id));
    // Kept from before the tap, to compare with the full list and again after the second tap,
    // which must bring back the shorter one.
    const size_t owned = ownage()->list().size();
    TapPart(kPopup, "ShowAll");
    EXPECT_EQ(ownage()->list().size(), Characters::characterData().size());
    // Strictly greater, so the catalogue must hold at least one character that is not owned;
    // otherwise the two lists could not be told apart.
    EXPECT_GT(ownage()->list().size(), owned);
    EXPECT_EQ(ownage()->list().front().first, Characters::characterData().begin()->first);
    TapPart(kPopup, "ShowAll");
    EXPECT_EQ(ownage()->list().size(), owned);
}

TEST_F(CharacterOwnagePopupTest, AnAlwaysUnlockedCharacterShowsNeitherIcon) {
    CharacterOwnageDebugCellHelper* cell = Cell(ownage()->list().front().first);
    ASSERT_NE(cell, nullptr);
    // Makes sure that the first listed character really is of the kind this test is about before
    // its icons are judged.
    ASSERT_EQ(Characters::characterData().at(cell->id()).unlockType, PurchaseData::UnlockType::AlwaysUnlocked);
    EXPECT_FALSE(IconShown(cell->_onIcon));
    EXPECT_FALSE(IconShown(cell->_offIcon));
}

TEST_F(CharacterOwnagePopupTest, TheTokensGivenUnlockAndTakenBackLeaveTheCharacterOwned) {
    // The chosen character is not owned, so it has no row until the full list is shown.
    TapPart(kPopup, "ShowAll");
    const auto [id, price] = TokenCharacter();
    ASSERT_GT(price, 0);
    CharacterOwnageDebugCellHelper* cell = Cell(id);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(IconShown(cell->_offIcon));
    // Cleared right before the tap, so the flag can be found set only through giving the tokens.
    CharacterScreens::forceRefreshOnCharacterScreen = false;
    TapReachable(*cell->gameObject(), "the character's row");
    EXPECT_TRUE(CharacterManager::IsCharacterOwned(id)) << "the full price unlocks";
    EXPECT_TRUE(CharacterScreens::forceRefreshOnCharacterScreen);
    // The row is looked up again by id after the tap, not reused from the earlier pointer.
    cell = Cell(id);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(IconShown(cell->_onIcon));
    // Read between the two taps. The second tap must lower the tokens by exactly the price, while
    // ownership does not follow them back down.
    const int32_t afterGiving = CharacterManager::GetCollectedTokens(id);
    TapReachable(*cell->gameObject(), "the character's row");
    EXPECT_TRUE(CharacterManager::IsCharacterOwned(id)) << "taking the tokens back keeps the character";
    EXPECT_EQ(CharacterManager::GetCollectedTokens(id), afterGiving - price);
}

} // namespace
