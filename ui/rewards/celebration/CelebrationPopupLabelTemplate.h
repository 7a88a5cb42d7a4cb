/*
 * Declares the component that fills the text under a reward: references to the labels and groups
 * of its layouts, setup methods by kind of reward, and static helpers that return texts.
 * BuildLabelTemplate in CelebrationPopupTemplate.cpp creates the objects and sets each reference,
 * so a setup works on parts that already exist. The popup calls a setup first; for coins, the
 * count-up then writes its amounts through UpdateCoins. SetAlpha takes one value for the block,
 * whichever layout is showing.
 */
#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "progression/records/CelebrationReward.h"
#include "ui/rewards/boards/BundleIcon.h"

#include <cstdint>
#include <optional>
#include <string>

// The text block under a revealed reward: six layouts shown one at a time (normal,
// mega jackpot, award, tournament, character event, double-up) and a row of board
// theme icons. The popup picks one setup per reward; the coin count-up writes its
// amount through UpdateCoins. Every text is a localization key filled with its
// arguments. Main thread only.
namespace UI::Generic::Layout {
// Forward declarations are enough for the Ref members here. Code that creates or assigns these
// layouts needs the full types, which is why the template's source includes HorizontalLayout.h.
class HorizontalLayout;
class Layout;
} // namespace UI::Generic::Layout

class CelebrationPopupLabelTemplate : public engine::Behaviour {
public:
    using Reward = UI::Screens::RewardManagement::CelebrationReward;
    using BundleIcon = UI::Popups::BoardBundlePopupInternal::BundleIcon;

    // These two belong to the normal group: the template parents them to normalStateGO, so they
    // are hidden whenever that group is off.
    engine::Ref<engine::ui::Label> bigLabel;
    engine::Ref<engine::ui::Label> subLabel;
    // The six groups are siblings in the template, each parent of its own labels, so switching a
    // group switches its whole layout. boardThemesObjct is a seventh sibling outside the normal
    // group and has to be switched separately.
    engine::Ref<engine::GameObject> normalStateGO;
    engine::Ref<engine::GameObject> megaJackpotStateGO;
    engine::Ref<engine::GameObject> awardStateGO;
    engine::Ref<engine::GameObject> zurEraStateGO;
    engine::Ref<engine::GameObject> characterEventStateGO;
    engine::Ref<engine::GameObject> doubleUpEventStateGO;
    engine::Ref<engine::GameObject> boardThemesObjct;
    engine::Ref<engine::ui::Label> jackpotBigLabel;
    engine::Ref<engine::ui::Label> jackpotSubLabel;
    engine::Ref<engine::ui::Label> awardTopDescriptionLabel;
    engine::Ref<engine::ui::Label> awardBigLabel;
    engine::Ref<engine::ui::Label> awardBottomDescriptionLabel;
    engine::Ref<engine::ui::Label> doubleUpTitleLabel;
    engine::Ref<engine::ui::Label> doubleUpSubLabel;
    engine::Ref<engine::ui::Label> doubleUpItemLabel;
    engine::Ref<engine::ui::Label> doubleUpDescribtionLabel;
    engine::Ref<engine::ui::Label> zurEraTopDescriptionLabel;
    engine::Ref<engine::ui::Label> zurEraBigLabel;
    engine::Ref<engine::ui::Label> zurEraScore;
    engine::Ref<engine::ui::Label> zurEraWeekNr;
    engine::Ref<engine::ui::Label> zurEraCountry;
    engine::Ref<engine::ui::Sprite> zurEraCountryFlag;
    engine::Ref<UI::Generic::Layout::Layout> _zurEraCountryLayout;
    engine::Ref<engine::ui::Label> zurEraCheckMarkText;
    // The number is drawn twice, the shadow one unit right of and one unit below the front label.
    // A text set on one of them alone would leave two different numbers overlapping.
    engine::Ref<engine::ui::Label> characterEventWordNumber;
    engine::Ref<engine::ui::Label> characterEventWordNumberShadow;
    engine::Ref<engine::ui::Label> characterEventWord;
    engine::Ref<UI::Generic::Layout::HorizontalLayout> themeLayout;
    // Held by value, unlike the fields above: a BundleIcon is itself a small set of references to
    // one theme's row, which ThemeIcon fills and returns.
    BundleIcon bundleIcon1;
    BundleIcon bundleIcon2;

    CelebrationPopupLabelTemplate() = default;
    // Copies member by member, so this constructor does not redirect the references to other
    // objects.
    CelebrationPopupLabelTemplate(const CelebrationPopupLabelTemplate&) = default;

    void OnEnable() override;
    void Init(int32_t backgroundDepth);
    float Alpha() const;
    void SetAlpha(float value);
    static void SetMaxLineCountNicely(engine::ui::Label* label, int32_t maxLineCount);

    void SetupCoins();
    void UpdateCoins(int32_t amount, bool isMegaJackpot, bool doubled);
    void SetupPowerup(UpgradeType upgrade, int32_t amount, bool doubled);
    void SetupKeys(int32_t amount, bool doubled);
    void SetupToken(Characters::CharacterId characterId, int32_t amount, bool doubled);
    void SetupTrophy(Info::Trophies::Trophy trophy);
    void SetupMedal();
    void SetupCharacter(const std::string& charName);
    void SetupSpecialBoard(const std::string& boardName);
    void SetupBoardBundle(Info::Boards::BoardId boardID, const HoverboardThemes::HoverboardTheme* theme1,
                          const HoverboardThemes::HoverboardTheme* theme2);
    void SetupEventSpecialBoard(const std::string& boardName);
    void SetupAward(const std::string& awardTitle, int32_t rewardAmount, AwardTierType type);
    void SetupZurEra(int32_t score, int32_t rank, int32_t weekNumber);
    void SetupMultiply(const Reward& reward);
    void SetupCharacterWordEvent(int32_t wordNumber, const std::string& word);

    static std::string _GetPowerupLabel(UpgradeType type, int32_t amount);
    static std::string _GetCoinsLabel(int32_t amount);
    static std::string _GetKeysLabel(int32_t amount);
    static std::string _GetTrophyLabel(Info::Trophies::Trophy trophy);
    static std::string GetEventLabelPrefix();
    // What the tokens work toward: the character while locked, else its next
    // token-unlockable outfit; none when there is nothing left to unlock.
    // `amount` is what this reward adds on top of the tokens held now.
    static std::optional<std::string> TokenProgressText(Characters::CharacterId characterId, int32_t amount);

protected:
    // Names every reference field above, the two bundle icons included. A new reference field has
    // to be added here as well, or the list no longer covers the component.
    ENGINE_REFERENCES(CelebrationPopupLabelTemplate, bigLabel, subLabel, normalStateGO, megaJackpotStateGO,
                      awardStateGO, zurEraStateGO, characterEventStateGO, doubleUpEventStateGO, boardThemesObjct,
                      jackpotBigLabel, jackpotSubLabel, awardTopDescriptionLabel, awardBigLabel,
                      awardBottomDescriptionLabel, doubleUpTitleLabel, doubleUpSubLabel, doubleUpItemLabel,
                      doubleUpDescribtionLabel, zurEraTopDescriptionLabel, zurEraBigLabel, zurEraScore, zurEraWeekNr,
                      zurEraCountry, zurEraCountryFlag, _zurEraCountryLayout, zurEraCheckMarkText,
                      characterEventWordNumber, characterEventWordNumberShadow, characterEventWord, themeLayout,
                      bundleIcon1, bundleIcon2);

private:
    void ShowNormal(float alpha, const std::string& big, int32_t bigLines);
    static void Show(const engine::Ref<engine::GameObject>& group, bool shown);
};
