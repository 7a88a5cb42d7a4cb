#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// The pieces award rows and badges are built from: an award's icon ("can") with its
// background, glitter, glow and lock, the twinkling stars, one tier marker, the row of
// a finished award and the badge with the number of new awards. Main thread only.
class Award;

class AwardStarHandler : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Animation>> _stars;
    float minSecondsToNextAnim = 1.0f;
    float maxSecondsToNextAnim = 3.0f;
    bool animeStars = false;

    AwardStarHandler() = default;
    AwardStarHandler(const AwardStarHandler&) = default;
    void ActivateStars();

protected:
    ENGINE_REFERENCES(AwardStarHandler, _stars);

private:
    engine::Routine Twinkle(engine::Ref<engine::Animation> star);
};

class AwardCollectibleHelper : public engine::Behaviour {
public:
    static constexpr engine::Color32 SOCIAL_LOCK_CAN_COLOR{111, 111, 111, 255};
    static constexpr const char* GLOW_LOOP_ANIMATION = "MainCanGlow";

    engine::Ref<engine::ui::Sprite> _itemIconSprite, _background;
    engine::Ref<engine::GameObject> _completeIcon, _socialLockOverlay, _glowElement;
    engine::Ref<AwardStarHandler> _glitterOverlay;

    AwardCollectibleHelper() = default;
    AwardCollectibleHelper(const AwardCollectibleHelper&) = default;

    void SetupAwardCollectible(const std::string& backgroundToUse, const std::string& itemIconName, bool useGlitter,
                               bool isItemCollected, bool animateStars);
    void AddSocialLockCanOverlay(bool socialLock);
    void ActivateCanGlow(bool active);
    void ChangeCanColorForSocialLock(bool socialLock);

protected:
    ENGINE_REFERENCES(AwardCollectibleHelper, _itemIconSprite, _background, _completeIcon, _socialLockOverlay,
                      _glowElement, _glitterOverlay);
};

class AwardTierHelper : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> inactiveElementsParent, activeElement, inactiveHighlightElement;

    AwardTierHelper() = default;
    AwardTierHelper(const AwardTierHelper&) = default;
    void TierComplete(bool complete);
    void TierNextComplete();

protected:
    ENGINE_REFERENCES(AwardTierHelper, inactiveElementsParent, activeElement, inactiveHighlightElement);
};

// How a row shows a completed award, and the texts every award row writes alike: the
// finished row and the row in progress both take them from here.
struct AwardRowLook {
    static constexpr const char* AWARD_COMPLETE_DESCRIPTION_HEX_COLOR = "[549133]";
    static constexpr const char* AWARD_COMPLETE_VALUE_HEX_COLOR = "[015A01]";
    static constexpr const char* END_COLOR_SYMBOL = "[-]";
    static constexpr const char* COMPLETED_GOAL_ICON_BACKGROUND_SPRITE_NAME = "icon_award_bg_completed";
    static constexpr engine::Color32 COMPLETED_TITLE_TEXT_COLOR{1, 90, 1, 255};
    static constexpr engine::Color32 COMPLETED_TITLE_TEXT_SHADOW_COLOR{232, 248, 228, 255};
    static constexpr engine::Color32 COMPLETE_SEGMENT_BACKGROUND_COLOR{146, 231, 127, 180};

    // The award's description with its first goal's figure (the one-item wording when
    // that goal is one), its words and figure in the given colours.
    static std::string DescriptionText(const Award& award, const char* wordsColor, const char* valueColor);
    // The box icon of the two awards that collect old trophy items, from `names` (box, super box).
    static void ShowMysteryBoxIcon(const engine::Ref<engine::ui::Sprite>& icon, const Award& award,
                                   const std::array<const char*, 2>& names);
};

class AwardFinishedCellHelper : public engine::Behaviour, public AwardRowLook {
public:
    engine::Ref<engine::ui::Label> _missionTitle, _missionTextDescription;
    engine::Ref<engine::GameObject> _missionIconsDescriptionParent;
    engine::Ref<engine::ui::Sprite> _cellBackground, _mysteryBoxIcon;
    engine::Ref<AwardCollectibleHelper> _mainGoalElementsHelper;
    std::array<engine::Ref<AwardCollectibleHelper>, 4> _goalIcons;
    std::array<const char*, 2> _mysteryBoxIconNames{"icon_small_mysteryBox", "icon_small_superMysteryBox"};

    AwardFinishedCellHelper() = default;
    AwardFinishedCellHelper(const AwardFinishedCellHelper&) = default;
    void InitCell(std::shared_ptr<Award> award);
    static std::string FindBackgroundToUse(bool mainGoalIcon);

protected:
    ENGINE_REFERENCES(AwardFinishedCellHelper, _missionTitle, _missionTextDescription, _missionIconsDescriptionParent,
                      _cellBackground, _mysteryBoxIcon, _mainGoalElementsHelper, _goalIcons);

private:
    std::shared_ptr<Award> _currentAward;
};

// The badge with the number of new awards.
class AwardsNotificationHelper : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> notificationIcon, exclamationMark;
    engine::Ref<engine::ui::Label> notificationLabel;

    AwardsNotificationHelper() = default;
    AwardsNotificationHelper(const AwardsNotificationHelper&) = default;
    // The badge at the corner of a menu button (part of a template): its icon with the
    // count and the exclamation mark on it.
    static AwardsNotificationHelper* Create(engine::GameObject& button);
    void OnEnable() override { RefreshNotification(); }
    void Update() override;
    void RefreshNotification();

protected:
    ENGINE_REFERENCES(AwardsNotificationHelper, notificationIcon, exclamationMark, notificationLabel);

private:
    bool _hasGoneToZero = false;
};
