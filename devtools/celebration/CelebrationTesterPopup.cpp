/*
 * Lets a tester compose the shared celebration reward from choosers and then grant it. Start fills
 * the choosers and ties them to handlers; a handler parses the chosen text, writes it into the
 * reward and, where needed, opens further rows. The origin steers the rest: some origins fix the
 * reward type, others open the type row, and the character and board handlers read it to decide
 * what the theme chooser offers. That one chooser serves for outfits, a single theme or several
 * bundled themes, so its text is interpreted by origin.
 */
#include "devtools/celebration/CelebrationTesterPopup.h"

#include "devtools/celebration/CelebrationTester.h"
#include "devtools/common/EnumNames.h"
#include "devtools/selection/SelectPopupButton.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/controls/Table.h"
#include "engine/ui/widgets/Label.h"
#include "foundation/utilities/text/WholeNumber.h"
#include "progression/records/Boards.h"
#include "progression/records/HoverboardThemes.h"
#include "progression/records/Outfits.h"
#include "startup/records/Globals.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/RefParts.h"

#include <optional>
#include <vector>

namespace DevTools {

using UI::Screens::RewardManagement::CelebrationRewardOrigin;
using UI::Screens::RewardManagement::CelebrationRewardType;
using Origin = CelebrationRewardOrigin;
using Type = CelebrationRewardType;
using ThemeIdentifier = HoverboardThemes::ThemeIdentifier;

namespace {

// Turns the chooser's text back into an enum member. A missing chooser, an empty value and a name
// that does not parse all give nullopt, which callers take as "leave the reward as it is".
template <class E>
std::optional<E> Chosen(const engine::Ref<SelectPopupButton>& chooser) {
    const SelectPopupButton* button = chooser.get();
    if (!button || button->value.empty()) return std::nullopt;
    return ParseMember<E>(button->value, true);
}

std::optional<int32_t> ChosenNumber(const engine::Ref<SelectPopupButton>& chooser) {
    const SelectPopupButton* button = chooser.get();
    if (!button) return std::nullopt;
    return ParseWholeNumber<int32_t>(button->value);
}

// Ties a chooser to a handler and optionally fills it. The handler goes in before the items, so a
// change raised while filling would already reach the popup.
void Listen(const engine::Ref<SelectPopupButton>& chooser, CelebrationTesterPopup& popup,
            void (CelebrationTesterPopup::*selected)(), const std::vector<std::string>* items) {
    SelectPopupButton* button = chooser.get();
    if (!button) return;
    // The callback holds a reference that is checked on each call rather than a bare pointer, so a
    // change after the popup is gone does nothing.
    engine::Ref<CelebrationTesterPopup> self(&popup);
    button->onChange.push_back([self, selected] {
        if (CelebrationTesterPopup* live = self.get()) (live->*selected)();
    });
    // A null list leaves the chooser's items alone, and an empty one is skipped because there
    // would be no item 0 to select.
    if (items && !items->empty()) button->SetItems(*items, 0);
}

CelebrationTester::Reward& Reward() {
    return CelebrationTester::current();
}

} // namespace

ENGINE_REMAP_REFERENCES(CelebrationTesterPopup, UIPopup)

void CelebrationTesterPopup::Start() {
    // Handlers are appended to onChange, so a second run without this guard would make each choice
    // fire twice.
    if (_filled) return;
    _filled = true;
    const std::vector<std::string> origins = MemberNames<Origin>();
    const std::vector<std::string> types = MemberNames<Type>();
    const std::vector<std::string> powerups = MemberNames<UpgradeType>();
    const std::vector<std::string> characters = MemberNames<Characters::CharacterId>();
    const std::vector<std::string> boards = Info::Boards::GetAllBoardNames();
    const std::vector<std::string> trophies = MemberNames<Info::Trophies::Trophy>();
    const std::vector<std::string> awards = MemberNames<AwardTierType>();
    Listen(_originPopupButton, *this, &CelebrationTesterPopup::OriginSelected, &origins);
    Listen(_typePopupButton, *this, &CelebrationTesterPopup::TypeSelected, &types);
    Listen(_powerupPopupButton, *this, &CelebrationTesterPopup::PowerupSelected, &powerups);
    Listen(_charPopupButton, *this, &CelebrationTesterPopup::CharSelected, &characters);
    Listen(_boardPopupButton, *this, &CelebrationTesterPopup::BoardSelected, &boards);
    Listen(_trophyPopupButton, *this, &CelebrationTesterPopup::OldTrophySelected, &trophies);
    Listen(_awardPopupButton, *this, &CelebrationTesterPopup::AwardSelected, &awards);
    // No items are passed for these three. The theme chooser gets its list later, from
    // CharSelected or BoardSelected.
    Listen(_amountPopupButton, *this, &CelebrationTesterPopup::NewAmountSelected, nullptr);
    Listen(_zurEraRankPopupButton, *this, &CelebrationTesterPopup::NewRankSelected, nullptr);
    Listen(_themesPopupButton, *this, &CelebrationTesterPopup::NewThemesSelected, nullptr);
    // The text names what the next press does, not the current state: "Disable" while the tester
    // is on.
    if (engine::ui::Label* label = _buttonLabel.get())
        label->SetText(Globals::DEBUG_USE_CELEBRATION_TESTER ? "Disable" : "Enable");
}

// To be called after rows are switched on or off, so that the table closes the gaps or makes room.
void CelebrationTesterPopup::RepositionRows() {
    if (engine::ui::Table* table = _buttonTable.get()) table->Reposition();
}

void CelebrationTesterPopup::ClosePopup() {
    if (UIScreenController* screens = UIScreenController::Instance()) screens->ClosePopup();
}

void CelebrationTesterPopup::OriginSelected() {
    const std::optional<Origin> origin = Chosen<Origin>(_originPopupButton);
    if (!origin) return;
    Reward().CelebrationRewardOrigin = *origin;
    // All nine optional rows go off first, so each case below lists only what it needs. A change
    // from BoardBundleUnlock to NewHighScore thus ends with none of them showing.
    for (const auto* row : {&_typeButton, &_amountButton, &_charButton, &_boardsButton, &_powerupButtons,
                            &_trrankButton, &_awardButton, &_trophyButton, &_themesButton})
        refparts::SetActive(*row, false);
    switch (*origin) {
    case Origin::MysteryBox:
    case Origin::SuperMysteryBox:
    case Origin::WeeklyChallengeNormal:
    case Origin::WeeklyChallengeMysteryBox:
    case Origin::WeeklyChallengeSuperMysteryBox:
    case Origin::WeeklyChallengeHiddenPrize:
    case Origin::MysteryBoxMini:
    case Origin::CharacterEventSuperMysteryBox:
    case Origin::UnlockItem:
        // These origins leave the type open, so the reward keeps its earlier type until
        // TypeSelected runs.
        refparts::SetActive(_typeButton, true);
        break;
    case Origin::CharacterUnlock:
        refparts::SetActive(_charButton, true);
        // The type row stays hidden for this origin, so the type has to be set here.
        Reward().rewardType = Type::character;
        break;
    case Origin::BoardUnlock:
        refparts::SetActive(_boardsButton, true);
        Reward().rewardType = Type::specialBoard;
        break;
    case Origin::NewHighScore:
        Reward().rewardType = Type::highscore;
        break;
    case Origin::Award:
        refparts::SetActive(_awardButton, true);
        break;
    case Origin::ZurEra:
        refparts::SetActive(_trrankButton, true);
        Reward().rewardType = Type::medal;
        break;
    case Origin::BoardBundleUnlock:
        refparts::SetActive(_boardsButton, true);
        refparts::SetActive(_themesButton, true);
        Reward().rewardType = Type::boardBundle;
        break;
    case Origin::BundleUnlock:
        Reward().rewardType = Type::welcomePackBoard;
        // The board is fixed for this origin as well, which is why no row is opened.
        Reward().boardId = Info::Boards::BoardId::starterPackBoard01;
        break;
    case Origin::TokenMysteryBox:
        // A token reward needs both a count and the character it belongs to.
        refparts::SetActive(_amountButton, true);
        refparts::SetActive(_charButton, true);
        Reward().rewardType = Type::token;
        break;
    default:
        break;
    }
    RepositionRows();
}

void CelebrationTesterPopup::TypeSelected() {
    const std::optional<Type> type = Chosen<Type>(_typePopupButton);
    if (!type) return;
    Reward().rewardType = *type;
    // Only the five rows this handler can open are hidden. The type row stays, so another type can
    // be picked: going from powerup to coins keeps the amount row and drops the powerup row.
    for (const auto* row : {&_amountButton, &_charButton, &_boardsButton, &_trophyButton, &_powerupButtons})
        refparts::SetActive(*row, false);
    switch (*type) {
    case Type::coins:
    case Type::keys:
        refparts::SetActive(_amountButton, true);
        break;
    case Type::powerup:
        refparts::SetActive(_amountButton, true);
        refparts::SetActive(_powerupButtons, true);
        break;
    case Type::token:
        refparts::SetActive(_charButton, true);
        refparts::SetActive(_amountButton, true);
        break;
    case Type::trophy:
        refparts::SetActive(_trophyButton, true);
        break;
    case Type::specialBoard:
    case Type::boardBundle:
    case Type::welcomePackBoard:
        refparts::SetActive(_boardsButton, true);
        break;
    case Type::character:
        refparts::SetActive(_charButton, true);
        break;
    default:
        break;
    }
    RepositionRows();
}

void CelebrationTesterPopup::PowerupSelected() {
    const SelectPopupButton* chooser = _powerupPopupButton.get();
    // Unlike the other handlers, this one treats an empty choice as a value and resets the field;
    // a name that does not parse still keeps the old one.
    if (!chooser || chooser->value.empty()) {
        Reward().upgradeType = UpgradeType::_notset;
        return;
    }
    if (const std::optional<UpgradeType> upgrade = ParseMember<UpgradeType>(chooser->value, true))
        Reward().upgradeType = *upgrade;
}

void CelebrationTesterPopup::CharSelected() {
    const std::optional<Characters::CharacterId> character = Chosen<Characters::CharacterId>(_charPopupButton);
    if (!character) return;
    Reward().characterId = *character;
    // The index counts within one character's outfits, so it means nothing for the next character
    // and starts again at 0.
    Reward().characterOutfitIndex = 0;
    SelectPopupButton* themes = _themesPopupButton.get();
    // Outfits are offered only when unlocking a character. The character row also opens for
    // tokens, and there the theme row is hidden.
    if (Reward().CelebrationRewardOrigin != Origin::CharacterUnlock || !themes) {
        refparts::SetActive(_themesButton, false);
        RepositionRows();
        return;
    }
    refparts::SetActive(_themesButton, true);
    // The chooser may still allow several choices from an earlier board bundle.
    themes->multiSelect = false;
    // "None" takes position 0, so list positions match characterOutfitIndex: with two outfits the
    // entries stand for 0, 1 and 2. A character without outfits gets "None" alone.
    std::vector<std::string> items{"None"};
    if (const auto outfits = Outfits::TryGetOutfitsForCharacter(*character))
        for (const Outfit& outfit : *outfits)
            items.push_back(outfit.title);
    themes->SetItems(items, 0);
    RepositionRows();
}

void CelebrationTesterPopup::BoardSelected() {
    const std::optional<Info::Boards::BoardId> board = Chosen<Info::Boards::BoardId>(_boardPopupButton);
    if (!board) return;
    Reward().boardId = *board;
    const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(*board);
    SelectPopupButton* chooser = _themesPopupButton.get();
    if (!themes || themes->empty()) {
        // A power left from the previous board would otherwise be looked up on this one when the
        // reward is granted.
        Reward().boardPower = BoardAbility::None;
        refparts::SetActive(_themesButton, false);
        RepositionRows();
        return;
    }
    std::vector<std::string> names;
    // Lists identifier names, not display titles, because NewThemesSelected parses the chosen text
    // back into an identifier.
    for (const HoverboardThemes::HoverboardTheme& theme : *themes)
        names.push_back(MemberName(theme.identifier));
    if (!chooser) return;
    if (Reward().CelebrationRewardOrigin == Origin::BoardBundleUnlock) {
        refparts::SetActive(_themesButton, true);
        // A bundle can hold several themes, so no "None" entry is added.
        chooser->multiSelect = true;
        chooser->SetItems(names, 0);
    } else if (Reward().CelebrationRewardOrigin == Origin::BoardUnlock) {
        refparts::SetActive(_themesButton, true);
        chooser->multiSelect = false;
        // Put in front so that the plain board is the entry at index 0, the one SetItems is given.
        names.insert(names.begin(), "None");
        chooser->SetItems(names, 0);
    } else {
        return; // another origin offers no themes
    }
    RepositionRows();
}

void CelebrationTesterPopup::OldTrophySelected() {
    if (const auto trophy = Chosen<Info::Trophies::Trophy>(_trophyPopupButton)) Reward().trophyType = *trophy;
}

void CelebrationTesterPopup::AwardSelected() {
    if (const auto award = Chosen<AwardTierType>(_awardPopupButton)) Reward().awardTierType = *award;
}

void CelebrationTesterPopup::NewAmountSelected() {
    if (const auto amount = ChosenNumber(_amountPopupButton)) Reward().amount = *amount;
}

// Only the rank comes from the chooser; score and week are filled with fixed values alongside it,
// and none of the three changes if the text is not a number.
void CelebrationTesterPopup::NewRankSelected() {
    const auto rank = ChosenNumber(_zurEraRankPopupButton);
    if (!rank) return;
    Reward().rank = *rank;
    Reward().score = 123543510;
    Reward().weekNumber = 12;
}

// Reads the shared chooser by origin: as an outfit title, as one theme, or as a set of themes. It
// relies on the character or board having been stored by its own handler before.
void CelebrationTesterPopup::NewThemesSelected() {
    const SelectPopupButton* chooser = _themesPopupButton.get();
    if (!chooser) return;
    CelebrationTester::Reward& reward = Reward();
    switch (reward.CelebrationRewardOrigin) {
    case Origin::CharacterUnlock: {
        if (chooser->value.empty()) return;
        if (chooser->value == "None") {
            reward.characterOutfitIndex = 0;
            return;
        }
        const auto outfits = Outfits::TryGetOutfitsForCharacter(reward.characterId);
        if (!outfits) return;
        for (size_t i = 0; i < outfits->size(); ++i)
            if ((*outfits)[i].title == chooser->value) {
                // Stored one higher than the position, since 0 means no outfit: a match at i = 1
                // gives 2. If two outfits share a title, the first one wins.
                reward.characterOutfitIndex = static_cast<int32_t>(i) + 1;
                return;
            }
        return;
    }
    case Origin::BoardUnlock: {
        if (chooser->value.empty()) return;
        if (chooser->value == "None") {
            reward.boardPower = BoardAbility::None;
            return;
        }
        // The name becomes an identifier, the identifier finds the theme on the chosen board, and
        // its power is what the reward stores. GrantBoard later turns that power back into a
        // theme.
        const std::optional<ThemeIdentifier> identifier = ParseMember<ThemeIdentifier>(chooser->value, true);
        const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(reward.boardId);
        if (!identifier || !themes) return;
        // The theme of that identifier itself: a board's themes are not always listed in their screen order.
        for (const HoverboardThemes::HoverboardTheme& theme : *themes)
            if (theme.identifier == *identifier) reward.boardPower = theme.power;
        return;
    }
    case Origin::BoardBundleUnlock: {
        // The set is rebuilt from the full selection each time, so a theme that was unticked drops
        // out. Names that do not parse are left out.
        reward.bundledThemes.clear();
        for (const auto& [id, title] : chooser->multipleValues)
            if (const auto identifier = ParseMember<ThemeIdentifier>(title, true))
                reward.bundledThemes.push_back(*identifier);
        return;
    }
    default:
        return;
    }
}

// Flips the process-wide switch that the game-over handler in CelebrationTester tests; nothing is
// granted by the press itself.
void CelebrationTesterPopup::ToggleDebugCelebration() {
    Globals::DEBUG_USE_CELEBRATION_TESTER = !Globals::DEBUG_USE_CELEBRATION_TESTER;
    if (engine::ui::Label* label = _buttonLabel.get())
        label->SetText(Globals::DEBUG_USE_CELEBRATION_TESTER ? "Disable" : "Enable");
}

void CelebrationTesterPopup::ShowDebugCelebration() {
    // Granted before the popup is pushed, so a queued reward is already there when it opens. A
    // character is unlocked without being queued, so it adds nothing to the queue.
    CelebrationTester::RewardDebugCelebrationReward();
    if (UIScreenController* screens = UIScreenController::Instance()) screens->PushCelebrationPopup();
}

} // namespace DevTools
