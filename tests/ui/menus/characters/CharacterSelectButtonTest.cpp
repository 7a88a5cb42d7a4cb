/*
 * Drives one select button through its contexts and states, and checks which content group shows,
 * what its labels read and what a tap changes. The fixture writes a small outfit catalogue, locks
 * a character bought with coins, makes slick the current character and builds the button by hand
 * with its content groups as child objects. Show puts a character and outfit into the shared
 * CharacterScreenManager and only then initialises the button, so a test sets saves and unlocks
 * first, calls Show, then reads the result. Much of this state is static, so set-up and tear-down
 * reset it around each test.
 */
#include "ui/menus/characters/CharacterSelectButton.h"
#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/extensions/StringExtensions.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "progression/collection/CharacterManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/menus/characters/CharacterScreenManager.h"

#include "support/PresentationTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using UI::Screens::CharacterScreenManager;
using Id = Characters::CharacterId;
using State = CharacterSelectButton::ButtonStates;
using Context = CharacterSelectButton::ButtonContext;
using Tessal::Common::Extensions::StringExtensions;

// slick: 1 and 2 token outfits (2 needs 1 first), 3 an ordinary outfit, 4 a free coin outfit.
// The coin character: 1 a key outfit.
class CharacterSelectButtonTest : public presentationtest::PresentationTest {
protected:
    // The order matters: coin is chosen before the outfit text is completed because its name goes
    // into that text, and the button is built last, once outfits, locks and current character are
    // in place.
    void SetUp() override {
        // The shipped English texts, read before the test's own resources take over.
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        Strings::ResetForTests();
        Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
        Strings::SetLanguage(Strings::defaultLanguage());
        PresentationTest::SetUp();
        CharacterScreenManager::ResetForTests();
        coin = CoinCharacter();
        std::string outfits = R"({"outfitSets": [
          {"_serializedCharacter": "slick", "outfitList": [
            {"title": "@FIRST", "unlockType": "Tokens", "uiPriority": 1, "price": 10},
            {"title": "SLICK_T2", "unlockType": "Tokens", "uiPriority": 2, "price": 20},
            {"title": "SLICK_PLAIN"},
            {"title": "SLICK_FREE", "unlockType": "Coins", "price": 0}]},
          {"_serializedCharacter": "@COIN", "outfitList": [
            {"title": "COIN_KEYS", "unlockType": "Keys", "price": 5}]}]})";
        // The lengths 6 and 5 are those of the placeholders. Both placeholders must occur in the
        // text: find would otherwise give npos and replace would throw std::out_of_range.
        outfits.replace(outfits.find("@FIRST"), 6, FirstTitle());
        // Boost.Describe gives the enumerator's own spelling, the form in which "slick" stands in
        // the text above.
        outfits.replace(outfits.find("@COIN"), 5, boost::describe::enum_to_string(coin, ""));
        resources.Write("Info/Outfits.json", outfits);
        // Drops what was loaded earlier, so that the outfits come from the text just written.
        engine::Resources::UnloadAll();
        CharacterManager::LockCharacter(coin);
        // With slick current, the first test can read "selected"; the tests about other states
        // switch to king so that slick is merely a character on show.
        PlayerSave::SetCurrentCharacterId(Id::slick);
        button = MakeButton();
    }
    // Undoes SetUp from the inside out, with the texts last, so the next test inherits neither the
    // shown character nor the loaded strings.
    void TearDown() override {
        CharacterScreenManager::ResetForTests();
        PresentationTest::TearDown();
        Strings::ResetForTests();
    }
    // The shown text of a key; the tests' keys all have one.
    static std::string T(std::string_view key) {
        // A key without a text becomes an empty string, which fails the check below with the key
        // in the message but lets the test run on.
        const std::string text(Strings::Get(key).value_or(""));
        EXPECT_FALSE(text.empty()) << key;
        return text;
    }
    // A title with a text in the built-in map.
    static std::string FirstTitle() { return Characters::characterData().find(Id::king)->second.name; }
    // Takes the first priced coin character of the catalogue instead of a fixed one. The price
    // must be above zero because a price of 0 reads as the free text and shows no coin icon. If
    // none qualifies the result is slick.
    static Id CoinCharacter() {
        for (const auto& [id, model] : Characters::characterData())
            if (model.unlockType == PurchaseData::UnlockType::Coins && model.Price > 0) return id;
        return Id::slick;
    }
    // New objects start active, so a part that a test finds hidden was hidden by the button.
    engine::GameObject* Part(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    engine::Ref<engine::GameObject> Group(engine::GameObject* parent, const std::string& name) {
        return engine::Ref<engine::GameObject>(Part(parent, name));
    }
    engine::Ref<engine::ui::Label> Text(engine::GameObject* parent, const std::string& name) {
        return engine::Ref<engine::ui::Label>(Part(parent, name)->AddComponent<engine::ui::Label>());
    }
    // Wires the references that the button works on, nested as the checks need them: hiding a
    // group also hides the labels and icons under it. InitButton is left to Show, which the last
    // test relies on to get a button that was never initialised.
    CharacterSelectButton* MakeButton() {
        engine::GameObject* root = engine::GameObject::Create("SelectButton");
        overlay = root->AddComponent<UIButtonOverlayOff>();
        auto* b = root->AddComponent<CharacterSelectButton>();
        b->_buyContent = Group(root, "buy");
        b->_priceLabel = Text(b->_buyContent.get(), "price");
        b->_keySprite = Group(b->_buyContent.get(), "key");
        b->_coinSprite = Group(b->_buyContent.get(), "coin");
        // The selected label and the three lock groups all sit inside this group, so it has to be
        // active for a locked outfit too, in state Select as well as TokenLocked.
        b->_selectContent = Group(root, "select");
        b->_labelSelected = Text(b->_selectContent.get(), "label");
        b->_lockedThemeContent = Group(b->_selectContent.get(), "lockedTheme");
        b->_lockedThemeCoinSprite = Group(b->_lockedThemeContent.get(), "coin");
        b->_lockedThemeKeySprite = Group(b->_lockedThemeContent.get(), "key");
        b->_lockedThemeAmountLabel = Text(b->_lockedThemeContent.get(), "amount");
        b->_lockedThemeFeedbackLabel = Text(b->_lockedThemeContent.get(), "feedback");
        b->_lockedTokenContent = Group(b->_selectContent.get(), "lockedToken");
        b->_tokenProgressLabel = Text(b->_lockedTokenContent.get(), "progress");
        // The raw pointer is kept because the object needs both a reference in the button and a
        // Sprite, which the token test later finds through that reference.
        engine::GameObject* token = Part(b->_lockedTokenContent.get(), "token");
        b->_tokenSprite = engine::Ref<engine::GameObject>(token);
        token->AddComponent<engine::ui::Sprite>();
        b->_blockedTokenThemeContent = Group(b->_selectContent.get(), "blocked");
        b->_unlockFirstLabel = Text(b->_blockedTokenThemeContent.get(), "unlockFirst");
        b->_inappContent = Group(root, "inapp");
        b->_inappLabel = Text(b->_inappContent.get(), "label");
        b->_facebookContent = Group(root, "facebook");
        b->_facebookOfflineContent = Group(b->_facebookContent.get(), "offline");
        b->_facebookOfflineLabel = Text(b->_facebookOfflineContent.get(), "label");
        b->_facebookLoadingContent = Group(b->_facebookContent.get(), "loading");
        b->_facebookLoadingLabel = Text(b->_facebookLoadingContent.get(), "label");
        b->_collectContent = Group(root, "collect");
        b->_collectLabel = Text(b->_collectContent.get(), "label");
        b->_viewContent = Group(root, "view");
        b->_viewLabel = Text(b->_viewContent.get(), "label");
        b->_stickerContent = Group(root, "sticker");
        return b;
    }
    // The shown character and outfit go into the manager before InitButton, since on the character
    // screen nothing else tells the button what it stands for. Outfit 0 is the default look, and
    // the catalogue's outfits count from 1.
    void Show(Context context, Id id, int32_t outfit) {
        CharacterScreenManager::Instance().currentlyShownCharacter = id;
        CharacterScreenManager::Instance().currentlyShownThemeIndex = outfit;
        button->InitButton(context);
        // A popup hands its character to the button directly, and this must follow InitButton,
        // because a reload of an uninitialised button is refused.
        if (context == Context::CharacterNameEventPopup) button->ReloadButton(true, id);
    }
    // Asks for the state in the hierarchy, not the object's own flag, so a part under a hidden
    // group counts as hidden.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go->activeInHierarchy(); }
    static bool Shown(const engine::Ref<engine::ui::Label>& label) { return label->gameObject()->activeInHierarchy(); }

    Id coin = Id::slick;
    CharacterSelectButton* button = nullptr;
    UIButtonOverlayOff* overlay = nullptr;
};

TEST_F(CharacterSelectButtonTest, TheSelectedCharacterReadsSelectedOnlyInItsOutfitOnTheScreenButAlwaysInPopups) {
    // Owning outfit 3 keeps all three cases in state Select. What differs is whether it is worn:
    // index 0 is worn, so on the screen 0 reads selected and 3 reads select, while the popup
    // ignores the outfit and reads selected for 3.
    CharacterManager::UnlockOutfit(Id::slick, 3);
    PlayerSave::SetCurrentOutfitIndex(0);
    struct Case {
        Context context;
        int32_t outfit;
        ButtonType look; // Tertiary: selected
    };
    const Case cases[] = {
        {Context::CharacterScreen, 0, ButtonType::Tertiary},
        {Context::CharacterScreen, 3, ButtonType::Primary},
        {Context::CharacterNameEventPopup, 3, ButtonType::Tertiary},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.context));
        Show(c.context, Id::slick, c.outfit);
        EXPECT_EQ(button->activeState(), State::Select);
        EXPECT_TRUE(Shown(button->_selectContent));
        EXPECT_FALSE(Shown(button->_buyContent));
        EXPECT_EQ(overlay->buttonType, c.look);
        EXPECT_EQ(button->_labelSelected->text(),
                  Strings::Get(c.look == ButtonType::Tertiary ? "SELECT_BUTTON_SELECTED" : "SELECT_BUTTON_SELECT")
                      .value_or(""));
    }
}

// Covers the choice of state alone; what each state displays is left to the other tests.
TEST_F(CharacterSelectButtonTest, StatesFollowTheUnlockTypeAndOwnership) {
    struct Case {
        const char* what;
        Id id;
        int32_t outfit;
        State state;
    };
    // Ownership of the character comes before the outfit's price: coin's key outfit gives Select
    // while coin itself is locked, whereas slick's outfit 4, at price 0 but not yet taken, still
    // gives Buy.
    const Case cases[] = {
        {"always unlocked", Id::slick, 0, State::Select},
        {"coin character not owned", coin, 0, State::Buy},
        {"outfit of an unowned character", coin, 1, State::Select},
        {"locked token outfit of an owned character", Id::slick, 1, State::TokenLocked},
        {"locked coin outfit of an owned character", Id::slick, 4, State::Buy},
        {"social character while logged out", Id::facebookRewardCharacter01, 0, State::Facebook},
        {"first-purchase character", Id::firstPurchaseBonusCharacter01, 0, State::Collect},
    };
    PlayerSave::SetCurrentCharacterId(Id::king);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Show(Context::CharacterScreen, c.id, c.outfit);
        EXPECT_EQ(button->activeState(), c.state);
    }
}

TEST_F(CharacterSelectButtonTest, AFreeOutfitReadsFreeWithoutACurrencyIcon) {
    PlayerSave::SetCurrentCharacterId(Id::king);
    Show(Context::CharacterScreen, Id::slick, 4);
    ASSERT_EQ(button->activeState(), State::Buy);
    EXPECT_EQ(button->_priceLabel->text(), T("FREE_WITH_EXCLAMATION"));
    EXPECT_FALSE(Shown(button->_coinSprite));
    EXPECT_FALSE(Shown(button->_keySprite));
    // The same button goes from the free outfit to a priced character, which proves that the coin
    // icon hidden a moment ago is brought back.
    Show(Context::CharacterScreen, coin, 0);
    EXPECT_EQ(button->_priceLabel->text(), std::to_string(Characters::characterData().find(coin)->second.Price));
    EXPECT_TRUE(Shown(button->_coinSprite));
    EXPECT_FALSE(Shown(button->_keySprite));
}

// The state is Select although the outfit cannot be selected, so the tap has to be stopped by more
// than the state.
TEST_F(CharacterSelectButtonTest, AKeyOutfitOfAnUnownedCharacterIsLockedAndATapSelectsNothing) {
    PlayerSave::SetCurrentCharacterId(Id::king);
    Show(Context::CharacterScreen, coin, 1);
    ASSERT_EQ(button->activeState(), State::Select);
    EXPECT_FALSE(Shown(button->_labelSelected)) << "not available";
    EXPECT_TRUE(Shown(button->_lockedThemeContent));
    EXPECT_TRUE(Shown(button->_lockedThemeKeySprite));
    EXPECT_FALSE(Shown(button->_lockedThemeCoinSprite));
    // This is the price of COIN_KEYS in the fixture's catalogue; the key icon beside it follows
    // from the unlock type Keys.
    EXPECT_EQ(button->_lockedThemeAmountLabel->text(), "5");
    std::string upper = T(Characters::characterData().find(coin)->second.name);
    // The cast to unsigned char is required, since std::toupper is undefined for negative char
    // values.
    for (char& ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(button->_lockedThemeFeedbackLabel->text(), upper);
    // Counts the announcements of a selection. The counter is declared before the connection, so
    // it outlives the handler that refers to it.
    int selected = 0;
    engine::Connection c = CharacterScreenManager::onCharacterSelected.Subscribe([&] { ++selected; });
    button->OnClick();
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(PlayerSave::currentCharacterId(), Id::king);
}

// Follows outfit 2 through both stages of its lock: while outfit 1 is missing the blocked group
// shows, and once it is unlocked the token progress takes its place. The state stays TokenLocked
// throughout.
TEST_F(CharacterSelectButtonTest, ATokenOutfitNamesTheOutfitToUnlockFirstThenShowsTheTokenProgress) {
    PlayerSave::SetCurrentCharacterId(Id::king);
    Show(Context::CharacterScreen, Id::slick, 2);
    ASSERT_EQ(button->activeState(), State::TokenLocked);
    EXPECT_TRUE(Shown(button->_blockedTokenThemeContent));
    EXPECT_FALSE(Shown(button->_lockedTokenContent));
    EXPECT_FALSE(Shown(button->_labelSelected));
    CharacterManager::UnlockOutfit(Id::slick, 1);
    // Shown again because the button has to be initialised anew to pick up the unlock.
    Show(Context::CharacterScreen, Id::slick, 2);
    ASSERT_EQ(button->activeState(), State::TokenLocked);
    EXPECT_TRUE(Shown(button->_lockedTokenContent));
    EXPECT_FALSE(Shown(button->_blockedTokenThemeContent));
    // The 20 is the price of SLICK_T2, so with 3 tokens collected the label would read "3 / 20".
    EXPECT_EQ(button->_tokenProgressLabel->text(),
              std::to_string(CharacterManager::GetCollectedTokens(Id::slick)) + " / 20");
    EXPECT_EQ(button->_lockedThemeFeedbackLabel->text(), StringExtensions::ToUpperInvariant(T(FirstTitle())))
        << "named after the outfit unlocked first";
    const std::optional<std::string>& token = Characters::characterData().at(Id::slick).tokenSprite2dName;
    // Checked with ASSERT because reading an empty optional below would be undefined.
    ASSERT_TRUE(token.has_value());
    const engine::ui::Sprite* sprite = button->_tokenSprite->GetComponent<engine::ui::Sprite>();
    EXPECT_EQ(sprite->spriteName(), *token) << "the character's own token";
}

TEST_F(CharacterSelectButtonTest, BuyingFromThePopupsAsksTheScreenToOpenOnTheChoiceAndRebuild) {
    PlayerSave::SetCurrentCharacterId(Id::king);
    // With no coins and a price above zero the character cannot be paid for from the balance, yet
    // the tap must still raise both requests.
    InventorySave::SetCoins(0);
    Show(Context::CharacterNameEventPopup, coin, 0);
    ASSERT_EQ(button->activeState(), State::Buy);
    // Cleared first, so that a true value afterwards can only come from the tap.
    CharacterScreens::forceRefreshOnCharacterScreen = false;
    button->OnClick();
    EXPECT_TRUE(CharacterScreenManager::forceCenterOnCurrentlySelectedCharacter);
    EXPECT_TRUE(CharacterScreens::forceRefreshOnCharacterScreen);
    // The flag is static and would otherwise still be raised for whatever test runs next.
    CharacterScreens::forceRefreshOnCharacterScreen = false;
}

// No Show here: the button is as MakeButton left it. A reload that went through would give Select
// for slick, so the unchanged Buy proves that it stopped early.
TEST_F(CharacterSelectButtonTest, AReloadBeforeInitChangesNothingAndNamesTheButtonInItsError) {
    struct Errors : engine::ILogOutput {
        std::vector<engine::LogEntry> entries;
        void Write(const engine::LogEntry& entry) override {
            if (entry.type == engine::LogType::Error) entries.push_back(entry);
        }
    } log;
    engine::Debug::AddOutput(&log);
    button->ReloadButton(false, Id::slick);
    // Removed before the first ASSERT, which can leave the test early; the log is a local object,
    // and its address must not stay registered beyond its life.
    engine::Debug::RemoveOutput(&log);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].message, "CharacterSelectButton not initialized. Aborting reload.");
    EXPECT_EQ(log.entries[0].contextName, "SelectButton");
    EXPECT_EQ(button->activeState(), State::Buy);
    EXPECT_TRUE(Shown(button->_selectContent)) << "left as it was";
}

} // namespace
