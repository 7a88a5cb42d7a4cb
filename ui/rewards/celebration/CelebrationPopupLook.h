#pragma once
#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "engine/ui/tweens/Tweener.h"

#include <boost/describe/class.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

// What the celebration popup's template sets (its controls, boxes, reward models,
// sprites and sound) and the layout its boxes and models take. The popup is made of
// both and its parts read them through it. The template values are copied with the
// popup; the layout is not: an instance keeps the defaults below.
class MysteryBoxMultiplyButton;

struct CelebrationPopupLook {
    static constexpr engine::Vector3 FIRST_SLOT_POSITION{0.0f, 15.0f, -50.0f};
    static constexpr engine::Vector3 OTHER_SLOT_OFFSET{0.0f, 0.0f, 9370.0f};
    static constexpr engine::Vector3 SUPERBOX_EFFECT_POSITION{0.0f, 0.0f, 180.0f};
    static constexpr engine::Color EFFECT_INITIAL_COLOR{1.0f, 1.0f, 1.0f, 0.0f};
    static constexpr float TAP_TO_START_ALPHA = 0.7f;
    static constexpr float SKIP_TIME_SCALE = 4.0f;
    static constexpr float NEXT_BOX_SECONDS = 0.35f;
    // The readiness transition held while the reveal animates.
    static constexpr const char* REVEAL_TRANSITION = "CelebrationPopup.Reveal";

    engine::Ref<engine::GameObject> _boxParent;
    engine::Ref<engine::GameObject> _rewardLabelTemplate;
    engine::Ref<engine::ui::BoxCollider> openButtonCollider;
    engine::Ref<engine::ui::BoxCollider> skipButtonCollider;
    engine::Ref<engine::ui::BoxCollider> continueButtonCollider;
    engine::Ref<engine::GameObject> _tapToStartTemplate;
    engine::Ref<engine::GameObject> _flashEffectTemplate;
    engine::Ref<engine::ui::Label> newTrophyLabel;
    engine::Ref<engine::GameObject> _awardBagTemplate;
    engine::Ref<engine::GameObject> _mysteryBoxTemplate;
    engine::Ref<engine::GameObject> _superMysteryBoxTemplate;
    engine::Ref<engine::GameObject> _miniMysteryBoxTemplate;
    std::array<engine::Ref<engine::GameObject>, 3> _hiddenPrizeTemplates; // blue, green, red
    engine::Ref<engine::GameObject> _tokenMysteryBoxTemplate;
    engine::Ref<engine::GameObject> _superMysteryBoxEffectTemplate;
    engine::Ref<engine::GameObject> _roundGlowEffectTemplate;
    engine::Ref<engine::GameObject> _weeklyHuntTopTitle;
    engine::Ref<engine::ui::Label> _weeklyHuntTopTitleLabel;
    engine::Ref<engine::GameObject> _tokenCounter;
    engine::Ref<engine::ui::Label> _tokenCounterLabel;
    engine::Ref<engine::ui::Sprite> _tokenCounterSprite;
    // Fades the counter in each time it shows.
    engine::Ref<engine::ui::TweenAlpha> _tokenCounterFade;
    engine::Ref<engine::Renderer> _glowEffect;
    engine::Ref<engine::ui::Sprite> backgroundTexture;
    // Background sprites by their atlas names; none set leaves the background as it is.
    std::string normalBackground;
    std::string awardsBackground;
    std::string weeklyHuntBackground;
    std::string characterEventBackgroundTexture;
    std::string weeklyHuntStripe;
    engine::Ref<engine::GameObject> stripePanel;
    engine::Ref<MysteryBoxMultiplyButton> _multiplyButton;
    std::array<engine::Ref<engine::GameObject>, 4> _prizeButtons; // normal, super, mini, token
    std::array<engine::Ref<engine::ui::Label>, 4> _prizeButtonLabels;
    // Over the double-up's multiplier sticker.
    engine::Ref<engine::ui::Label> _stickerBonusLabel;
    engine::Ref<engine::GameObject> _bragCelebrationHandlerPrefab;
    // Played when a multiplied amount is shown.
    std::shared_ptr<engine::AudioClip> _multiplyRewardClip;
    static constexpr float MULTIPLY_SOUND_VOLUME = 0.7f;

    // Reward models.
    engine::Ref<engine::GameObject> rewardCoins;
    engine::Ref<engine::GameObject> rewardCoinsJackpot;
    std::array<engine::Ref<engine::GameObject>, 5> rewardTokens; // slick, rivet, dusk, volt, vidoza
    std::array<engine::Ref<engine::GameObject>, 8> trophies;     // by trophy value
    engine::Ref<engine::GameObject> rewardPowerupHoverboard;
    engine::Ref<engine::GameObject> rewardPowerupHeadstart2000;
    engine::Ref<engine::GameObject> rewardPowerupScoreBooster;
    engine::Ref<engine::GameObject> rewardSpecialBoard;
    engine::Ref<engine::GameObject> rewardWelcomePackBoard;
    engine::Ref<engine::GameObject> rewardKey;
    std::array<engine::Ref<engine::GameObject>, 4> rewardCans; // bronze, silver, gold, diamond
    std::vector<engine::Ref<engine::GameObject>> rewardsZurEra;

    // The quick pulse of a label: up to the popup's own scale times the factor, then
    // back over the up time times the down factor.
    engine::Vector3 _scaleTargetFactor{1.1f, 1.25f, 1.25f};
    engine::ui::TweenMethod _scaleUpMethod = engine::ui::TweenMethod::EaseOut;
    engine::ui::TweenMethod _scaleDownMethod = engine::ui::TweenMethod::EaseIn;
    float _scaleUpDuration = 0.0875f;
    float _scaleDownDurationFactor = 1.5f;
};

// Its references into the popup's tree, which the popup's copy points at its own.
BOOST_DESCRIBE_STRUCT(CelebrationPopupLook, (),
                      (_boxParent, _rewardLabelTemplate, openButtonCollider, skipButtonCollider, continueButtonCollider,
                       _tapToStartTemplate, _flashEffectTemplate, newTrophyLabel, _awardBagTemplate,
                       _mysteryBoxTemplate, _superMysteryBoxTemplate, _miniMysteryBoxTemplate, _hiddenPrizeTemplates,
                       _tokenMysteryBoxTemplate, _superMysteryBoxEffectTemplate, _roundGlowEffectTemplate,
                       _weeklyHuntTopTitle, _weeklyHuntTopTitleLabel, _tokenCounter, _tokenCounterLabel,
                       _tokenCounterSprite, _tokenCounterFade, _glowEffect, backgroundTexture, stripePanel,
                       _multiplyButton, _prizeButtons, _prizeButtonLabels, _stickerBonusLabel,
                       _bragCelebrationHandlerPrefab, rewardCoins, rewardCoinsJackpot, rewardTokens, trophies,
                       rewardPowerupHoverboard, rewardPowerupHeadstart2000, rewardPowerupScoreBooster,
                       rewardSpecialBoard, rewardWelcomePackBoard, rewardKey, rewardCans, rewardsZurEra))

struct CelebrationPopupLayout {
    engine::Vector3 _outOfScreenPosition{0.0f, -500.0f, 0.0f};
    engine::Vector3 _boxScale{1150.0f, 1150.0f, 1150.0f};
    engine::Vector3 _boxRotation{0.0f, 250.0f, 20.0f};
    engine::Vector3 _miniboxScale{900.0f, 900.0f, 900.0f};
    engine::Vector3 _boxScaleAward{10.0f, 10.0f, 10.0f};
    engine::Vector3 _boxRotationAward{20.0f, 220.0f, 12.0f};
    engine::Vector3 _boxPositionAward{0.0f, 0.0f, 0.0f};
    engine::Vector3 _boxScaleZurEra{19.0f, 19.0f, 19.0f};
    engine::Vector3 _boxRotationZurEra{0.0f, -180.0f, 0.0f};
    engine::Vector3 _boxPositionZurEra{5.0f, -97.0f, 0.0f};
    engine::Vector3 _labelPosition{0.0f, -110.0f, -5.0f};
    engine::Vector3 _labelPositionCelebration{0.0f, -160.0f, -5.0f};
    engine::Vector3 _labelPositionBoardBundleCelebration{0.0f, -140.0f, -5.0f};
    engine::Vector3 _continueLabelPosition{0.0f, -223.0f, -5.0f};
    engine::Vector3 _coinBoxPosition{20.0f, 16.0f, 0.0f};
    engine::Vector3 _rewardStartScale{4.0f, 4.0f, 4.0f};
    engine::Vector3 _rewardStartRotation{15.0f, -10.5f, 0.0f};
    engine::Vector3 _rewardStartScaleJackpot{900.0f, 900.0f, 900.0f};
    engine::Vector3 _rewardStartRotationJackpot{0.0f, 180.0f, 0.0f};
    engine::Vector3 _rewardStartScaleCans{7.0f, 7.0f, 7.0f};
    engine::Vector3 _rewardStartRotationCans{15.0f, 180.0f, 0.0f};
    engine::Vector3 _rewardStartPositionCans{0.0f, 0.0f, 0.0f};
    engine::Vector3 _rewardStartRotationZurEraRank{-10.0f, -180.0f, 0.0f};
    engine::Vector3 _rewardStartRotationZurEraMedal{-10.0f, -180.0f, 0.0f};
    engine::Vector3 _rewardEndScaleCoin{10.0f, 10.0f, 10.0f};
    engine::Vector3 _rewardEndScaleCoinSafeAreaSpecific{9.0f, 9.0f, 9.0f};
    engine::Vector3 _rewardEndScaleCoinJackpot{1050.0f, 1050.0f, 1050.0f};
    engine::Vector3 _rewardEndPositionJackpot{0.0f, -95.0f, 0.0f};
    engine::Vector3 _rewardEndScale{18.0f, 18.0f, 18.0f};
    engine::Vector3 _rewardEndScaleToken{16.0f, 16.0f, 16.0f};
    engine::Vector3 _rewardEndScaleCan{35.0f, 35.0f, 35.0f};
    engine::Vector3 _rewardEndPositionCan{0.0f, 0.0f, 0.0f};
    engine::Vector3 _rewardEndScaleZurEraRank{14.0f, 14.0f, 14.0f};
    engine::Vector3 _rewardEndPositionZurEraRank{0.0f, -25.0f, 0.0f};
    engine::Vector3 _rewardEndPositionZurEraMedal{0.0f, 15.0f, 0.0f};
};
