/*
 * Plays a short timed sequence over a full-screen backdrop: headline, cloud, checkmark, then
 * subline. Init sets texts and colours, while Show puts the moving parts back to their hidden
 * start and launches AnimateRoutine. That routine chains the two step routines, AnimateAlpha and
 * AnimateScale, waiting for a step where order matters and letting a fade run beside a scale where
 * it does not. A tap on the backdrop and the back key both end in CloseActivePopup.
 */
#include "cloudsave/popups/CloudSaveCelebrationPopup.h"

#include "cloudsave/popups/CloudSavePopupParts.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/extensions/Easings.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/popups/PopupScheme.h"
#include "ui/framework/screens/UIScreens.h"

#include <algorithm>

namespace Cloud::UI {

namespace {

using Tessal::Common::Utility::Easings;

// An empty reference is skipped, so a missing part does not stop the rest of the sequence.
void SetAlpha(const engine::Ref<engine::ui::Widget>& widget, float alpha) {
    if (engine::ui::Widget* w = widget.get()) w->SetAlpha(alpha);
}

void SetScale(const engine::Ref<engine::ui::Widget>& widget, float scale) {
    if (engine::ui::Widget* w = widget.get()) w->transform()->SetLocalScale({scale, scale, scale});
}

float Bounce(float p) {
    return Easings::BounceEaseInOut(p);
}

// About 0.70, the alpha at which the subline's fade ends; the other parts fade to 1.
constexpr float SUBLINE_ALPHA = 179.0f / 255.0f;

} // namespace

ENGINE_REMAP_REFERENCES(CloudSaveCelebrationPopup, UIPopup)

void CloudSaveCelebrationPopup::Init() {
    Localize();
    ApplyColors();
}

void CloudSaveCelebrationPopup::Localize() {
    SetText(_headline, Text("CLOUDSAVE_CELEBRATION_TOP"));
    SetText(_subline, Text("CLOUDSAVE_CELEBRATION_BOTTOM"));
}

void CloudSaveCelebrationPopup::ApplyColors() {
    const ::UI::ColorData& palette = ::UI::ColorData::instance();
    SetColors(_headline, palette.white, palette.midnight);
    SetColors(_subline, palette.white, palette.midnight);
    if (engine::ui::Widget* skyline = _skyline.get()) skyline->SetColor(palette.royale);
}

// Reset comes first so that a repeated showing does not start with the parts left visible by the
// last one.
void CloudSaveCelebrationPopup::Show() {
    Reset();
    Animate();
}

// The checkmark's scale is not reset because its first AnimateScale step sets it to 0.8. The
// skyline takes no part in the animation and stays as it is.
void CloudSaveCelebrationPopup::Reset() {
    if (engine::ui::Label* headline = _headline.get()) headline->SetAlpha(0.0f);
    SetAlpha(_cloud, 0.0f);
    SetScale(_cloud, 0.01f);
    SetAlpha(_checkmark, 0.0f);
    if (engine::ui::Label* subline = _subline.get()) subline->SetAlpha(0.0f);
}

void CloudSaveCelebrationPopup::Animate() {
    // Without this, a second showing could leave two sequences writing to the same widgets.
    StopAllCoroutines();
    StartCoroutine(AnimateRoutine());
}

void CloudSaveCelebrationPopup::BackButtonPressed() {
    CloseActivePopup();
}

void CloudSaveCelebrationPopup::PopupClicked() {
    CloseActivePopup();
}

// A step under co_yield is waited for; a step started without it runs beside the next one. The
// waited steps add up to about 1.19 seconds: 0.3 for the headline, 0.39 for the cloud, 0.2 for the
// checkmark and 0.3 for the subline, plus frame rounding.
engine::Routine CloudSaveCelebrationPopup::AnimateRoutine() {
    const engine::Ref<engine::ui::Widget> headline = _headline.get();
    const engine::Ref<engine::ui::Widget> subline = _subline.get();
    co_yield StartCoroutine(AnimateAlpha(headline, 0.3f, 0.0f, 1.0f, &Easings::Linear));
    // The fade takes 0.1 seconds and the first growth about 0.17, so the cloud is opaque at a
    // scale of roughly 0.76, before it reaches 1.2.
    StartCoroutine(AnimateAlpha(_cloud, 0.1f, 0.0f, 1.0f, &Easings::Linear));
    co_yield StartCoroutine(AnimateScale(_cloud, 1.0f / 6.0f, 0.1f, 1.2f, &Easings::Linear));
    // Each scale step starts from the value the last one ended on (1.2, then 0.9), which keeps the
    // size from jumping; change them in pairs.
    co_yield StartCoroutine(AnimateScale(_cloud, 0.125f, 1.2f, 0.9f, &Bounce));
    co_yield StartCoroutine(AnimateScale(_cloud, 0.1f, 0.9f, 1.0f, &Bounce));
    StartCoroutine(AnimateAlpha(_checkmark, 0.05f, 0.0f, 1.0f, &Easings::Linear));
    co_yield StartCoroutine(AnimateScale(_checkmark, 1.0f / 15.0f, 0.8f, 1.2f, &Easings::Linear));
    co_yield StartCoroutine(AnimateScale(_checkmark, 1.0f / 15.0f, 1.2f, 0.9f, &Bounce));
    co_yield StartCoroutine(AnimateScale(_checkmark, 1.0f / 15.0f, 0.9f, 1.0f, &Bounce));
    co_yield StartCoroutine(AnimateAlpha(subline, 0.3f, 0.0f, SUBLINE_ALPHA, &Easings::Linear));
}

// The widget and the curve are taken by value because the routine outlives the call that starts
// it. The duration is a divisor and must be above 0.
engine::Routine CloudSaveCelebrationPopup::AnimateAlpha(engine::Ref<engine::ui::Widget> widget, float duration,
                                                        float from, float to, Easing easing) {
    SetAlpha(widget, from);
    float factor = 0.0f;
    while (true) {
        // The factor is the share of the step already played. With a duration of 0.1 and frames of
        // 0.04 seconds it goes 0.4, 0.8, then 1.2 clamped to 1, and the step ends.
        factor = std::clamp(factor + engine::Time::deltaTime() / duration, 0.0f, 1.0f);
        SetAlpha(widget, engine::Mathf::Lerp(from, to, easing(factor)));
        // Yielding before the test gives the final alpha a frame of its own before the waiting
        // routine goes on.
        co_yield {};
        if (factor >= 1.0f) co_return;
    }
}

engine::Routine CloudSaveCelebrationPopup::AnimateScale(engine::Ref<engine::ui::Widget> widget, float duration,
                                                        float from, float to, Easing easing) {
    SetScale(widget, from);
    float factor = 0.0f;
    while (factor < 1.0f) {
        factor = std::clamp(factor + engine::Time::deltaTime() / duration, 0.0f, 1.0f);
        SetScale(widget, engine::Mathf::LerpUnclamped(from, to, easing(factor)));
        co_yield {};
    }
    // Sets the exact end value, so the next step starts clean even if the curve does not return
    // exactly 1 at its end.
    SetScale(widget, to);
}

namespace {

void Build(engine::GameObject& root) {
    auto* popup = root.AddComponent<CloudSaveCelebrationPopup>();
    root.AddComponent<engine::ui::Panel>();
    engine::ui::Sprite* backdrop = SpritePart(root, "Backdrop", 2000, 2000, 0, {});
    // A tap anywhere closes it.
    backdrop->gameObject()->AddComponent<engine::ui::BoxCollider>()->FitToWidget(backdrop);
    // The handler captures nothing and gets the popup as its argument; the cast holds because the
    // target registered here is that popup.
    backdrop->gameObject()->AddComponent<engine::ui::ClickEvent>()->Add(
        *popup, [](engine::Component& c) { static_cast<CloudSaveCelebrationPopup&>(c).PopupClicked(); },
        "CloudSaveCelebrationPopup.PopupClicked");
    popup->_skyline = SpritePart(root, "Skyline", 480, 80, 1, {0.0f, -60.0f, 0.0f});
    // Cloud and checkmark share the centre (0, 20), so the checkmark appears on the cloud and both
    // scale around the same point.
    popup->_cloud = SpritePart(root, "Cloud", 120, 80, 2, {0.0f, 20.0f, 0.0f});
    popup->_checkmark = SpritePart(root, "Checkmark", 40, 40, 3, {0.0f, 20.0f, 0.0f});
    popup->_headline = LabelPart(root, "Headline", 300, 40, {0.0f, 110.0f, 0.0f});
    popup->_subline = LabelPart(root, "Subline", 300, 30, {0.0f, -110.0f, 0.0f});
}

} // namespace

std::string CloudSaveCelebrationPopup::TemplatePath() {
    return PopupTemplatePath(UIScreens::CLOUDSAVE_CELEBRATION_POPUP);
}

void CloudSaveCelebrationPopup::BuildTemplate(engine::GameObject& root) {
    Build(root);
}

} // namespace Cloud::UI
