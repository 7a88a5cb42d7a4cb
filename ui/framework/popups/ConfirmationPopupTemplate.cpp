// The confirmation popup's template, built in code: the house frame (background,
// body, outline, close button), the title and description labels and the green and
// red buttons, whose clicks answer the question.
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/animations/UIScaleAnimation.h"
#include "ui/framework/buttons/UIButtonChangeScreen.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/effects/rendering/PanelPixelFix.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/popups/ConfirmationPopup.h"
#include "ui/framework/popups/PopupScheme.h"
#include "ui/framework/screens/PopupTemplateTable.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/layouts/LinearLayout.h"

#include <string>

namespace {

using uitemplate::Part;
// The sprite comes back already sized and placed in depth, so a caller can hang further parts on
// its object. Among these parts the higher depth is drawn on top.
engine::ui::Sprite* SpritePart(engine::GameObject& parent, std::string name, int32_t width, int32_t height,
                               int32_t depth, engine::Vector3 position = {}) {
    auto* sprite = Part(parent, std::move(name), position)->AddComponent<engine::ui::Sprite>();
    sprite->SetDimensions(width, height);
    sprite->SetDepth(depth);
    return sprite;
}

// Text too long for the box is shrunk to fit, so a long translation of a title or an answer stays
// inside its width and height.
engine::ui::Label* LabelPart(engine::GameObject& parent, std::string name, int32_t width, int32_t height, int32_t depth,
                             engine::Vector3 position = {}) {
    auto* label = Part(parent, std::move(name), position)->AddComponent<engine::ui::Label>();
    label->SetDimensions(width, height);
    label->SetDepth(depth);
    label->SetOverflowMethod(engine::ui::Overflow::ShrinkContent);
    return label;
}

// A button of the common look in the answers' row; its click calls the popup's answer.
engine::ui::Label* AnswerButton(engine::GameObject& row, ConfirmationPopup& popup, std::string name, ButtonType type,
                                engine::ui::ClickEvent::Method answer, std::string answerName) {
    // The fill's own object is the button: collider, look and click list all sit on it. The
    // overlay at depth 5 and the label at depth 6 are its children and lie over the fill at 4.
    engine::ui::Sprite* fill = SpritePart(row, std::move(name), 110, 44, 4);
    engine::GameObject* button = fill->gameObject();
    engine::ui::Sprite* overlay = SpritePart(*button, "Overlay", 104, 20, 5, {0.0f, 9.0f, 0.0f});
    engine::ui::Label* label = LabelPart(*button, "Label", 100, 30, 6);
    button->AddComponent<engine::ui::BoxCollider>()->FitToWidget(fill);
    auto* look = button->AddComponent<UIButtonOverlayOff>();
    look->fillWithPrimeColor = button;
    look->_overlay = overlay;
    look->buttonType = type;
    // The click list hands the popup back as a plain component, and the answer casts it to
    // ConfirmationPopup. The cast holds because this parameter accepts nothing else.
    button->AddComponent<engine::ui::ClickEvent>()->Add(popup, answer, std::move(answerName));
    return label;
}

// Names and components matter more here than the frame's sizes: PopupScheme finds the parts by
// name afterwards and restyles them. The labels and answers keep the places given here.
void Build(engine::GameObject& root) {
    // The popup must be on the root: both answers are bound to it, and the scheme throws when it
    // wires the close button and finds no UIPopup there.
    auto* popup = root.AddComponent<ConfirmationPopup>();
    auto* panel = root.AddComponent<engine::ui::Panel>();
    // On whole units, so the frame's edges fall on pixels wherever the popup is put.
    root.AddComponent<UI::Effects::PanelPixelFix>()->panel = panel;
    root.AddComponent<PopupScheme>()->_size = PopupScheme::Size::Medium;

    // Two by two is only a starting size, since SetupBg anchors this sprite to the whole root.
    SpritePart(root, "0Background", 2, 2, 0);
    // The scheme keeps this height, as 230 is below its maximum of 432, and sets the medium width
    // of 280 again.
    engine::ui::Sprite* fill = SpritePart(root, "1BGFill", 280, 230, 1);
    engine::GameObject& body = *fill->gameObject();
    SpritePart(body, "Outline", 280, 230, 0);
    popup->_title = LabelPart(body, "Title", 230, 30, 3, {0.0f, 82.0f, 0.0f});
    popup->_description = LabelPart(body, "Description", 240, 90, 3, {0.0f, 12.0f, 0.0f});
    // The two answers side by side, centred under the texts.
    engine::GameObject* answers = Part(body, "Answers", {0.0f, -72.0f, 0.0f});
    answers->AddComponent<engine::ui::Widget>()->SetDimensions(240, 44);
    auto* row = answers->AddComponent<UI::Generic::Layout::LinearLayout>();
    row->_updateManually = false;
    // Two answers of 110 with this gap take 238 of the row's 240 units.
    row->_horizontalSpacing = 18;
    popup->_greenButtonText = AnswerButton(
        *answers, *popup, "GreenButton", ButtonType::Primary,
        [](engine::Component& c) { static_cast<ConfirmationPopup&>(c).GreenClicked(); },
        "ConfirmationPopup.GreenClicked");
    // Rings pulse out from behind the answer that keeps the player in.
    engine::ui::Sprite* pulse =
        SpritePart(*popup->_greenButtonText->transform()->parent()->gameObject(), "Pulse", 110, 44, 3);
    // Depth 3 keeps the ring under the fill at 4. At scale 1.3 its width grows from 110 to 143,
    // about 16.5 more on each side, which stays short of the red button 18 units away.
    auto* rings = pulse->gameObject()->AddComponent<UI::Generic::UIScaleAnimation>();
    rings->_scaleRange = {1.0f, 1.3f};
    rings->_fadeFrom = 0.5f;
    rings->_fadeTo = 0.0f;
    popup->_redButtonText = AnswerButton(
        *answers, *popup, "RedButton", ButtonType::Exit,
        [](engine::Component& c) { static_cast<ConfirmationPopup&>(c).RedClicked(); }, "ConfirmationPopup.RedClicked");
    // No position is given because the scheme anchors the button to the body's corner, at this
    // same size of 32.
    engine::ui::Sprite* close = SpritePart(body, "1CloseButton", 32, 32, 7);
    // The toolkit's pressed colours, which the frame swaps for the house's.
    close->gameObject()->AddComponent<engine::ui::Button>();
    // This only marks the button as closing the popup: SetupCloseButton swaps it for a click list.
    // Adding a ClickEvent here as well would make that step throw.
    close->gameObject()->AddComponent<UIButtonChangeScreen>()->screenChangeType =
        UIButtonChangeScreen::ScreenChangeType::ClosePopup;
}

} // namespace

std::string ConfirmationPopup::TemplatePath() {
    return PopupTemplateTable::PathOf(UIScreens::CONFIRMATION_POPUP);
}

// Framed returns a builder, which is run at once on the root: first Build, then the scheme that
// Build put there.
void ConfirmationPopup::BuildTemplate(engine::GameObject& root) {
    PopupScheme::Framed(Build)(root);
}
