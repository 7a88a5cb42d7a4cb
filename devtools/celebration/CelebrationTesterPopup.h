#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "ui/framework/screens/UIPopup.h"

namespace DevTools {
class SelectPopupButton;
}

// "CelebrationTesterPopup": composes the celebration tester's one reward from its
// choosers (origin, type, power-up, character and outfit, board and themes, trophy,
// award tier, amount, rank), showing the rows the chosen origin and type use, and
// grants it or switches the grant at every game over.
namespace DevTools {

class CelebrationTesterPopup : public UIPopup {
public:
    // ---- template values
    engine::Ref<SelectPopupButton> _originPopupButton;
    engine::Ref<SelectPopupButton> _typePopupButton;
    engine::Ref<SelectPopupButton> _powerupPopupButton;
    engine::Ref<SelectPopupButton> _charPopupButton;
    engine::Ref<SelectPopupButton> _boardPopupButton;
    engine::Ref<SelectPopupButton> _trophyPopupButton;
    engine::Ref<SelectPopupButton> _awardPopupButton;
    engine::Ref<SelectPopupButton> _amountPopupButton;
    engine::Ref<SelectPopupButton> _zurEraRankPopupButton;
    engine::Ref<SelectPopupButton> _themesPopupButton;
    engine::Ref<engine::ui::Label> _buttonLabel;
    engine::Ref<engine::GameObject> _typeButton;
    engine::Ref<engine::GameObject> _amountButton;
    engine::Ref<engine::GameObject> _charButton;
    engine::Ref<engine::GameObject> _boardsButton;
    engine::Ref<engine::GameObject> _powerupButtons;
    engine::Ref<engine::GameObject> _trrankButton;
    engine::Ref<engine::GameObject> _awardButton;
    engine::Ref<engine::GameObject> _trophyButton;
    engine::Ref<engine::GameObject> _themesButton;
    // Stacks the shown rows, so a hidden one leaves no gap.
    engine::Ref<engine::ui::Table> _buttonTable;

    CelebrationTesterPopup() = default;
    CelebrationTesterPopup(const CelebrationTesterPopup&) = default;

    float screenOffset() const override { return -13.0f; }
    void ClosePopup() override;
    void Start() override;

    void OriginSelected();
    void TypeSelected();
    void PowerupSelected();
    void CharSelected();
    void BoardSelected();
    void OldTrophySelected();
    void AwardSelected();
    void NewAmountSelected();
    void NewRankSelected();
    void NewThemesSelected();

    void ShowDebugCelebration();
    void ToggleDebugCelebration();

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    ENGINE_REFERENCES(CelebrationTesterPopup, _originPopupButton, _typePopupButton, _powerupPopupButton,
                      _charPopupButton, _boardPopupButton, _trophyPopupButton, _awardPopupButton, _amountPopupButton,
                      _zurEraRankPopupButton, _themesPopupButton, _buttonLabel, _buttonTable, _typeButton,
                      _amountButton, _charButton, _boardsButton, _powerupButtons, _trrankButton, _awardButton,
                      _trophyButton, _themesButton);

private:
    void RepositionRows();
    bool _filled = false;
};

} // namespace DevTools
