/*
 * Holds two independent menu behaviours: one raises a logo's panels and starts its render texture,
 * the other sets a model anchor's scale and position by device. The first has a short life:
 * enabling starts the animation and disabling destroys the whole object.
 */
#include "ui/menus/characters/LogoCharacterHelper.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Panel.h"
#include "ui/menus/models/CameraSettings.h"
#include "ui/menus/models/RenderTextureSetups.h"

#include <vector>

void LogoCharacterHelper::Init(const LogoPayload& payload) {
    std::vector<engine::ui::Panel*> panels = gameObject()->GetComponentsInChildren<engine::ui::Panel>(false);
    // The addition is relative, so call this once: with an offset of 60, depth 20 becomes 80, and
    // a second call would make it 140.
    for (engine::ui::Panel* panel : panels)
        if (panel->depth() <= kHighestRaisedDepth) panel->SetDepth(panel->depth() + payload.panelOffset);
}

void LogoCharacterHelper::ActivateLogoAnimation() {
    Menus::FacebookLogoRenderTextureSetup* setup = _logoRenderTextureSetup.get();
    // OnEnable comes here, so without a setup assigned beforehand nothing is drawn.
    if (!setup) return;
    Menus::CameraSettings settings;
    // Zero alpha keeps the background see-through.
    settings.backgroundColor = engine::Color{1, 1, 1, 0};
    setup->Setup(&settings, false, true);
}

void LogoCharacterHelper::OnDisable() {
    engine::Destroy(gameObject());
}

void UIScaleDown3dModels::Apply(DeviceInfo::FormFactor formFactor, ScaleAnchorType anchorType,
                                engine::Transform& anchor) {
    using FormFactor = DeviceInfo::FormFactor;
    auto uniform = [&](float s) { anchor.SetLocalScale(engine::Vector3{s, s, s}); };
    switch (formFactor) {
    case FormFactor::iPad:
        uniform(0.9f);
        return;
    case FormFactor::iPhone5:
        uniform(0.75f);
        return;
    case FormFactor::small:
    case FormFactor::medium:
    case FormFactor::large:
        // These sizes also move the anchor; iPad and iPhone5 only scale it.
        switch (anchorType) {
        case ScaleAnchorType::CharacterAnchor:
            anchor.SetLocalPosition(engine::Vector3{-80, -39, 20});
            break;
        case ScaleAnchorType::GameOverAnchor:
            anchor.SetLocalPosition(engine::Vector3{-75, 10, 30});
            break;
        case ScaleAnchorType::TutorialPupupAnchor:
            anchor.SetLocalPosition(engine::Vector3{75, 10, 30});
            break;
        }
        uniform(0.85f);
        return;
    default:
        return;
    }
}

void UIScaleDown3dModels::OnEnable() {
    Apply(DeviceInfo::Instance().formFactor(), anchorType, *transform());
}
