/*
 * Checks the row of outfit buttons: their order, the marker that follows a tap, the index reported
 * for it, and the bubbles and locks on each button. The fixture writes a catalogue, builds a
 * camera and a row under a UI root, and collects reported indices in presses. Show feeds a
 * character's outfits to the row, which reuses its buttons and hides the spare ones, so the
 * helpers look at active buttons only. Taps go through the hit test and injected touches. The
 * parameterised cases set saves and unlocks before they fill the row, since the marks depend on
 * them.
 */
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
#include "progression/collection/CharacterManager.h"
#include "storage/save/facades/UserSave.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/colors/GlobalColorsGenerated.h"
#include "ui/menus/characters/UICharacterThemeShifter.h"

#include "support/PresentationTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace UI::Screens::CharacterScreenInternal;
using Id = Characters::CharacterId;

// slick's outfits have UI priorities 5, 1 and 3 in catalogue order; vidoza has five,
// king one.
class ThemeShifterTest : public presentationtest::PresentationTest {
protected:
    // The resolution is set after the screen reset so that it survives it, and the catalogue is
    // written before the row exists, so the buttons are made from these outfits.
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
          {"_serializedCharacter": "king", "outfitList": [{"title": "K", "uiPriority": 1}]},
          {"_serializedCharacter": "lucy", "outfitList": [
            {"title": "L1", "unlockType": "Coins", "uiPriority": 1, "price": 0},
            {"title": "L2", "unlockType": "Coins", "uiPriority": 2, "price": 0, "isNewInThisUpdate": true},
            {"title": "L3", "unlockType": "Coins", "uiPriority": 3, "price": 5, "isNewInThisUpdate": true}]},
          {"_serializedCharacter": "zombieslick", "outfitList": [
            {"title": "Z1", "unlockType": "Coins", "uiPriority": 1, "price": 0}]},
          {"_serializedCharacter": "ninja", "outfitList": [
            {"title": "T1", "unlockType": "Tokens", "uiPriority": 1, "price": 3},
            {"title": "T2", "unlockType": "Tokens", "uiPriority": 2, "price": 5}]}]})");
        engine::Resources::UnloadAll();
        engine::GameObject* root = engine::GameObject::Create("UI Root");
        // With 1920 pixels for a height of 480, one unit is 4 pixels: the screen is 240 units
        // wide, and a row from -60 to 60 lies fully inside it, within reach of the taps.
        root->AddComponent<engine::ui::Root>()->SetManualHeight(480);
        engine::GameObject* camera = Part(root, "Camera", {});
        camera->AddComponent<engine::Camera>();
        camera->AddComponent<engine::ui::EventCamera>();
        engine::GameObject* row = Part(root, "Shifter", {});
        shifter = row->AddComponent<UICharacterThemeShifter>();
        // The default button stands at -60 and the first outfit button at -20, 40 apart. At 30
        // wide they leave a gap of 10, so a tap at one centre cannot hit its neighbour.
        shifter->_defaultCharacterThemeButton = engine::Ref<engine::GameObject>(ButtonAt(row, "default", -60));
        shifter->_customCharacterThemeButton = engine::Ref<engine::GameObject>(ButtonAt(row, "custom", -20));
        shifter->_selectedMarker = engine::Ref<engine::Transform>(Part(row, "marker", {-60, 0, 0})->transform());
        // Records the reported indices in order, repeats included, which lets a test tell a second
        // press from none.
        pressed = shifter->OnThemeButtonPressed.Subscribe([this](int32_t index) { presses.push_back(index); });
        Frame();
    }
    // Input and screen keep their state statically, so touches and resolution are cleared here
    // before the next test.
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
    // Builds a button that can be tapped. The dimensions come before the collider, which takes its
    // size from the widget.
    static engine::GameObject* ButtonAt(engine::GameObject* parent, const std::string& name, float x) {
        engine::GameObject* go = Part(parent, name, {x, 0, 0});
        go->AddComponent<engine::ui::Widget>()->SetDimensions(30, 30);
        go->AddComponent<engine::ui::BoxCollider>()->FitToWidget();
        auto* button = go->AddComponent<CharacterThemeButton>();
        button->_giftBubble = engine::Ref<engine::GameObject>(Part(go, "gift", {}));
        button->_newBubble = engine::Ref<engine::GameObject>(Part(go, "new", {}));
        button->_lockIcon = engine::Ref<engine::GameObject>(Part(go, "lock", {}));
        button->_limitedGiftBubble =
            engine::Ref<engine::ui::Widget>(Part(go, "limited", {})->AddComponent<engine::ui::Widget>());
        return go;
    }
    // An unknown character gives an empty list, not an error. InitValues is not called here; a
    // test that depends on the character or the outfit shown calls it first.
    void Show(Id id) {
        shifter->MakeCustomThemesAvailable(Outfits::TryGetOutfitsForCharacter(id).value_or(std::vector<Outfit>{}));
    }
    // Looks a button up by outfit, not by place, since priority decides the place. Hidden buttons
    // are skipped because they stay in the list and may still carry the index of an earlier
    // character.
    CharacterThemeButton* ButtonOf(int32_t outfitIndex) const {
        for (const auto& button : shifter->customButtons())
            if (button->gameObject()->activeSelf() && button->themeIndex == outfitIndex) return button.get();
        return nullptr;
    }
    // Returns the indices in row order, so comparing it checks both the sorting and which buttons
    // are hidden.
    std::vector<int32_t> VisibleIndices() const {
        std::vector<int32_t> out;
        for (const auto& button : shifter->customButtons())
            if (button->gameObject()->activeSelf()) out.push_back(button->themeIndex);
        return out;
    }
    // First makes sure that the object is what lies under its centre, so a covered button fails
    // with its name. A failure here returns from this helper only, and the calling test goes on.
    void TapOn(const engine::GameObject& object) {
        const engine::Vector2 at = engine::ui::Query::ScreenCenter(object);
        ASSERT_EQ(engine::ui::Query::HitTest(at.x, at.y).object, &object) << object.name();
        // Press and release each get their own frame, as a real tap would spread over at least
        // two.
        for (engine::TouchPhase phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
            engine::Touch touch;
            touch.position = at;
            touch.phase = phase;
            engine::Input::InjectTouch(touch);
            Frame();
        }
    }

    UICharacterThemeShifter* shifter = nullptr;
    // Declared before the connection whose handler writes to it. Members are destroyed in reverse
    // order, so the list outlives the connection.
    std::vector<int32_t> presses;
    engine::Connection pressed;
};

TEST_F(ThemeShifterTest, OutfitsShowByPriorityAndATapReportsTheOutfitAndMovesTheMarker) {
    Show(Id::slick);
    // Catalogue order gives P5 index 1, P1 index 2 and P3 index 3. Sorted by priority 1, 3, 5 that
    // becomes 2, 3, 1: the index stays the place in the catalogue, not the place in the row.
    EXPECT_EQ(VisibleIndices(), (std::vector<int32_t>{2, 3, 1}));
    engine::GameObject* first = shifter->customButtons()[0]->gameObject();
    // The first button is the wired one itself, and the further buttons get names of their own.
    EXPECT_EQ(first->name(), "custom");
    EXPECT_EQ(shifter->customButtons()[1]->gameObject()->name(), "2CharThemeBtn");
    // The third button: -20 + 2 * 40 = 60.
    EXPECT_EQ(shifter->customButtons()[2]->transform()->localPosition().x, 60.0f) << "one step of 40 per button";
    TapOn(*first);
    EXPECT_EQ(presses, (std::vector<int32_t>{2}));
    EXPECT_EQ(shifter->_selectedMarker->localPosition(), first->transform()->localPosition());
    EXPECT_EQ(shifter->activeTheme(), 2);
    // The outfit already shown: nothing moves, the press is still reported.
    TapOn(*first);
    EXPECT_EQ(presses, (std::vector<int32_t>{2, 2}));
    // The default look reports 0, which is free for it because outfits count from 1.
    TapOn(*shifter->_defaultCharacterThemeButton);
    EXPECT_EQ(presses.back(), 0);
    EXPECT_EQ(shifter->_selectedMarker->localPosition().x, -60.0f);
    // Outfit 2 was tapped and so shown; outfit 3 stood in the row without being chosen, which does
    // not count as seen.
    EXPECT_TRUE(UserSave::IsCharacterOutfitSeen(Id::slick, 2)) << "an outfit shown is seen";
    EXPECT_FALSE(UserSave::IsCharacterOutfitSeen(Id::slick, 3));
    shifter->gameObject()->SetActive(false);
    EXPECT_EQ(VisibleIndices(), std::vector<int32_t>{}) << "a hidden row hides its outfit buttons";
}

TEST_F(ThemeShifterTest, TheScreensRowColoursItsMarkerAndShowsALimitedGift) {
    UserSave::SetIsFreshInstall(false);
    // Made as the screens make theirs: a copy of the template.
    engine::GameObject* templates = engine::GameObject::CreateAsset("Templates");
    // The copy stands 100 units above the fixture's row. Its references come from the template,
    // not from the fixture's wiring, so this also proves that they point at usable parts after
    // copying.
    engine::GameObject* made =
        engine::Instantiate(UICharacterThemeShifter::BuildTemplate(*templates, {0, 100, 0})->gameObject(),
                            shifter->transform()->parent(), false);
    auto* row = made->GetComponent<UICharacterThemeShifter>();
    Frame();
    auto* marker = row->_selectedMarker->gameObject()->GetComponent<engine::ui::Widget>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->color(), engine::Color(GlobalColors::CHARACTERS_CUSTOMIZATION_BASE_SKIN_ICON));
    // The row learns its character and shown outfit before it gets the outfits, because both
    // decide the marks on the buttons.
    row->InitValues(Id::zombieslick, 0);
    row->MakeCustomThemesAvailable(*Outfits::TryGetOutfitsForCharacter(Id::zombieslick));
    const CharacterThemeButton* button = row->customButtons().at(0).get();
    // Stops the test if the template left the reference unset, since the next lines go through it.
    ASSERT_TRUE(button->_limitedGiftBubble);
    EXPECT_TRUE(button->_limitedGiftBubble->gameObject()->activeInHierarchy());
    EXPECT_EQ(button->_limitedGiftBubble->color(), engine::Color(GlobalColorsGenerated::DISCOUNT_STICKER_COLOR));
    ASSERT_TRUE(button->_limitedGiftIcon);
    EXPECT_EQ(button->_limitedGiftIcon->color(), engine::Color(GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR));
    // Z1 costs nothing and would carry the plain gift on another character; on this one the
    // limited bubble replaces it.
    EXPECT_FALSE(button->_giftBubble->activeSelf());
    // The default look: its icon and nothing else, no lock, no bubble.
    engine::Transform* defaultButton = row->_defaultCharacterThemeButton->transform();
    // Goes through the children by index instead of by known names, so a part added to the
    // template later is covered as well.
    for (int32_t i = 0; i < defaultButton->childCount(); ++i) {
        engine::GameObject* part = defaultButton->GetChild(i)->gameObject();
        EXPECT_EQ(part->activeSelf(), part->name() == "Icon") << part->name();
    }
}

TEST_F(ThemeShifterTest, TiesKeepCatalogueOrderAndOnlyTheThreeFirstOfFiveShow) {
    Show(Id::vidoza);
    // Priorities 4, 2, 9, 2, 1: shown 1, 2 (the earlier), 2 (the later).
    EXPECT_EQ(VisibleIndices(), (std::vector<int32_t>{5, 2, 4}));
    // Going from five outfits to one leaves two of the three buttons without an outfit; they are
    // switched off but stay in the list for the next character.
    Show(Id::king);
    EXPECT_EQ(VisibleIndices(), (std::vector<int32_t>{1}));
    EXPECT_EQ(shifter->customButtons().size(), 3u) << "hidden, kept";
}

// V2a and V2b share priority 2, so an unstable sort could swap them. All five come back, which
// shows that the limit of three is applied after sorting.
TEST_F(ThemeShifterTest, SortingIsStableByPriority) {
    const auto sorted = UICharacterThemeShifter::SortThemes(*Outfits::TryGetOutfitsForCharacter(Id::vidoza));
    std::vector<std::string> titles;
    for (const Outfit& o : sorted)
        titles.push_back(o.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"V1", "V2a", "V2b", "V4", "V9"}));
}

// What a player sees on the button of an outfit: its bubble, then "lock".
std::string Marks(const CharacterThemeButton* button) {
    if (!button) return "hidden";
    std::string out;
    auto add = [&](bool shown, const char* what) {
        if (!shown) return;
        if (!out.empty()) out += "+";
        out += what;
    };
    add(button->_giftBubble->activeSelf(), "gift");
    add(button->_newBubble->activeSelf(), "new");
    add(button->_limitedGiftBubble->gameObject()->activeSelf(), "limited");
    add(button->_lockIcon->activeSelf(), "lock");
    return out;
}

// One row of the table. The zeros can mean "none" because outfits count from 1, while 0 for
// shownOutfit means the default look. The length of marks sets how many outfits are checked.
struct MarksCase {
    const char* name;
    Id character;
    int32_t shownOutfit;
    bool freshInstall;
    int32_t seenOutfit;     // 0: none seen
    int32_t unlockedOutfit; // 0: none unlocked
    bool ownCharacter;
    std::vector<std::string> marks; // outfit 1, 2, ...
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages in place of
// the raw bytes of the struct.
void PrintTo(const MarksCase& c, std::ostream* os) {
    *os << c.name;
}

class OutfitMarksTest : public ThemeShifterTest, public ::testing::WithParamInterface<MarksCase> {};

// The cases fix which mark wins. For lucy, L2 is both free and new and reads "gift", while L3
// costs 5 and reads "new". Without the character each also has the lock.
TEST_P(OutfitMarksTest, EachOutfitButtonShowsItsLockAndAtMostOneBubble) {
    const MarksCase& c = GetParam();
    UserSave::SetIsFreshInstall(c.freshInstall);
    if (c.seenOutfit) UserSave::OutfitSeen(c.character, c.seenOutfit);
    // For ninja the two unlocks act on different outfits. Owning the character opens T1 and gives
    // "", "lock"; unlocking outfit 1 without the character opens T2 and gives "lock", "".
    if (c.unlockedOutfit) CharacterManager::UnlockOutfit(c.character, c.unlockedOutfit);
    if (c.ownCharacter) CharacterManager::UnlockCharacter(c.character, false);
    // Comes after the saves and before Show, so the row is filled with the final state of
    // everything that the marks depend on.
    shifter->InitValues(c.character, c.shownOutfit);
    Show(c.character);
    std::vector<std::string> marks;
    for (size_t k = 1; k <= c.marks.size(); ++k)
        marks.push_back(Marks(ButtonOf(static_cast<int32_t>(k))));
    EXPECT_EQ(marks, c.marks);
}

// lucy (bought with coins): L1 free, L2 free and new, L3 priced and new.
// zombieslick is limited. ninja's T2 needs T1 first.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutfitMarksTest,
    ::testing::Values(
        MarksCase{
            "UnownedCharactersFreeOutfits", Id::lucy, 0, false, 0, 0, false, {"gift+lock", "gift+lock", "new+lock"}},
        MarksCase{"FreshInstallHidesNew", Id::lucy, 0, true, 0, 0, false, {"gift+lock", "gift+lock", "lock"}},
        MarksCase{"SeenOutfitIsNotNew", Id::lucy, 0, false, 3, 0, false, {"gift+lock", "gift+lock", "lock"}},
        MarksCase{"ShownOutfitHasNoGift", Id::lucy, 1, false, 0, 0, false, {"lock", "gift+lock", "new+lock"}},
        MarksCase{"UnlockedOutfitHasNoGift", Id::lucy, 0, false, 0, 2, true, {"gift", "", "new"}},
        MarksCase{"LimitedCharactersFreeOutfit", Id::zombieslick, 0, false, 0, 0, false, {"limited+lock"}},
        MarksCase{"UnownedTokenOutfits", Id::ninja, 0, false, 0, 0, false, {"lock", "lock"}},
        MarksCase{"NextTokenOutfitOpensAfterTheFirst", Id::ninja, 0, false, 0, 1, false, {"lock", ""}},
        MarksCase{"OwnedCharactersFirstTokenOutfit", Id::ninja, 0, false, 0, 0, true, {"", "lock"}}),
    [](const ::testing::TestParamInfo<MarksCase>& info) { return std::string(info.param.name); });

} // namespace
