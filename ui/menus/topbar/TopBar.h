#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"
#include "progression/records/UpgradeType.h"
#include "ui/framework/controller/ITopBar.h"

#include <cstdint>
#include <string>
#include <vector>

// The header strip over every menu screen: high score, hoverboards, coins and keys,
// and the settings button. It slides in and out (0.25 s on real time, two frames
// after the request, so a hide and show within two frames move nothing) as the
// screen or popup on top asks; taps are honoured only while it stands still. Its
// counters follow the save's events unless locked (the game-over count-up holds
// the coins), in compact form ("12.3K") or, on the screens and popups listed in the
// template, as full numbers. Before the first-run tutorial only the left part shows.
namespace UI::Generic::Layout {
class Layout;
}
class TutorialIconAnimation;

class TopBar : public engine::Behaviour, public ITopBar {
public:
    enum class AnimationDirection : int32_t { None = 0, In = 1, Out = 2 };

    static constexpr float SHOWN_POSITION = 0.0f;
    static constexpr int32_t FRAME_DELAYS_BEFORE_ANIMATION = 2;
    static constexpr float kMaxSlideStep = 0.075f; // seconds a frame
    static constexpr int32_t kDefaultWidth = 320;
    static constexpr int32_t kDefaultHeight = 26;

    // ---- template values
    engine::Ref<engine::ui::Sprite> _background, _settingsIcon;
    engine::Ref<engine::ui::Widget> _coinboxFunds, _coinboxFundsBackground;
    std::vector<engine::Ref<engine::ui::Sprite>> _buttonBackgrounds, _buttonShadows;
    engine::Ref<engine::ui::Label> _scoreLabel, _hoverboardsLabel, _keysLabel, _coinsLabel, _dummyCurrency;
    engine::Ref<UI::Generic::Layout::Layout> _leftLayout, _centerLayout, _rightLayout;
    engine::Ref<TutorialIconAnimation> _hoverboardTutorial;
    std::vector<engine::Ref<engine::ui::BoxCollider>> _clickAreasLockedDuringTutorial;
    engine::Ref<engine::ui::Widget> _currencyBackground, _currencyShadow, _scoreBackground, _scoreShadow,
        _scoreContainer, _currencyTextWidget, _currencyContainer;
    std::vector<std::string> _screensToDisplayFullStats;
    std::vector<std::string> _popupsToDisplayFullStats;
    float _animationDuration = 0.25f;
    float _startDelay = 0.2f;
    float _fadeDuration = 0.1f;
    float _extendDuration = 0.3f;
    int32_t _labelExtention = 20;
    int32_t _shadowOffset = 14;
    float _widthThreshold = 0.05f;

    TopBar() = default;

    void Init(const TopBarPayload& payload) override;
    void ShowTopBar(bool show) override;
    static int32_t GetTopBarOffset() { return _topBarOffset; }

    void SetHighScore(int32_t newScore, bool align);
    void SetHoverboards(int32_t hoverboards, bool align);
    void SetCoins(int32_t coins, bool align);
    void SetKeys(int32_t keys, bool align);
    void BeforeCountUp(int32_t newCoinAmount);
    void UpdateCoinBoxLayout();
    void SetCoinsLock(bool value);
    void SetHighScoreLock(bool value);
    void SetKeysLock(bool value);
    void SetHoverboardLock(bool value);

    void SettingsClicked();
    void ScoreClicked();
    void HoverboardsClicked();
    void CoinboxClicked();

    void Align();
    bool isExtended() const { return _shown._isExtended; }
    bool interactionAllowed() const { return _shown._interactionAllowed; }
    bool coinsLocked() const { return _shown._coinsLocked; }
    // The coin and key labels' texts.
    std::string coinsText() const;
    std::string keysText() const;
    AnimationDirection direction() const { return _shown._currentAnimationDirection; }
    float hiddenPosition() const { return _shown._hiddenPosition; }
    static bool IsDigitsOnly(const std::string& str);

    void Update() override;
    void OnDestroy() override;

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    ENGINE_REFERENCES(TopBar, _background, _settingsIcon, _coinboxFunds, _coinboxFundsBackground, _buttonBackgrounds,
                      _buttonShadows, _scoreLabel, _hoverboardsLabel, _keysLabel, _coinsLabel, _dummyCurrency,
                      _leftLayout, _centerLayout, _rightLayout, _hoverboardTutorial, _clickAreasLockedDuringTutorial,
                      _currencyBackground, _currencyShadow, _scoreBackground, _scoreShadow, _scoreContainer,
                      _currencyTextWidget, _currencyContainer);

private:
    void SetupBasic();
    void Subscribe();
    void HighScoreChanged();
    void CoinsChanged();
    void KeysChanged();
    void HoverboardsChanged();
    void PowerupsChanged(UpgradeType powerup, int32_t amount);
    void OnPopupShown(const std::string& popup);
    void ChangedScreen(const std::string& screen);
    void Expand();
    void Shrink();
    void OnTweenFinishedOut();
    void OnTweenFinishedIn();
    void OnContainerChange();
    void OnTweenFinish();
    void FixWidth();
    void ReanchorCoinBox();
    void ShrinkScoreIfNeeded();
    void FadeCurrencyText(float alpha, void (TopBar::*then)());
    bool showHoverboardTutorial() const;
    void DetermineHoverboardTutorialVisibility();
    void CloseOtherPopups(const std::vector<std::string>& excludedPopups);
    void ShowOrClosePopup(std::string_view popupName);
    // A button's own popup, alone: any other closes, then it opens, or closes when queued.
    void TogglePopupAlone(std::string_view popupName);
    bool IsTopScreen(std::string_view name) const;
    bool InList(const std::vector<std::string>& list, const std::string& name) const;

    static inline int32_t _topBarOffset = 0;

    // What it was set up with, its animation and what is locked; a copy starts anew.
    struct Shown {
        TopBarPayload _payload{kDefaultWidth, kDefaultHeight};
        bool _hasPayload = false;
        AnimationDirection _currentAnimationDirection = AnimationDirection::None;
        float _hiddenPosition = 0.0f;
        int32_t _currentFrameDelays = 0;
        float _currentFactor = 1.0f;
        bool _interactionAllowed = true;
        bool _isExtended = false;
        // The coin and key labels carry the extra width of full numbers; narrowing
        // gives back only what widening gave.
        bool _labelsWidened = false;
        bool _useTweens = false;
        bool _highScoreLocked = false;
        bool _coinsLocked = false;
        bool _keysLocked = false;
        bool _hoverboardsLocked = false;
    };
    engine::FreshInCopies<Shown> _shown;
    static constexpr size_t kPartsRoom = 64;
    // What it moves and listens to; a copy finds and subscribes its own.
    struct Below {
        std::vector<UI::Generic::Layout::Layout*> _layoutsBelow;
        std::vector<engine::ui::Widget*> _widgetsBelow;
        engine::Subscriptions _subscriptions;
        engine::Subscription _fadeFinished;
        engine::Subscription _widthFinished;
    };
    engine::FreshInCopies<Below> _below;
};
