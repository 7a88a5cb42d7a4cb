#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/ui/input/PointerHandler.h"
#include "foundation/Event.h"
#include "ui/framework/screens/UIPopup.h"

#include <string>

// "SaveMePopup": the revive offer after a crash. A clock drains in game time; a
// keys button pays the price of SaveMeManager (or, short of keys, hands over to the
// store's key purchase) and a video button asks for a revive video (or, with none
// cached and the always-on button, opens "SaveMeVideoPopup"). The clock running
// out, the cancel button once the clock has run a second, or the back key decline
// the revive, which ends the run. Every rule is SaveMeManager's; the popup presents
// the offer and routes the taps. Main thread only.
namespace UI::Generic::Layout {
class Layout;
}

// The offer's clock face: a filled sprite.
class SaveMeAnimateClock : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Sprite> clockSprite;

    void FillSpriteAmount(float amount);

protected:
    ENGINE_REFERENCES(SaveMeAnimateClock, clockSprite);
};

class SaveMePopup : public UIPopup {
public:
    static constexpr int32_t BACKGROUND_DEFAULT_HEIGHT = 233;
    static constexpr int32_t VIDEO_BUTTON_HEIGHT = 76;
    static constexpr int32_t KEY_BUTTON_HEIGHT = 62;

    // ---- template values
    engine::Ref<SaveMeAnimateClock> _saveMeAnimateClock;
    engine::Ref<engine::ui::Label> _saveMeButtonLabel;
    engine::Ref<engine::ui::Label> _keyCostLabel;
    engine::Ref<UI::Generic::Layout::Layout> _keyHorizontalLayout;
    engine::Ref<engine::ui::Label> _freeLabel;
    engine::Ref<engine::ui::Widget> _bgFill;
    engine::Ref<UI::Generic::Layout::Layout> _buttonLayout;
    engine::Ref<engine::GameObject> _watchAdButton;
    engine::Ref<engine::GameObject> _keyButton;
    engine::Ref<engine::ui::Widget> _animatedTVIconContainer;
    engine::Ref<engine::GameObject> _animatedTVIconPrefab;

    // Seconds left on the clock; below 0 the empty clock shows.
    float animTimeLeft = 0.0f;

    SaveMePopup() = default;
    SaveMePopup(const SaveMePopup& other);

    void Init() override;
    void Show() override;
    void Hide() override;
    bool ShouldShowTopBar() const override { return false; }
    void BackButtonPressed() override;

    void UpdateButtonStates();
    // The clock from its full length.
    void StartCountdown();
    void OnWatchAdClicked();
    void OnSpendKeysClicked();
    void ReviveWithKeys();

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    ENGINE_REFERENCES(SaveMePopup, _saveMeAnimateClock, _saveMeButtonLabel, _keyCostLabel, _keyHorizontalLayout,
                      _freeLabel, _bgFill, _buttonLayout, _watchAdButton, _keyButton, _animatedTVIconContainer,
                      _animatedTVIconPrefab);

private:
    engine::Routine StartClockAnimation();
    void OnShowVideoFailure();
    void OnVideoOverlayClosed();
    void CreateTVIcon();
    void CreateCoinbox();
    void StopClock();

    engine::RoutineHandle _countdownCoroutine;
    float _timeOutAnimationDuration = 8.0f;
    engine::Ref<engine::GameObject> _coinboxInstance;
    Connection _videoFailed;
    Connection _overlayClosed;
    Connection _applicationResumed;
};

// The offer's cancel button: declines once the clock has run for a second; while a
// revive video was asked for, it starts the clock again instead.
class SaveMeCancelButton : public engine::Behaviour, public engine::ui::IPointerHandler {
public:
    engine::Ref<SaveMePopup> _saveMePopup;

    void OnClick() override;
    // Closes the popups up to the offer and declines the revive.
    static void CloseSaveMe();

protected:
    ENGINE_REFERENCES(SaveMeCancelButton, _saveMePopup);
};
