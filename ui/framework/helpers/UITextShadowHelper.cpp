/*
 * Copies a front label's text, depth and position to a second label that serves as its shadow.
 * Awake caches the front label, which every synchronisation needs, and Start does the first one.
 * Update repeats it only when asked to, while enabling and disabling switch the shadow's object.
 */
#include "ui/framework/helpers/UITextShadowHelper.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "foundation/logging/SDebug.h"

ENGINE_REMAP_REFERENCES(UITextShadowHelper, engine::Behaviour)

std::string UITextShadowHelper::ShadowName() const {
    return gameObject()->name() + "Shadow";
}

void UITextShadowHelper::Cache() {
    _frontLabel = gameObject()->GetComponent<engine::ui::Label>();
    _frontTransform = transform();
    engine::ui::Label* shadow = shadowLabel.get();
    if (!shadow) return;
    _shadowTransform = shadow->transform();
    if (engine::ui::Label* front = _frontLabel.get()) shadow->SetDepth(front->depth() - 1);
    shadow->gameObject()->SetName(ShadowName());
}

void UITextShadowHelper::Awake() {
    Cache();
}

void UITextShadowHelper::Start() {
    Synchronise();
}

void UITextShadowHelper::Update() {
    // Checked even without dynamic updates. With one label in both roles, each synchronisation
    // would lower its own depth by one; clearing the reference stops that and keeps the error from
    // repeating every frame.
    if (shadowLabel && shadowLabel.get() == _frontLabel.get()) {
        SDebug::LogError("front and shadow label are the same!", this);
        shadowLabel = {};
    }
    if (!updateDynamically) return;
    // Still empty when no shadow was set at Awake, so one assigned later is picked up here.
    if (!_shadowTransform) Cache();
    Synchronise();
}

void UITextShadowHelper::Synchronise() {
    engine::ui::Label* shadow = shadowLabel.get();
    engine::ui::Label* front = _frontLabel.get();
    if (!shadow || !front) return;
    // Values are set only when they differ, so a frame without changes leaves the labels' text and
    // colours alone.
    if (!(front->color() == frontColor)) front->SetColor(frontColor);
    if (!(front->effectColor() == shadowColor)) front->SetEffectColor(shadowColor);
    if (shadow->text() != front->text()) shadow->SetText(front->text());
    if (!(shadow->color() == shadowColor)) shadow->SetColor(shadowColor);
    if (shadow->depth() != front->depth() - 1) shadow->SetDepth(front->depth() - 1);
    const std::string name = ShadowName();
    if (shadow->gameObject()->name() != name) shadow->gameObject()->SetName(name);
    // Local positions are used, so the offset is true to the front label only while both labels
    // share the same parent space.
    shadow->transform()->SetLocalPosition(front->transform()->localPosition() + shadowOffset);
}

void UITextShadowHelper::ShowShadow(bool show) {
    if (engine::ui::Label* shadow = shadowLabel.get()) shadow->gameObject()->SetActive(show);
}

void UITextShadowHelper::OnEnable() {
    ShowShadow(true);
}

void UITextShadowHelper::OnDisable() {
    ShowShadow(false);
}
