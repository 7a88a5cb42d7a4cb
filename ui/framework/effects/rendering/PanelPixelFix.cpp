/*
 * Reads the panel's position and clip region late in the frame and writes them back rounded,
 * leaving z alone: (10.4, -3.6, 1.5) becomes (10, -4, 1.5). Whole values come out unchanged, so
 * repeated runs do not drift.
 */
#include "ui/framework/effects/rendering/PanelPixelFix.h"

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Panel.h"

namespace UI::Effects {

using engine::Mathf;

ENGINE_REMAP_REFERENCES(PanelPixelFix, engine::Behaviour)

void PanelPixelFix::LateUpdate() {
    engine::ui::Panel* p = panel.get();
    if (!p) return;
    engine::Transform* t = p->transform();
    const engine::Vector3 position = t->localPosition();
    t->SetLocalPosition({Mathf::Round(position.x), Mathf::Round(position.y), position.z});
    const engine::Vector4 clip = p->baseClipRegion();
    p->SetBaseClipRegion({Mathf::Round(clip.x), Mathf::Round(clip.y), Mathf::Round(clip.z), Mathf::Round(clip.w)});
}

} // namespace UI::Effects
