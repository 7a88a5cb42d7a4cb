#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "game/records/BoardAbility.h"
#include "progression/records/Boards.h"
#include "ui/framework/screens/UIPopup.h"

#include <string>
#include <vector>

// "LimitedBoardPopup": the limited-time board the limited-board offer names, ridden
// by the player's character in a 3D preview, with its name, power and limited
// texts, its custom themes, the board screen's action button and a countdown to
// the offer's end (none once owned or without a limited text). Each showing starts
// at the board's own look and ends with one analytics event of what the player
// owns at closing. A resume after the offer's end closes it. Main thread only.
namespace UI::Generic {
class TimerHelper;
}
namespace UI::Screens::BoardScreenInternal {
class UIHoverboardThemeShifter;
}
class BoardSelectButton;

class LimitedBoardPopup : public UIPopup {
public:
    using BoardId = Info::Boards::BoardId;
    static constexpr const char* kClosedEvent = "Limited board popup closed";

    // ---- template values
    engine::Ref<engine::GameObject> _modelAnchor;
    engine::Ref<engine::ui::Label> _nameLabel, _staticPowerupLabel, _descriptionLabel;
    engine::Ref<engine::ui::Sprite> _powerIcon;
    engine::Ref<engine::ui::Label> _themeLimitedLabel;
    engine::Ref<engine::GameObject> _themePower;
    engine::Ref<engine::ui::Label> _themePowerLabel;
    engine::Ref<UI::Screens::BoardScreenInternal::UIHoverboardThemeShifter> _hoverboardThemeShifter;
    engine::Ref<engine::GameObject> _boardSelectButtonPrefab;
    engine::Ref<engine::ui::Widget> _boardSelectButtonParent;
    engine::Ref<engine::GameObject> _timerPrefab;
    engine::Ref<engine::ui::Widget> _timerParent;

    void Init() override;
    void Show() override;
    void Hide() override;
    void GainFocus() override;
    void LoseFocus() override;
    float screenOffset() const override { return -13.0f; }

    void UpdateUIElements();
    void UpdateThemeShifter();
    void SetupThemeShifter();
    void ShowHoverboardInMenu(bool willUpdateAnimation, bool willAllowSignatureAnimation, BoardAbility ability);
    void UpdateDisplayedModelWithTheme(BoardId boardId, int32_t themeIndex);
    void LogFlurryEvent() const;

    void ThemeButtonClicked(int32_t index);
    void OnThemeActiveStateChanged(BoardAbility ability);
    void BoardUnlocked(BoardId boardId);
    void HidePopupIfNeeded();

    BoardSelectButton* boardSelectButton() const { return _boardSelectButton.get(); }
    UI::Generic::TimerHelper* timer() const { return _timer.get(); }

protected:
    ENGINE_REFERENCES(LimitedBoardPopup, _modelAnchor, _themePower, _boardSelectButtonPrefab, _timerPrefab, _nameLabel,
                      _staticPowerupLabel, _descriptionLabel, _themeLimitedLabel, _themePowerLabel, _powerIcon,
                      _hoverboardThemeShifter, _boardSelectButtonParent, _timerParent, _boardSelectButton, _timer);
    static BoardId Board();
    static int32_t ShownTheme();

    engine::Ref<BoardSelectButton> _boardSelectButton;
    engine::Ref<UI::Generic::TimerHelper> _timer;

private:
    // Subscriptions belong to the showing; a copy starts without any.
    engine::Subscriptions _shown;
};
