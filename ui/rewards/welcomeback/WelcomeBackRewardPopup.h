#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"
#include "ui/framework/screens/UIPopup.h"
#include "ui/rewards/welcomeback/WelcomeBackRewardItemPayload.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// "WelcomeBackRewardPopup": queued once after a long absence. Two boxes stacked in
// a column: the welcome-back reward and a random bonus item at four times its
// amount, each claimed through its reward button. A given reward hides its box while
// the other stays; the last one closes the popup. Every button tap and the close
// button log what the popup offered. Main thread only.
namespace UI::Generic::Layout {
class Layout;
}
class WelcomeBackRewardItemButton;

namespace UI::Popups::WelcomeBackRewardPopupInternal {

class WelcomeBackRewardPopupBox : public engine::Behaviour {
public:
    static constexpr const char* ITEM_FORMAT = "{0} {1}";

    engine::Ref<engine::GameObject> _welcomeBackRewardItemButtonPrefab;
    Event<> OnItemGiven;
    Event<WelcomeBackRewardItemPayload&> OnButtonClicked;

    // "4000 coins", "8 powerup": the amount and the reward kind's member name.
    static std::string GetDescriptionOfItem(const WelcomeBackRewardItemPayload& payload);
    static std::string GetDescriptionOfItem(WelcomeBackRewardItemPayload::RewardType itemType, int32_t amount);
    static WelcomeBackRewardItemButton* SpawnButton(const engine::GameObject* prefab, engine::Transform* parent);

    void InvokeOnItemGiven() { OnItemGiven.Invoke(); }
    void InvokeOnButtonClicked(WelcomeBackRewardItemPayload& payload) { OnButtonClicked.Invoke(payload); }

protected:
    WelcomeBackRewardPopupBox() = default;
    // The template values only: a copy's events have no listeners of its template.
    WelcomeBackRewardPopupBox(const WelcomeBackRewardPopupBox& other)
        : engine::Behaviour(other), _welcomeBackRewardItemButtonPrefab(other._welcomeBackRewardItemButtonPrefab) {}
    // The callbacks a payload of this box gets.
    void Bind(WelcomeBackRewardItemPayload& payload);
};

class WelcomeBackBox final : public WelcomeBackRewardPopupBox {
public:
    engine::Ref<WelcomeBackRewardItemButton> _spawnedWelcomeBackButton;
    engine::Ref<engine::ui::Label> _welcomeBackTitleLabel;
    engine::Ref<engine::Transform> _buttonParent;
    engine::Ref<engine::GameObject> _welcomeBackBoxGo;

    WelcomeBackBox() = default;
    // The template values only: the spawned button is the box's.
    WelcomeBackBox(const WelcomeBackBox& other);

    void Awake() override { EnsureButton(); }
    void EnsureButton();
    void InitButton();
    void Show();
    void Hide();
    std::string GetWelcomeBackItemDescription() const;

protected:
    ENGINE_REFERENCES(WelcomeBackBox, _welcomeBackTitleLabel, _buttonParent, _welcomeBackBoxGo);
};

class BonusOfferBox final : public WelcomeBackRewardPopupBox {
public:
    static constexpr size_t BONUS_OFFER_AD_ITEM_INDEX = 0;

    engine::Ref<engine::GameObject> _bonusOfferGo;
    engine::Ref<engine::ui::Label> _bonusOfferTitleLabel;
    std::vector<engine::Ref<engine::Transform>> _buttonParents;
    std::vector<engine::Ref<WelcomeBackRewardItemButton>> _spawnedButtons;
    std::vector<std::shared_ptr<WelcomeBackRewardItemPayload>> _buttonPayloads;

    BonusOfferBox() = default;
    // The template values only: the spawned buttons and their payloads are the box's.
    BonusOfferBox(const BonusOfferBox& other);

    void Awake() override { EnsureButtons(); }
    void EnsureButtons();
    void CreateButtonPayloads();
    void SpawnButtons();
    void Show();
    void Hide();
    void UpdateButtonsWithNewItem();
    std::string GetBonusOfferAdItemDescription() const;

protected:
    ENGINE_REFERENCES(BonusOfferBox, _bonusOfferGo, _bonusOfferTitleLabel, _buttonParents);
};

} // namespace UI::Popups::WelcomeBackRewardPopupInternal

class WelcomeBackRewardPopup final : public UIPopup {
public:
    using WelcomeBackBox = UI::Popups::WelcomeBackRewardPopupInternal::WelcomeBackBox;
    using BonusOfferBox = UI::Popups::WelcomeBackRewardPopupInternal::BonusOfferBox;

    enum class PopupState : int32_t { Default = 0, OnlyWelcomeBackBoxShown = 1, OnlyBonusOfferBoxShown = 2 };

    static constexpr int32_t WELCOME_BACK_BOX_BOTTOM_PADDING = 4;
    static constexpr int32_t BONUS_OFFER_BOX_BOTTOM_PADDING = 2;
    static constexpr int32_t DEFAULT_BOTTOM_PADDING = 2;
    static constexpr float DEFAULT_POPUP_Y_POSITION = -14.8f;
    static constexpr float CENTER_POPUP_Y_POSITION = 0.0f;
    static constexpr const char* AD_OPTIONS_FORMAT = "{0};{1}";
    static constexpr const char* AD_OPTIONS_NOT_AVAILABLE_VALUE = "-1";
    static constexpr const char* kAnalyticsEvent = "WelcomeBackPopUp";

    // ---- template values
    engine::Ref<engine::Transform> _content;
    engine::Ref<UI::Generic::Layout::Layout> _contentLayout;
    engine::Ref<WelcomeBackBox> _welcomeBackBox;
    engine::Ref<BonusOfferBox> _bonusOfferBox;
    engine::Ref<engine::ui::Widget> _bottomPadding;
    std::vector<engine::Ref<engine::ui::Widget>> _widgetsToUpdateOnSizeChange;

    void Init() override;
    void Show() override;
    void ClosePopup() override;
    void OnDestroy() override;

    void SwitchToState(PopupState state);
    void OnWelcomeBackItemGiven();
    void OnBonusOfferGiven();
    void CheckIfShouldClosePopup();
    void OnWelcomeBackButtonClicked(WelcomeBackRewardItemPayload& payload);
    void OnBonusOfferButtonClicked(WelcomeBackRewardItemPayload& payload);
    void OnCloseButtonClicked();
    void ResetToDefaultPosition();
    void CenterPopup();
    void UpdatePopupWidgets();
    std::string GetAdOptionsAvailable() const;
    void LogCurrentStatus(const std::string& result);

    PopupState currentState() const { return _shown.currentState; }

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    ENGINE_REFERENCES(WelcomeBackRewardPopup, _content, _contentLayout, _welcomeBackBox, _bonusOfferBox, _bottomPadding,
                      _widgetsToUpdateOnSizeChange);

private:
    // The state and the boxes' subscriptions are the showing's; a copy takes the template values only.
    struct Shown {
        PopupState currentState = PopupState::Default;
        engine::Subscriptions connections;
    };
    engine::FreshInCopies<Shown> _shown;
};
