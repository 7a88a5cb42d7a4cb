#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "engine/ui/input/PointerHandler.h"
#include "foundation/Event.h"
#include "ui/rewards/prizes/ItemIconSetup.h"
#include "ui/rewards/welcomeback/WelcomeBackRewardItemPayload.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The reward button of the welcome-back popup: the item's icon and multiplied
// amount, and either a plain tap that gives the item at once or a rewarded-video
// button that gives it after a watched video at "welcome_back_videos". Without a
// cached video the video button reports its tap and waits; nothing is paid.
// Main thread only.
namespace UI::Generic::Layout {
class Layout;
}

namespace UI::Popups::WelcomeBackRewardPopupInternal {

// The plain button's tap target: tints the fill while pressed and reports the click.
class WelcomeBackRewardButtonManager : public engine::Behaviour, public engine::ui::IPointerHandler {
public:
    engine::Color _normalColor = engine::Color::white();
    engine::Color _pressedColor = engine::Color::white();
    engine::Ref<engine::ui::Sprite> _buttonFill, _buttonHighlightFill;
    Event<> OnClicked;

    WelcomeBackRewardButtonManager() = default;
    // The template values only: a copy's click has no listeners of its template.
    WelcomeBackRewardButtonManager(const WelcomeBackRewardButtonManager& other)
        : engine::Behaviour(other), _normalColor(other._normalColor), _pressedColor(other._pressedColor),
          _buttonFill(other._buttonFill), _buttonHighlightFill(other._buttonHighlightFill) {}

    void SetButtonColors(engine::Color normal, engine::Color pressed) {
        _normalColor = normal;
        _pressedColor = pressed;
    }
    engine::Color GetButtonColor(bool pressed) const { return pressed ? _pressedColor : _normalColor; }
    void ChangeColor(engine::Color color);
    void OnPress(bool pressed) override { ChangeColor(GetButtonColor(pressed)); }
    void OnClick() override { OnClicked.Invoke(); }

protected:
    ENGINE_REFERENCES(WelcomeBackRewardButtonManager, _buttonFill, _buttonHighlightFill);
};

} // namespace UI::Popups::WelcomeBackRewardPopupInternal

class WelcomeBackRewardItemButton : public engine::Behaviour {
public:
    using ButtonManager = UI::Popups::WelcomeBackRewardPopupInternal::WelcomeBackRewardButtonManager;
    using RewardType = UI::Screens::RewardManagement::CelebrationRewardType;
    using UnlockItemSource = UI::Screens::RewardManagement::UnlockItemSource;

    enum class ItemState : int32_t { FreeItem = 0, WatchAdForItem = 1 };
    static constexpr ItemState DEFAULT_STATE = ItemState::FreeItem;
    static constexpr const char* AD_LOCATION = "welcome_back_videos";
    static constexpr const char* LOG_PREFIX = "[WelcomeBackRewardManager] ";

    // What the video button is set up with.
    struct VideoButtonPayload {
        std::string adLocation;
        bool alwaysOn = false;
        UnlockItemSource unlockItemSource = UnlockItemSource::NotSet;
        engine::Color firstColor, firstColorDark, firstHighlightColor, secondColor, secondColorDark,
            secondHighlightColor;
        std::function<int32_t()> getRewardAmount;
        RewardType rewardType = RewardType::_notset;
        UpgradeType upgradeType = UpgradeType::_notset;
        std::function<void()> onVideoWatched;
        std::function<void()> onButtonClicked;
    };

    // ---- template values
    engine::Ref<engine::GameObject> _rewardForVideoButton, _itemButtonColliderGo, _stickerGo, _watchAdIconGo;
    engine::Ref<engine::ui::Label> _getLabel, _amountLabel, _stickerLabel;
    engine::Ref<engine::ui::Sprite> _itemIconSprite;
    engine::Ref<UI::Generic::Layout::Layout> _horizontalLayout;
    engine::Ref<ButtonManager> _welcomeBackRewardButtonManager;
    std::vector<ItemIconSetup> _itemIconSetups;

    void Awake() override { EnsureInitialized(); }
    void OnDestroy() override { _setUp.onClicked.reset(); }

    void Setup(std::shared_ptr<WelcomeBackRewardItemPayload> payload);
    void Setup();
    void UpdateItemValues(const WelcomeBackRewardItem& item);
    const ItemIconSetup* FindIconSetup(RewardType itemType, UpgradeType upgradeType) const;
    void SetState(ItemState state);
    // The plain button's tap: reports it, then gives the item.
    void OnClicked();
    void GiveItem();
    // The video button's tap: reports it, then plays a cached video; the item follows
    // a watched one.
    void OnVideoButtonClicked();

    ItemState currentItemState() const { return _setUp.currentItemState; }
    const std::shared_ptr<WelcomeBackRewardItemPayload>& payload() const { return _setUp.payload; }
    const VideoButtonPayload& videoButtonPayload() const { return _setUp.videoButtonPayload; }

protected:
    ENGINE_REFERENCES(WelcomeBackRewardItemButton, _rewardForVideoButton, _itemButtonColliderGo, _stickerGo,
                      _watchAdIconGo, _getLabel, _amountLabel, _stickerLabel, _itemIconSprite, _horizontalLayout,
                      _welcomeBackRewardButtonManager);

private:
    void EnsureInitialized();
    void SetupItemIcon();
    void SetupVideoButtonPayload();
    void UpdateLabels();
    void OnVideoWatched();

    // The payload, the state and the colours are the set-up's; a copy takes the template values only.
    struct SetUp {
        std::shared_ptr<WelcomeBackRewardItemPayload> payload;
        VideoButtonPayload videoButtonPayload;
        ItemState currentItemState = DEFAULT_STATE;
        engine::Color buttonNormalColor, buttonPressedColor;
        // The amount the video pays: the one asked when the video button was set up.
        int32_t videoRewardAmount = 0;
        bool initialized = false;
        engine::Subscription onClicked;
    };
    engine::FreshInCopies<SetUp> _setUp;
};
