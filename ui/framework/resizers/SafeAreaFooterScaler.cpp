/*
 * Moves the footer items up by the safe area's bottom offset on a restricted screen; a flag keeps
 * a second start from lifting them again.
 */
#include "ui/framework/resizers/SafeAreaFooterScaler.h"

#include "engine/scene/Transform.h"
#include "platform/deviceutility/SafeArea.h"

ENGINE_REMAP_REFERENCES(SafeAreaFooterScaler, engine::Behaviour)

void SafeAreaFooterScaler::Start() {
    if (_hasOffsetButtons) return;
    if (Utilities::SafeArea::IsRestricted()) {
        const float lift = static_cast<float>(Utilities::SafeArea::OFFSET_BOTTOM());
        for (const engine::Ref<engine::Transform>& ref : footerItems)
            if (engine::Transform* item = ref.get())
                item->SetLocalPosition(item->localPosition() + engine::Vector3{0, lift, 0});
    }
    // Set on unrestricted screens too, so it tells that the check was made, not that anything
    // moved.
    _hasOffsetButtons = true;
}
