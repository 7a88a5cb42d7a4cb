/*
 * Runs the header: its texts and colours, a replaceable icon, a slot for the page's own item, and
 * the effect of a rising multiplier. After CreateTemplate and a copy, Setup fills the header and
 * puts the effect back to rest. The effect has two entries: UpdateMultiplierText shows a text it
 * is given and is driven by timers, while PlayMultiplierAnimations works the text out from the
 * mission set and runs on the header's routines. Both drive the same multiplier and shadow labels;
 * the icon and the flash made along the way are kept in _made.
 */
#include "ui/rewards/challenges/PageTop.h"

#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/extensions/Easings.h"
#include "foundation/extensions/GameObjectExtensions.h"
#include "foundation/extensions/UIExtensionsModels.h"
#include "foundation/scheduling/timers/Timer.h"
#include "progression/missions/MissionsManager.h"
#include "track/placeholders/PlaceholderLifecycle.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/rewards/RefParts.h"

#include <algorithm>

namespace {

using engine::ui::Label;
using engine::ui::Sprite;
using Tessal::Common::Utility::Easings;

// The multiplier shown by MultiplierStepText stops here.
constexpr int32_t kMaxMultiplier = 30;
constexpr int32_t kBlinkFontSize = 43;

// An empty reference is passed over, so an effect can run on after its label is gone.
void Scale(const engine::Ref<Label>& label, engine::Vector3 scale) {
    if (Label* l = label.get()) l->transform()->SetLocalScale(scale);
}

engine::Vector3 Grown(engine::Vector3 amount, float by) {
    return {1.0f + amount.x * by, 1.0f + amount.y * by, 1.0f + amount.z * by};
}

// Up and back down over the effect.
engine::AnimationCurve Pop() {
    // Each key begins with its time and value. Time is a share of the effect's duration, so a 0.5
    // s effect peaks at 0.25 s.
    return engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
}

} // namespace

ENGINE_REMAP_REFERENCES(PageTop, engine::Behaviour)

engine::GameObject* PageTop::CreateTemplate() {
    using uitemplate::Part;
    using uitemplate::WidgetPart;
    engine::GameObject* root = engine::GameObject::CreateAsset("PageTop");
    auto* top = root->AddComponent<PageTop>();
    top->_mainTitle = WidgetPart<Label>(*root, "MainTitle", 160, 28, 4, {-30.0f, 20.0f, 0.0f});
    top->_subtitle = WidgetPart<Label>(*root, "Subtitle", 160, 20, 4, {-30.0f, -4.0f, 0.0f});
    top->_slotForItemLoad = Part(*root, "Slot", {-30.0f, -30.0f, 0.0f});
    // Each splat's shadow sits 2 units lower than the splat.
    top->_bubbleSplatShadow = WidgetPart<Sprite>(*root, "BubbleShadow", 64, 64, 1, {80.0f, 2.0f, 0.0f});
    top->_bubbleSplat = WidgetPart<Sprite>(*root, "Bubble", 64, 64, 2, {80.0f, 4.0f, 0.0f});
    top->_starSplatShadow = WidgetPart<Sprite>(*root, "StarShadow", 64, 64, 1, {80.0f, 2.0f, 0.0f});
    top->_starSplat = WidgetPart<Sprite>(*root, "Star", 64, 64, 2, {80.0f, 4.0f, 0.0f});
    top->_multiplierText = WidgetPart<Label>(*root, "Multiplier", 60, 30, 5, {80.0f, 4.0f, 0.0f});
    top->_shadowAnimText = WidgetPart<Label>(*root, "MultiplierShadow", 60, 30, 4, {80.0f, 4.0f, 0.0f});
    top->_starBurstVFX = Part(*root, "StarBurst", {80.0f, 4.0f, 0.0f});
    top->_iconGuide = WidgetPart<engine::ui::Widget>(*root, "IconGuide", 40, 40, 3, {-95.0f, 10.0f, 0.0f});
    // At the same spot as the icon guide, so an icon centred on the anchor lies over the widget it
    // is sized by.
    top->_iconAnchor = Part(*root, "IconAnchor", {-95.0f, 10.0f, 0.0f})->transform();
    top->_iconScaleEffectCurve = Pop();
    top->_shadowAlphaEffectCurve = Pop();
    // Ends at 1 and not at 0 like the other two curves, so AnimateShadowExpansion has to put the
    // scale back itself.
    top->_shadowExpansionEffectCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    return root;
}

engine::Transform* PageTop::icon() const {
    return _made.icon.get();
}

void PageTop::MakeIcon(const TopIconPayload& payload) {
    // The old icon goes even if no new one can be made, so a payload without a prefab clears the
    // icon.
    rewards::DestroyAndForget(_made.icon);
    engine::Transform* anchor = _iconAnchor.get();
    if (!anchor || !payload.iconPrefab) return;
    engine::GameObject* made = engine::Instantiate(payload.iconPrefab, anchor, false);
    made->SetActive(true);
    _made.icon = made->transform();
    engine::Ref<PageTop> self(this);
    engine::Ref<engine::Transform> icon(made->transform());
    // The references and the payload are captured by value, as the call runs a frame later, when
    // the caller's payload may no longer exist.
    Tessal::Common::Timer::Timer::ExecuteNextFrame([self, icon, payload] {
        // A later icon has replaced this one by then, or the header is gone.
        PageTop* top = self.get();
        if (!top || !icon || top->_made.icon.get() != icon.get()) return;
        top->FitIcon(payload);
    });
    // Looks among sleeping children too, and spawns now, ahead of the fit a frame later.
    if (auto* spawner = made->GetComponentInChildren<PlaceholderLifecycle>(true)) spawner->Spawn();
}

// The order matters: the icon is sized to the guide, put at the anchor and centred, and only then
// given the payload's offsets, which are relative to that fitted state.
void PageTop::FitIcon(const TopIconPayload& payload) {
    engine::Transform* icon = _made.icon.get();
    engine::Transform* anchor = _iconAnchor.get();
    if (!icon || !anchor) return;
    Tessal::Common::Extensions::GameObjectExtensions::SetLayerRecursively(icon->gameObject(),
                                                                          anchor->gameObject()->layer());
    using Tessal::Common::Extensions::Models::UIExtensions;
    if (const engine::ui::Widget* guide = _iconGuide.get())
        UIExtensions::FitHeightToWidget(*icon, *guide, nullptr, 1.0f, 2);
    icon->SetLocalPosition({});
    UIExtensions::OffsetToCenter(*icon);
    AdjustIcon(payload.localPositionOffset, payload.localRotationOffsetEuler, payload.localScaleOffset);
}

void PageTop::AdjustIcon(engine::Vector3 localPositionOffset, engine::Vector3 localRotationOffsetEuler,
                         engine::Vector3 localScaleOffset) {
    engine::Transform* icon = _made.icon.get();
    if (!icon) return;
    icon->SetLocalPosition(icon->localPosition() + localPositionOffset);
    icon->SetLocalRotation(icon->localRotation() * engine::Quaternion::Euler(localRotationOffsetEuler));
    icon->SetLocalScale(engine::Vector3::Scale(icon->localScale(), localScaleOffset));
}

void PageTop::Setup(const EventsPageTopPayload& payload) {
    if (Label* title = _mainTitle.get()) {
        title->SetText(payload.mainTitle);
        title->SetColor(payload.mainColor);
    }
    if (Label* subtitle = _subtitle.get()) {
        subtitle->SetText(payload.subTitle);
        subtitle->SetColor(payload.subTitleColor);
    }
    // Both splats take the colour, whichever of them is shown.
    for (const engine::Ref<Sprite>* splat : {&_bubbleSplat, &_starSplat})
        if (Sprite* s = splat->get()) s->SetColor(payload.splatColor);
    for (const engine::Ref<Sprite>* shadow : {&_bubbleSplatShadow, &_starSplatShadow})
        if (Sprite* s = shadow->get()) s->SetColor(payload.splatShadowColor);
    SetMultiplier(payload.multiplierText);
    if (Sprite* bubble = _bubbleSplat.get())
        bubble->gameObject()->SetActive(payload.topSplatType == TopSplatType::Bubble);
    if (Sprite* star = _starSplat.get()) star->gameObject()->SetActive(payload.topSplatType == TopSplatType::Star);
    ResetAnimations();
}

// The shadow carries the same text as the number, so the two are set together.
void PageTop::SetMultiplier(const std::string& text) {
    if (Label* shadow = _shadowAnimText.get()) shadow->SetText(text);
    if (Label* multiplier = _multiplierText.get()) multiplier->SetText(text);
}

// Puts the labels at their normal size, the shadow asleep but opaque, the burst off, and removes a
// flash still on show.
void PageTop::ResetAnimations() {
    Scale(_multiplierText, {1.0f, 1.0f, 1.0f});
    if (Label* shadow = _shadowAnimText.get()) {
        shadow->gameObject()->SetActive(false);
        shadow->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        shadow->SetAlpha(1.0f);
    }
    if (engine::GameObject* burst = _starBurstVFX.get()) burst->SetActive(false);
    rewards::DestroyAndForget(_made.blinkImage);
}

// The maker runs during this call and is not kept. It has to put its object under the slot itself;
// its result is returned as it is, null included.
engine::GameObject* PageTop::MakeSlotItem(const std::function<engine::GameObject*(engine::GameObject&)>& maker) {
    engine::GameObject* slot = _slotForItemLoad.get();
    if (!slot) {
        engine::Debug::LogError("No slot for item in the page header", this);
        return nullptr;
    }
    return maker(*slot);
}

engine::GameObject* PageTop::MakeSlotCopy(engine::GameObject* original) {
    return MakeSlotItem([original](engine::GameObject& slot) -> engine::GameObject* {
        if (!original) return nullptr;
        engine::GameObject* made = engine::Instantiate(original, slot.transform(), false);
        made->SetActive(true);
        // Applied to the whole copy, since its children may come with other layers than the
        // slot's.
        Tessal::Common::Extensions::GameObjectExtensions::SetLayerRecursively(made, slot.layer());
        return made;
    });
}

void PageTop::UpdateMultiplierText(const std::string& newText, bool useEffect) {
    if (!_multiplierText) return;
    if (!useEffect) {
        SetMultiplier(newText);
        return;
    }
    // Timers, not the header's routines: the new text lands even if the page is hidden meanwhile.
    using Tessal::Common::Timer::Timer;
    engine::Ref<PageTop> self(this);
    // The text changes as the shadow appears: with the default values the pop runs from 0 to 0.5
    // s, and the new number lands at 0.5 s.
    Timer::ExecuteWithDelay(_shadowAlphaEffectDelay, [self, newText] {
        if (PageTop* top = self.get()) top->SetMultiplier(newText);
    });
    // Wraps an effect for a timer. The returned closure has its own copies of the reference and
    // the method, so it does not depend on this function still running.
    const auto animate = [self](engine::Routine (PageTop::*effect)()) {
        return [self, effect] {
            // A hidden header has no effect to show.
            PageTop* top = self.get();
            if (top && top->gameObject()->activeInHierarchy()) top->StartCoroutine((top->*effect)());
        };
    };
    Timer::ExecuteWithDelay(_iconScaleEffectDelay, animate(&PageTop::AnimateIconScale));
    Timer::ExecuteWithDelay(_shadowAlphaEffectDelay, animate(&PageTop::AnimateShadowAlpha));
    Timer::ExecuteWithDelay(_shadowExpansionEffectDelay, animate(&PageTop::AnimateShadowExpansion));
}

void PageTop::PlayMultiplierAnimations() {
    // By default the step comes at 0.5 s, when the pop ends, and the flash lasts to about 0.55 s,
    // the time GetMultiplierAnimationDuration gives; the shadow goes on to 1.0 s. These are the
    // header's own routines, so hiding it meanwhile can cut the step off, unlike the timers above.
    StartCoroutine(Delay(_iconScaleEffectDelay + _iconScaleEffectDuration, [this] { MultiplierStep(); }));
    StartCoroutine(Delay(_iconScaleEffectDelay, [this] { StartCoroutine(AnimateIconScale()); }));
    StartCoroutine(Delay(_shadowAlphaEffectDelay, [this] { StartCoroutine(AnimateShadowAlpha()); }));
    StartCoroutine(Delay(_shadowExpansionEffectDelay, [this] { StartCoroutine(AnimateShadowExpansion()); }));
}

std::string PageTop::MultiplierStepText(int32_t currentMissionSet) {
    // Set 4 gives "x5" and set 29 gives "x30"; from 30 on it stays "x30".
    return "x" + std::to_string(currentMissionSet < kMaxMultiplier ? currentMissionSet + 1 : kMaxMultiplier);
}

engine::ui::Label* PageTop::blinkImage() const {
    return _made.blinkImage.get();
}

engine::Routine PageTop::Delay(float delay, std::function<void()> action) {
    // A delay of zero or less goes to the action without a wait.
    if (delay > 0.0f) co_yield engine::WaitForSecondsRealtime{delay};
    action();
}

void PageTop::MultiplierStep() {
    // The mission set is read when the step fires, not when it was queued. The text is set before
    // the shadow is copied below, so the flash shows the new number.
    SetMultiplier(MultiplierStepText(MissionsManager::Instance().currentMissionSet()));
    if (Label* shadow = _shadowAnimText.get()) {
        // A flash left from an earlier step is removed first, so two never lie on each other.
        if (Label* old = _made.blinkImage.get()) engine::Destroy(old->gameObject());
        engine::GameObject* copy = engine::Instantiate(shadow->gameObject(), shadow->transform()->parent());
        Label* blink = copy->GetComponent<Label>();
        blink->SetDepth(shadow->depth() + 1);
        blink->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
        blink->SetFontSize(kBlinkFontSize);
        // The shadow may be asleep or partly grown when it is copied, so the copy's scale and
        // active state are set afresh.
        copy->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        copy->SetActive(true);
        _made.blinkImage = blink;
    }
    if (engine::GameObject* burst = _starBurstVFX.get()) {
        // Off and on again, so a burst still awake from an earlier step starts over.
        burst->SetActive(false);
        burst->SetActive(true);
    }
    // Needs _made.blinkImage in place, as the fade picks up its label from there.
    StartCoroutine(FadeOutBlinkImage());
}

engine::Routine PageTop::FadeOutBlinkImage() {
    // Holds on to its own flash, so a fade still running does not touch the one a later step
    // makes.
    engine::Ref<Label> blink = _made.blinkImage;
    const float start = blink ? blink->alpha() : 0.0f;
    float t = 0.0f;
    while (t <= _blinkEffectDuration) {
        // Looked up again after every yield, as Setup or a newer step may have destroyed the label
        // in between.
        Label* b = blink.get();
        if (!b) co_return;
        // Fast at first, then slower: from the starting alpha of 0.5, half the time leaves 0.5 -
        // 0.5 * 0.75 = 0.125.
        b->SetAlpha(start + (0.0f - start) * Easings::QuadraticEaseOut(t / _blinkEffectDuration));
        t += engine::Time::unscaledDeltaTime();
        co_yield {};
    }
    if (Label* b = blink.get()) engine::Destroy(b->gameObject());
}

engine::Routine PageTop::AnimateIconScale() {
    float t = 0.0f;
    while (t <= _iconScaleEffectDuration) {
        // Time moves on before the curve is read, so the last pass reads it past the end of the
        // effect. The label returns to its normal size because the curve ends at 0; a curve ending
        // elsewhere would leave it scaled.
        t += engine::Time::unscaledDeltaTime();
        Scale(_multiplierText,
              Grown(_iconScaleEffectAmount, _iconScaleEffectCurve.Evaluate(t / _iconScaleEffectDuration)));
        co_yield {};
    }
}

engine::Routine PageTop::AnimateShadowAlpha() {
    // Both shadow effects wake the label, since each has its own delay and either may start first.
    if (Label* shadow = _shadowAnimText.get()) shadow->gameObject()->SetActive(true);
    float t = 0.0f;
    while (t <= _shadowAlphaEffectDuration) {
        if (Label* shadow = _shadowAnimText.get())
            shadow->SetAlpha(_shadowAlphaEffectCurve.Evaluate(t / _shadowAlphaEffectDuration) *
                             _shadowAlphaEffectAmount);
        t += engine::Time::unscaledDeltaTime();
        co_yield {};
    }
    // The label stays awake but fully transparent until ResetAnimations puts it to sleep.
    if (Label* shadow = _shadowAnimText.get()) shadow->SetAlpha(0.0f);
}

engine::Routine PageTop::AnimateShadowExpansion() {
    if (Label* shadow = _shadowAnimText.get()) shadow->gameObject()->SetActive(true);
    float t = 0.0f;
    while (t <= _shadowExpansionEffectDuration) {
        Scale(_shadowAnimText, Grown(_shadowExpansionEffectAmount,
                                     _shadowExpansionEffectCurve.Evaluate(t / _shadowExpansionEffectDuration)));
        t += engine::Time::unscaledDeltaTime();
        co_yield {};
    }
    // The curve ends at full growth, so the scale is set back here. With the default times the
    // fade ends at the same moment, so the jump from 1.1 to 1.0 falls when the shadow has faded
    // out.
    Scale(_shadowAnimText, {1.0f, 1.0f, 1.0f});
}
