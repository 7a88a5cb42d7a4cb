#include "ui/framework/widgets/sizing/GenericResolutionSwitchHelper.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/tweens/Tweens.h"
#include "engine/ui/widgets/Atlas.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/logging/SDebug.h"
#include "platform/DeviceInfo.h"

namespace UI {

namespace {
engine::Vector3 DoubledXY(engine::Vector3 v) {
    return {v.x * 2, v.y * 2, v.z};
}
} // namespace

void GenericResolutionSwitchHelper::Start() {
    if (_inited) return;
    _inited = true;
    if (!DeviceInfo::Instance().isHighres()) return;
    auto* sprite = GetComponent<engine::ui::Sprite>();
    if (!sprite) {
        SDebug::LogError("[GenericResolutionSwitchHelper] no sprite on " + gameObject()->name() + " to switch", this);
        return;
    }
    engine::Transform* t = transform();
    // The detailed picture may sit in an atlas of its own; the name is cleared first so
    // the old name is never looked for in the new atlas.
    if (const auto& atlas = sprite->atlas(); !atlas || !atlas->HasSprite(highResName))
        if (std::shared_ptr<const engine::ui::Atlas> detailed = engine::ui::Atlas::FindAtlasWithSprite(highResName)) {
            sprite->SetSpriteName({});
            sprite->SetAtlas(std::move(detailed));
        }
    sprite->SetSpriteName(highResName);
    if (engine::Transform* parent = t->parent()) parent->SetLocalScale({0.5f, 0.5f, 1.0f});
    sprite->SetDimensions(sprite->width() * 2, sprite->height() * 2);
    t->SetLocalPosition(DoubledXY(t->localPosition()));
    if (auto* scale = GetComponent<engine::ui::TweenScale>()) {
        scale->from = DoubledXY(scale->from);
        scale->to = DoubledXY(scale->to);
    }
    if (auto* position = GetComponent<engine::ui::TweenPosition>()) {
        position->from = DoubledXY(position->from);
        position->to = DoubledXY(position->to);
    }
    // Its ends are other objects' places, which this helper does not own.
    if (GetComponent<engine::ui::TweenTransform>())
        SDebug::LogError("[GenericResolutionSwitchHelper] " + gameObject()->name() +
                             " uses a TweenTransform, which the resolution switcher does not handle",
                         this);
}

} // namespace UI
