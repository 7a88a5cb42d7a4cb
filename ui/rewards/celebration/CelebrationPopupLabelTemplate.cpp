/*
 * Fills in the text that names a celebrated reward and shows the state group that suits its kind.
 * OnEnable hides the groups, then a Setup call switches its own on and writes the localized texts.
 * Simple rewards go through ShowNormal, while awards, ZurEra results, multiplied rewards and word
 * events have groups of their own. Coins take two steps: SetupCoins blanks the labels and
 * UpdateCoins writes the amount. Texts are built from the game tables and the save at the moment
 * of the call, so token progress depends on whether the tokens have been added yet.
 */
#include "ui/rewards/celebration/CelebrationPopupLabelTemplate.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/OvEventsManagerController.h"
#include "events/charactername/CharacterNameEventManager.h"
#include "foundation/extensions/MiscExtensions.h"
#include "localization/Localized.h"
#include "platform/deviceutility/SafeArea.h"
#include "progression/collection/CharacterManager.h"
#include "progression/records/Characters.h"
#include "progression/records/MysteryBox.h"
#include "progression/records/Outfits.h"
#include "progression/records/Trophies.h"
#include "progression/records/Upgrades.h"
#include "storage/save/facades/InventorySave.h"
#include "tournament/countries/CountryManager.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/helpers/LocalizedFormat.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/helpers/Utility.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/rewards/RefParts.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

using Type = UI::Screens::RewardManagement::CelebrationRewardType;
using Label = engine::ui::Label;

using Localization::Localized;

using rewards::SetText;

using refparts::SetActive;

// Gives an empty string for an id that is not in the table and for a character without a token
// name, so callers can put the result straight into a label.
std::string TokenName(Characters::CharacterId id) {
    const auto& characters = Characters::characterData();
    const auto entry = characters.find(id);
    return entry != characters.end() && entry->second.tokenName ? Localized(*entry->second.tokenName) : std::string();
}

// Null for a type that is not in the table. The pointer leads into the table itself: callers must
// not delete it, and the helpers here use it at once instead of storing it.
const Upgrade* FindUpgrade(UpgradeType type) {
    const auto& upgrades = Upgrades::upgrades();
    const auto entry = upgrades.find(type);
    return entry != upgrades.end() ? &entry->second : nullptr;
}

std::string UpgradeDescription(UpgradeType type) {
    const Upgrade* upgrade = FindUpgrade(type);
    return upgrade && upgrade->mysteryBoxDescription ? Localized(*upgrade->mysteryBoxDescription) : std::string();
}

} // namespace

ENGINE_REMAP_REFERENCES(CelebrationPopupLabelTemplate, engine::Behaviour)

void CelebrationPopupLabelTemplate::Show(const engine::Ref<engine::GameObject>& group, bool shown) {
    // A group that is not assigned is skipped, so a template lacking some of the groups still
    // works with the other states.
    if (engine::GameObject* go = group.get()) go->SetActive(shown);
}

// Must run before a Setup call, not after it, since it would hide the group that call has just
// shown. ShowNormal depends on this clean start, because it switches on the normal group without
// hiding the others.
void CelebrationPopupLabelTemplate::OnEnable() {
    for (const engine::Ref<engine::GameObject>* group :
         {&normalStateGO, &megaJackpotStateGO, &awardStateGO, &zurEraStateGO, &characterEventStateGO,
          &doubleUpEventStateGO, &boardThemesObjct})
        Show(*group, false);
}

// Puts the panel one step above the background, so a background at depth 10 gives a panel at 11.
// The title is moved only on screens with a restricted safe area. The shift is taken from the
// current anchors, so it adds up with every call.
void CelebrationPopupLabelTemplate::Init(int32_t backgroundDepth) {
    if (engine::ui::Panel* panel = GetComponent<engine::ui::Panel>()) panel->SetDepth(backgroundDepth + 1);
    if (!Utilities::SafeArea::IsRestricted()) return;
    if (Label* title = doubleUpTitleLabel.get()) {
        const float inset =
            static_cast<float>(Utilities::SafeArea::OFFSET_TOP() + Utilities::SafeArea::OFFSET_BOTTOM());
        // Both anchors move by the same amount, which shifts the title without changing its
        // height. With offsets of 40 and 20 the inset is 60, and an anchor at -10 ends at -70.
        title->topAnchor.absolute -= inset;
        title->bottomAnchor.absolute -= inset;
    }
}

// Reads bigLabel alone, the same label SetAlpha writes, so a fade can read the value, step it and
// write it back. Without that label it reports 0.
float CelebrationPopupLabelTemplate::Alpha() const {
    const Label* label = bigLabel.get();
    return label ? label->alpha() : 0.0f;
}

void CelebrationPopupLabelTemplate::SetAlpha(float value) {
    // Clamped, so a fade that steps past either end, to 1.05 for instance, still lands exactly on
    // 0 or 1.
    if (Label* label = bigLabel.get()) label->SetAlpha(std::clamp(value, 0.0f, 1.0f));
}

// Changes the line limit while keeping the label's place in the layout. Size and side anchors are
// read before the limit is set and written back afterwards, so nothing SetMaxLineCount or
// SetDimensions does to them remains. The anchors go last for that reason. A null label is
// ignored.
void CelebrationPopupLabelTemplate::SetMaxLineCountNicely(Label* label, int32_t maxLineCount) {
    if (!label) return;
    const int32_t width = label->width();
    const int32_t height = label->height();
    const float left = label->leftAnchor.absolute;
    const float right = label->rightAnchor.absolute;
    label->SetMaxLineCount(maxLineCount);
    label->SetDimensions(width, height);
    label->leftAnchor.absolute = left;
    label->rightAnchor.absolute = right;
}

// Three of an upgrade give "3x " followed by its localized name. An unknown type or one without a
// name leaves just "3x ".
std::string CelebrationPopupLabelTemplate::_GetPowerupLabel(UpgradeType type, int32_t amount) {
    const Upgrade* upgrade = FindUpgrade(type);
    const std::string name = upgrade && upgrade->GetName() ? Localized(*upgrade->GetName()) : std::string();
    return std::to_string(amount) + "x " + name;
}

std::string CelebrationPopupLabelTemplate::_GetCoinsLabel(int32_t amount) {
    return LocalizedFormat::Format(Localized("CELEBRATION_POPUP_COINS_AMOUNT"), Utility::NumberToStringFormat(amount));
}

std::string CelebrationPopupLabelTemplate::_GetKeysLabel(int32_t amount) {
    return LocalizedFormat::Format(
        Localized(amount >= 2 ? "CELEBRATION_POPUP_KEYS_AMOUNT" : "CELEBRATION_POPUP_KEY_AMOUNT"), amount);
}

std::string CelebrationPopupLabelTemplate::_GetTrophyLabel(Info::Trophies::Trophy trophy) {
    const auto& trophies = Info::Trophies::TROPHY_DATA();
    const auto entry = trophies.find(trophy);
    return entry != trophies.end() ? Localized(entry->second.name) : std::string();
}

std::string CelebrationPopupLabelTemplate::GetEventLabelPrefix() {
    const char* key = "CELEBRATION_LABEL_TEMPLATE_CHARACTEREVENT_PART1";
    IEventManager* active = OvEventsManagerController::instance().GetActiveEventManager(OvEventType::None);
    // The cast gives null both when no event is active and when the active one is of another kind.
    // In either case, as with a category not listed below, the general key stays in use.
    if (const auto* names = dynamic_cast<const CharacterNameEventManager*>(active)) {
        switch (names->GetEventCategory()) {
        case OvEventCategory::Cat1:
            key = "CELEBRATION_LABEL_TEMPLATE_CHARACTEREVENT_PART1_CATEGORY1";
            break;
        case OvEventCategory::Cat2:
            key = "CELEBRATION_LABEL_TEMPLATE_CHARACTEREVENT_PART1_CATEGORY2";
            break;
        case OvEventCategory::Cat3:
            key = "CELEBRATION_LABEL_TEMPLATE_CHARACTEREVENT_PART1_CATEGORY3";
            break;
        default:
            break;
        }
    }
    return Localized(key);
}

// Builds the line telling how many tokens are still needed, first for the character and, once that
// is owned, for its next outfit. The amount is subtracted on top of the collected count, so it
// must hold only tokens that count does not include yet. Returns nothing when the character is
// unknown or no outfit is left to unlock with tokens.
std::optional<std::string> CelebrationPopupLabelTemplate::TokenProgressText(Characters::CharacterId characterId,
                                                                            int32_t amount) {
    const auto& characters = Characters::characterData();
    const auto model = characters.find(characterId);
    if (model == characters.end()) return std::nullopt;
    const int32_t collected = CharacterManager::GetCollectedTokens(characterId);
    const std::vector<Characters::CharacterId>& unlocked = InventorySave::unlockedCharacters();
    const std::string name = Localized(model->second.name);
    // A character that is always unlocked need not be in the saved list, so the unlock type is
    // tested as well. Either one being true leads on to the outfits.
    if (model->second.unlockType != PurchaseData::UnlockType::AlwaysUnlocked &&
        std::find(unlocked.begin(), unlocked.end(), characterId) == unlocked.end()) {
        // With a price of 50, 20 collected and 5 arriving, 25 remain. With 45 collected the result
        // is 0, which already counts as unlocked, and so does a negative one when more arrive than
        // are needed.
        const int32_t remaining = model->second.Price - collected - amount;
        if (remaining < 1) return LocalizedFormat::Format(Localized("CELEBRATION_POPUP_YOU_UNLOCKED_TROPHY"), name);
        return LocalizedFormat::Format(Localized("CELEBRATION_POPUP_COLLECT_MORE_TOKENS"), remaining, name);
    }
    const std::optional<std::vector<Outfit>> outfits = Outfits::TryGetOutfitsForCharacter(characterId);
    const int32_t next = Outfits::GetNextTokenUnlockableOutfitIndex(characterId);
    // The index is checked at both ends before it is used, as a negative or too large one means
    // there is no outfit to name. The reference taken below leads into the local list and is good
    // only until this method returns.
    if (!outfits || next < 0 || next >= static_cast<int32_t>(outfits->size())) return std::nullopt;
    const Outfit& outfit = (*outfits)[static_cast<size_t>(next)];
    const int32_t remaining = outfit.price - collected - amount;
    const std::string title = Localized(outfit.title);
    if (remaining < 1) return LocalizedFormat::Format(Localized("TOKEN_UNLOCKED_OUTFIT"), name, title);
    return LocalizedFormat::Format(Localized("TOKEN_COLLECT_MORE_TO_UNLOCK"), remaining, name, title);
}

// Shared start of the simple rewards: shows the normal group and sets the big label's alpha, text
// and line limit. It leaves subLabel alone, so each caller has to write or clear that itself, or
// an earlier reward's text would stay.
void CelebrationPopupLabelTemplate::ShowNormal(float alpha, const std::string& big, int32_t bigLines) {
    Show(normalStateGO, true);
    SetAlpha(alpha);
    SetText(bigLabel, big);
    SetMaxLineCountNicely(bigLabel.get(), bigLines);
}

// Leaves both labels empty and the big one transparent. UpdateCoins writes the amount later and
// does not touch the alpha, so a normal amount becomes visible only when SetAlpha raises it.
void CelebrationPopupLabelTemplate::SetupCoins() {
    ShowNormal(0.0f, std::string(), 1);
    SetText(subLabel, std::string());
}

void CelebrationPopupLabelTemplate::UpdateCoins(int32_t amount, bool isMegaJackpot, bool doubled) {
    // Doubling is tested first and so wins over a jackpot. This branch writes into the multiply
    // group but does not show it, which means SetupMultiply has to have run before.
    if (doubled) {
        Show(megaJackpotStateGO, false);
        SetText(doubleUpItemLabel, _GetCoinsLabel(amount));
        SetText(subLabel, std::string());
    } else if (isMegaJackpot) {
        // The jackpot group replaces the normal one, with the title in its big label and the coin
        // amount moved to the small one.
        Show(normalStateGO, false);
        Show(megaJackpotStateGO, true);
        SetText(jackpotBigLabel, Localized("CELEBRATION_LABEL_TEMPLATE_MEGA_JACKPOT"));
        SetText(jackpotSubLabel, _GetCoinsLabel(amount));
    } else {
        Show(normalStateGO, true);
        SetText(bigLabel, _GetCoinsLabel(amount));
        SetText(subLabel, std::string());
    }
}

void CelebrationPopupLabelTemplate::SetupPowerup(UpgradeType upgrade, int32_t amount, bool doubled) {
    // A doubled reward is fully visible at once, while any other starts transparent and waits for
    // SetAlpha. SetupKeys and SetupToken follow the same rule.
    ShowNormal(doubled ? 1.0f : 0.0f, _GetPowerupLabel(upgrade, amount), 1);
    SetText(subLabel, UpgradeDescription(upgrade));
    SetMaxLineCountNicely(subLabel.get(), 1);
}

void CelebrationPopupLabelTemplate::SetupKeys(int32_t amount, bool doubled) {
    ShowNormal(doubled ? 1.0f : 0.0f, _GetKeysLabel(amount), 1);
    SetText(subLabel, std::string());
}

void CelebrationPopupLabelTemplate::SetupToken(Characters::CharacterId characterId, int32_t amount, bool doubled) {
    ShowNormal(doubled ? 1.0f : 0.0f, LocalizedFormat::Format("{0}x {1}", amount, TokenName(characterId)), 1);
    // The same amount goes into the progress text, so this has to run before these tokens are
    // added to the collected count, or they would be subtracted twice.
    if (std::optional<std::string> progress = TokenProgressText(characterId, amount)) SetText(subLabel, *progress);
    SetMaxLineCountNicely(subLabel.get(), 1);
}

void CelebrationPopupLabelTemplate::SetupTrophy(Info::Trophies::Trophy trophy) {
    ShowNormal(0.0f, _GetTrophyLabel(trophy), 1);
    SetText(subLabel, Localized("CELEBRATION_POPUP_TROPHY_SUBLABEL_TEXT"));
    SetMaxLineCountNicely(subLabel.get(), 0);
}

void CelebrationPopupLabelTemplate::SetupMedal() {
    ShowNormal(0.0f, Localized("CELEBRATION_POPUP_MEDAL_BIG_LABEL"), 1);
    SetText(subLabel, std::string());
}

void CelebrationPopupLabelTemplate::SetupCharacter(const std::string& charName) {
    ShowNormal(0.0f, LocalizedFormat::Format(Localized("CELEBRATION_POPUP_UNLOCK"), charName), 0);
    SetText(subLabel, std::string());
}

void CelebrationPopupLabelTemplate::SetupSpecialBoard(const std::string& boardName) {
    ShowNormal(0.0f, LocalizedFormat::Format(Localized("CELEBRATION_POPUP_UNLOCK"), boardName), 0);
    SetText(subLabel, std::string());
}

void CelebrationPopupLabelTemplate::SetupEventSpecialBoard(const std::string& boardName) {
    ShowNormal(0.0f, LocalizedFormat::Format(Localized("CELEBRATION_POPUP_EVENT_BOARD_TRYOUT"), boardName), 0);
    SetText(subLabel, std::string());
}

void CelebrationPopupLabelTemplate::SetupBoardBundle(Info::Boards::BoardId boardID,
                                                     const HoverboardThemes::HoverboardTheme* theme1,
                                                     const HoverboardThemes::HoverboardTheme* theme2) {
    const auto& boards = Info::Boards::boardData();
    const auto board = boards.find(boardID);
    const std::string name = board != boards.end() ? Localized(board->second.name) : std::string();
    // The board's name gets its bundle suffix first, and the result is then placed in the unlock
    // sentence. SetupSpecialBoard also shows the normal group that the theme icons accompany.
    SetupSpecialBoard(LocalizedFormat::Format(Localized("BOARD_DISPLAY_NAME_WITH_SUFFIX"), name));
    Show(boardThemesObjct, true);
    // Each icon is switched off before its theme is looked at, so a null theme leaves no icon from
    // an earlier bundle. The layout is aligned last, when both icons are in their final state.
    bundleIcon1.EnableOrDisableTheme(false);
    if (theme1) bundleIcon1.SetupTheme(*theme1);
    bundleIcon2.EnableOrDisableTheme(false);
    if (theme2) bundleIcon2.SetupTheme(*theme2);
    if (UI::Generic::Layout::HorizontalLayout* layout = themeLayout.get()) layout->Align();
}

void CelebrationPopupLabelTemplate::SetupAward(const std::string& awardTitle, int32_t rewardAmount,
                                               AwardTierType type) {
    SetAlpha(0.0f);
    // Stays null for a tier without a text of its own. The big label is then left empty and no
    // lookup is made with a null key, while title and key amount are still written.
    const char* tier = nullptr;
    switch (type) {
    case AwardTierType::Bronze:
        tier = "AWARD_CELEBRATION_BRONZE";
        break;
    case AwardTierType::Silver:
        tier = "AWARD_CELEBRATION_SILVER";
        break;
    case AwardTierType::Gold:
        tier = "AWARD_CELEBRATION_GOLD";
        break;
    case AwardTierType::Diamond:
        tier = "AWARD_CELEBRATION_DIAMOND";
        break;
    default:
        break;
    }
    Show(normalStateGO, false);
    Show(awardStateGO, true);
    Show(zurEraStateGO, false);
    Show(doubleUpEventStateGO, false);
    SetText(awardTopDescriptionLabel, awardTitle);
    SetText(awardBigLabel, tier ? Localized(tier) : std::string());
    SetText(awardBottomDescriptionLabel,
            LocalizedFormat::Format(Localized("CELEBRATION_POPUP_AWARD_KEYS"), rewardAmount));
}

// Ranks 1 to 4 get their own title along with the country's flag and name. Any other rank gets a
// check mark with its subtext, and the country is hidden again. Both paths set the font size and
// the visibility of flag, country and check mark, so a template used twice keeps nothing from the
// rank before.
void CelebrationPopupLabelTemplate::SetupZurEra(int32_t score, int32_t rank, int32_t weekNumber) {
    SetAlpha(0.0f);
    Show(normalStateGO, false);
    Show(doubleUpEventStateGO, false);
    Show(zurEraStateGO, true);
    SetText(zurEraTopDescriptionLabel, Localized("ZURERA_CELEBRATION_TITLE"));
    SetText(zurEraScore, std::to_string(score));
    SetText(zurEraWeekNr, LocalizedFormat::Format(Localized("ZURERA_WEEK_TITLE"), weekNumber));
    const Country country = CountryManager::instance().GetCurrentTournamentCountry();
    if (engine::ui::Sprite* flag = zurEraCountryFlag.get()) {
        flag->gameObject()->SetActive(true);
        flag->SetSpriteName(country.flag);
    }
    std::string countryName = Localized(country.displayNameID);
    std::transform(countryName.begin(), countryName.end(), countryName.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    SetActive(zurEraCountry, true);
    SetText(zurEraCountry, countryName);
    // Aligned only after flag and name are set, since the width of the name is not known before.
    if (UI::Generic::Layout::Layout* layout = _zurEraCountryLayout.get()) layout->Align();
    SetActive(zurEraCheckMarkText, false);
    static constexpr const char* kRankTitles[] = {"ZURERA_RANK_1_TITLE", "ZURERA_RANK_2_TITLE", "ZURERA_RANK_3_TITLE",
                                                  "ZURERA_RANK_4_TITLE"};
    Label* big = zurEraBigLabel.get();
    if (rank >= 1 && rank <= 4) {
        // Ranks count from 1 and the array from 0, so rank 1 reads entry 0 and rank 4 reads entry
        // 3, the last one. The test above keeps the index in range.
        SetText(zurEraBigLabel, Localized(kRankTitles[rank - 1]));
        if (big) big->SetFontSize(40);
        return;
    }
    SetActive(zurEraCheckMarkText, true);
    SetText(zurEraCheckMarkText, Localized("ZURERA_RANK_CHECKMARK_SUBTEXT"));
    SetText(zurEraBigLabel, Localized("ZURERA_RANK_CHECKMARK"));
    if (engine::ui::Sprite* flag = zurEraCountryFlag.get()) flag->gameObject()->SetActive(false);
    SetActive(zurEraCountry, false);
    if (big) big->SetFontSize(30);
}

void CelebrationPopupLabelTemplate::SetupMultiply(const Reward& reward) {
    SetAlpha(0.0f);
    Show(normalStateGO, false);
    Show(megaJackpotStateGO, false);
    Show(zurEraStateGO, false);
    Show(doubleUpEventStateGO, true);
    // Hidden first and switched on again only for powerups and tokens, the two types that have a
    // line of explanation.
    SetActive(doubleUpDescribtionLabel, false);
    if (Label* title = doubleUpTitleLabel.get()) title->SetFontSize(30);
    // The multiplier is applied here for display only and the reward keeps its base amount: at 2,
    // a reward of 3 powerups reads "6x". Only a multiplier of 2 has a title, and any other leaves
    // it empty.
    const int32_t m = static_cast<int32_t>(MysteryBox::GetMultiplierForReward(reward));
    SetText(doubleUpTitleLabel, m == 2 ? Localized("DOUBLE_UP_CELEBRATION_SCREEN_TITLE") : std::string());
    SetText(doubleUpSubLabel, Localized("DOUBLE_UP_CELEBRATION_SCREEN_SUBTITLE"));
    switch (reward.rewardType) {
    case Type::coins:
        SetText(doubleUpItemLabel, _GetCoinsLabel(reward.amount));
        break;
    case Type::powerup:
        SetText(doubleUpItemLabel, _GetPowerupLabel(reward.upgradeType, m * reward.amount));
        SetActive(doubleUpDescribtionLabel, true);
        SetText(doubleUpDescribtionLabel, UpgradeDescription(reward.upgradeType));
        break;
    case Type::token:
        SetActive(doubleUpDescribtionLabel, true);
        SetText(doubleUpItemLabel,
                LocalizedFormat::Format("{0}x {1}", m * reward.amount, TokenName(reward.characterId)));
        // The base amount is held already: only the extra is still to come.
        if (std::optional<std::string> progress = TokenProgressText(reward.characterId, (m - 1) * reward.amount))
            SetText(doubleUpDescribtionLabel, *progress);
        break;
    case Type::keys:
        // The multiplied amount also decides between singular and plural: one key doubled is 2 and
        // takes the plural text.
        SetText(doubleUpItemLabel, _GetKeysLabel(m * reward.amount));
        break;
    default:
        break;
    }
}

void CelebrationPopupLabelTemplate::SetupCharacterWordEvent(int32_t wordNumber, const std::string& word) {
    SetAlpha(0.0f);
    Show(normalStateGO, false);
    Show(doubleUpEventStateGO, false);
    Show(characterEventStateGO, true);
    using Tessal::Common::Extensions::MiscExtensions;
    const std::string blue = MiscExtensions::ToUIHex(GlobalColors::CHARACTERWORDEVENT_CELEBRATION_BLUE);
    const std::string white = MiscExtensions::ToUIHex(GlobalColors::CHARACTERWORDEVENT_CELEBRATION_WHITE);
    const std::string blueShadow = MiscExtensions::ToUIHex(GlobalColors::CHARACTERWORDEVENT_CELEBRATION_BLUESHADOW);
    const std::string whiteShadow = MiscExtensions::ToUIHex(GlobalColors::CHARACTERWORDEVENT_CELEBRATION_WHITESHADOW);
    const std::string prefix = GetEventLabelPrefix();
    const std::string format = Localized("CELEBRATION_LABEL_TEMPLATE_CHARACTEREVENT_COMPLETED");
    // Label and shadow share one format and the same words, so their letters match and only the
    // colours differ. The arguments go by position: a colour, the prefix, the second colour, the
    // word number, then the first colour again. A change to the localized format must suit both
    // calls.
    SetText(characterEventWordNumber, LocalizedFormat::Format(format, blue, prefix, white, wordNumber, blue));
    SetText(characterEventWordNumberShadow,
            LocalizedFormat::Format(format, whiteShadow, prefix, blueShadow, wordNumber, whiteShadow));
    // One space between letters; a letter's UTF-8 continuation bytes stay with it.
    std::string spaced;
    for (char c : word) {
        const bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
        // "ABC" becomes "A B C"; the empty test prevents a leading space. For the bytes 48 C3 89,
        // an H and an accented E, a space goes before C3 but not before 89, since 89 masked with
        // C0 gives 80. A space already in the word is treated as a letter and ends up as three.
        if (!spaced.empty() && !continuation) spaced += ' ';
        spaced += c;
    }
    SetText(characterEventWord, spaced);
}
