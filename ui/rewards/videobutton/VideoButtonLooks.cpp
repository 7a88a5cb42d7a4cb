/*
 * Paints an offer's payload green and builds the widgets of a rewarded-video button's template.
 * The build functions store what they create in the button's public references, which
 * RewardForVideoButton later fills with texts and colours and switches by state.
 */
#include "ui/rewards/videobutton/VideoButtonLooks.h"

#include "ads/rewardedvideo/VideoButtonPayload.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/widgets/buttons/ButtonPressedColorChange.h"
#include "ui/framework/widgets/sizing/FitSpriteToWidget.h"
#include "ui/rewards/videobutton/RewardForVideoButton.h"

namespace videobutton {

using engine::ui::Label;
using engine::ui::Sprite;
using uitemplate::Part;
using uitemplate::WidgetPart;

// Both halves get the same colours, so the button looks like one piece. This only fills the
// payload; the widgets change when Init reads it.
void PaintGreen(VideoButtonPayload& payload) {
    const UI::ColorData& palette = UI::ColorData::instance();
    payload.firstColor = palette.grass;
    payload.secondColor = palette.grass;
    payload.firstColorDark = palette.avocado;
    payload.secondColorDark = palette.avocado;
    payload.firstHighlightColor = palette.lime;
    payload.secondHighlightColor = palette.lime;
    payload.titleColor = palette.white;
    payload.descriptionColor = palette.white;
}

engine::GameObject* MakeTVIcon(engine::GameObject* prefab, engine::ui::Widget* container) {
    if (!container || !prefab) return nullptr;
    engine::GameObject* icon = engine::Instantiate(prefab, container->transform(), false);
    icon->transform()->SetLocalPosition({});
    icon->SetActive(true);
    // The fit component is optional. The container has to be set before FitNow, which measures
    // against it.
    if (auto* fit = icon->GetComponent<UI::Generic::FitSpriteToWidget>()) {
        fit->SetWidgetContainer(container);
        fit->FitNow();
    }
    return icon;
}

void BuildHalves(engine::GameObject& go, RewardForVideoButton& button, int32_t halfWidth, int32_t height) {
    // Halves 100 wide and 60 high are centred at x -50 and 50, so they meet at 0. Their highlights
    // are 30 high and centred at y 15, covering 0 to 30.
    const float x = static_cast<float>(halfWidth) / 2.0f;
    const float highlightY = static_cast<float>(height) / 4.0f;
    button._firstFill = WidgetPart<Sprite>(go, "FirstFill", halfWidth, height, 5, {-x, 0.0f, 0.0f});
    button._firstFillHighlight =
        WidgetPart<Sprite>(go, "FirstHighlight", halfWidth, height / 2, 6, {-x, highlightY, 0.0f});
    button._secondFill = WidgetPart<Sprite>(go, "SecondFill", halfWidth, height, 5, {x, 0.0f, 0.0f});
    button._secondFillHighlight =
        WidgetPart<Sprite>(go, "SecondHighlight", halfWidth, height / 2, 6, {x, highlightY, 0.0f});
    // The first half's component must be added first: Init colours the components by position.
    for (Sprite* half : {button._firstFill.get(), button._secondFill.get()})
        go.AddComponent<UI::Generic::ButtonPressedColorChange>()->_widget = half;
}

// The labels are children of their group's object, so switching the group switches them too. The
// two NoFill lines are 16 high at y 8 and -8, so they touch at 0 without overlapping.
void BuildWaitingStates(engine::GameObject& go, RewardForVideoButton& button, int32_t labelWidth) {
    button._loadingState = Part(go, "Loading");
    button._loadingLabel = WidgetPart<Label>(*button._loadingState, "Label", labelWidth, 30, 7);
    button._noFillState = Part(go, "NoFill");
    button._noVideosLabel = WidgetPart<Label>(*button._noFillState, "Label", labelWidth, 16, 7, {0.0f, 8.0f, 0.0f});
    button._noVideosTryAgainLabel =
        WidgetPart<Label>(*button._noFillState, "TryAgain", labelWidth, 16, 7, {0.0f, -8.0f, 0.0f});
}

} // namespace videobutton
