#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "progression/records/PersistentAwardProgress.h"
#include "ui/rewards/awards/AwardComponents.h"

#include <array>
#include <memory>
#include <string>

// The row of an award in progress or ready to collect: title, description or goal
// icons, the main tier icon, the track of four tiers, the progress bar, the keys it
// pays, the "new" or "collect" sticker, the collect button and, for an award that
// needs the social login while the player is logged out, the lock and its login
// button. A tap on collect pays the tier's keys through the celebration, once: only
// while the award is collectible. An award shown in preview plays the tier-reached
// effect, once per tier. The row is filled by InitCell and does not follow the award
// by itself. Main thread only.
namespace UI::Generic::Layout {
class Layout;
}
class Award;
class AwardCollectibleHelper;
class AwardTierHelper;
class AwardsScreen;

class AwardCellHelper : public engine::Behaviour, public AwardRowLook {
public:
    enum class AwardCellState : int32_t {
        NotSet = 0,
        SocialNetworksLocked = 1,
        PreviewInProgress = 2,
        InProgress = 3,
        Collectible = 4,
        PreviewFinished = 5,
        Finished = 6,
    };

    static constexpr const char* AWARD_IN_PROGRESS_DESCRIPTION_HEX_COLOR = "[2486BB]";
    static constexpr const char* AWARD_IN_PROGRESS_VALUE_HEX_COLOR = "[004A7D]";
    static constexpr const char* DIAMOND_TIER_ITEM_BACKGROUND_SPRITE_NAME = "icon_diamond_award_bg";
    static constexpr const char* COLLECTIBLE_DIAMOND_TIER_ITEM_BACKGROUND_SPRITE_NAME = "icon_diamond_award_collect_bg";
    static constexpr const char* COLLECTIBLE_GOAL_ICON_BACKGROUND_SPRITE_NAME = "icon_award_collect_bg";
    static constexpr const char* IN_PROGRESS_GOAL_ICON_BACKGROUND_SPRITE_NAME = "icon_award_bg";
    static constexpr const char* kCollectedEvent = "Award tier collected time";

    static constexpr engine::Color32 ACTIVE_TITLE_TEXT_COLOR{0, 74, 125, 255};
    static constexpr engine::Color32 ACTIVE_TITLE_TEXT_SHADOW_COLOR{229, 234, 238, 255};
    static constexpr engine::Color32 COLLECTIBLE_SEGMENT_BACKGROUND_COLOR{142, 206, 242, 180};
    static constexpr engine::Color32 PROGRESS_SEGMENT_BACKGROUND_COLOR{170, 190, 204, 180};
    static constexpr engine::Color32 REWARD_BIG_BACKGROUND_FINISHED_COLOR{90, 124, 90, 255};
    static constexpr engine::Color32 REWARD_BIG_BACKGROUND_IN_PROGRESS_COLOR{99, 116, 128, 255};
    static constexpr engine::Color32 REWARD_BIG_BACKGROUND_COLLECTIBLE_COLOR{91, 116, 134, 255};
    static constexpr engine::Color32 EFFECT_INITIAL_COLOR{255, 255, 255, 0};
    static constexpr engine::Color32 MYSTERYBOX_BACKGROUND_PROGRESS_COLOR{36, 134, 187, 255};
    static constexpr engine::Color32 MYSTERYBOX_BACKGROUND_FINISHED_COLOR{84, 145, 51, 255};

    // ---- template values
    std::shared_ptr<engine::AudioClip> _awardTierUnlockSound;
    engine::Ref<AwardCollectibleHelper> _mainGoalElementsHelper;
    engine::Ref<engine::GameObject> _expandedParent, _missionIconsDescriptionParent, _collectButtonParent,
        _progressBarParent, _tieredParent, _loginFBButton, _loginButtonContents, _connectingButtonContents,
        _rewardContentParent, _stickerParent, _stickerIconSprite, _stickerIconNew, _socialLock;
    engine::Ref<engine::ui::Label> _missionTitle, _missionTextDescription, _collectButtonLabel, _previewCompleteLabel,
        _loginFBLabel, _connectingLabel, _progressAmount, _rewardAmount;
    engine::Ref<engine::ui::Sprite> _cellBackground, _progressIconsBG, _progressBarFG, _rewardBigBG, _loginFBButtonFill,
        _tierEffectSprite, _noTierEffectSprite, _mysteryBoxIcon, _mysteryBoxArrowBackground, _stickerSprite;
    engine::Ref<engine::ui::Slider> _progressBarSlider;
    engine::Ref<AwardTierHelper> _notTieredParent;
    engine::Ref<UI::Generic::Layout::Layout> _connectingContentsLayout, _loginContentLayout, _rewardContentLayout;
    std::array<engine::Ref<AwardTierHelper>, 4> _tierIconHelpers;
    std::array<engine::Ref<AwardCollectibleHelper>, 4> _goalIcons;
    engine::Ref<engine::Animation> wiggleAnimation;
    engine::Ref<engine::ui::BoxCollider> _loginCollider;

    std::array<const char*, 4> _mainTierGoalSpriteNames{"icon_bronze_can", "icon_silver_can", "icon_gold_can",
                                                        "icon_diamond_can"};
    std::array<const char*, 2> _mysteryBoxIconNames{"icon_small_mysteryBox", "icon_small_superMysteryBox"};
    float soundVolume = 0.1f;
    float soundPitch = 1.0f;

    AwardCellHelper() = default;
    AwardCellHelper(const AwardCellHelper& other);

    // The display state of an award: its state, the preview mark and the login.
    static AwardCellState CellStateFor(AwardState state, bool inPreview, bool needsSocialLogin, bool loggedIn);
    // Background sprites of the main icon and the goal icons.
    static std::string FindBackgroundToUse(AwardCellState state, AwardTierType tier, bool mainGoalIcon);
    // The tier icon position the effect plays on, and the one being worked on.
    static int32_t NbToAnimate(AwardTierType tier, AwardState state);
    static int32_t TierNumberToEnable(AwardTierType tier, AwardState state, bool completedDiamondExactly);
    // The main icon's sprite for the active tier; empty for none.
    std::string MainTierGoalSpriteName(AwardTierType tier) const;

    void InitCell(std::shared_ptr<Award> award, AwardsScreen* awardsScreen);
    void CollectRewardClicked();
    void FacebookLoginClicked();
    void OnDisable() override;

    AwardCellState GetCellState() const;
    AwardCellState currentCellState() const { return _currentCellState; }
    const std::shared_ptr<Award>& currentAward() const { return _currentAward; }
    void SetFBLoginButtonToNormalState();
    void SetFBLoginButtonToConnectingState();

protected:
    ENGINE_REFERENCES(AwardCellHelper, _mainGoalElementsHelper, _expandedParent, _missionIconsDescriptionParent,
                      _collectButtonParent, _progressBarParent, _tieredParent, _loginFBButton, _loginButtonContents,
                      _connectingButtonContents, _rewardContentParent, _stickerParent, _stickerIconSprite,
                      _stickerIconNew, _socialLock, _missionTitle, _missionTextDescription, _collectButtonLabel,
                      _previewCompleteLabel, _loginFBLabel, _connectingLabel, _progressAmount, _rewardAmount,
                      _cellBackground, _progressIconsBG, _progressBarFG, _rewardBigBG, _loginFBButtonFill,
                      _tierEffectSprite, _noTierEffectSprite, _mysteryBoxIcon, _mysteryBoxArrowBackground,
                      _stickerSprite, _progressBarSlider, _notTieredParent, _connectingContentsLayout,
                      _loginContentLayout, _rewardContentLayout, _tierIconHelpers, _goalIcons, wiggleAnimation,
                      _loginCollider);

private:
    void SetFBLoginButtonConnecting(bool connecting);
    void SetupCellStructure();
    void SetupCellContent();
    void SetupCellColors();
    int32_t GetNbToAnimate() const;
    int32_t GetTierNumberToEnable() const;
    engine::Routine AnimateChangingOfTierSprite(engine::Ref<engine::ui::Sprite> effectSprite,
                                                engine::Ref<AwardTierHelper> tierIconToChange);
    engine::Routine AnimateEffectColor(engine::Ref<engine::ui::Sprite> sprite, engine::Color color1,
                                       engine::Color color2, float speedFactor);

    std::shared_ptr<Award> _currentAward;
    engine::Ref<AwardsScreen> _awardsScreen;
    AwardCellState _currentCellState = AwardCellState::NotSet;
    bool _enablePreview = false;
    bool _isConnectedToFacebook = false;
    bool _hasManyTiers = false;
    float _animationLerpFactor = 0.0f;
};
