/*
 * Replaces the local x and y scale, rather than multiplying it, on the iPad form factor.
 */
#include "ui/framework/helpers/UIScale.h"

#include "engine/scene/Transform.h"
#include "platform/DeviceInfo.h"

void UIScale::Start() {
    if (DeviceInfo::Instance().formFactor() != DeviceInfo::FormFactor::iPad) return;
    engine::Transform* t = transform();
    t->SetLocalScale({iPadSize.x, iPadSize.y, t->localScale().z});
}
