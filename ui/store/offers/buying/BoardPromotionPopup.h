#pragma once
#include "engine/scene/References.h"
#include "ui/store/offers/OfferPopup.h"

// The offer popup of a single-board promotion: the board under the menu character
// in the popup layer, its name, sticker and countdown, and the board screen's
// select button, bound to the promotion's board, which buys or selects it as the
// catalogue says and reports the outcome as the promotion's analytics.
class BoardSelectButton;

namespace UI::Popups {

class BoardPromotionPopup : public OfferPopup {
public:
    static constexpr engine::Vector3 MODEL_POSITION{-2.0f, -65.0f, 920.0f};
    static constexpr int32_t BOARD_SELECT_BUTTON_WIDTH = 135;
    static constexpr int32_t BOARD_SELECT_BUTTON_HEIGHT = 50;

    // ---- template values
    engine::Ref<engine::GameObject> _boardSelectButtonPrefab;
    engine::Ref<engine::Transform> _boardSelectButtonParent;

    // ---- set by code
    engine::Ref<BoardSelectButton> _boardSelectButton;

    BoardPromotionPopup() = default;
    BoardPromotionPopup(const BoardPromotionPopup&) = default;

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

    void OnCloseClicked() { CloseActivePopupsUpToThis(); }

protected:
    ENGINE_REFERENCES(BoardPromotionPopup, _boardSelectButtonPrefab, _boardSelectButtonParent, _boardSelectButton);
    std::shared_ptr<PromotionDefinition> LookUp() const override;
    std::string_view WrongKindText() const override { return "Current Promotion is not a board promotion."; }
    void Fill() override;
    void OnShow() override { ShowHoverboard(); }
    void OnHide() override;
    void OnGainFocus() override;
    void OnLoseFocus() override;

private:
    void ShowHoverboard();
};

} // namespace UI::Popups
