#pragma once
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/input/PointerHandler.h"
#include "engine/ui/tweens/Tweener.h"
#include "foundation/Event.h"
#include "progression/records/CelebrationReward.h"
#include "progression/records/MysteryBox.h"
#include "ui/framework/screens/UIPopup.h"
#include "ui/rewards/CelebrationRewardPayout.h"
#include "ui/rewards/celebration/MysteryBoxMultiplyButton.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// "CelebrationPopup": where every reward of the game is opened, shown and paid. It
// pulls the pending rewards when shown and, one after another, dresses the screen
// for the reward's origin, waits for the player to open its box (or starts at once
// for an unlock), reveals and pays it, may offer a double-up, and waits for the
// player to continue before the next box comes to the front or the popup closes.
// Its routines run on the scaled frame time: the skip button's time scale 4 plays
// a reveal four times as fast. Main thread only.
namespace engine {
class AudioClip;
class Camera;
class GameObject;
class Renderer;
class Transform;
namespace ui {
class BoxCollider;
class Label;
class Panel;
class Sprite;
class TweenAlpha;
} // namespace ui
} // namespace engine
class AudioStateLoop;
class BragCelebrationHandler;
class CelebrationPopupLabelTemplate;
class CoinBoxSizer;
class SuperMysteryBoxEffect;

class CelebrationPopup : public UIPopup {
public:
    using Reward = UI::Screens::RewardManagement::CelebrationReward;
    using RewardPtr = std::shared_ptr<Reward>;
    using Origin = UI::Screens::RewardManagement::CelebrationRewardOrigin;
    using RewardType = UI::Screens::RewardManagement::CelebrationRewardType;

    static constexpr engine::Vector3 FIRST_SLOT_POSITION{0.0f, 15.0f, -50.0f};
    static constexpr engine::Vector3 OTHER_SLOT_OFFSET{0.0f, 0.0f, 9370.0f};
    static constexpr engine::Vector3 SUPERBOX_EFFECT_POSITION{0.0f, 0.0f, 180.0f};
    static constexpr engine::Color EFFECT_INITIAL_COLOR{1.0f, 1.0f, 1.0f, 0.0f};
    static constexpr float TAP_TO_START_ALPHA = 0.7f;
    static constexpr float SKIP_TIME_SCALE = 4.0f;
    static constexpr float NEXT_BOX_SECONDS = 0.35f;
    // The readiness transition held while the reveal animates.
    static constexpr const char* REVEAL_TRANSITION = "CelebrationPopup.Reveal";

    // Raised after a reward was multiplied by video.
    static inline Event<const RewardPtr&> OnRewardMultiplied;

    // ---- template values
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

    // ---- layout and tuning
    // The quick pulse of a label: up to the popup's own scale times the factor, then
    // back over the up time times the down factor.
    engine::Vector3 _scaleTargetFactor{1.1f, 1.25f, 1.25f};
    engine::ui::TweenMethod _scaleUpMethod = engine::ui::TweenMethod::EaseOut;
    engine::ui::TweenMethod _scaleDownMethod = engine::ui::TweenMethod::EaseIn;
    float _scaleUpDuration = 0.0875f;
    float _scaleDownDurationFactor = 1.5f;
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

    CelebrationPopup();
    CelebrationPopup(const CelebrationPopup& other);
    ~CelebrationPopup() override;

    void Init() override;
    // The coin box, the tap hint and the flash, copied asleep for Init to set up.
    void MakeParts() override;
    void Show() override;
    void Hide() override;
    bool ShouldShowTopBar() const override { return false; }
    void BackButtonPressed() override;

    // ---- the controls
    void FingerPressed();
    void FingerReleased();
    void SkipNow();
    void StopWaitingForInput();
    void StartOneStepUnlock() { FingerReleased(); }

    bool IsWaitingForUserInput();
    bool IsTwoStepsCelebration(int32_t rewardIndex) const;
    bool IsJackpot(const Reward& reward) { return _payout.IsJackpot(reward); }
    void PayoutReward(const RewardPtr& reward, bool allowRemove, bool isMultipliedReward);
    static std::string GetCelebrationRewardSource(const Reward& reward) {
        return CelebrationRewardPayout::GetCelebrationRewardSource(reward);
    }

    // ---- the screen per origin
    void UpdateGui(const Reward& reward);
    void ResetBackgroundToNormal();
    void TogglePrizeButtons(Origin origin);
    // The four prize-list buttons: normal, super, mini and token box.
    void PrizeListNormalClicked() { ShowPrizeList(0); }
    void PrizeListSuperClicked() { ShowPrizeList(1); }
    void PrizeListMiniClicked() { ShowPrizeList(2); }
    void PrizeListTokenClicked();
    // Pushes the popup that lists what a box holds and puts the boxes away under it.
    void ShowPrizeList(int32_t index);
    static std::string_view PrizeListPopupName(int32_t index);
    // A prize list closed: the boxes and their controls come back.
    void OnPopClosed(const std::string& popupName);
    void ClosePrizeList();
    void ToggleSuperMysteryBoxEffect(Origin origin);

    // ---- the multiply actions handed to the double-up button
    void MultiplyCoins();
    void MultiplyKeys();
    void MultiplyTokens();
    void MultiplyPowerups();

    // The model that stands for a reward.
    engine::GameObject* ChooseRewardPrefab(const Reward& reward);
    static float CalcCoinCountTime(int32_t toAmount, int32_t fromAmount, float countTimeMultiplier);
    // The rotate routine's share of the whole turn at progress f: 0.5 at once, 1 at the end.
    static float RotationProgress(float f);
    static float MoveEase(float f);
    static float ScaleEase(float f);

    // ---- the animation routines
    engine::Routine MoveSceneObject(engine::Ref<engine::Transform> target, float duration, engine::Vector3 to);
    engine::Routine ScaleSceneObject(engine::Ref<engine::Transform> target, float duration, engine::Vector3 to);
    engine::Routine RotateSceneObject(engine::Ref<engine::Transform> target, float duration, engine::Vector3 angles);
    engine::Routine AnimateAlpha(engine::Ref<engine::ui::Label> label, float duration, float alpha);
    engine::Routine AnimateAlpha(engine::Ref<CelebrationPopupLabelTemplate> label, float duration, float alpha);
    engine::Routine AnimateColor(engine::Ref<engine::Renderer> glow, float duration, engine::Color to);
    engine::Routine AnimateEffectColor(engine::Ref<engine::ui::Sprite> sprite, engine::Color from, engine::Color to,
                                       float speed, bool instant);
    engine::Routine AnimateScreenFlash(engine::Ref<engine::ui::Sprite> sprite);
    engine::Routine StartIdleAnimationFor(engine::Ref<engine::Transform> target, engine::Vector3 base);
    engine::Routine TweenScaleUpDown(engine::Ref<engine::GameObject> go);
    engine::Routine AnimateStripes();
    engine::Routine PlaySoundDelayed(std::shared_ptr<engine::AudioClip> clip, float delay, float volume);

    // ---- read by tests and the automated player
    const std::vector<RewardPtr>& rewardsToUnlock() const { return _rewardsToUnlock; }
    int32_t currentReward() const { return _currentReward; }
    const std::vector<engine::Ref<engine::GameObject>>& slots() const { return _slots; }
    engine::GameObject* BoxObject(int32_t index) const;
    bool celebrationHasStarted() const { return _celebrationHasStarted; }
    bool isWaitingForInput() const { return _isWaitingForInput; }
    engine::ui::Label* tapToStartLabel() const { return _tapToStartLabel.get(); }
    CelebrationPopupLabelTemplate* rewardLabel() const;
    // The new high score's panel while one is celebrated; none otherwise.
    BragCelebrationHandler* bragCelebrationHandler() const;

    static void RegisterTemplate();
    static void UnregisterTemplate();

protected:
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    void SetupCelebrationScreen();
    void FillOutAllTheSlotsWithRewardContainers();
    void StartIdleAnimCoroutine(engine::GameObject* box, const Reward& reward);
    engine::Routine BoxIdleAnimCoroutine(engine::Ref<engine::Transform> slot);
    engine::Routine _ShowReward(int32_t currentRewardIndex);
    engine::Routine CountUpCoins(int32_t coinboxAmount, int32_t toAmount,
                                 engine::Ref<CelebrationPopupLabelTemplate> rewardTemplate, bool isMegaJackpot,
                                 int32_t fromAmount, float countTimeMultiplier, bool multiplied);
    engine::Routine MoveNextBoxToFront();
    engine::Routine InitialGenericMultiplyRoutine(RewardPtr reward, engine::Ref<CelebrationPopupLabelTemplate> label);
    engine::Routine PulseMultipliedLabel(engine::Ref<CelebrationPopupLabelTemplate> label);
    void EndMultiply();
    void PlayMultiplySound();
    engine::Routine MultiplyCoinsRoutine(RewardPtr reward, engine::Ref<CelebrationPopupLabelTemplate> label);
    engine::Routine MultiplyPlainRoutine(RewardPtr reward, engine::Ref<CelebrationPopupLabelTemplate> label);
    engine::Routine MultiplyTokensRoutine(RewardPtr reward, engine::Ref<CelebrationPopupLabelTemplate> label);
    void FillLabel(const Reward& reward, CelebrationPopupLabelTemplate& label);
    void ShowTokenCounter(const Reward& reward, int32_t pending);
    void PlayZurEraAnimation(bool didHighFive);
    void OnZurEraAnimationFinished();
    void StartReveal();
    void _FinishOpening();
    void CloseNextFrame();
    void SetButtonEnabled(const engine::Ref<engine::ui::BoxCollider>& button, bool enabled);
    bool IsButtonEnabled(const engine::Ref<engine::ui::BoxCollider>& button) const;
    void SetHint(const char* key, float alpha);
    void SetGlowColor(engine::Color color);
    void SetBackground(const std::string& sprite);
    void StopStripes();
    void BeginReveal();
    void EndReveal();
    engine::Transform* OverlayParent();
    void DestroySlots();
    void DestroyBragPanel();

    CelebrationRewardPayout _payout;
    std::vector<RewardPtr> _rewardsToUnlock;
    int32_t _numberOfRewards = 0;
    int32_t _currentReward = 0;
    std::vector<engine::Ref<engine::GameObject>> _slots;
    std::vector<engine::Ref<engine::GameObject>> _celebrationRewardContainer;
    bool _anotherReward = true;
    bool _celebrationHasStarted = false;
    bool _isFingerPressed = false;
    bool _stopIdleAnim = false;
    bool _maySetTimeScale = false;
    bool _isWaitingForInput = false;
    bool _skipWaitBackButtonPressed = false;
    bool _revealHeld = false;
    engine::Connection _popupClosed; // while shown
    // The rewards of this list that another payer (the front screen's payout of
    // rewards without a celebration) reported paid after the list was taken: they
    // are still revealed, but not credited again.
    std::vector<RewardPtr> _paidElsewhere;
    engine::Connection _rewardPaidOut;           // from the list's taking until hidden
    engine::Connection _zurEraAnimationFinished; // the tournament model's reaction, while it plays
    float _timeScaleBeforeCelebrationPopup = 1.0f;
    float _animationLerpFactor = 0.0f;
    engine::Ref<SuperMysteryBoxEffect> _superMysteryBoxEffect;
    engine::Ref<engine::GameObject> preOpenLabel;
    RewardPtr _rewardToMultiply;
    engine::Ref<CelebrationPopupLabelTemplate> _rewardTemplate;
    engine::Ref<engine::GameObject> _rewardLabelObject;
    MysteryBoxMultiplyButton::Callbacks _multiplyRewardCallbacks;
    engine::RoutineHandle _stripeCoroutine;
    bool _stripeCoroutineRunning = false;
    std::vector<engine::Ref<engine::ui::Sprite>> _stripeTextures;
    std::vector<float> _stripeSpeeds;
    engine::Ref<engine::GameObject> _tapToStartGo;
    engine::Ref<engine::ui::Label> _tapToStartLabel;
    engine::Ref<engine::GameObject> _flashEffectGO;
    engine::Ref<engine::ui::Sprite> _flashEffectSprite;
    engine::Ref<engine::GameObject> _coinbox;
    engine::Ref<engine::ui::Label> _coinboxLabel;
    engine::Ref<CoinBoxSizer> _coinboxSizer;
    engine::Ref<engine::ui::Panel> _rootPanel;
    engine::Ref<BragCelebrationHandler> _currentBragCelebrationHandler;
    engine::Ref<AudioStateLoop> audioStateLoop;
};

// The open button: pressing holds the box, letting go opens it.
class CelebrationOpenButton : public engine::Behaviour, public engine::ui::IPointerHandler {
public:
    engine::Ref<CelebrationPopup> popup;

    CelebrationOpenButton() = default;
    CelebrationOpenButton(const CelebrationOpenButton&) = default;
    void OnPress(bool pressed) override;

protected:
    void OnInstantiated(const engine::CloneMap& map) override { map.Remap(popup); }
};
