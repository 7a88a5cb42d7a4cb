#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "ui/framework/screens/UIPopup.h"

// "BirthdayBoardPopup": the anniversary board for one rewarded video. It shows the
// board under the player's character, a countdown to the board's built-in end and
// a button that plays the video when one is ready and otherwise says none is.
// Watching to the end unlocks the board, makes it the current board and
// celebrates it. A tap is checked against the ad system again: a video cached at
// an earlier showing may be gone by then. Main thread only.
namespace UI::Generic {
class TimerHelper;
namespace Layout {
class Layout;
class HorizontalLayout;
} // namespace Layout
} // namespace UI::Generic
class UIButtonOverlayOff;

class BirthdayBoardPopup : public UIPopup {
public:
    // ---- template values
    engine::Ref<engine::GameObject> _boardAnchor;
    engine::Ref<engine::ui::Label> _popupTitle, _popupSubTitle;
    engine::Ref<engine::GameObject> _timerPrefab;
    engine::Ref<engine::Transform> _timerContainer;
    engine::Ref<UI::Generic::Layout::Layout> _timerLayout;
    engine::Ref<engine::ui::Sprite> _backgroundSprite;
    // The row of the button's icon and label.
    engine::Ref<UI::Generic::Layout::HorizontalLayout> _horizontalLayout;
    engine::Ref<UIButtonOverlayOff> _buttonOverlay;
    engine::Ref<engine::GameObject> _tvIcon, _noConnectionIcon;
    engine::Ref<engine::ui::Label> _buttonLabel;

    BirthdayBoardPopup() = default;

    void Init() override;
    void Show() override;
    void Hide() override;
    float screenOffset() const override { return -13.0f; }

    void OnClick();
    void UpdateButton();

    bool buttonActive() const { return _shown._buttonActive; }
    UI::Generic::TimerHelper* timer() const { return _shown._timer.get(); }

protected:
    ENGINE_REFERENCES(BirthdayBoardPopup, _boardAnchor, _timerPrefab, _tvIcon, _noConnectionIcon, _popupTitle,
                      _popupSubTitle, _buttonLabel, _backgroundSprite, _buttonOverlay, _timerContainer, _timerLayout,
                      _horizontalLayout);

private:
    void SetButtonState(bool active);
    void OnVideoWatched();

    // The timer it made and whether its button works; a copy makes its own.
    struct Shown {
        engine::Ref<UI::Generic::TimerHelper> _timer;
        bool _buttonActive = false;
    };
    engine::FreshInCopies<Shown> _shown;
};
