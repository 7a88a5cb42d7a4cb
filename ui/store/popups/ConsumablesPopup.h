#pragma once
#include "engine/Forward.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"
#include "progression/records/UpgradeType.h"
#include "store/records/InAppItemModel.h"
#include "ui/framework/screens/UIPopup.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// "ConsumablesPopup" sells one consumable at a time, for coins through the purchase
// handler or free after a rewarded video: in the menu always hoverboards; during a
// run the one SellConsumable put on offer, with the run paused and its screen
// hidden, and on closing the run screen comes back and the count bought is
// reported through SellConsumable::CompleteSelling. A video pays, uses a charge of
// the consumable's cooldown and is announced only from the ad system's payout; an
// overlay closed by hand only ends the wait. The consumable's 3D model sits under
// the menus' tutorial-popup anchor, placed over the model guide; a coin purchase
// pulses the glow and the models once. Main thread only.
namespace UI::Generic::Layout {
class Layout;
}
class SellableConsumable;
class UIButtonOverlayOff;
class UIScreenController;

namespace ConsumablesPopupInternals {

// The popup's rules, apart from its widgets.
class SellConsumablesHelper {
public:
    struct VideoReward {
        UpgradeType type;
        int32_t defaultAmount;
        const char* settingsKey;
    };
    static constexpr std::array<VideoReward, 3> kVideoRewards{{
        {UpgradeType::hoverboard, 3, "consumable_video_reward_hoverboard"},
        {UpgradeType::headstart2000, 1, "consumable_video_reward_headstart"},
        {UpgradeType::scorebooster, 1, "consumable_video_reward_score_booster"},
    }};

    // (in-app item type, amount) after each video reward.
    static inline Event<InAppItemModel::ItemType, int32_t> OnRewardWithVideo;

    explicit SellConsumablesHelper(UIScreenController* screenController) : _screenController(screenController) {}

    static const SellableConsumable* GetConsumableReward(bool isInRun);
    static UpgradeType GetConsumableUpgradeType(bool isInRun);
    static int32_t GetConsumableRewardForVideo(bool isInRun);
    static std::string GetAdLocationInfo(bool isInRun);
    static bool IsConsumableVideoLocationAvailable(bool isInRun);
    static bool IsConsumableVideoCached(bool isInRun);
    // The consumable's cooldown id; empty for other types.
    static std::string CooldownId(UpgradeType type);

    void MakePurchase(bool isInRun, std::function<void()> onPurchaseSuccessful, std::function<void()> onPurchaseFailed);
    void ShowVideoForConsumable(bool isInRun, std::function<void()> onVideoFinished);
    void DidShowConsumablesPopup();
    void DidHideConsumablesPopup();
    void LogPurchases();
    int32_t purchaseCount() const { return _purchaseCount; }
    bool purchaseInProgress() const { return _purchaseInProgress; }

private:
    int32_t _purchaseCount = 0;
    bool _purchaseInProgress = false;
    UIScreenController* _screenController = nullptr;
};

} // namespace ConsumablesPopupInternals

class ConsumablesPopup : public UIPopup {
public:
    enum class VideoButtonTrackingState : int32_t { NotSet = 0, NoFill = 1, Fill = 2, Cooldown = 3 };

    // Where each model sits over the guide.
    struct ModelPlacement {
        engine::Vector3 offset;
        engine::Vector3 rotation; // Euler degrees
        engine::Vector3 scale;
    };
    static constexpr ModelPlacement kHoverboardPlacement{{0, 2, 0}, {-35, -44, 26}, {10.5f, 10.5f, 10.5f}};
    static constexpr ModelPlacement kHeadstartPlacement{{0, -2, 0}, {0, -10, -51}, {8.5f, 8.5f, 8.5f}};
    static constexpr ModelPlacement kScoreboosterPlacement{{0, 3, 0}, {11, 8, -72}, {8, 8, 8}};

    // ---- template values
    engine::Ref<engine::ui::Widget> _bgFill;
    engine::Ref<engine::ui::Label> _consumableTitle;
    engine::Ref<engine::ui::Label> _consumableCount;
    engine::Ref<engine::ui::Label> _consumablePrice;
    engine::Ref<engine::ui::Label> _consumableDescription;
    engine::Ref<engine::ui::Widget> _contentPanel;
    engine::Ref<UI::Generic::Layout::Layout> _buttonLayout;
    engine::Ref<engine::GameObject> _watchVideoButton;
    engine::Ref<engine::ui::Label> _videoButtonFreeLabel;
    engine::Ref<UIButtonOverlayOff> _videoButtonOverlay;
    engine::Ref<engine::GameObject> _videoButtonNormalState;
    engine::Ref<engine::ui::Widget> _videoTvIconContainer;
    engine::Ref<engine::GameObject> _videoTvIconPrefab;
    engine::Ref<engine::ui::Sprite> _glowSprite;
    engine::Ref<engine::ui::Widget> _modelGuideWidget;
    engine::Ref<engine::ui::Sprite> _effectBG;
    engine::Ref<engine::GameObject> _hoverboardModelPrefab;
    engine::Ref<engine::GameObject> _headstartModelPrefab;
    engine::Ref<engine::GameObject> _scoreboosterModelPrefab;
    engine::AnimationCurve _animCurve;
    float _animationTime = 0.5f;
    float _modelAnimScaling = 1.2f;
    float _glowAnimScaling = 1.3f;

    ~ConsumablesPopup() override;

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

    void Init() override;
    void Show() override;
    void Hide() override;
    void LoseFocus() override;
    void GainFocus() override;
    bool ShouldShowTopBar() const override { return !isInRun(); }
    float screenOffset() const override { return ShouldShowTopBar() ? -13.0f : 0.0f; }

    bool isInRun() const;
    bool isVideoPlaying() const { return _selling.videoPlaying; }
    VideoButtonTrackingState trackingState() const { return _selling.tracking; }
    const ConsumablesPopupInternals::SellConsumablesHelper* helper() const { return _selling.sellHelper.get(); }
    // The model of the type (hoverboard, headstart or score booster); none for others or before Init.
    engine::GameObject* model(UpgradeType type) const;
    engine::GameObject* coinbox() const;
    engine::GameObject* tvIcon() const;
    float glowRestAlpha() const { return _made.glowAlpha; }
    engine::Vector3 glowRestScale() const { return _made.glowScale; }

    void OnCoinsButtonClicked();
    void OnVideoButtonClicked();
    void BackgroundClicked();

protected:
    ENGINE_REFERENCES(ConsumablesPopup, _bgFill, _consumableTitle, _consumableCount, _consumablePrice,
                      _consumableDescription, _contentPanel, _buttonLayout, _watchVideoButton, _videoButtonFreeLabel,
                      _videoButtonOverlay, _videoButtonNormalState, _videoTvIconContainer, _videoTvIconPrefab,
                      _glowSprite, _modelGuideWidget, _effectBG, _hoverboardModelPrefab, _headstartModelPrefab,
                      _scoreboosterModelPrefab);
    void OnDestroy() override;

private:
    void CreateModels();
    void ShowModel(UpgradeType type);
    void HideModels();
    engine::Routine PerformAnimation(float delay);
    void RestoreGlowAndModels();
    void Setup(const SellableConsumable* consumable);
    void AdjustSizeForCoinbox(bool coinbox);
    void UpdateVideoButtonState();
    bool ShouldShowVideoButton();
    void OnVideoWatched();
    void OnFinishedWatchingVideo();
    void OnOverlayClosedByHand();
    void TrackConsumablePurchase(bool playedVideo);
    void AlignNormalStateRow();
    void MarkUiTap() const;

    // Its helper and video state; a copy takes the template values only.
    struct Selling {
        std::unique_ptr<ConsumablesPopupInternals::SellConsumablesHelper> sellHelper;
        VideoButtonTrackingState tracking = VideoButtonTrackingState::NotSet;
        bool videoPlaying = false;
        // The amount the current video paid, announced by the finishing step.
        int32_t videoAmount = 0;
    };
    engine::FreshInCopies<Selling> _selling;
    engine::Subscriptions _connections;
    // The models, coin box and TV icon it made, and the glow's rest state; a copy makes its own.
    struct Made {
        engine::Ref<engine::GameObject> hoverboardModel;
        engine::Ref<engine::GameObject> headstartModel;
        engine::Ref<engine::GameObject> scoreboosterModel;
        engine::Ref<engine::GameObject> coinboxFundsDisabled;
        engine::Ref<engine::GameObject> videoTvIcon;
        float glowAlpha = 1.0f;
        engine::Vector3 glowScale{1.0f, 1.0f, 1.0f};
    };
    engine::FreshInCopies<Made> _made;
};
